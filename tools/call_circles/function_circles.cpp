// The function-level call graph: its nodes are the functions and the data
// of the layers' objects, its edges the references one makes to another, so
// that a circle is a chain of calls that comes back to where it started.
//
// Read from each object with readelf (sections, symbols, relocations) and
// objdump (the instructions):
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
// - a table of pointers is a global struct a source file fills with lines
//   `table.member = function;` (or a lambda that calls a function, or
//   through a reference `view.member = function;` of the table's type); a
//   function reading a member of the table (the members in the order of the
//   struct in its header, 8 bytes each) calls the function put there, and
//   only that one; one storing into the table calls nothing through it, and
//   one taking the table's address may call every member.
// Data nodes stand only between a table of function addresses and the code
// that uses it: the report lists functions.
#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "call_circles.h"

namespace fs = std::filesystem;

namespace call_circles {

namespace {

struct Section {
  std::string name;
  uint64_t file_offset = 0;
  int info = 0;  // of a relocation section: the section it applies to
  bool code = false;
};

struct Symbol {
  std::string name;
  std::string type;  // FUNC, OBJECT, SECTION, ...
  std::string bind;  // LOCAL, GLOBAL, WEAK, UNIQUE
  int section = -1;  // -1: undefined, absolute or common
  uint64_t value = 0, size = 0;
};

struct Relocation {
  int section;  // the section it applies to
  uint64_t offset;
  std::string type;
  int symbol;
  int64_t addend;
};

// The instruction holding a relocation.
struct Instruction {
  uint64_t end = 0;
  std::string text;  // "mov    %rax,0x0(%rip)        # 1b <f+0x1b>"
};

// A reference an instruction makes within its own section with no relocation.
struct DirectReference {
  int section;
  uint64_t from, to;
};

struct ObjectDump {
  std::vector<Section> sections;
  std::vector<Symbol> symbols;
  std::vector<Relocation> relocations;
  std::map<std::pair<int, uint64_t>, Instruction> instructions;  // (section, relocation offset)
  std::vector<DirectReference> direct;
  // The FUNC and OBJECT symbols of each section, by address.
  std::map<int, std::vector<int>> by_section;
};

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

bool all_hex(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

void read_elf(const std::string& text, ObjectDump& dump) {
  std::istringstream in(text);
  std::string line;
  enum { none, sections, symbols, relocations } part = none;
  int relocated = -1;  // the section the relocations being read apply to (-1: skipped)
  std::vector<std::pair<uint64_t, std::string>> rela_headings;
  std::vector<std::string> relocation_lines;  // read once the sections are known
  while (std::getline(in, line)) {
    if (starts_with(line, "Section Headers:")) {
      part = sections;
      continue;
    }
    if (starts_with(line, "Symbol table '.symtab'")) {
      part = symbols;
      continue;
    }
    if (starts_with(line, "Relocation section '")) {
      part = relocations;
      relocation_lines.push_back(line);
      continue;
    }
    if (line.empty() || starts_with(line, "Key to Flags") || starts_with(line, "Symbol table '")) {
      if (part != relocations) part = none;
      continue;
    }
    if (part == sections) {
      size_t close = line.find(']');
      if (line.find('[') == std::string::npos || close == std::string::npos) continue;
      int number = std::atoi(line.c_str() + line.find('[') + 1);
      std::vector<std::string> fields = split(line.substr(close + 1));
      // name type address offset size entry-size [flags] link info align
      if (fields.size() < 9 || fields.size() > 10 || fields[0] == "Name") continue;
      if (static_cast<int>(dump.sections.size()) <= number) dump.sections.resize(number + 1);
      Section& section = dump.sections[number];
      section.name = fields[0];
      section.file_offset = std::strtoull(fields[3].c_str(), nullptr, 16);
      section.info = std::atoi(fields[fields.size() - 2].c_str());
      section.code = fields.size() == 10 && fields[6].find('X') != std::string::npos;
    } else if (part == symbols) {
      std::vector<std::string> fields = split(line);
      // Num: Value Size Type Bind Vis Ndx [Name]
      if (fields.size() < 7 || fields[0].back() != ':' || fields[0] == "Num:") continue;
      int number = std::atoi(fields[0].c_str());
      if (static_cast<int>(dump.symbols.size()) <= number) dump.symbols.resize(number + 1);
      Symbol& symbol = dump.symbols[number];
      symbol.value = std::strtoull(fields[1].c_str(), nullptr, 16);
      symbol.size = std::strtoull(fields[2].c_str(), nullptr, 0);
      symbol.type = fields[3];
      symbol.bind = fields[4];
      symbol.section = all_hex(fields[6]) && fields[6].find_first_not_of("0123456789") == std::string::npos
                           ? std::atoi(fields[6].c_str())
                           : -1;
      if (fields.size() > 7) symbol.name = fields[7];
    } else if (part == relocations) {
      relocation_lines.push_back(line);
    }
  }
  for (const std::string& text_line : relocation_lines) {
    if (starts_with(text_line, "Relocation section '")) {
      // "Relocation section '.rela.text' at offset 0x208 contains 4 entries:"
      relocated = -1;
      size_t at = text_line.find(" at offset ");
      if (at == std::string::npos) continue;
      uint64_t offset = std::strtoull(text_line.c_str() + at + 11, nullptr, 16);
      for (const Section& section : dump.sections) {
        if (section.file_offset != offset || !starts_with(section.name, ".rela")) continue;
        if (section.info > 0 && section.info < static_cast<int>(dump.sections.size()) &&
            !starts_with(dump.sections[section.info].name, ".debug") &&
            !starts_with(dump.sections[section.info].name, ".eh_frame"))
          relocated = section.info;
        break;
      }
      continue;
    }
    if (relocated < 0) continue;
    std::vector<std::string> fields = split(text_line);
    // Offset Info Type Symbol's-value Symbol's-name + Addend
    if (fields.size() < 7 || !all_hex(fields[0]) || !all_hex(fields[1])) continue;
    Relocation relocation;
    relocation.section = relocated;
    relocation.offset = std::strtoull(fields[0].c_str(), nullptr, 16);
    relocation.type = fields[2];
    relocation.symbol = static_cast<int>(std::strtoull(fields[1].c_str(), nullptr, 16) >> 32);
    const std::string& sign = fields[fields.size() - 2];
    if (sign != "+" && sign != "-") continue;
    int64_t addend = static_cast<int64_t>(std::strtoull(fields.back().c_str(), nullptr, 16));
    relocation.addend = sign == "-" ? -addend : addend;
    if (relocation.symbol > 0) dump.relocations.push_back(relocation);
  }
  for (size_t i = 0; i < dump.symbols.size(); ++i) {
    const Symbol& symbol = dump.symbols[i];
    if ((symbol.type == "FUNC" || symbol.type == "OBJECT") && symbol.section > 0)
      dump.by_section[symbol.section].push_back(static_cast<int>(i));
  }
  for (auto& [section, held] : dump.by_section)
    std::stable_sort(held.begin(), held.end(),
                     [&](int a, int b) { return dump.symbols[a].value < dump.symbols[b].value; });
}

// The target an instruction names in its own section: "call   19 <f+0x19>",
// "jmp    40 <g>", "lea    -0x47(%rip),%rax        # 0 <h>".
bool instruction_target(const std::string& text, uint64_t& target) {
  size_t angle = text.find(" <");
  if (angle == std::string::npos) return false;
  size_t start = text.find_last_of(" \t", angle - 1);
  std::string number = text.substr(start == std::string::npos ? 0 : start + 1, angle - (start + 1));
  if (!all_hex(number)) return false;
  target = std::strtoull(number.c_str(), nullptr, 16);
  return true;
}

void read_instructions(const std::string& text, ObjectDump& dump) {
  std::istringstream in(text);
  std::string line;
  int section = -1;
  std::map<std::string, int> seen;  // a name that several sections carry: the next of them
  struct {
    bool pending = false, relocated = false, has_target = false;
    uint64_t start = 0, end = 0, target = 0;
    std::string text;
  } last;
  auto flush = [&]() {
    if (last.pending && !last.relocated && last.has_target && section > 0)
      dump.direct.push_back({section, last.start, last.target});
    last.pending = false;
  };
  while (std::getline(in, line)) {
    if (starts_with(line, "Disassembly of section ")) {
      flush();
      std::string name = line.substr(23, line.size() - 24);
      section = -1;
      int skip = seen[name]++;
      for (size_t i = 0; i < dump.sections.size(); ++i) {
        if (dump.sections[i].name != name) continue;
        if (skip-- == 0) {
          section = static_cast<int>(i);
          break;
        }
      }
      continue;
    }
    if (section < 0) continue;
    if (starts_with(line, "\t\t\t")) {
      // "\t\t\t5: R_X86_64_PLT32\t_Z3extv-0x4": a relocation of the last instruction.
      uint64_t offset = std::strtoull(line.c_str() + 3, nullptr, 16);
      if (last.pending) {
        last.relocated = true;
        dump.instructions[{section, offset}] = {last.end, last.text};
      }
      continue;
    }
    // "   4:\te9 00 00 00 00      \tjmp    9 <f+0x9>"
    size_t colon = line.find(":\t");
    if (colon == std::string::npos) continue;
    std::string address = line.substr(0, colon);
    address.erase(0, address.find_first_not_of(' '));
    if (!all_hex(address)) continue;
    flush();
    size_t bytes_at = colon + 2;
    size_t text_at = line.find('\t', bytes_at);
    std::string bytes = line.substr(bytes_at, text_at == std::string::npos ? std::string::npos : text_at - bytes_at);
    last.pending = true;
    last.relocated = false;
    last.start = std::strtoull(address.c_str(), nullptr, 16);
    last.end = last.start + split(bytes).size();
    last.text = text_at == std::string::npos ? "" : line.substr(text_at + 1);
    last.has_target = instruction_target(last.text, last.target);
  }
  flush();
}

ObjectDump read_object(const fs::path& object) {
  ObjectDump dump;
  read_elf(run("readelf -SW -sW -rW " + quoted(object)), dump);
  read_instructions(run("objdump -dr --insn-width=16 " + quoted(object)), dump);
  return dump;
}

// The FUNC or OBJECT symbol of the section that holds the address, or -1.
int holder(const ObjectDump& dump, int section, int64_t address) {
  auto found = dump.by_section.find(section);
  if (found == dump.by_section.end() || address < 0) return -1;
  const std::vector<int>& held = found->second;
  auto after = std::upper_bound(held.begin(), held.end(), static_cast<uint64_t>(address),
                                [&](uint64_t at, int symbol) { return at < dump.symbols[symbol].value; });
  while (after != held.begin()) {
    --after;
    const Symbol& symbol = dump.symbols[*after];
    if (static_cast<uint64_t>(address) < symbol.value + std::max<uint64_t>(symbol.size, 1)) return *after;
    if (symbol.size > 0 || symbol.value < static_cast<uint64_t>(address)) break;
  }
  return -1;
}

bool relative(const std::string& type) {
  return type == "R_X86_64_PC32" || type == "R_X86_64_PLT32" || type == "R_X86_64_GOTPCREL" ||
         type == "R_X86_64_GOTPCRELX" || type == "R_X86_64_REX_GOTPCRELX";
}

// How an instruction uses the table its relocation names.
enum class TableUse { member, store, address };

TableUse table_use(const std::string& instruction) {
  std::string text = instruction.substr(0, instruction.find('#'));
  std::vector<std::string> fields = split(text);
  size_t at = 0;
  while (at < fields.size() && (fields[at] == "notrack" || fields[at] == "bnd" || fields[at] == "lock")) ++at;
  if (at >= fields.size()) return TableUse::member;
  const std::string& mnemonic = fields[at];
  if (starts_with(mnemonic, "lea")) return TableUse::address;
  std::string operands;
  for (size_t i = at + 1; i < fields.size(); ++i) operands += fields[i];
  size_t comma = operands.rfind(',');
  bool stored = comma != std::string::npos && operands.find("(%rip)", comma) != std::string::npos;
  if (stored && (starts_with(mnemonic, "mov") || starts_with(mnemonic, "vmov"))) return TableUse::store;
  return TableUse::member;  // a call through it, a load or a test of it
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
                           symbol.type == "FUNC", symbol.size});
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

