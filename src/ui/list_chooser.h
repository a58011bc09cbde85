// The small modal menu over a short vertical list of texts, with the race
// and class panels of party creation.
#pragma once

// Entries are the pieces of list_text each followed by "|". Returns the
// position taken with ENTER or SPACE (its text in text_line_buffer), or -1
// after ESC. kind 5001 marks a list of class names.
int choose_from_list(const char *list_text, int x, int y, int kind);

constexpr int chooser_class_list_kind = 5001;
constexpr int chooser_max_entries = 40;
