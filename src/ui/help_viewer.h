// The help viewer: the topics of help.tam listed on the left, the current
// topic's page on the right, scrollable.
#pragma once

#include <allegro.h>
#include <cstdint>

constexpr int help_topic_capacity = 20;
constexpr int help_text_capacity = 300;
constexpr int help_page_width = 400;
constexpr int help_page_height = 4192;

struct HelpTopics {
  int32_t topic_count;
  char topic_titles[help_topic_capacity][help_text_capacity];
  char topic_sections[help_topic_capacity][help_text_capacity];
  int32_t current_topic;
  int32_t help_scroll;
  int32_t para_count;
};
extern HelpTopics help_topics;
// The current topic's page; exists only while the viewer is open.
extern BITMAP *help_page_bitmap;

// Topics other screens open.
constexpr int help_topic_start = 0;
constexpr int help_topic_battle = 5;
constexpr int help_topic_inventory = 7;
constexpr int help_topic_spells = 8;

// Opens the viewer at that topic and runs it until ESC.
void show_help(int topic);
// Composes the current topic's page into help_page_bitmap.
void draw_help_paragraphs();
// Composes the whole help screen in back_buffer and shows it.
void draw_help_page();
