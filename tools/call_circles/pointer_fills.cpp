// Follows each function's instructions in order, keeping what every
// register, vector lane and stack slot may hold:
// - a relocation loads the address of what it names (lea, a load from the
//   GOT, an immediate), or the contents of the global at its offset;
// - a load from a compiler's constant (the image of an aggregate) gives the
//   addresses its own relocations name;
// - moves, vector moves and the lane shuffles an aggregate store is built
//   of (movq, movhps, punpcklqdq, pinsrq, vinserti128...) carry the values;
// - a store into a global, through a register holding a global's address or
//   into the stack puts them there; a store through an argument, and a
//   store of an argument, go into the function's summary, which every call
//   of the function applies with the caller's registers, and so is what a
//   function leaves in rax when it returns (the summaries are read again
//   until none grows);
// - a load at an index into a global may give any of its slots, and a store
//   at one fills them all (slot -1);
// - a forward jump carries the state to its target, where the states of
//   every way in are joined; a call forgets what the callee may change.
// Anything else an instruction writes becomes unknown.
#include "pointer_fills.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace call_circles {

namespace {

constexpr int register_count = 16, vector_count = 16, most_lanes = 4, lane_bytes = 8;
constexpr int argument_registers[] = {7, 6, 2, 1, 8, 9};  // rdi rsi rdx rcx r8 r9
constexpr int argument_count = 6;
constexpr int rax = 0, rdx = 2, rsp = 4;
constexpr int caller_saved[] = {0, 1, 2, 6, 7, 8, 9, 10, 11};
constexpr int most_passes = 12;
constexpr size_t most_summary_entries = 512;

using Values = std::vector<Value>;  // sorted, no repeats; empty: nothing (an unreached state)

Values unknown_values() { return {Value{}}; }

void add_values(Values& into, const Values& from) {
  Values joined;
  std::set_union(into.begin(), into.end(), from.begin(), from.end(), std::back_inserter(joined));
  into.swap(joined);
}

Values offset_values(const Values& values, int64_t by) {
  Values moved;
  for (Value value : values) {
    if (value.kind == Value::address || value.kind == Value::argument || value.kind == Value::frame) {
      value.offset += by;
    } else if (by != 0) {
      value = Value{};
    }
    moved.push_back(value);
  }
  std::sort(moved.begin(), moved.end());
  moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
  return moved;
}

struct State {
  bool reached = true;
  Values registers[register_count];
  Values vectors[vector_count][most_lanes];
  std::map<int64_t, Values> stack;  // frame offset -> 8 bytes
};

void join(State& into, const State& from) {
  if (!from.reached) return;
  if (!into.reached) {
    into = from;
    return;
  }
  for (int r = 0; r < register_count; ++r) add_values(into.registers[r], from.registers[r]);
  for (int v = 0; v < vector_count; ++v)
    for (int l = 0; l < most_lanes; ++l) add_values(into.vectors[v][l], from.vectors[v][l]);
  for (auto& [at, values] : into.stack) {
    auto other = from.stack.find(at);
    add_values(values, other == from.stack.end() ? unknown_values() : other->second);
  }
  for (const auto& [at, values] : from.stack)
    if (!into.stack.count(at)) add_values(into.stack[at] = unknown_values(), values);
}

State entry_state() {
  State state;
  for (Values& values : state.registers) values = unknown_values();
  for (auto& lanes : state.vectors)
    for (Values& values : lanes) values = unknown_values();
  for (int a = 0; a < argument_count; ++a) state.registers[argument_registers[a]] = {{Value::argument, a, 0}};
  state.registers[rsp] = {{Value::frame, -1, 0}};
  return state;
}

// "%rax" -> 0, width 8; "%r9d" -> 9, width 4; -1 for anything else.
int register_number(const std::string& name, int& width) {
  static const std::unordered_map<std::string, std::pair<int, int>> registers = [] {
    std::unordered_map<std::string, std::pair<int, int>> table;
    const char* const wide[] = {"rax", "rcx", "rdx", "rbx", "rsp", "rbp", "rsi", "rdi"};
    const char* const half[] = {"eax", "ecx", "edx", "ebx", "esp", "ebp", "esi", "edi"};
    const char* const word[] = {"ax", "cx", "dx", "bx", "sp", "bp", "si", "di"};
    const char* const low[] = {"al", "cl", "dl", "bl", "spl", "bpl", "sil", "dil"};
    const char* const high[] = {"ah", "ch", "dh", "bh"};
    for (int r = 0; r < 8; ++r) {
      table[std::string("%") + wide[r]] = {r, 8};
      table[std::string("%") + half[r]] = {r, 4};
      table[std::string("%") + word[r]] = {r, 2};
      table[std::string("%") + low[r]] = {r, 1};
      if (r < 4) table[std::string("%") + high[r]] = {r, 1};
    }
    for (int r = 8; r < register_count; ++r) {
      std::string name = "%r" + std::to_string(r);
      table[name] = {r, 8};
      table[name + "d"] = {r, 4};
      table[name + "w"] = {r, 2};
      table[name + "b"] = {r, 1};
    }
    return table;
  }();
  auto found = registers.find(name);
  if (found == registers.end()) return -1;
  width = found->second.second;
  return found->second.first;
}

// "%xmm3" -> 3, 2 lanes; "%ymm3" -> 3, 4 lanes; -1 for anything else.
int vector_number(const std::string& name, int& lanes) {
  if (name.size() < 5 || name[0] != '%' || name.compare(2, 2, "mm") != 0) return -1;
  if (name[1] == 'x') {
    lanes = 2;
  } else if (name[1] == 'y') {
    lanes = 4;
  } else {
    return -1;
  }
  int number = std::atoi(name.c_str() + 4);
  return number < vector_count ? number : -1;
}

struct Operand {
  enum Kind { none, gpr, vector, immediate, memory } kind = none;
  int number = -1, width = 8, lanes = 0;
  // memory: displacement(base, index, scale); rip-relative or absolute
  int64_t displacement = 0;
  int base = -1;
  bool rip = false, indexed = false, indirect = false;
  int64_t immediate_value = 0;
  bool immediate_known = false;
};

int64_t signed_hex(const std::string& text) {
  if (text.empty()) return 0;
  bool negative = text[0] == '-';
  return (negative ? -1 : 1) * static_cast<int64_t>(std::strtoull(text.c_str() + (negative ? 1 : 0), nullptr, 16));
}

Operand parse_operand(std::string text) {
  Operand operand;
  if (!text.empty() && text[0] == '*') {
    operand.indirect = true;
    text.erase(0, 1);
  }
  if (text.empty()) return operand;
  if (text[0] == '$') {
    operand.kind = Operand::immediate;
    operand.immediate_known = text.size() > 1;
    operand.immediate_value = signed_hex(text.substr(1));
    return operand;
  }
  if (text[0] == '%' && text.find(':') == std::string::npos) {
    if ((operand.number = register_number(text, operand.width)) >= 0) {
      operand.kind = Operand::gpr;
    } else if ((operand.number = vector_number(text, operand.lanes)) >= 0) {
      operand.kind = Operand::vector;
    }
    return operand;
  }
  operand.kind = Operand::memory;
  if (text.find(':') != std::string::npos) {  // a segment: %fs:0x28
    operand.indexed = true;
    return operand;
  }
  size_t open = text.find('(');
  operand.displacement = signed_hex(text.substr(0, open));
  if (open == std::string::npos) return operand;
  std::string inside = text.substr(open + 1, text.find(')') - open - 1);
  std::string base = inside.substr(0, inside.find(','));
  operand.indexed = inside.find(',') != std::string::npos;
  int width = 8;
  if (base == "%rip") {
    operand.rip = true;
  } else if (!base.empty()) {
    operand.base = register_number(base, width);
    if (operand.base < 0 || width != 8) operand.indexed = true;
  }
  return operand;
}

// "movups %xmm0,0x0(%rip)        # 16 <f+0x16>" -> "movups", {"%xmm0", "0x0(%rip)"}.
std::string parse_line(const std::string& text, std::vector<std::string>& operands) {
  std::string code = text.substr(0, text.find('#'));
  std::vector<std::string> words = split(code);
  size_t at = 0;
  while (at < words.size() && (words[at] == "notrack" || words[at] == "bnd" || words[at] == "lock" ||
                               words[at] == "rep" || words[at] == "repz" || words[at] == "repnz" ||
                               words[at] == "data16" || words[at] == "cs" || words[at] == "ds"))
    ++at;
  if (at >= words.size()) return "";
  std::string mnemonic = words[at];
  std::string rest;
  for (size_t w = at + 1; w < words.size(); ++w) rest += words[w];
  int depth = 0;
  std::string current;
  for (char c : rest) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      operands.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) operands.push_back(current);
  return mnemonic;
}

