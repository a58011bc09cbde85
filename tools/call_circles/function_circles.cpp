// The function-level call graph: its nodes are the functions and the data
// of the layers' objects, its edges the references one makes to another, so
// that a circle is a chain of calls that comes back to where it started.
//
// Read from each object with readelf (sections, symbols, relocations) and
// objdump (the instructions), object_dump.cpp:
// - a node is a FUNC or OBJECT symbol: a global one by its name, a local
//   (static) one by its file and name, and a weak one (an inline function
//   or a template, which every object using it carries) by its name once
//   for all objects; a weak node belongs to no folder;
// - a relocation is an edge from the symbol holding its offset to the
//   symbol it names; one against a section symbol (how the assembler writes
//   references to static functions and local tables) names the symbol of
//   that section at the addend (for a reference relative to the
//   instruction, the addend plus the bytes from the relocation to the end
//   of the instruction). A global name is its strong definition, else its
//   weak node;
// - a call, jump or address of a static function in the same section as
//   the caller leaves no relocation (the assembler resolves it): those are
//   taken from the instructions;
// - what each 8 bytes of a global hold (a member of a table of pointers, a
//   hook in any record, a row of a const table) is read from the objects
//   (pointer_fills.cpp): the initialisers' relocations and every store the
//   code makes, however it was written. A function loading or calling a
//   slot of a global calls only what that slot holds; one storing into it
//   calls nothing through it; one taking the global's address (or indexing
//   it) may call everything it holds, as the global itself does.
// A table of pointers declared in a header (`struct Type { ... (*member)
// (...); ... };`, `extern Type table;`, the struct only pointers) must have
// every member filled where the objects show it: a member no store or
// initialiser fills, or one filled with something the tool cannot follow,
// fails the check, naming the table and the member.
// Data nodes stand only between a global and the code that uses it: the
// report lists functions.
#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "call_circles.h"
#include "object_dump.h"
#include "pointer_fills.h"

namespace fs = std::filesystem;

