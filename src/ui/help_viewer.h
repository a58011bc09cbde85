// The help viewer: the topics of help.tam listed on the left, the current
// topic's page on the right, scrollable.
#pragma once

#include <allegro.h>
#include <cstdint>

#include "ui/help_entry.h"
#include "ui/help_topics.h"
#include "ui/ui_process.h"

// help_topics and help_page_bitmap (ui/ui_process.h).

// Composes the current topic's page into help_page_bitmap.
void draw_help_paragraphs();
// Composes the whole help screen in back_buffer and shows it.
void draw_help_page();
