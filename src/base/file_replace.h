// Files that must never be seen half written (saves, the saved-game registry,
// the options) are written under a temporary name beside their own, synced,
// and renamed over it: a kill leaves either the old file or the new one.
#pragma once

// Flushes a file's bytes to the disk. 0, or -1 when it cannot be opened or
// synced.
int sync_file_to_disk(const char *path);
// Makes the renames and removals in the directory holding `path` reach the
// disk. 0, or -1.
int sync_directory_of(const char *path);
// Copies a file byte for byte into target (a temporary name), flushed and
// synced to the disk. 0 on success; on failure target is removed and -1.
int copy_file_synced(const char *from, const char *target);
// The same copy left to the system's cache: for a temporary that is synced
// later, before it is renamed over its file (replace_file_synced).
int copy_file_unsynced(const char *from, const char *target);
// Syncs the finished file `temp` and renames it over `target` (same
// directory), then syncs the directory unless told not to. 0; or -1, and
// temp is removed while target stays as it was.
int replace_file_synced(const char *temp, const char *target, bool sync_directory = true);
