/*
 * Defines the front's one process-wide record, initialised at compile time.
 */
#include "front/front_process.h"

constinit front_process_record front_process;
