#include "base/config.h"

#include <allegro.h>

int valuable_item_price = 100;

void use_options_file() { set_config_file(options_file_name); }
