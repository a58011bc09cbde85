// Files copied into the game directory under their own relative path:
// everything under content/scrambled/ byte by byte scrambled, everything
// under content/plain/ as it stands.
#include "base/scramble.h"
#include "builder.h"
#include "source_text.h"

#include <filesystem>

namespace {

bool copy_tree(const BuildContext &ctx, const char *folder, bool scramble) {
  const std::string dir = ctx.content(folder);
  for (const std::string &rel : list_files(dir, "")) {
    // A configuration file is the player's once it exists: never overwrite it.
    const bool players_file = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".cfg") == 0;
    if (players_file && std::filesystem::exists(ctx.out(rel))) continue;
    std::vector<unsigned char> bytes;
    if (!read_file_bytes(dir + "/" + rel, bytes)) return build_error(dir + "/" + rel, 0, "cannot read");
    if (scramble)
      for (unsigned char &b : bytes) b = scramble_byte(b);
    if (!write_file_bytes(ctx.out(rel), bytes)) return build_error(ctx.out(rel), 0, "cannot write");
  }
  return true;
}

bool build_scrambled(const BuildContext &ctx) { return copy_tree(ctx, "scrambled", true); }
bool build_plain(const BuildContext &ctx) { return copy_tree(ctx, "plain", false); }

}  // namespace

BUILD_STEP(scrambled, 50, build_scrambled);
BUILD_STEP(plain, 51, build_plain);
