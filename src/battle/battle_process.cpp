#include "battle/battle_process.h"

#include "battle/particle.h"

constinit battle_process_record battle_process;
