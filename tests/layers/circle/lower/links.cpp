/*
 * Defines the one table that upper functions fill and lower ones call.
 */
#include "links.h"

Links links;
