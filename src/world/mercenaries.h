// The mercenaries the party has hired: records in the creature-kind layout,
// a free slot has an empty name.
#pragma once

#include "bestiary/creature_template.h"

constexpr int hired_mercenary_capacity = 20;
extern CreatureTemplate hired_mercenaries[hired_mercenary_capacity];
