/*
 * Defines the one talk_process record, constant-initialised before start-up code runs.
 */
#include "talk/talk_process.h"

constinit talk_process_record talk_process;
