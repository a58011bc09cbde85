/*
 * The one process-wide record, constant-initialised before any dynamic initialiser runs.
 */
#include "battle/battle_process.h"

constinit battle_process_record battle_process;
