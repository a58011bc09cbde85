// Reading and checking the item-type table of items.dos: a rule table built
// once at start-up, which the reset of the game's state leaves.
#include "items/item_types.h"

#include <cstdio>
#include <cstring>
#include <vector>

int validate_item_types(const ItemType *types, int count, char *message, int message_size) {
  if (count < 1 || count > item_type_capacity) {
    std::snprintf(message, message_size, "it holds %d item types (1 to %d expected)", count,
                  item_type_capacity);
    return -1;
  }
  for (int i = 0; i < count; i++) {
    if (!std::memchr(types[i].name, 0, sizeof types[i].name)) {
      std::snprintf(message, message_size, "the name of item type %d is not terminated", i);
      return -1;
    }
    if (types[i].name[0] == 0) {
      std::snprintf(message, message_size, "item type %d has no name", i);
      return -1;
    }
  }
  return 0;
}

int load_item_types(const char *path, char *message, int message_size) {
  std::vector<unsigned char> image(items_dos_size);
  FILE *file = std::fopen(path, "rb");
  if (!file) {
    std::snprintf(message, message_size, "the file is missing");
    return -1;
  }
  size_t got = std::fread(image.data(), 1, image.size(), file);
  int extra = std::fgetc(file);
  std::fclose(file);
  if (got != image.size() || extra != EOF) {
    std::snprintf(message, message_size, "the file is %s than %d bytes",
                  got != image.size() ? "shorter" : "longer", items_dos_size);
    return -1;
  }
  int32_t count;
  std::memcpy(&count, image.data(), 4);
  std::vector<ItemType> loaded(item_type_capacity);
  std::memcpy(loaded.data(), image.data() + 4, loaded.size() * sizeof(ItemType));
  if (validate_item_types(loaded.data(), count, message, message_size) != 0) return -1;
  // The fields the start-up clears before reading are all present in a
  // whole file, so the records are taken as they lie.
  std::memcpy(item_types, loaded.data(), sizeof item_types);
  item_type_count = count;
  return 0;
}
