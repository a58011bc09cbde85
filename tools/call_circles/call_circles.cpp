// The circles of calls across the folders of src/, read from the layers'
// object files: each strongly connected component of the call graph that
// holds code of more than one folder is reported.
//
//   tamv_call_circles <build dir> <source dir> [--files] [--edges] [--most <n>]
//
// By default the graph is one of functions (function_circles.cpp): a circle
// is a chain of calls, function to function, back to where it started, the
// calls through the tables of function pointers counted. --files takes the
// older graph of files (file_circles.cpp), where any two functions of a
// file count as one. --edges prints the graph, one edge a line.
// Exits 1 when there is a circle across folders; with --most, only when
// the functions (with --files: the files) caught in such circles are more
// than that many (a ceiling that only comes down as circles are broken).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "call_circles.h"

namespace fs = std::filesystem;

namespace call_circles {

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  pclose(pipe);
  return out;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string base_name(std::string demangled) {
  const std::string anonymous = "(anonymous namespace)::";
  for (size_t at; (at = demangled.find(anonymous)) != std::string::npos;) demangled.erase(at, anonymous.size());
  std::string name = demangled.substr(0, demangled.find('('));
  size_t colon = name.rfind("::");
  if (colon != std::string::npos) name = name.substr(colon + 2);
  size_t space = name.rfind(' ');
  if (space != std::string::npos) name = name.substr(space + 1);
  return name;
}

std::string read_text(const fs::path& path) {
  std::ifstream source(path);
  std::stringstream text;
  text << source.rdbuf();
  return text.str();
}

std::vector<ObjectFile> find_objects(const fs::path& build_dir, const fs::path& source_dir) {
  std::vector<ObjectFile> files;
  fs::path cmake_files = build_dir / "CMakeFiles";
  if (!fs::is_directory(cmake_files)) return files;
  for (const auto& target : fs::directory_iterator(cmake_files)) {
    std::string target_name = target.path().filename().string();
    const std::string prefix = "tamv_", suffix = ".dir";
    if (target_name.rfind(prefix, 0) != 0 || target_name.size() <= prefix.size() + suffix.size() ||
        target_name.compare(target_name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    std::string folder = target_name.substr(prefix.size(), target_name.size() - prefix.size() - suffix.size());
    fs::path sources = target.path() / "src" / folder;
    if (!fs::is_directory(sources)) continue;
    for (const auto& object : fs::directory_iterator(sources)) {
      std::string object_name = object.path().filename().string();
      const std::string ending = ".cpp.o";
      if (object_name.size() <= ending.size() ||
          object_name.compare(object_name.size() - ending.size(), ending.size(), ending) != 0)
        continue;
      ObjectFile file;
      file.folder = folder;
      file.source = folder + "/" + object_name.substr(0, object_name.size() - 2);
      file.object = object.path();
      // An object left from a file since moved or removed is no part of the game.
      if (!fs::exists(source_dir / file.source)) continue;
      files.push_back(file);
    }
  }
  std::sort(files.begin(), files.end(),
            [](const ObjectFile& a, const ObjectFile& b) { return a.source < b.source; });
  return files;
}

std::vector<std::vector<int>> strongly_connected(const std::vector<std::vector<int>>& edges) {
  const int count = static_cast<int>(edges.size());
  std::vector<int> index(count, -1), low(count, 0), stack;
  std::vector<bool> on_stack(count, false);
  std::vector<std::vector<int>> components;
  int next = 0;
  std::function<void(int)> visit = [&](int v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    on_stack[v] = true;
    for (int w : edges[v]) {
      if (index[w] < 0) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (on_stack[w]) {
        low[v] = std::min(low[v], index[w]);
      }
    }
    if (low[v] == index[v]) {
      std::vector<int> component;
      int w;
      do {
        w = stack.back();
        stack.pop_back();
        on_stack[w] = false;
        component.push_back(w);
      } while (w != v);
      components.push_back(component);
    }
  };
  for (int v = 0; v < count; ++v)
    if (index[v] < 0) visit(v);
  return components;
}

}  // namespace call_circles

int main(int argc, char** argv) {
  using namespace call_circles;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <build dir> <source dir> [--files] [--edges] [--most <n>]\n", argv[0]);
    return 2;
  }
  fs::path build_dir = argv[1], source_dir = argv[2];
  Options options;
  bool by_files = false;
  for (int a = 3; a < argc; ++a) {
    std::string option = argv[a];
    if (option == "--edges") {
      options.print_edges = true;
    } else if (option == "--files") {
      by_files = true;
    } else if (option == "--most" && a + 1 < argc) {
      options.most = std::strtol(argv[++a], nullptr, 10);
    } else {
      std::fprintf(stderr, "call circles: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  std::vector<ObjectFile> files = find_objects(build_dir, source_dir);
  if (files.empty()) {
    std::fprintf(stderr, "call circles: no layer objects under %s\n", build_dir.c_str());
    return 2;
  }
  return by_files ? file_circles(files, source_dir, options) : function_circles(files, source_dir, options);
}