// A place 8 bytes long.
struct Place {
  enum Kind { nowhere, global, any, constant, got, argument, frame } kind = nowhere;
  int node = -1;  // global, any, got: the node; constant: the section; argument: its number
  int64_t offset = 0;
  Place moved(int64_t by) const {
    Place place = *this;
    if (kind == any) return place;
    if (kind == got && by != 0) place.kind = nowhere;
    place.offset += by;
    return place;
  }
};

struct SummaryStore {
  int destination_argument = -1;  // -1: the global destination_node
  int destination_node = -1;
  int64_t destination_offset = 0;
  Value value;
  auto operator<=>(const SummaryStore&) const = default;
};

struct Follower {
  const std::vector<ObjectDump>& dumps;
  const NodeNames& names;
  PointerFills fills;
  std::map<int, std::set<SummaryStore>> summaries;
  std::map<int, Values> returns;  // what each function may leave in rax, its arguments as they came

  // Where a register's values point, offset.
  std::vector<Place> places_of(const Values& values, int64_t offset) const {
    std::vector<Place> places;
    for (const Value& value : values) {
      Place place;
      if (value.kind == Value::address && !names.function(value.node)) place = {Place::global, value.node, value.offset};
      if (value.kind == Value::argument) place = {Place::argument, value.node, value.offset};
      if (value.kind == Value::frame) place = {Place::frame, -1, value.offset};
      places.push_back(place.moved(place.kind == Place::nowhere ? 0 : offset));
    }
    return places;
  }

