// The notice page and the intro.
#pragma once

// The notice page's 21 lines (empty ones included), 12-point, at y 10..210.
constexpr int kNoticeLineCount = 21;
extern const char* const kNoticeLines[kNoticeLineCount];

// Shows the notice page and waits for a button or key.
void showNoticePage();
// The television-style opening: artwork fade-in, three texts, the logo.
void playIntro();
