// The content builder: turns the readable sources under content/ into the
// game's data files. Each output is made by a step that registers itself;
// steps run in order of their number, and a failing step stops the build
// with the file, line and reason.
#pragma once

#include <allegro.h>

#include <string>

struct BuildContext {
  std::string content_dir;  // .../content
  std::string out_dir;      // the game directory the files go to
  std::string content(const std::string &relative) const { return content_dir + "/" + relative; }
  std::string out(const std::string &relative) const { return out_dir + "/" + relative; }
};

using BuildFunction = bool (*)(const BuildContext &);

struct BuildStepRegistrar {
  BuildStepRegistrar(const char *name, int order, BuildFunction run);
};

// Registers a build step: BUILD_STEP(items_dos, 300, build_items_dos);
#define BUILD_STEP(id, order, fn) static BuildStepRegistrar build_step_##id(#id, order, fn)

// Reports a bad source and returns false, for `return build_error(...)`.
bool build_error(const std::string &file, int line, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

// Painters draw procedural art onto the main picture sheet before the text
// pictures under content/sheets/ are laid over it. They run in order.
using SheetPainter = void (*)(BITMAP *sheet);
struct SheetPainterRegistrar {
  SheetPainterRegistrar(const char *name, int order, SheetPainter paint);
};
#define SHEET_PAINTER(id, order, fn) static SheetPainterRegistrar sheet_painter_##id(#id, order, fn)

// The sheets' size; the game reads cells up to x 2552 and y 1200.
constexpr int sheet_width = 2560;
constexpr int sheet_height = 1216;