  // The places a memory operand names.
  std::vector<Place> places_of(size_t file, const CodeLine& line, const Operand& operand, const State& state) const {
    const ObjectDump& dump = dumps[file];
    for (int r : line.relocations) {
      const Relocation& relocation = dump.relocations[r];
      if (!operand.rip || !relative(relocation.type)) continue;
      Target target = target_of(dump, file, relocation, names);
      if (through_got(relocation.type)) return {Place{Place::got, target.node, 0}};
      if (target.node < 0) return {Place{target.section >= 0 ? Place::constant : Place::nowhere, target.section,
                                          target.offset}};
      return {Place{Place::global, target.node, target.offset}};
    }
    // A place in the instruction's own section the assembler resolved: a static function.
    if (operand.rip && line.has_target) {
      int symbol = holder(dump, line.section, static_cast<int64_t>(line.target));
      int node = symbol < 0 ? -1 : names.resolve(file, symbol);
      if (node >= 0)
        return {Place{Place::global, node, static_cast<int64_t>(line.target - dump.symbols[symbol].value)}};
    }
    if (operand.rip || operand.base < 0) return {Place{}};
    std::vector<Place> places = places_of(state.registers[operand.base], operand.displacement);
    // An index into a global: any of its slots.
    if (operand.indexed)
      for (Place& place : places) place = place.kind == Place::global ? Place{Place::any, place.node, -1} : Place{};
    return places;
  }

  Values load(size_t file, const Place& place, const State& state) const {
    switch (place.kind) {
      case Place::global:
        if (names.function(place.node)) return unknown_values();
        return {{Value::contents, place.node, place.offset}};
      case Place::any:
        if (names.function(place.node)) return unknown_values();
        return {{Value::contents, place.node, -1}};
      case Place::got:
        return {{Value::address, place.node, 0}};
      case Place::constant: {
        const ObjectDump& dump = dumps[file];
        auto relocation = dump.relocation_at.find({place.node, static_cast<uint64_t>(place.offset)});
        if (relocation == dump.relocation_at.end()) return {{Value::zero}};
        Target target = target_of(dump, file, dump.relocations[relocation->second], names);
        if (target.node < 0) return unknown_values();
        return {{Value::address, target.node, target.offset}};
      }
      case Place::frame: {
        auto held = state.stack.find(place.offset);
        return held == state.stack.end() ? unknown_values() : held->second;
      }
      default:
        return unknown_values();
    }
  }

  Values load_all(size_t file, const std::vector<Place>& places, int64_t lane, const State& state) const {
    Values values;
    for (const Place& place : places) add_values(values, load(file, place.moved(lane * lane_bytes), state));
    return values.empty() ? unknown_values() : values;
  }

  void summarise(int function, const SummaryStore& store) {
    std::set<SummaryStore>& summary = summaries[function];
    if (summary.size() < most_summary_entries) summary.insert(store);
  }

