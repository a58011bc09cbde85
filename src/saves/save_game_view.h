// The pictures of saving and loading: the saved game's thumbnail and the
// screen shown while a game loads.
#pragma once

enum ThumbnailWritten { thumbnail_written, thumbnail_without_picture, thumbnail_not_written };
// The 64 x 64 thumbnail of the map view as the screen shows it (black when
// blank is 1, or before the working bitmaps exist), written as a PCX file
// in the menu's palette.
ThumbnailWritten write_thumbnail_picture(const char *path, int blank);
// "Please wait while loading..." on the backdrop, shown.
void show_loading_screen();
