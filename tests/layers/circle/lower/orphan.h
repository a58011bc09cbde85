// A table whose fills the checker cannot all find: one member filled
// nowhere, one filled with what a function outside the layers returns, and
// one with what a function of the layers returns, which it follows.
#pragma once

struct OrphanLinks {
  void (*lost)();
  void (*chosen)();
  void (*picked)();
};
extern OrphanLinks orphan_links;

void orphan_call();
