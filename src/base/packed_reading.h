// Reading the library's packed files (levels, light maps, saved games)
// whole and at once: the same bytes as its packed reader gives, without its
// byte-by-byte calls.
#pragma once

#include <memory>
#include <utility>
#include <vector>

// An allocator that leaves new bytes as they come: a file's bytes are
// read over them at once, so clearing them first is wasted work.
template <class T>
struct UnclearedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnclearedAllocator<U>;
  };
  UnclearedAllocator() = default;
  template <class U>
  UnclearedAllocator(const UnclearedAllocator<U> &) noexcept {}
  template <class U>
  void construct(U *p) noexcept {
    ::new (static_cast<void *>(p)) U;
  }
  template <class U, class... Args>
  void construct(U *p, Args &&...args) {
    ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
  }
};
using FileBytes = std::vector<unsigned char, UnclearedAllocator<unsigned char>>;

// Every byte of a file, read in one allocation of its size. 0, or -1.
int read_whole_file(const char *path, FileBytes &bytes);

// Unpacks the file into target, at most `limit` bytes: the number stored,
// or -1 when the file cannot be opened or is no packed file (its first four
// bytes are neither "slh!" nor "slh."). *more, when given, is set to 1
// when the file holds more than `limit` bytes.
long read_packed_bytes(const char *path, void *target, long limit, int *more = nullptr);
