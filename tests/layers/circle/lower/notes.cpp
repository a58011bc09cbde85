// Called by one function of upper/report.cpp and calling another: the two
// files call each other, but no call comes back to where it started.
#include "links.h"

void notes_show() { links.report(); }
