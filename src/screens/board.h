// The complete game board drawn by every game screen and the pause menu.
#pragma once

// portrait: 0 none, 1 the presenter, 2..28 model entry portrait - 1.
// textMode: 1 topLine as given, 2 the presenter calls the model, 3 the
// model's remark (modes 2 and 3 only with a model portrait).
void drawBoard(const char* topLine, const char* bottomLine, int portrait, int textMode);
