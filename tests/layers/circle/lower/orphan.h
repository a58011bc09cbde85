// A table whose fills the checker cannot find: one member filled nowhere,
// one filled with what a call returns.
#pragma once

struct OrphanLinks {
  void (*lost)();
  void (*chosen)();
};
extern OrphanLinks orphan_links;

void orphan_call();
