/*
 * Defines the process-wide bestiary record, constant-initialised before any dynamic initialiser
 * runs.
 */
#include "bestiary/bestiary_process.h"

constinit bestiary_process_record bestiary_process;
