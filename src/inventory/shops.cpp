// The shop table: a rule table built once at start-up, which the reset of
// the game's state leaves. The stock every shop keeps is game state
// (inventory_state.cpp).
#include "inventory/shops.h"

void init_shops() {
  static const Shop rows[shop_count] = {
      {0, 14, 1.0},  {1, 14, 1.0},  {3, 14, 1.0},  {12, 14, 1.0}, {5, 14, 1.0},  {6, 14, 1.0},
      {11, 14, 1.0}, {7, 14, 1.0},  {8, 14, 1.0},  {9, 14, 1.0},  {14, 14, 1.0}, {13, 14, 1.0},
      {16, 14, 1.0}, {17, 8, 1.5},  {15, 14, 1.3}, {18, 14, 2.0}, {19, 14, 2.0}, {6, 14, 1.0},
      {666, 1, 0.8}, {20, 6, 1.0},  {21, 2, 1.5},  {11, 14, 1.0}, {22, 6, 1.0},  {23, 14, 1.0},
      {19, 14, 1.2}, {6, 14, 1.0},  {19, 14, 1.2}, {11, 14, 1.0}, {14, 14, 1.0}, {24, 14, 1.8},
      {25, 14, 1.0}, {26, 14, 1.0}, {27, 14, 1.0}, {28, 14, 1.0},
  };
  for (int i = 0; i < shop_count; i++) shops[i] = rows[i];
}
