// The actions' installer: what they fill in of the table through which the
// inventory and the world use items (inventory/item_use_links.h). Called
// once by install_layer_links.
#pragma once

void install_item_use();
