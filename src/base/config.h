// tamv.cfg, the player's options, in Allegro's configuration format. The
// library keeps one current configuration file; every reader or writer makes
// its file current first.
#pragma once

constexpr const char *options_file_name = "tamv.cfg";

// Makes tamv.cfg the current configuration file.
void use_options_file();

// Items whose base price exceeds this are drawn in a colour of their own.
extern int valuable_item_price;
