// What a player meets in a window: the frames and the redraws with the
// window's present, and a drawn quick-combat battle, timed in a process of
// this same program on the real back end in a window of an Xvfb display of
// its own, beside a plain 640x480 copy of the same run for scale. Each
// figure is the median and the slowest tenth of its calls.
#pragma once

#include "game_figures/spread.h"

namespace figures {

// The median and the time nine calls of ten stay within, processor seconds.
using SpreadFigure = Spread;

struct WindowFigures {
  SpreadFigure copy;          // one whole 640x480 copy between memory bitmaps
  SpreadFigure step;          // an exploration command: the turn, the sight, the redraw
  SpreadFigure redraw;        // the redraw alone, the party walking
  SpreadFigure battle_frame;  // every frame a battle of 8 against 50 draws, steered
  SpreadFigure battle;        // a quick-combat battle of 8 against 50, set-up to its end
};

// The child's side (this program with --window-frames, in the window of the
// display its parent started): prints one line a figure.
int window_frames_process(bool smoke);

// The parent's side: the figures, each left at -1 without a display.
WindowFigures time_window_frames(bool smoke);

// The section under the table: each figure, its ratio to the copy and the goal.
void print_window_figures(const WindowFigures &w);

}  // namespace figures