  void store(int function, const Place& place, const Values& values, State& state) {
    if (place.kind == Place::frame) {
      state.stack[place.offset] = values;
      return;
    }
    if (place.kind == Place::argument) {
      for (const Value& value : values) summarise(function, {place.node, -1, place.offset, value});
      return;
    }
    // Stored at an index: slot -1 stands for any of the global's.
    if (place.kind == Place::any && names.watched(place.node)) {
      fills.unfollowed[{place.node, -1}].insert(function);
      return;
    }
    if (place.kind != Place::global && place.kind != Place::any) return;
    for (const Value& value : values) {
      if (value.kind == Value::argument) {
        summarise(function, {-1, place.node, place.offset, value});
      } else if (value.kind == Value::address || value.kind == Value::contents) {
        fills.slots[{place.node, place.offset}].insert(value);
      } else if (value.kind != Value::zero && names.watched(place.node)) {
        fills.unfollowed[{place.node, place.offset}].insert(function);
      }
    }
  }

  void store_all(int function, const std::vector<Place>& places, int64_t lane, const Values& values, State& state) {
    // Stored through one of several places, each keeps what it held as well.
    for (const Place& place : places) {
      Place at = place.moved(lane * lane_bytes);
      Values kept = values;
      if (places.size() > 1 && at.kind == Place::frame) add_values(kept, load(0, at, state));
      store(function, at, kept, state);
    }
  }

  // A call of callee with the caller's registers: the callee's summary.
  void apply_summary(int caller, int callee, State& state) {
    auto found = summaries.find(callee);
    if (found == summaries.end()) return;
    const std::set<SummaryStore> summary = found->second;  // the caller's may be the callee's own
    for (const SummaryStore& entry : summary) {
      std::vector<Place> places;
      if (entry.destination_argument < 0) {
        places.push_back({Place::global, entry.destination_node, entry.destination_offset});
      } else {
        places = places_of(state.registers[argument_registers[entry.destination_argument]], entry.destination_offset);
      }
      Values values = {entry.value};
      if (entry.value.kind == Value::argument)
        values = offset_values(state.registers[argument_registers[entry.value.node]], entry.value.offset);
      store_all(caller, places, 0, values, state);
    }
  }

  // What a call of callee leaves in rax, in the caller's terms.
  Values returned_by(int callee, const State& state) const {
    auto found = returns.find(callee);
    if (found == returns.end()) return unknown_values();
    Values values;
    for (const Value& value : found->second)
      add_values(values, value.kind == Value::argument
                             ? offset_values(state.registers[argument_registers[value.node]], value.offset)
                             : Values{value});
    return values;
  }

  void add_return(int function, const Values& values) {
    Values& returned = returns[function];
    if (returned.size() < most_summary_entries) add_values(returned, values);
  }

  size_t summary_size() const {
    size_t size = 0;
    for (const auto& [function, summary] : summaries) size += summary.size();
    for (const auto& [function, values] : returns) size += values.size();
    return size;
  }

  void forget_call(State& state) {
    for (int r : caller_saved) state.registers[r] = unknown_values();
    for (auto& lanes : state.vectors)
      for (Values& values : lanes) values = unknown_values();
  }

  void follow(size_t file);
};

// An instruction that reads its last operand and writes nothing.
bool writes_nothing(const std::string& mnemonic) {
  for (const char* prefix : {"cmp", "test", "bt", "ucomi", "comi", "ptest", "vptest", "nop", "prefetch", "push", "endbr"})
    if (starts_with(mnemonic, prefix)) return true;
  return false;
}

// mul, div, cqto, cltq...: they write rax or rdx without naming them.
bool implicit_writer(const std::string& mnemonic) {
  for (const char* name : {"mul", "mulq", "mull", "imul", "imulq", "imull", "div", "divq", "divl", "idiv", "idivq",
                           "idivl", "cqto", "cltq", "cwtl", "cltd", "cwtd", "cdqe", "cpuid", "rdtsc", "rdtscp",
                           "syscall", "xgetbv"})
    if (mnemonic == name) return true;
  return false;
}

bool full_vector_move(const std::string& mnemonic) {
  for (const char* name : {"movdqa", "movdqu", "movaps", "movups", "movapd", "movupd", "lddqu", "movntdq",
                           "movdqa64", "movdqu64", "movdqa32", "movdqu32"})
    if (mnemonic == name) return true;
  return false;
}

