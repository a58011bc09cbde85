// Compiles content/items/items.txt into items.dos.
#include <fstream>
#include <sstream>

#include "builder.h"
#include "items/item_type_source.h"
#include "source_text.h"

// Reads the source in one piece and in binary mode, so the parser gets the bytes exactly as
// stored. items.dos is opened only after the whole text has parsed; a bad line leaves the old file
// alone.
static bool build_items_dos(const BuildContext &context) {
  std::string path = context.content("items/items.txt");
  std::ifstream in(path, std::ios::binary);
  if (!in) return build_error(path, 0, "cannot open the item-type source");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<ItemType> types;
  ItemTypeSourceError error;
  if (!parse_item_type_source(text.str(), types, error))
    return build_error(path, error.line, "%s", error.reason.c_str());
  if (!write_file_bytes(context.out("items.dos"), item_types_image(types)))
    return build_error(context.out("items.dos"), 0, "cannot write");
  return true;
}

BUILD_STEP(items_dos, 300, build_items_dos);
