/*
 * Defines the levels' process-wide record; constinit demands constant initialisation, without
 * run-time constructors.
 */
#include "levels/levels_process.h"

constinit levels_process_record levels_process;