void Follower::follow(size_t file) {
  const ObjectDump& dump = dumps[file];
  int current_symbol = -1, function = -1;
  uint64_t function_start = 0, function_end = 0;
  State state;
  std::map<uint64_t, State> pending;  // forward jump targets -> the joined states jumping there
  State left;                         // the state where the code last stopped going on
  for (const CodeLine& line : dump.code) {
    int symbol = holder(dump, line.section, static_cast<int64_t>(line.start));
    if (symbol != current_symbol) {
      current_symbol = symbol;
      function = symbol < 0 ? -1 : names.source(file, symbol);
      if (function >= 0 && !names.function(function)) function = -1;
      state = entry_state();
      pending.clear();
      left = state;
      if (symbol >= 0) {
        function_start = dump.symbols[symbol].value;
        function_end = function_start + dump.symbols[symbol].size;
      }
    }
    if (function < 0) continue;
    auto joined = pending.find(line.start);
    if (joined != pending.end()) {
      join(state, joined->second);
      pending.erase(joined);
    }
    if (!state.reached) {
      // Code no forward jump reaches (a loop's body entered from below, a
      // case of a switch): what the code before left, or anything.
      state = left;
      for (Values& values : state.registers) add_values(values, unknown_values());
      for (auto& lanes : state.vectors)
        for (Values& values : lanes) add_values(values, unknown_values());
      for (auto& [at, values] : state.stack) add_values(values, unknown_values());
      state.reached = true;
    }

    std::vector<std::string> texts;
    std::string mnemonic = parse_line(line.text, texts);
    std::vector<Operand> operands;
    for (const std::string& text : texts) operands.push_back(parse_operand(text));
    auto immediate_values = [&](const Operand& operand) -> Values {
      for (int r : line.relocations) {
        const Relocation& relocation = dump.relocations[r];
        if (relative(relocation.type)) continue;
        Target target = target_of(dump, file, relocation, names);
        if (target.node < 0) return unknown_values();
        return {{Value::address, target.node, target.offset}};
      }
      if (operand.immediate_known && operand.immediate_value == 0) return {{Value::zero}};
      return unknown_values();
    };
    // What an operand gives as 8 bytes (lane 0 of a vector).
    auto read = [&](const Operand& operand, int lane) -> Values {
      switch (operand.kind) {
        case Operand::gpr:
          return operand.width == 8 && lane == 0 ? state.registers[operand.number] : unknown_values();
        case Operand::vector:
          return lane < operand.lanes ? state.vectors[operand.number][lane] : unknown_values();
        case Operand::immediate:
          return lane == 0 ? immediate_values(operand) : unknown_values();
        case Operand::memory:
          return load_all(file, places_of(file, line, operand, state), lane, state);
        default:
          return unknown_values();
      }
    };
    auto write = [&](const Operand& operand, int lane, const Values& values) {
      if (operand.kind == Operand::gpr) {
        if (lane == 0) state.registers[operand.number] = operand.width == 8 ? values : unknown_values();
      } else if (operand.kind == Operand::vector) {
        if (lane < operand.lanes) state.vectors[operand.number][lane] = values;
      } else if (operand.kind == Operand::memory) {
        store_all(function, places_of(file, line, operand, state), lane, values, state);
      }
    };
    auto write_unknown = [&](const Operand& operand) {
      if (operand.kind == Operand::vector) {
        for (Values& values : state.vectors[operand.number]) values = unknown_values();
      } else {
        write(operand, 0, unknown_values());
      }
    };
    // The function a call or a jump reaches, or -1.
    auto callee = [&]() -> int {
      for (int r : line.relocations) {
        Target target = target_of(dump, file, dump.relocations[r], names);
        return target.node >= 0 && names.function(target.node) ? target.node : -1;
      }
      if (!line.has_target || (line.target >= function_start && line.target < function_end)) return -1;
      int target = holder(dump, line.section, static_cast<int64_t>(line.target));
      return target < 0 ? -1 : names.resolve(file, target);
    };

    std::string name = mnemonic;
    if (name.size() > 1 && name[0] == 'v' && name != "vinserti128" && name != "vinsertf128") name.erase(0, 1);
    const size_t count = operands.size();
    const Operand none;
    const Operand& last = count ? operands[count - 1] : none;
    const Operand& first = count ? operands[0] : none;

    if (name == "call") {
      int target = operands.empty() || first.indirect ? -1 : callee();
      if (target >= 0) apply_summary(function, target, state);
      Values result = target >= 0 ? returned_by(target, state) : unknown_values();
      forget_call(state);
      state.registers[rax] = result;
    } else if (name == "jmp") {
      bool inside = line.relocations.empty() && line.has_target && line.target >= function_start &&
                    line.target < function_end;
      if (inside) {
        if (line.target > line.start) join(pending[line.target], state);
      } else {
        int target = first.indirect ? -1 : callee();
        if (target >= 0) apply_summary(function, target, state);
        add_return(function, target >= 0 ? returned_by(target, state) : unknown_values());
      }
      left = state;
      state.reached = false;
    } else if (name[0] == 'j') {
      if (line.relocations.empty() && line.has_target && line.target > line.start && line.target < function_end)
        join(pending[line.target], state);
    } else if (name == "ret") {
      add_return(function, state.registers[rax]);
      left = state;
      state.reached = false;
    } else if (name == "ud2" || name == "hlt") {
      left = state;
      state.reached = false;
    } else if (name == "lea" && count == 2) {
      Values values;
      for (const Place& place : places_of(file, line, first, state)) {
        if (place.kind == Place::global) values.push_back({Value::address, place.node, place.offset});
        else if (place.kind == Place::argument) values.push_back({Value::argument, place.node, place.offset});
        else if (place.kind == Place::frame) values.push_back({Value::frame, -1, place.offset});
        else values.push_back(Value{});
      }
      std::sort(values.begin(), values.end());
      values.erase(std::unique(values.begin(), values.end()), values.end());
      // A rip-relative lea of a function: its place is no global.
      for (int r : line.relocations) {
        Target target = target_of(dump, file, dump.relocations[r], names);
        if (target.node >= 0 && names.function(target.node)) values = {{Value::address, target.node, target.offset}};
      }
      write(last, 0, values.empty() ? unknown_values() : values);
    } else if ((name == "mov" || name == "movq" || name == "movabs") && count == 2) {
      bool to_vector = last.kind == Operand::vector;
      bool narrow = (first.kind == Operand::gpr && first.width != 8) || (last.kind == Operand::gpr && last.width != 8);
      if (narrow) {
        write(last, 0, first.kind == Operand::immediate ? read(first, 0) : unknown_values());
      } else {
        write(last, 0, read(first, 0));
      }
      if (to_vector)
        for (int l = 1; l < most_lanes; ++l) state.vectors[last.number][l] = {{Value::zero}};
    } else if ((name == "movl" || name == "movw" || name == "movb") && count == 2) {
      write(last, 0, first.kind == Operand::immediate && immediate_values(first)[0].kind == Value::zero
                         ? Values{{Value::zero}}
                         : unknown_values());
    } else if (full_vector_move(name) && count == 2) {
      int lanes = first.kind == Operand::vector ? first.lanes : last.lanes;
      if (lanes == 0) lanes = 2;
      std::vector<Values> moved;
      for (int l = 0; l < lanes; ++l) moved.push_back(read(first, l));
      for (int l = 0; l < lanes; ++l) write(last, l, moved[l]);
    } else if ((name == "movhps" || name == "movhpd" || name == "movlps" || name == "movlpd") && count >= 2) {
      int lane = name[3] == 'h' ? 1 : 0;
      if (last.kind == Operand::memory) {
        write(last, 0, read(first, lane));
      } else if (count == 2) {
        write(last, lane, read(first, 0));
      } else {  // vmovhps mem, %xmmA, %xmmC: C is A with one lane from memory
        Values other = read(operands[1], 1 - lane);
        Values taken = read(first, 0);
        write(last, 1 - lane, other);
        write(last, lane, taken);
      }
    } else if ((name == "punpcklqdq" || name == "unpcklpd" || name == "movlhps") && count >= 2) {
      const Operand& low = count == 2 ? last : operands[1];
      Values low_lane = read(low, 0), high_lane = read(first, 0);
      write_unknown(last);
      write(last, 0, low_lane);
      write(last, 1, high_lane);
    } else if (name == "pinsrq" && count >= 3) {
      int lane = static_cast<int>(first.immediate_value);
      const Operand& into = count == 3 ? last : operands[2];
      Values kept = read(into, 1 - lane), inserted = read(operands[1], 0);
      write_unknown(last);
      write(last, lane, inserted);
      write(last, 1 - lane, kept);
    } else if ((name == "vinserti128" || name == "vinsertf128") && count == 4) {
      int half = static_cast<int>(first.immediate_value) & 1;
      Values lanes[most_lanes];
      for (int l = 0; l < most_lanes; ++l) lanes[l] = read(operands[2], l);
      lanes[2 * half] = read(operands[1], 0);
      lanes[2 * half + 1] = read(operands[1], 1);
      for (int l = 0; l < most_lanes; ++l) write(last, l, lanes[l]);
    } else if ((name == "xor" || name == "pxor" || name == "xorps" || name == "xorpd" || name == "sub") &&
               count >= 2 && first.kind != Operand::memory && first.kind != Operand::immediate &&
               first.kind == last.kind && first.number == last.number &&
               (count == 2 || operands[1].number == first.number)) {
      if (last.kind == Operand::gpr) state.registers[last.number] = {{Value::zero}};
      if (last.kind == Operand::vector)
        for (Values& values : state.vectors[last.number]) values = {{Value::zero}};
    } else if ((name == "add" || name == "sub") && count == 2 && first.kind == Operand::immediate &&
               last.kind == Operand::gpr && last.width == 8) {
      int64_t by = name == "add" ? first.immediate_value : -first.immediate_value;
      state.registers[last.number] = offset_values(state.registers[last.number], by);
    } else if (name == "push" && count == 1) {
      Values pushed = read(first, 0);
      state.registers[rsp] = offset_values(state.registers[rsp], -lane_bytes);
      for (const Place& place : places_of(state.registers[rsp], 0)) store(function, place, pushed, state);
    } else if (name == "pop" && count == 1) {
      Values popped = load_all(file, places_of(state.registers[rsp], 0), 0, state);
      state.registers[rsp] = offset_values(state.registers[rsp], lane_bytes);
      write(last, 0, popped);
    } else if (starts_with(name, "cmov") && count == 2) {
      Values values = read(last, 0);
      add_values(values, read(first, 0));
      write(last, 0, values);
    } else if (implicit_writer(name)) {
      state.registers[rax] = unknown_values();
      state.registers[rdx] = unknown_values();
      if (count > 0 && !writes_nothing(name)) write_unknown(last);
    } else if (count > 0 && !writes_nothing(name)) {
      write_unknown(last);
    }
  }
}

}  // namespace

