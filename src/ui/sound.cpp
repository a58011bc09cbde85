// play_sound: one sample of media.pak for a sound id. Most ids play the entry
// of the same number; a few have an entry of their own or a varied pitch.
#include "base/game.h"

#include "base/utilities.h"
#include "platform/device.h"
#include "ui/frame_state.h"
#include "ui/sound_ids.h"

#include <allegro.h>

namespace {

struct SoundRule {
  int id;
  int entry;
  bool varied;  // 850..1149 instead of the sample's own pitch
};

constexpr SoundRule sound_rules[] = {
    {1, 22, false},  {2, 87, false},  {3, 73, false},  {5, 28, true},
    {6, 31, true},   {7, 31, true},   {8, 21, true},   {9, 20, false},
    {13, 64, false}, {14, 93, false}, {15, 94, false}, {576, 56, true},
};

}  // namespace

void Game::play_sound(int sound_id) {
  if (!SoundsOn) return;
  int entry = sound_id;
  bool varied = false;
  if (sound_id == sound_hit) {
    entry = random(2) == 0 ? 24 : 23;
  } else if (sound_id == sound_healing) {
    entry = sound_healing + random(4);
  } else {
    for (const SoundRule &r : sound_rules) {
      if (r.id == sound_id) {
        entry = r.entry;
        varied = r.varied;
        break;
      }
    }
  }
  int frequency = varied ? 850 + random(300) : 1000;
  // An id that names no sample of the datafile stays silent.
  if (!media || entry < 0 || entry >= media_entry_count || media[entry].type != DAT_SAMPLE) return;
  platform::play_sample_once(static_cast<SAMPLE *>(media[entry].dat), Volume, 128, frequency);
}
