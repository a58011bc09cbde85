// The nine class names, in class order.
#pragma once

extern char class_names[9][12];

// Fills class_names; read_config calls it before it reads tamv.cfg.
void fill_class_names();
// The class name, "" for an index outside the table.
const char *class_name(int class_index);
