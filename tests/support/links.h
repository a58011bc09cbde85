// Test support: the interfaces between the layers are structs of function
// pointers only, and an installer must leave none of them empty.
#pragma once

#include <cstddef>
#include <cstring>

namespace test {

// The number of members still null (a member left empty is a word of zeros).
template <typename Links>
int empty_link_members(const Links &links) {
  static_assert(sizeof(Links) % sizeof(void (*)()) == 0);
  int empty = 0;
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&links);
  for (size_t at = 0; at < sizeof(Links); at += sizeof(void (*)())) {
    void (*member)();
    std::memcpy(&member, bytes + at, sizeof member);
    empty += member == nullptr;
  }
  return empty;
}

}  // namespace test
