// The topics of help.tam as the viewer read them, and where it stands.
#pragma once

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