namespace call_circles {

namespace {

// How an instruction uses the global its relocation names.
enum class DataUse { read, store, address };

DataUse data_use(const std::string& instruction, const Relocation& relocation, int64_t& width) {
  width = 8;
  if (through_got(relocation.type) || !relative(relocation.type)) return DataUse::address;
  std::string text = instruction.substr(0, instruction.find('#'));
  std::vector<std::string> fields = split(text);
  size_t at = 0;
  while (at < fields.size() && (fields[at] == "notrack" || fields[at] == "bnd" || fields[at] == "lock")) ++at;
  if (at >= fields.size()) return DataUse::read;
  const std::string& mnemonic = fields[at];
  if (starts_with(mnemonic, "lea")) return DataUse::address;
  std::string operands;
  for (size_t i = at + 1; i < fields.size(); ++i) operands += fields[i];
  if (operands.find("(%rip)") == std::string::npos) return DataUse::address;
  if (operands.find("%ymm") != std::string::npos) width = 32;
  else if (operands.find("%xmm") != std::string::npos) width = 16;
  size_t comma = operands.rfind(',');
  bool stored = comma != std::string::npos && operands.find("(%rip)", comma) != std::string::npos;
  if (stored && (starts_with(mnemonic, "mov") || starts_with(mnemonic, "vmov"))) return DataUse::store;
  return DataUse::read;  // a call through it, a load or a test of it
}

std::string demangle(const std::string& name) {
  int status = 0;
  char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (status != 0 || !text) return name;
  std::string result = text;
  std::free(text);
  return result;
}

struct Node {
  std::string name;       // mangled
  std::string demangled;  // "play_party_turn(int)"
  int file = -1;          // -1: a weak node, of no file
  bool function = false;
  uint64_t size = 0;
  bool writable = false;  // data a process may change
};

// A table's members, from `struct Type { ... (*member)(...); ... };` and
// `extern Type table;` in the headers.
struct TableLayouts {
  std::map<std::string, std::vector<std::string>> members;  // struct type -> members in order
  std::map<std::string, std::string> type_of;               // global -> struct type
};

TableLayouts read_layouts(const fs::path& source_dir) {
  TableLayouts layouts;
  const std::regex opening(R"(\bstruct\s+([A-Za-z_]\w*)\s*\{)");
  const std::regex declared(R"(\bextern\s+([A-Za-z_]\w*)\s+([A-Za-z_]\w*)\s*;)");
  const std::regex pointer(R"(\(\s*\*\s*([A-Za-z_]\w*)\s*\))");
  std::error_code error;
  for (fs::recursive_directory_iterator entry(source_dir, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().extension() != ".h") continue;
    std::string text = read_text(entry->path());
    for (std::sregex_iterator match(text.begin(), text.end(), opening), stop; match != stop; ++match) {
      size_t at = match->position(0) + match->length(0);
      int depth = 1;
      size_t close = at;
      for (; close < text.size() && depth > 0; ++close) depth += text[close] == '{' ? 1 : text[close] == '}' ? -1 : 0;
      std::string body = text.substr(at, close - at);
      std::vector<std::string>& members = layouts.members[(*match)[1]];
      members.clear();
      for (std::sregex_iterator member(body.begin(), body.end(), pointer), last; member != last; ++member)
        members.push_back((*member)[1]);
    }
    for (std::sregex_iterator match(text.begin(), text.end(), declared), stop; match != stop; ++match)
      layouts.type_of[(*match)[2]] = (*match)[1];
  }
  return layouts;
}

}  // namespace

int function_circles(const std::vector<ObjectFile>& files, const fs::path& source_dir, const Options& options) {
  // Read the objects, several at a time.
  std::vector<ObjectDump> dumps(files.size());
  {
    std::atomic<size_t> next{0};
    unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
      threads.emplace_back([&]() {
        for (size_t i; (i = next++) < files.size();) dumps[i] = read_object(files[i].object);
      });
    for (std::thread& thread : threads) thread.join();
  }

  // The nodes.
  std::vector<Node> nodes;
  std::map<std::string, int> strong, weak;           // mangled -> node
  std::vector<std::map<std::string, int>> locals(files.size());  // mangled -> node, per file
  // The strong definitions first: a weak copy of the same name is theirs.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t f = 0; f < files.size(); ++f) {
      const ObjectDump& dump = dumps[f];
      for (const Symbol& symbol : dump.symbols) {
        if ((symbol.type != "FUNC" && symbol.type != "OBJECT") || symbol.section <= 0 || symbol.name.empty()) continue;
        if ((symbol.bind == "GLOBAL") != (pass == 0)) continue;
        std::map<std::string, int>& names = symbol.bind == "LOCAL"    ? locals[f]
                                            : symbol.bind == "GLOBAL" ? strong
                                                                      : weak;
        if (&names == &weak && strong.count(symbol.name)) continue;
        auto [found, added] = names.emplace(symbol.name, static_cast<int>(nodes.size()));
        if (added)
          nodes.push_back({symbol.name, demangle(symbol.name), &names == &weak ? -1 : static_cast<int>(f),
                           symbol.type == "FUNC", symbol.size,
                           symbol.type == "OBJECT" && dump.sections[symbol.section].writable &&
                               !starts_with(dump.sections[symbol.section].name, ".data.rel.ro")});
      }
    }
  }
  // A weak copy the linker drops for a strong definition makes no calls.
  auto resolve = [&](size_t f, int s) -> int {
    const Symbol& symbol = dumps[f].symbols[s];
    if (symbol.bind == "LOCAL") {
      auto found = locals[f].find(symbol.name);
      return found == locals[f].end() ? -1 : found->second;
    }
    auto found = strong.find(symbol.name);
    if (found != strong.end()) return found->second;
    found = weak.find(symbol.name);
    return found == weak.end() ? -1 : found->second;
  };
  auto source_node = [&](size_t f, int s) -> int {
    const Symbol& symbol = dumps[f].symbols[s];
    if (symbol.bind != "LOCAL" && symbol.bind != "GLOBAL" && strong.count(symbol.name)) return -1;
    return resolve(f, s);
  };

  // The tables of pointers the headers declare: globals of a struct of
  // function pointers only.
  TableLayouts layouts = read_layouts(source_dir);
  std::map<int, std::vector<std::string>> declared;  // table node -> members
  for (const auto& [table, type] : layouts.type_of) {
    auto node = strong.find(table);
    auto members = layouts.members.find(type);
    if (node == strong.end() || nodes[node->second].function || members == layouts.members.end() ||
        members->second.empty() || nodes[node->second].size != members->second.size() * sizeof(void (*)()))
      continue;
    declared[node->second] = members->second;
  }

  NodeNames names;
  names.resolve = resolve;
  names.source = source_node;
  names.function = [&](int n) { return nodes[n].function; };
  names.watched = [&](int n) { return declared.count(n) > 0; };
  PointerFills fills = read_pointer_fills(dumps, names);

  // What a slot holds, the copies of other slots followed: the nodes whose
  // addresses it may hold.
  std::map<int, std::vector<int64_t>> slots_of;  // data node -> its slots' offsets
  for (const auto& [slot, values] : fills.slots) slots_of[slot.first].push_back(slot.second);
  std::map<Slot, std::set<int>> held;
  for (const auto& [slot, values] : fills.slots)
    for (const Value& value : values)
      if (value.kind == Value::address) held[slot].insert(value.node);
  // A copy of 8 bytes of a global (any of them: offset -1) holds what they
  // hold, through any chain of copies.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [slot, values] : fills.slots) {
      for (const Value& value : values) {
        if (value.kind != Value::contents) continue;
        auto copied = slots_of.find(value.node);
        if (copied == slots_of.end()) continue;
        for (int64_t offset : copied->second) {
          if (value.offset >= 0 && offset >= 0 && offset != value.offset) continue;
          auto source = held.find({value.node, offset});
          if (source == held.end()) continue;
          std::set<int>& into = held[slot];
          size_t before = into.size();
          into.insert(source->second.begin(), source->second.end());
          grew |= into.size() != before;
        }
      }
    }
  }

  // The references.
  std::vector<std::set<int>> edges(nodes.size());
  auto read_slots = [&](int from, int data, int64_t offset, int64_t width) {
    auto slots = slots_of.find(data);
    if (slots == slots_of.end()) return;
    for (int64_t slot : slots->second) {
      if (slot >= 0 && (slot + static_cast<int64_t>(sizeof(void*)) <= offset || slot >= offset + width)) continue;
      for (int to : held[{data, slot}])
        if (to != from) edges[from].insert(to);
    }
  };
  for (size_t f = 0; f < files.size(); ++f) {
    const ObjectDump& dump = dumps[f];
    for (const Relocation& relocation : dump.relocations) {
      int from_symbol = holder(dump, relocation.section, static_cast<int64_t>(relocation.offset));
      if (from_symbol < 0) continue;
      int from = source_node(f, from_symbol);
      if (from < 0 || relocation.symbol >= static_cast<int>(dump.symbols.size())) continue;
      Target target = target_of(dump, f, relocation, names);
      int to = target.node;
      if (to < 0 || to == from) continue;
      auto held_instruction = dump.instructions.find({relocation.section, relocation.offset});
      if (dump.sections[relocation.section].code && !nodes[to].function &&
          held_instruction != dump.instructions.end()) {
        int64_t width = 8;
        DataUse use = data_use(held_instruction->second.text, relocation, width);
        if (use == DataUse::store) continue;
        if (use == DataUse::read) {
          read_slots(from, to, target.offset, width);
          continue;
        }
      }
      edges[from].insert(to);
    }
    for (const DirectReference& reference : dump.direct) {
      int from_symbol = holder(dump, reference.section, static_cast<int64_t>(reference.from));
      int to_symbol = holder(dump, reference.section, static_cast<int64_t>(reference.to));
      if (from_symbol < 0 || to_symbol < 0 || from_symbol == to_symbol) continue;
      int from = source_node(f, from_symbol), to = resolve(f, to_symbol);
      if (from >= 0 && to >= 0 && from != to) edges[from].insert(to);
    }
  }
  // A global reaches all it holds: what takes its address may call any of it.
  for (const auto& [data, offsets] : slots_of)
    for (int64_t offset : offsets)
      for (int to : held[{data, offset}])
        if (to != data) edges[data].insert(to);

  auto where = [&](int n) { return nodes[n].file < 0 ? std::string("inline") : files[nodes[n].file].source; };
  auto slot_name = [&](const Slot& slot) {
    auto members = declared.find(slot.first);
    size_t member = static_cast<size_t>(slot.second) / sizeof(void*);
    if (members != declared.end() && slot.second % sizeof(void*) == 0 && member < members->second.size())
      return nodes[slot.first].demangled + "." + members->second[member];
    if (slot.second < 0) return nodes[slot.first].demangled + "[at an index]";
    char offset[32];
    std::snprintf(offset, sizeof offset, "+0x%llx", static_cast<unsigned long long>(slot.second));
    return nodes[slot.first].demangled + offset;
  };

  // Every member of a declared table is filled with what the objects show.
  int unfilled = 0;
  for (const auto& [table, members] : declared) {
    for (size_t m = 0; m < members.size(); ++m) {
      Slot slot{table, static_cast<int64_t>(m * sizeof(void*))};
      auto stored = fills.unfollowed.find(slot);
      if (stored == fills.unfollowed.end()) stored = fills.unfollowed.find({table, -1});
      if (stored != fills.unfollowed.end()) {
        for (int function : stored->second)
          std::fprintf(stderr, "call circles: %s (%s) is filled by %s (%s) with a value the check cannot follow\n",
                       slot_name(stored->first).c_str(), where(table).c_str(), nodes[function].demangled.c_str(),
                       where(function).c_str());
        ++unfilled;
        continue;
      }
      bool function_held = false;
      for (int to : held[slot]) function_held |= nodes[to].function;
      if (function_held) continue;
      std::fprintf(stderr, "call circles: %s (%s) is declared a table of pointers, but no fill of its member %s "
                   "is found in the objects\n",
                   nodes[table].demangled.c_str(), where(table).c_str(), members[m].c_str());
      ++unfilled;
    }
  }

  // The writable globals holding functions: the tables of pointers and the
  // records with hooks.
  std::set<int> tables_filled;
  size_t pointers_filled = 0;
  for (const auto& [slot, targets] : held) {
    if (!nodes[slot.first].writable) continue;
    bool function_held = false;
    for (int to : targets) function_held |= nodes[to].function;
    if (!function_held) continue;
    tables_filled.insert(slot.first);
    ++pointers_filled;
  }
  if (options.print_edges) {
    for (const auto& [slot, targets] : held)
      for (int to : targets)
        std::printf("pointer %s -> %s:%s\n", slot_name(slot).c_str(), where(to).c_str(), nodes[to].demangled.c_str());
    for (size_t n = 0; n < nodes.size(); ++n)
      for (int to : edges[n])
        std::printf("%s:%s -> %s:%s\n", where(static_cast<int>(n)).c_str(), nodes[n].demangled.c_str(),
                    where(to).c_str(), nodes[to].demangled.c_str());
  }

  std::vector<std::vector<int>> successors;
  for (const std::set<int>& to : edges) successors.emplace_back(to.begin(), to.end());
  std::vector<std::vector<int>> components = strongly_connected(successors);
  int circles = 0;
  long functions_in_circles = 0;
  std::set<std::string> files_in_circles;
  std::vector<std::vector<std::pair<std::string, std::string>>> reported;  // (file, function)
  for (const std::vector<int>& component : components) {
    std::set<std::string> folders;
    for (int v : component)
      if (nodes[v].function && nodes[v].file >= 0) folders.insert(files[nodes[v].file].folder);
    if (folders.size() < 2) continue;
    std::vector<std::pair<std::string, std::string>> functions;
    std::set<std::string> touched;
    for (int v : component) {
      if (!nodes[v].function) continue;
      functions.push_back({where(v), nodes[v].demangled});
      if (nodes[v].file >= 0) touched.insert(where(v));
    }
    std::sort(functions.begin(), functions.end());
    ++circles;
    functions_in_circles += static_cast<long>(functions.size());
    files_in_circles.insert(touched.begin(), touched.end());
    std::string folder_list;
    for (const std::string& folder : folders) folder_list += (folder_list.empty() ? "" : ", ") + folder;
    std::printf("call circle %d across %zu folders (%s), %zu functions in %zu files:\n", circles, folders.size(),
                folder_list.c_str(), functions.size(), touched.size());
    for (const auto& [file, function] : functions) std::printf("  %s: %s\n", file.c_str(), function.c_str());
    std::printf(" its files:\n");
    for (const std::string& file : touched) std::printf("  %s\n", file.c_str());
  }
  long function_count = 0;
  for (const Node& node : nodes) function_count += node.function;
  std::printf("call circles: %zu files, %ld functions, %zu tables of pointers (%zu pointers), %d circle%s across "
              "folders holding %ld functions in %zu files\n",
              files.size(), function_count, tables_filled.size(), pointers_filled, circles, circles == 1 ? "" : "s",
              functions_in_circles, files_in_circles.size());
  if (functions_in_circles > options.most) {
    std::fprintf(stderr, "call circles: %ld functions in circles across folders, more than the %ld allowed\n",
                 functions_in_circles, options.most);
    return 1;
  }
  if (unfilled > 0) {
    std::fprintf(stderr, "call circles: %d member%s of the declared tables of pointers not followed to a fill\n",
                 unfilled, unfilled == 1 ? "" : "s");
    return 1;
  }
  return 0;
}

}  // namespace call_circles
