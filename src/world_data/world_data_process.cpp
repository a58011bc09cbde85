/*
 * Defines the one process-wide record, initialized at compile time through constinit.
 */
#include "world_data/world_data_process.h"

constinit world_data_process_record world_data_process;
