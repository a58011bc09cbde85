// The file-level call graph (--files): an object's undefined symbol that
// another object defines (strongly: the inline functions and templates every
// object carries are left out) is an edge from the one file to the other. A
// table of pointers is a global a file of src/ fills with lines
// `table.member = function;`: every other file that names `table.member`
// (but to assign it) calls, through it, the file that defines the function
// put there. The graph joins all of a file's functions, so that a path in
// through one function and out through another counts as a call path.
#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "call_circles.h"

namespace call_circles {

namespace {

struct FileSymbols : ObjectFile {
  std::set<std::string> defined;    // strong global definitions (mangled)
  std::set<std::string> undefined;  // mangled
  std::set<std::string> plain_names;  // base names of the functions it defines, local ones too
};

void read_symbols(FileSymbols& file) {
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

}  // namespace

int file_circles(const std::vector<ObjectFile>& objects, const std::filesystem::path& source_dir,
                 const Options& options) {
  const bool print_edges = options.print_edges;
  const long most_files = options.most;
  std::vector<FileSymbols> files;
  for (const ObjectFile& object : objects) {
    FileSymbols file;
    static_cast<ObjectFile&>(file) = object;
    files.push_back(file);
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
  for (size_t i = 0; i < files.size(); ++i) sources[i] = read_text(source_dir / files[i].source);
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

  const int count = static_cast<int>(files.size());
  std::vector<std::vector<int>> successors;
  for (const std::set<int>& to : edges) successors.emplace_back(to.begin(), to.end());
  std::vector<std::vector<int>> components = strongly_connected(successors);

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

}  // namespace call_circles
