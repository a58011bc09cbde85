// How the battle's rules put a message about a creature on the message
// line: with the creature in view, named as the viewer knows it, then the
// pause that lets it be read.
#pragma once

// The creature's name, or "Something" when the viewer cannot see it.
const char *message_name(int creature);
// format with the creature's message name for its one %s: the camera on the
// creature, the screen drawn, the text shown, pause_message.
void show_creature_message(int creature, const char *format);
// The same text without moving the camera or drawing first.
void show_creature_message_here(int creature, const char *format);
