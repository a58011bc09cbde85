/*
 * Once installed, the hook leads lower_run back into lower_helper.
 */
#include "../lower/links.h"

void upper_hook() { lower_helper(); }

void install_links() { links.hook = upper_hook; }
