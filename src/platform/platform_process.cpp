/*
 * Defines the one process-wide record, which starts from its members' default values.
 */
#include "platform/platform_process.h"

platform_process_record platform_process;