  // The tables of pointers: globals of a struct of function pointers.
  TableLayouts layouts = read_layouts(source_dir);
  std::set<int> table_nodes;
  std::map<int, std::vector<std::string>> table_members;  // table node -> members
  for (const auto& [table, type] : layouts.type_of) {
    auto node = strong.find(table);
    auto members = layouts.members.find(type);
    // A record holding other things than function pointers is no table.
    if (node == strong.end() || nodes[node->second].function || members == layouts.members.end() ||
        members->second.empty() || nodes[node->second].size != members->second.size() * sizeof(void (*)()))
      continue;
    table_members[node->second] = members->second;
  }

  // The references, tables aside.
  std::vector<std::set<int>> edges(nodes.size());
  struct TableRead {
    int from, table;
    int64_t offset;  // of the member read, or -1: the table's address taken
  };
  std::vector<TableRead> table_reads;
  for (size_t f = 0; f < files.size(); ++f) {
    const ObjectDump& dump = dumps[f];
    for (const Relocation& relocation : dump.relocations) {
      int from_symbol = holder(dump, relocation.section, static_cast<int64_t>(relocation.offset));
      if (from_symbol < 0) continue;
      int from = source_node(f, from_symbol);
      if (from < 0 || relocation.symbol >= static_cast<int>(dump.symbols.size())) continue;
      const bool code = dump.sections[relocation.section].code;
      const Instruction* instruction = nullptr;
      auto held = dump.instructions.find({relocation.section, relocation.offset});
      if (code && held != dump.instructions.end()) instruction = &held->second;
      // The bytes from the relocation to the end of its instruction: what
      // the processor adds to the displacement.
      int64_t past = 0;
      if (code && relative(relocation.type))
        past = instruction ? static_cast<int64_t>(instruction->end - relocation.offset) : 4;
      const Symbol& named = dump.symbols[relocation.symbol];
      int to = -1;
      if (named.type == "SECTION") {
        int target = holder(dump, named.section, relocation.addend + past);
        if (target >= 0) to = resolve(f, target);
      } else {
        to = resolve(f, relocation.symbol);
      }
      if (to < 0 || to == from) continue;
      if (table_members.count(to)) {
        TableUse use = instruction ? table_use(instruction->text) : TableUse::address;
        if (use == TableUse::store) continue;
        table_reads.push_back({from, to, use == TableUse::address ? -1 : relocation.addend + past});
        continue;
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

  // The fills: `table.member = function;` puts the function (the filler's
  // own, or one its file refers to) in the member.
  std::vector<std::map<std::string, std::vector<int>>> functions_named(files.size());  // per file: base name -> nodes
  std::map<std::string, std::vector<int>> any_named;
  for (size_t n = 0; n < nodes.size(); ++n) {
    if (!nodes[n].function) continue;
    std::string base = base_name(nodes[n].demangled);
    if (nodes[n].file >= 0) functions_named[nodes[n].file][base].push_back(static_cast<int>(n));
    any_named[base].push_back(static_cast<int>(n));
  }
  std::vector<std::set<int>> referred(files.size());  // per file: the nodes its own refer to
  for (size_t n = 0; n < nodes.size(); ++n)
    if (nodes[n].file >= 0) referred[nodes[n].file].insert(edges[n].begin(), edges[n].end());
  const std::regex fill(
      R"((?:^|[^\w.>])([A-Za-z_]\w*)\.([A-Za-z_]\w*)\s*=\s*(?:&?([A-Za-z_]\w*)\s*;|\[[^\]]*\]\s*\([^)]*\)\s*\{\s*(?:return\s+)?([A-Za-z_]\w*)\s*\())");
  std::map<std::pair<int, std::string>, std::set<int>> filled;  // (table node, member) -> functions
  for (size_t f = 0; f < files.size(); ++f) {
    std::string text = read_text(source_dir / files[f].source);
    for (std::sregex_iterator match(text.begin(), text.end(), fill), end; match != end; ++match) {
      std::string table = (*match)[1], member = (*match)[2];
      std::string function = (*match)[3].matched ? (*match)[3].str() : (*match)[4].str();
      std::vector<int> tables;
      auto global = strong.find(table);
      if (global != strong.end() && table_members.count(global->second)) {
        tables.push_back(global->second);
      } else {
        // A reference to a table's type the filler was given: `void fill(Table &view)`.
        const std::regex reference("\\b([A-Za-z_]\\w*)\\s*&\\s*" + table + "\\b");
        std::smatch typed;
        if (!std::regex_search(text, typed, reference)) continue;
        for (const auto& [name, type] : layouts.type_of) {
          auto node = strong.find(name);
          if (type == typed[1] && node != strong.end() && table_members.count(node->second))
            tables.push_back(node->second);
        }
      }
      std::vector<int> targets;
      if (functions_named[f].count(function)) {
        targets = functions_named[f][function];
      } else if (any_named.count(function)) {
        for (int candidate : any_named[function])
          if (referred[f].count(candidate)) targets.push_back(candidate);
      }
      if (targets.empty()) continue;  // a plain member assignment, not a function put in a table
      for (int node : tables) filled[{node, member}].insert(targets.begin(), targets.end());
    }
  }
  std::set<int> tables_filled;
  for (const auto& [member, functions] : filled) tables_filled.insert(member.first);
  for (const TableRead& read : table_reads) {
    const std::vector<std::string>& members = table_members[read.table];
    for (size_t m = 0; m < members.size(); ++m) {
      if (read.offset >= 0 && read.offset / 8 != static_cast<int64_t>(m)) continue;
      auto functions = filled.find({read.table, members[m]});
      if (functions == filled.end()) continue;
      for (int to : functions->second)
        if (to != read.from) edges[read.from].insert(to);
    }
  }

  auto where = [&](int n) { return nodes[n].file < 0 ? std::string("inline") : files[nodes[n].file].source; };
  if (options.print_edges) {
    for (const auto& [member, functions] : filled)
      for (int to : functions)
        std::printf("pointer %s.%s -> %s:%s\n", nodes[member.first].name.c_str(), member.second.c_str(),
                    where(to).c_str(), nodes[to].demangled.c_str());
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
              files.size(), function_count, tables_filled.size(), filled.size(), circles, circles == 1 ? "" : "s",
              functions_in_circles, files_in_circles.size());
  if (functions_in_circles > options.most) {
    std::fprintf(stderr, "call circles: %ld functions in circles across folders, more than the %ld allowed\n",
                 functions_in_circles, options.most);
    return 1;
  }
  return 0;
}

}  // namespace call_circles
