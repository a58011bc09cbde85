// The help viewer: the topics of help.tam listed on the left, the current
// topic's page on the right, scrollable.
#pragma once

#include <allegro.h>
#include <cstdint>

#include "ui/help_entry.h"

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

// Composes the current topic's page into help_page_bitmap.
void draw_help_paragraphs();
// Composes the whole help screen in back_buffer and shows it.
void draw_help_page();
