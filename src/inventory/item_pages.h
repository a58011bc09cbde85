// The whole-screen pages of item use and the artificer, drawn by their view.
#pragma once

// A letter's page: the heading, the letter's text and the key hint, on the
// screen at once.
void draw_letter_page(const char *letter);
// The artificer's question screen in back_buffer: backdrop, his portrait,
// his name and the question (his list chooser draws the answers over it).
void draw_artificer_question(const char *question);
