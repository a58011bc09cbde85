/*
 * Defines the one shared ProgramEnd; its function pointer starts out null.
 */
#include "ui/program_end.h"

ProgramEnd program_end;
