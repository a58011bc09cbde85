/*
 * Defines the single shared record, constant-initialised before any dynamic initialiser runs.
 */
#include "quests/quests_process.h"

constinit quests_process_record quests_process;
