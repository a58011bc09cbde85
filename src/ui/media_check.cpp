#include "ui/media_check.h"

#include "ui/frame_state.h"

namespace {

struct Pinned {
  int index;
  int type;
};

// The entries the frame and the title screens read; the other subsystems'
// entries are checked by the content tests.
constexpr Pinned pinned[] = {
    {15, DAT_BITMAP},  {16, DAT_BITMAP},  {27, DAT_PALETTE}, {32, DAT_FONT},
    {33, DAT_PALETTE}, {34, DAT_FONT},    {54, DAT_PALETTE}, {55, DAT_BITMAP},
    {57, DAT_BITMAP},  {58, DAT_PALETTE}, {60, DAT_PALETTE}, {62, DAT_BITMAP},
    {65, DAT_BITMAP},  {66, DAT_BITMAP},  {67, DAT_BITMAP},  {68, DAT_BITMAP},
    {70, DAT_BITMAP},  {71, DAT_PALETTE}, {83, DAT_FONT},    {92, DAT_FONT},
};

}  // namespace

int media_entry_total(const DATAFILE *data) {
  int n = 0;
  while (data && data[n].type != DAT_END) ++n;
  return n;
}

int media_has_expected_entries(const DATAFILE *data) {
  if (media_entry_total(data) < media_entry_count) return 0;
  for (const Pinned &p : pinned)
    if (data[p.index].type != p.type) return 0;
  const BITMAP *splash = static_cast<const BITMAP *>(data[70].dat);
  return splash->w >= 640 && splash->h >= 480;
}
