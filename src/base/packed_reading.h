// Reading the library's packed files (levels, light maps, saved games)
// whole and at once: the same bytes as its packed reader gives, without its
// byte-by-byte calls.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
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

// Every byte of a file, mapped read-only where the system can (the pages
// come from the file's cache, neither copied nor cleared first), else read.
class FileView {
 public:
  explicit FileView(const char *path);
  ~FileView();
  FileView(const FileView &) = delete;
  FileView &operator=(const FileView &) = delete;
  // False when the file cannot be opened or read.
  bool opened() const { return opened_; }
  std::span<const unsigned char> bytes() const { return bytes_; }

 private:
  bool opened_ = false;
  void *mapped_ = nullptr;
  size_t mapped_size_ = 0;
  FileBytes read_;
  std::span<const unsigned char> bytes_;
};

// Unpacks the file into target, at most `limit` bytes: the number stored,
// or -1 when the file cannot be opened or is no packed file (its first four
// bytes are neither "slh!" nor "slh."). *more, when given, is set to 1
// when the file holds more than `limit` bytes.
long read_packed_bytes(const char *path, void *target, long limit, int *more = nullptr);
