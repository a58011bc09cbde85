// The end of the program that a toolkit screen falls back on when the system
// refuses every graphics mode. The front, which owns start-up and shutdown,
// installs it (install_program_end).
#pragma once

struct ProgramEnd {
  // Game::shutdown_game: frees the frame, removes the temporary files, exits.
  void (*shutdown_game)();
};
extern ProgramEnd program_end;
