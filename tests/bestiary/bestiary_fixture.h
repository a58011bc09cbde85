// The creature table built once per test in a scratch directory (the build
// writes its listing into the working directory).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/game.h"
#include "bestiary/creature_table.h"
#include "bestiary/creature_template.h"
#include "support/fresh_game.h"
#include "support/headless.h"

class BuiltTable : public test::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    dir = std::make_unique<test::TempDir>();
    game.init_creature_templates();
  }
  void TearDown() override {
    dir.reset();
    FreshGame::TearDown();
  }
  std::unique_ptr<test::TempDir> dir;
};

// The table with its definitions stored and nothing adjusted yet.
inline void build_defined_table() {
  set_creature_defaults();
  define_first_creature_templates();
  define_creature_templates_2();
  define_creature_templates_3();
  define_creature_templates_4();
}
