// report_page calls the lower notes, which call report_line through the
// table: two functions of this file, no circle.
#include "../lower/links.h"

void report_line() {}

void report_page() { notes_show(); }

void install_report() { links.report = report_line; }
