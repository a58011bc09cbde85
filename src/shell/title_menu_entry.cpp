// Until the title menu is in place the game ends after the splash picture.
#include "shell/game.h"

void run_title_menu() {}
