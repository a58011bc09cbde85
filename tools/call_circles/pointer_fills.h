// Where the code and the data put the addresses of functions and data:
// each function's instructions are followed, register by register, from
// the addresses its relocations load to the places its stores write, so
// that a slot of a global (a member of a table of pointers, a hook in a
// record) is known to hold what any object put there, however the source
// spelled it.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "object_dump.h"

namespace call_circles {

// What a register, a lane of a vector register or 8 bytes of memory may hold.
struct Value {
  enum Kind : int {
    unknown,
    zero,
    address,   // of node, plus offset
    contents,  // the 8 bytes at offset in node (-1: any 8 of it), whatever they are
    argument,  // the function's argument register number node, plus offset
    frame,     // the stack pointer at the function's entry, plus offset
  };
  Kind kind = unknown;
  int node = -1;
  int64_t offset = 0;
  auto operator<=>(const Value&) const = default;
};

using Slot = std::pair<int, int64_t>;  // (data node, byte offset; -1: at an index, any)

struct PointerFills {
  // What each slot of a global may hold: addresses of nodes, or the contents
  // of another slot (a copy).
  std::map<Slot, std::set<Value>> slots;
  // A slot of a watched global that a function stores something into that
  // the tool cannot follow: slot -> the functions.
  std::map<Slot, std::set<int>> unfollowed;
};

struct NodeNames {
  std::function<int(size_t file, int symbol)> resolve;  // the node a symbol names, or -1
  std::function<int(size_t file, int symbol)> source;   // the node a symbol's own code is, or -1
  std::function<bool(int node)> function;
  std::function<bool(int node)> watched;  // a table whose every store must be followed
};

// The relocation's target: a node and the offset into it, or (node -1) a
// place in a section no symbol covers (a compiler's constant).
struct Target {
  int node = -1;
  int64_t offset = 0;
  int section = -1;
};
Target target_of(const ObjectDump& dump, size_t file, const Relocation& relocation, const NodeNames& names);

PointerFills read_pointer_fills(const std::vector<ObjectDump>& dumps, const NodeNames& names);

}  // namespace call_circles
