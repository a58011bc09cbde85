// What readelf and objdump tell of one object file: its sections, symbols
// and relocations, and its instructions with the relocations each holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace call_circles {

struct Section {
  std::string name;
  uint64_t file_offset = 0;
  int info = 0;  // of a relocation section: the section it applies to
  bool code = false;
  bool writable = false;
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

// One instruction of the code, in the order of its section.
struct CodeLine {
  int section;
  uint64_t start, end;
  std::string text;              // "movups %xmm0,0x0(%rip)        # 16 <f+0x16>"
  std::vector<int> relocations;  // into ObjectDump::relocations
  bool has_target = false;       // a target within the section: "jmp 40 <f+0x40>"
  uint64_t target = 0;
};

struct ObjectDump {
  std::vector<Section> sections;
  std::vector<Symbol> symbols;
  std::vector<Relocation> relocations;
  std::map<std::pair<int, uint64_t>, int> relocation_at;         // (section, offset) -> relocation
  std::map<std::pair<int, uint64_t>, Instruction> instructions;  // (section, relocation offset)
  std::vector<CodeLine> code;
  std::vector<DirectReference> direct;
  // The FUNC and OBJECT symbols of each section, by address.
  std::map<int, std::vector<int>> by_section;
};

std::vector<std::string> split(const std::string& line);
bool all_hex(const std::string& text);
bool starts_with(const std::string& text, const std::string& prefix);

ObjectDump read_object(const std::filesystem::path& object);

// The FUNC or OBJECT symbol of the section that holds the address, or -1.
int holder(const ObjectDump& dump, int section, int64_t address);

// A relocation relative to the place it patches.
bool relative(const std::string& type);
// A relocation whose instruction loads the symbol's address from the GOT.
bool through_got(const std::string& type);

// The bytes from the relocation to the end of its instruction, which the
// processor adds to a displacement relative to the instruction.
int64_t bytes_past(const ObjectDump& dump, const Relocation& relocation);

}  // namespace call_circles
