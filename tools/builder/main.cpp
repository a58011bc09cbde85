// tamv_build CONTENT_DIR OUT_DIR [--only STEP,STEP...]: runs the registered
// steps in order (all of them, or only the named ones).
#include "builder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Step {
  const char *name;
  int order;
  BuildFunction run;
};

// Built on first use, because registrars may run during static initialisation, before a plain
// global here would be ready.
std::vector<Step> &steps() {
  static std::vector<Step> all;
  return all;
}

}  // namespace

// Keeps the name pointer as it is, so the text must outlive the run, as a string literal does.
BuildStepRegistrar::BuildStepRegistrar(const char *name, int order, BuildFunction run) {
  steps().push_back({name, order, run});
}

// Returns false in every case, so a failing step can report and give up in one return statement.
bool build_error(const std::string &file, int line, const char *format, ...) {
  std::fprintf(stderr, "%s:%d: ", file.c_str(), line);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  return false;
}

int main(int argc, char **argv) {
  std::string only;
  // Commas at both ends make the later search match whole names: "media" is found in
  // ",media,fonts," but "med" is not.
  if (argc == 5 && std::strcmp(argv[3], "--only") == 0) only = std::string(",") + argv[4] + ",";
  if (argc != 3 && only.empty()) {
    std::fprintf(stderr, "usage: tamv_build CONTENT_DIR OUT_DIR [--only STEP,STEP...]\n");
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "tamv_build: Allegro did not start\n");
    return 1;
  }
  set_color_depth(8);
  set_color_conversion(COLORCONV_NONE);
  BuildContext ctx{argv[1], argv[2]};
  std::filesystem::create_directories(ctx.out_dir);
  auto &all = steps();
  // Steps with equal order numbers keep the order in which they registered.
  std::stable_sort(all.begin(), all.end(),
                   [](const Step &a, const Step &b) { return a.order < b.order; });
  for (const Step &s : all) {
    if (!only.empty() && only.find(std::string(",") + s.name + ",") == std::string::npos) continue;
    // The first failure ends the run, so later steps never work from the output of a broken one.
    if (!s.run(ctx)) {
      std::fprintf(stderr, "tamv_build: step %s failed\n", s.name);
      return 1;
    }
  }
  return 0;
}
