// Reads an object file's sections, symbols, relocations and instructions
// from the text of readelf and objdump.
#include "object_dump.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "call_circles.h"

namespace fs = std::filesystem;

namespace call_circles {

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

static void read_elf(const std::string& text, ObjectDump& dump) {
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
      section.writable = fields.size() == 10 && fields[6].find('W') != std::string::npos;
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
    if (relocation.symbol <= 0) continue;
    dump.relocation_at[{relocation.section, relocation.offset}] = static_cast<int>(dump.relocations.size());
    dump.relocations.push_back(relocation);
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
static bool instruction_target(const std::string& text, uint64_t& target) {
  size_t angle = text.find(" <");
  if (angle == std::string::npos) return false;
  size_t start = text.find_last_of(" \t", angle - 1);
  std::string number = text.substr(start == std::string::npos ? 0 : start + 1, angle - (start + 1));
  if (!all_hex(number)) return false;
  target = std::strtoull(number.c_str(), nullptr, 16);
  return true;
}

static void read_instructions(const std::string& text, ObjectDump& dump) {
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
        auto relocation = dump.relocation_at.find({section, offset});
        if (relocation != dump.relocation_at.end()) dump.code.back().relocations.push_back(relocation->second);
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
    dump.code.push_back({section, last.start, last.end, last.text, {}, last.has_target, last.target});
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


bool through_got(const std::string& type) {
  return type == "R_X86_64_GOTPCREL" || type == "R_X86_64_GOTPCRELX" || type == "R_X86_64_REX_GOTPCRELX";
}

int64_t bytes_past(const ObjectDump& dump, const Relocation& relocation) {
  if (!dump.sections[relocation.section].code || !relative(relocation.type)) return 0;
  auto held = dump.instructions.find({relocation.section, relocation.offset});
  return held != dump.instructions.end() ? static_cast<int64_t>(held->second.end - relocation.offset) : 4;
}

}  // namespace call_circles
