// The circles of calls across the folders of src/: a file-level call graph
// built from the layers' object files, with every table of function
// pointers counted as calls, and each strongly connected component of it
// that holds files of more than one folder reported with its files.
//
//   tamv_call_circles <build dir> <source dir> [--edges] [--most <files>]
//
// An object's undefined symbol that another object defines (strongly: the
// inline functions and templates every object carries are left out) is an
// edge from the one file to the other. A table of pointers is a global a
// file of src/ fills with lines `table.member = function;`: every other file
// that names `table.member` (but to assign it) calls, through it, the file
// that defines the function put there. --edges prints the pointers and the
// whole graph, one edge a line.
// Exits 1 when there is a circle across folders; with --most, only when the
// files caught in such circles are more than that many (a ceiling that
// only comes down as circles are broken).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ObjectFile {
  std::string source;  // "levels/level_state.cpp"
  std::string folder;  // "levels"
  fs::path object;
  std::set<std::string> defined;    // strong global definitions (mangled)
  std::set<std::string> undefined;  // mangled
  std::set<std::string> plain_names;  // base names of the functions it defines, local ones too
};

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

// "void (anonymous namespace)::draw(int)" -> "draw"; "run_battle(int, int, int)" -> "run_battle".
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

void read_symbols(ObjectFile& file) {
  std::istringstream mangled(run("nm -P " + quoted(file.object)));
  std::string line;
  while (std::getline(mangled, line)) {
    std::istringstream fields(line);
    std::string name, type;
    if (!(fields >> name >> type)) continue;
    if (type == "U") {
      file.undefined.insert(name);
    } else if (type == "T" || type == "D" || type == "B" || type == "R" || type == "C") {
      file.defined.insert(name);
    }
  }
  std::istringstream demangled(run("nm -C " + quoted(file.object)));
  while (std::getline(demangled, line)) {
    // "0000000000000000 T name(args)" or "                 U name(args)"
    if (line.size() < 19) continue;
    char type = line[17];
    if (type == 'U' || type == 'w' || type == 'v') continue;
    std::string name = line.substr(19);
    if (name.find('(') == std::string::npos) continue;  // a variable
    file.plain_names.insert(base_name(name));
  }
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <build dir> <source dir> [--edges] [--most <files>]\n", argv[0]);
    return 2;
  }
  fs::path build_dir = argv[1], source_dir = argv[2];
  bool print_edges = false;
  long most_files = 0;
  for (int a = 3; a < argc; ++a) {
    std::string option = argv[a];
    if (option == "--edges") {
      print_edges = true;
    } else if (option == "--most" && a + 1 < argc) {
      most_files = std::strtol(argv[++a], nullptr, 10);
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
  std::map<std::string, int> definer;  // mangled symbol -> file
  for (size_t i = 0; i < files.size(); ++i) {
    read_symbols(files[i]);
    for (const std::string& symbol : files[i].defined) definer[symbol] = static_cast<int>(i);
  }

  std::vector<std::set<int>> edges(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    for (const std::string& symbol : files[i].undefined) {
      auto found = definer.find(symbol);
      if (found != definer.end() && found->second != static_cast<int>(i)) edges[i].insert(found->second);
    }
  }

  // The tables: `table.field = function;` in a source file fills that
  // member of `table`, a global; the function is the filler's own (a local
  // one or a lambda) or one it refers to. Every other mention of
  // `table.field` (not an assignment) is a call through it.
  std::vector<std::string> sources(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    std::ifstream source(source_dir / files[i].source);
    std::stringstream text;
    text << source.rdbuf();
    sources[i] = text.str();
  }
  const std::regex fill(R"((?:^|[^\w.>])([A-Za-z_]\w*)\.([A-Za-z_]\w*)\s*=\s*(?:&?([A-Za-z_]\w*)\s*;|\[))");
  std::map<std::pair<std::string, std::string>, int> member_target;  // (table, member) -> file of the function
  std::set<std::string> tables;
  for (size_t i = 0; i < files.size(); ++i) {
    for (std::sregex_iterator match(sources[i].begin(), sources[i].end(), fill), end; match != end; ++match) {
      std::string table = (*match)[1], member = (*match)[2], function = (*match)[3];
      if (!definer.count(table)) continue;  // a local record, not a global table
      int target = -1;
      if (function.empty() || files[i].plain_names.count(function)) {  // a lambda, or the filler's own
        target = static_cast<int>(i);
      } else {
        for (int callee : edges[i]) {
          if (files[callee].plain_names.count(function)) {
            target = callee;
            break;
          }
        }
      }
      if (target < 0) continue;  // a plain member assignment, not a function put in a table
      member_target[{table, member}] = target;
      tables.insert(table);
    }
  }
  std::map<std::pair<int, int>, std::string> table_edges;
  for (const auto& [member, target] : member_target) {
    const std::regex call("(?:^|[^\\w.>])" + member.first + "\\." + member.second + "\\b(?!\\s*=[^=])");
    for (size_t i = 0; i < files.size(); ++i) {
      if (target == static_cast<int>(i) || !std::regex_search(sources[i], call)) continue;
      if (edges[i].insert(target).second) table_edges[{static_cast<int>(i), target}] = member.first + "." + member.second;
    }
  }

  if (print_edges) {
    for (const auto& [member, target] : member_target)
      std::printf("pointer %s.%s -> %s\n", member.first.c_str(), member.second.c_str(), files[target].source.c_str());
    for (size_t i = 0; i < files.size(); ++i)
      for (int to : edges[i]) {
        auto through = table_edges.find({static_cast<int>(i), to});
        std::printf("%s -> %s%s%s\n", files[i].source.c_str(), files[to].source.c_str(),
                    through == table_edges.end() ? "" : " through ",
                    through == table_edges.end() ? "" : through->second.c_str());
      }
  }

  // Tarjan's strongly connected components.
  const int count = static_cast<int>(files.size());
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

  const int total_pointers = static_cast<int>(member_target.size());
  int circles = 0;
  long files_in_circles = 0;
  for (std::vector<int>& component : components) {
    std::set<std::string> folders;
    for (int v : component) folders.insert(files[v].folder);
    if (folders.size() < 2) continue;
    ++circles;
    files_in_circles += static_cast<long>(component.size());
    std::sort(component.begin(), component.end());
    std::string folder_list;
    for (const std::string& folder : folders) folder_list += (folder_list.empty() ? "" : ", ") + folder;
    std::printf("call circle %d across %zu folders (%s), %zu files:\n", circles, folders.size(), folder_list.c_str(),
                component.size());
    for (int v : component) std::printf("  %s\n", files[v].source.c_str());
  }
  std::printf("call circles: %d files, %zu tables of pointers (%d pointers), %d circle%s across folders holding %ld "
              "files\n",
              count, tables.size(), total_pointers, circles, circles == 1 ? "" : "s", files_in_circles);
  if (files_in_circles > most_files) {
    std::fprintf(stderr, "call circles: %ld files in circles across folders, more than the %ld allowed\n",
                 files_in_circles, most_files);
    return 1;
  }
  return 0;
}
