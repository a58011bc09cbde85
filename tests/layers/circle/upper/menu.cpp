// The commands are static functions held in a const table; one of them
// calls the lower dispatch back, closing a circle through the table.
#include "../lower/links.h"

namespace {

void open_sheet() { lower_dispatch(0); }
void close_menu() {}

using Command = void (*)();
const Command commands[] = {open_sheet, close_menu};

}  // namespace

void menu_command(int key) { commands[key](); }

void install_menu() { links.command = menu_command; }
