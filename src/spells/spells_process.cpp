/*
 * Gives the process-wide spell storage its one definition, initialised at compile time.
 */
#include "spells/spells_process.h"

constinit spells_process_record spells_process;
