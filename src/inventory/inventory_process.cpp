/*
 * Defines the one process-wide shop table, zeroed at compile time by constinit.
 */
#include "inventory/inventory_process.h"

constinit inventory_process_record inventory_process;
