// The saved-game registry's part in party creation: the slot the new party
// will be saved in, taken under the party's name. The world, which keeps the
// registry of saved games, installs it (install_party_registry).
#pragma once

struct PartyRegistry {
  // Makes the registry file current; the party has no slot yet.
  void (*begin_party_registration)();
  // Takes the first free slot and records the party's name in it.
  void (*register_new_party)(const char *party_name);
};
extern PartyRegistry party_registry;
