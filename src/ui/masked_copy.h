// Copying a picture, whole or with its transparent pixels left out, as the
// library's blit, masked_blit and sprite calls do, in a fraction of their
// time for the 8-bit memory bitmaps every picture of the game is drawn on.
#pragma once

struct BITMAP;

// masked_blit(src, dst, sx, sy, dx, dy, w, h): the same clipping and the
// same pixels. Any other pair of bitmaps goes to the library's own.
void masked_copy(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h);
// blit(src, dst, sx, sy, dx, dy, w, h) between two different bitmaps: the
// same clipping and the same pixels, row by row without the library's
// per-row bank calls.
void opaque_copy(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h);
// draw_sprite(dst, sprite, x, y) and draw_sprite_h_flip(dst, sprite, x, y):
// the same clipping and the same pixels.
void masked_sprite(BITMAP *dst, BITMAP *sprite, int x, int y);
void masked_sprite_mirrored(BITMAP *dst, BITMAP *sprite, int x, int y);
