/*
 * Defines the constant-initialised record that outlives resets of the game's state.
 */
#include "characters/characters_process.h"

constinit characters_process_record characters_process;
