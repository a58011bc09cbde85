/*
 * Defines the one shared PartyFrame; its function pointer starts out null.
 */
#include "ui/party_frame.h"

PartyFrame party_frame;
