// The circles of calls across the folders of src/: what the file-level and
// the function-level graphs share.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace call_circles {

struct ObjectFile {
  std::string source;  // "levels/level_state.cpp"
  std::string folder;  // "levels"
  std::filesystem::path object;
};

struct Options {
  bool print_edges = false;
  long most = 0;  // files (--files) or functions in circles across folders
};

// The output of a command.
std::string run(const std::string& command);
std::string quoted(const std::filesystem::path& path);
// "void (anonymous namespace)::draw(int)" -> "draw"; "run_battle(int, int, int)" -> "run_battle".
std::string base_name(std::string demangled);
std::string read_text(const std::filesystem::path& path);

// The layers' objects under the build's CMakeFiles/tamv_<folder>.dir/src/<folder>/
// whose sources are still there, sorted by source.
std::vector<ObjectFile> find_objects(const std::filesystem::path& build_dir, const std::filesystem::path& source_dir);

// Tarjan's strongly connected components of the graph, edges taken in the
// order given.
std::vector<std::vector<int>> strongly_connected(const std::vector<std::vector<int>>& edges);

// Each reports its circles and returns the program's exit status.
int file_circles(const std::vector<ObjectFile>& files, const std::filesystem::path& source_dir, const Options& options);
int function_circles(const std::vector<ObjectFile>& files, const std::filesystem::path& source_dir,
                     const Options& options);

}  // namespace call_circles
