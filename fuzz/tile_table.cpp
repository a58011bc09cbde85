// The tile table: the bytes are blocks.dos (its first 72000) followed by the
// plain tile texts (the rest), read as start-up reads them; a table that is
// taken is then drawn and walked on.
#include "support/fuzz_game.h"

#include "base/game.h"
#include "world_data/tile_table.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_new_game();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const size_t records = size < block_file_size ? size : block_file_size;
  fuzz::write_file("blocks.dos", data, records);
  fuzz::write_file("blocks.tmp", data + records, size - records);
  bool taken = false;
  fuzz::run([&] {
    game.load_tile_table();
    taken = true;
  });
  if (taken) fuzz::play_a_little(data, size);
  return 0;
}
