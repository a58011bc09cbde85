/*
 * Defines the process-wide record; constinit demands initialisation at compile time.
 */
#include "base/base_process.h"

constinit base_process_record base_process;
