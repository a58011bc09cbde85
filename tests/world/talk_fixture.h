// Level people and talk files of our own for the tests of the people's
// events and of talking: a flat floor level and scrambled Talk/*.tlk files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/scramble.h"
#include "map_turn/level_npcs.h"
#include "ui/message_window.h"
#include "world/world_fixture.h"

namespace talk_test {

class TalkTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    clear_level_state();
    for (NpcHome &h : npc_homes) h = {-1, -1};
    for (int i = 0; i < level_grid_cells; ++i) level_map[i] = world_test::floor_;
    std::filesystem::create_directories("Talk");
    current_level = 20;
    party_x = 40;
    party_y = 40;
  }
  LevelNpc &person(int slot, int kind, int x, int y, int state, int aware = 1) {
    return world_test::place_person(slot, kind, x, y, state, aware);
  }
  // A talk file whose node `node` has one answer leading to `result` and
  // whose text there carries tag 1 (quest variable 32 := 1), so a test sees
  // which file ran and from which node.
  void write_talk(const char *name, int node, int result) {
    char plain[400];
    std::snprintf(plain, sizeof plain, "[%s]\nTag%d=1\nLine%d=Hello.\nAChoice%d=Ok.\nGoto%d=%d\n", name, node,
                  node, node, node, result);
    std::string path = std::string("Talk/") + name + ".tlk";
    FILE *f = std::fopen(path.c_str(), "wb");
    for (const char *p = plain; *p; ++p) std::fputc(scramble_byte(static_cast<unsigned char>(*p)), f);
    std::fclose(f);
  }
  void enter() { platform::script_key(KEY_ENTER, 13); }
  void space() { platform::script_key(KEY_SPACE, ' '); }
};

}  // namespace talk_test
