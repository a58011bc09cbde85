// The steps both condition tables take on their target: bringing it into
// view, the point of the screen its effects are drawn at, its messages, and
// a lasting state written into a party member's own record.
#pragma once

// The camera centred on the creature (clamped to the field), then the screen drawn.
void camera_on_creature(int creature);
// The middle of the square on the screen (view pixels).
int screen_point_x(int square_x);
int screen_point_y(int square_y);
// The format with the creature's name as the viewer knows it, on the
// message line, read before the battle goes on.
void say_about(int creature, const char *format);
// The same with the name given (taken while the creature could be seen).
void say_with_name(const char *name, const char *format);
// For a party body (creature 0..7): the member's status counter of the slot
// and its time after the battle in minutes; time -1 leaves the time alone.
void set_member_state(int creature, int slot, int status, int time);
// 1 for the bodies of party members, whose lasting states go into their records.
inline int is_party_body(int creature) { return creature >= 0 && creature < 8; }
