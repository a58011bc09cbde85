/*
 * Holds the redraw hook, a null pointer until it is installed.
 */
#include "characters/party_view.h"

PartyView party_view;
