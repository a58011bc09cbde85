// The nine class names, in class order.
#pragma once

// Fills class_names (characters/characters_process.h); read_config calls it before it reads tamv.cfg.
void fill_class_names();
// The class name, "" for an index outside the table.
const char *class_name(int class_index);

#include "characters/characters_process.h"
