/*
 * Builds battle views whose members are generated from their own signatures: silent ones that
 * return a default value, and recording ones that log the member's name and then pass the call on.
 * One member list drives both builders, so the two views cover the same members. The inner view
 * and both logs are shared by the whole file, so one recording exists at a time and a new install
 * empties the logs.
 */
#include "support/battle_views.h"

namespace battle_test {

namespace {

BattleView recording_inner;
std::vector<std::string> view_calls;
std::vector<std::string> messages;

template <auto Member>
struct MemberName {
  static const char *name;
};
template <auto Member>
const char *MemberName<Member>::name = "";

template <typename F>
struct Calls;
// Takes a member's function pointer type apart, so that the replacement has exactly the same
// result and arguments.
template <typename R, typename... A>
struct Calls<R (*)(A...)> {
  static R silent(A...) { return R(); }
  template <auto Member>
  static R recorded(A... args) {
    view_calls.push_back(MemberName<Member>::name);
    // An inner view may leave members null: the call is still logged, and the caller gets a zero
    // value, or nothing for void.
    if (!(recording_inner.*Member)) return R();
    return (recording_inner.*Member)(args...);
  }
};

#define TAMV_VIEW_MEMBERS(X)                                                                                           \
  X(draw_screen)                                                                                                       \
  X(render_battle_background)                                                                                          \
  X(draw_battle_message_panel) X(show_battle_message) X(draw_creature_status) X(draw_status_letters)                   \
      X(draw_target_cursor) X(prepare_battle_pictures) X(build_creature_sprites) X(release_creature_sprites)           \
          X(bleed_on_pictures) X(paint_remains) X(spray_blood_around) X(splatter_blood_at) X(drop_blood_from)          \
              X(clear_square_marks) X(draw_aimed_attack_menu) X(begin_flight) X(renew_flight_picture) X(end_flight)    \
                  X(draw_missile_step) X(draw_spell_missile_step) X(begin_shrapnel) X(draw_shrapnel_step)              \
                      X(end_shrapnel) X(draw_breath_step) X(draw_flame_wave_front) X(animate_lightning)                \
                          X(animate_lightning_bolt) X(animate_hand_burst) X(animate_ball_explosion) X(animate_healing) \
                              X(animate_protection_glow) X(animate_missile_spell) X(animate_materialise)               \
                                  X(animate_sparks) X(animate_storm) X(animate_enchanted_weapon_hit)                   \
                                      X(animate_inferno) X(animate_gaze_ray) X(animate_heatburst) X(flash_screen)      \
                                          X(end_flash) X(animate_blood_spray) X(animate_hit_sparks)                    \
                                              X(animate_mana_shield_hit) X(animate_division) X(animate_fading_death)   \
                                                  X(animate_death) X(animate_earthquake) X(scatter_creature_remains)

// Each entry adds one, so with 8-byte pointers three listed members give 24; a fourth one left
// unlisted makes the struct 32 and stops the build.
#define TAMV_COUNT(m) +1
// A member added to the view must be added to the list above too.
static_assert((0 TAMV_VIEW_MEMBERS(TAMV_COUNT)) * sizeof(void (*)()) == sizeof(BattleView));
#undef TAMV_COUNT

void record_message(const char *text) {
  // A null or empty text is kept out of the messages but still reaches the inner view, which may
  // need it to clear the line.
  if (text && *text) messages.push_back(text);
  if (recording_inner.show_battle_message) recording_inner.show_battle_message(text);
}

}  // namespace

BattleView silent_battle_view() {
  BattleView view{};
#define TAMV_SILENT(m) view.m = &Calls<decltype(BattleView::m)>::silent;
  TAMV_VIEW_MEMBERS(TAMV_SILENT)
#undef TAMV_SILENT
  return view;
}

void install_recording_view(const BattleView &inner) {
  // Copied before battle_view is replaced, so the current view can be passed in; a view that is
  // already recording would call itself without end.
  recording_inner = inner;
  view_calls.clear();
  messages.clear();
  BattleView view{};
#define TAMV_RECORDED(m)                 \
  MemberName<&BattleView::m>::name = #m; \
  view.m = &Calls<decltype(BattleView::m)>::template recorded<&BattleView::m>;
  TAMV_VIEW_MEMBERS(TAMV_RECORDED)
#undef TAMV_RECORDED
  // The message line also keeps the texts, for the message log.
  view.show_battle_message = [](const char *text) {
    // This replaces the generated member, so it has to log the name itself.
    view_calls.push_back("show_battle_message");
    record_message(text);
  };
  battle_view = view;
}

std::vector<std::string> &recorded_view_calls() { return view_calls; }
std::vector<std::string> &recorded_messages() { return messages; }

bool message_shown(const std::string &text) {
  for (const std::string &m : messages)
    if (m == text) return true;
  return false;
}

}  // namespace battle_test