Target target_of(const ObjectDump& dump, size_t file, const Relocation& relocation, const NodeNames& names) {
  const Symbol& named = dump.symbols[relocation.symbol];
  Target target;
  int64_t at = relocation.addend + bytes_past(dump, relocation);
  if (named.type == "SECTION") {
    int symbol = holder(dump, named.section, at);
    if (symbol >= 0) {
      target.node = names.resolve(file, symbol);
      target.offset = at - static_cast<int64_t>(dump.symbols[symbol].value);
    } else {
      target.section = named.section;
      target.offset = at;
    }
  } else {
    target.node = names.resolve(file, relocation.symbol);
    target.offset = at;
  }
  return target;
}

PointerFills read_pointer_fills(const std::vector<ObjectDump>& dumps, const NodeNames& names) {
  Follower follower{dumps, names, {}, {}};
  // What the data holds from the start: the relocations of its initialisers.
  for (size_t f = 0; f < dumps.size(); ++f) {
    const ObjectDump& dump = dumps[f];
    for (const Relocation& relocation : dump.relocations) {
      if (dump.sections[relocation.section].code) continue;
      int symbol = holder(dump, relocation.section, static_cast<int64_t>(relocation.offset));
      if (symbol < 0) continue;
      int node = names.source(f, symbol);
      Target target = target_of(dump, f, relocation, names);
      if (node < 0 || target.node < 0) continue;
      int64_t offset = static_cast<int64_t>(relocation.offset - dump.symbols[symbol].value);
      follower.fills.slots[{node, offset}].insert({Value::address, target.node, target.offset});
    }
  }
  // The code, again while a summary grows.
  for (int pass = 0; pass < most_passes; ++pass) {
    size_t before = follower.summary_size();
    // What could not be followed counts from the last pass, with every
    // summary known.
    follower.fills.unfollowed.clear();
    for (size_t f = 0; f < dumps.size(); ++f) follower.follow(f);
    if (follower.summary_size() == before && pass > 0) break;
  }
  return follower.fills;
}

}  // namespace call_circles
