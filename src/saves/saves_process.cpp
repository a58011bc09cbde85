/*
 * Defines the saving and loading record, constant-initialised before dynamic initialisers run.
 */
#include "saves/saves_process.h"

constinit saves_process_record saves_process;
