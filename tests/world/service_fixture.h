// The towns' services under test: a party of three on a flat level (Bea
// dead), the person who serves standing east of the party, talk files of our
// own with several nodes, and a magic whose raising of the dead does what
// the magic promises.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/scramble.h"
#include "characters/party_state.h"
#include "inventory/shops.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "map_turn/game_clock.h"
#include "map_turn/mercenaries.h"
#include "map_turn/small_commands.h"
#include "quests/talking.h"
#include "world/talk_fixture.h"
#include "world_data/quest_variables.h"

namespace service_test {

struct Node {
  int node;
  int result;
  int tag = 0;  // 1: quest variable 32 := 1 when the node is shown
};

class ServiceTest : public talk_test::TalkTest {
 protected:
  void SetUp() override {
    TalkTest::SetUp();
    with_screens();
    kept_trade_ = TradeValues::now();
    kept_stock_.assign(reinterpret_cast<const char *>(shop_stock),
                       reinterpret_cast<const char *>(shop_stock) + sizeof shop_stock);
    kept_offers_.assign(reinterpret_cast<const char *>(mercenary_templates),
                        reinterpret_cast<const char *>(mercenary_templates) + sizeof mercenary_templates);
    kept_inventory_mode_ = inventory_mode;
    kept_rolls_[0] = daily_roll_a;
    kept_rolls_[1] = daily_roll_b;
    member(1, "Bea", 1);
    member(2, "Cid", 0);
    characters[0].hit_points = 3;
    characters[2].hit_points = 4;
    party_gold = 0;
    current_character = 0;
    last_chosen_member = 0;
  }
  void TearDown() override {
    party_gold = 0;
    current_character = 0;
    last_chosen_member = 0;
    kept_trade_.put_back();
    std::memcpy(shop_stock, kept_stock_.data(), sizeof shop_stock);
    std::memcpy(mercenary_templates, kept_offers_.data(), sizeof mercenary_templates);
    inventory_mode = kept_inventory_mode_;
    daily_roll_a = kept_rolls_[0];
    daily_roll_b = kept_rolls_[1];
    TalkTest::TearDown();
  }

  static void member(int m, const char *name, int dead) {
    std::strcpy(characters[m].name, name);
    characters[m].dead = dead;
    characters[m].hit_points = dead ? 0 : characters[m].max_hit_points;
  }
  // The person who serves, in slot 5 east of the party.
  LevelNpc &server(int kind) { return person(5, kind, 41, 40, NPC_PEACEFUL); }
  void talk() { talk_to_npc(41, 40); }

  // A talk file with one answer per node, leading to the node's result.
  void write_nodes(const char *name, std::initializer_list<Node> nodes) {
    std::string plain = std::string("[") + name + "]\n";
    char line[160];
    for (const Node &n : nodes) {
      std::snprintf(line, sizeof line, "Line%d=Hello.\nAChoice%d=Ok.\nGoto%d=%d\n", n.node, n.node, n.node, n.result);
      plain += line;
      if (n.tag) {
        std::snprintf(line, sizeof line, "Tag%d=%d\n", n.node, n.tag);
        plain += line;
      }
    }
    std::string path = std::string("Talk/") + name + ".tlk";
    FILE *f = std::fopen(path.c_str(), "wb");
    for (char c : plain) std::fputc(scramble_byte(static_cast<unsigned char>(c)), f);
    std::fclose(f);
  }
  void esc() { platform::script_key(KEY_ESC, 27); }
  void down() { platform::script_key(KEY_DOWN, 0); }
  bool all_keys_read() { return platform::script().keys.empty(); }

 private:
  // What a trade, a voyage's day and its restock leave behind.
  struct TradeValues {
    int32_t mode, shop, code, trader;
    char name[60];
    int32_t portrait[2];
    static TradeValues now() {
      TradeValues v{trade_mode, current_shop, service_code, trading_character, {}, {trader_portrait[0], trader_portrait[1]}};
      std::memcpy(v.name, trader_name, sizeof v.name);
      return v;
    }
    void put_back() const {
      trade_mode = mode;
      current_shop = shop;
      service_code = code;
      trading_character = trader;
      std::memcpy(trader_name, name, sizeof name);
      trader_portrait[0] = portrait[0];
      trader_portrait[1] = portrait[1];
    }
  };
  TradeValues kept_trade_{};
  std::vector<char> kept_stock_, kept_offers_;
  int32_t kept_rolls_[2] = {};
  int32_t kept_inventory_mode_ = 0;
};

}  // namespace service_test
