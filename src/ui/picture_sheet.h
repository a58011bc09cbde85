// A picture sheet that start-up checks whole and keeps as its file's bytes,
// decoded when first used. Declared without the library, as the process
// record that holds one is.
#pragma once

#include <memory>

struct BITMAP;
class FileView;

// A picture file's bytes as keep_checked_pcx (ui/media_check.h) keeps them:
// the file mapped (base/packed_reading.h), not copied; null for none. The
// game's picture files are only read while it runs.
using KeptPicture = std::unique_ptr<const FileView>;

// The graphics sheet. Start-up checks its file whole and keeps its bytes;
// the first use decodes them (the title menu and its screens draw nothing
// from it, and its 3 MB took a quarter of the start-up). It reads as the
// sheet's bitmap wherever one is asked for; null when there is none.
class PictureSheet {
 public:
  operator BITMAP *() const { return pictures(); }
  BITMAP *operator->() const { return pictures(); }
  // Replaces the sheet with that bitmap (kept bytes not yet decoded are let go).
  PictureSheet &operator=(BITMAP *bitmap);
  // The checked bytes of `file`, decoded when first used.
  void keep_file(const char *file, KeptPicture &&bytes);
  // Destroys the bitmap and lets go of the kept bytes.
  void release();

 private:
  // Decoding changes what is kept, not the sheet it reads as.
  BITMAP *pictures() const;
  mutable BITMAP *bitmap_ = nullptr;
  const char *file_ = nullptr;
  mutable KeptPicture bytes_;
};
