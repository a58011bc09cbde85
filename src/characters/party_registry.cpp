/*
 * Holds the registration hooks; both pointers are null until installed.
 */
#include "characters/party_registry.h"

PartyRegistry party_registry;
