/*
 * Holds the screen and the three font globals. Each font is opened from a regular-file stream that
 * SDL_ttf keeps and reads from while texts are drawn, and its rendered texts are kept per font.
 * closeFonts drops those texts before closing each font.
 */
#include "render/context.h"

#include "platform/files.h"
#include "render/text.h"

SDL_Surface* screen = nullptr;
TTF_Font* fontSmall = nullptr;
TTF_Font* fontMedium = nullptr;
TTF_Font* fontLarge = nullptr;

namespace {

// The font file is read as the texts are drawn, so it stays open.
TTF_Font* openFont(const std::string& path, uint8_t size) {
  platform::FileProblem problem;
  SDL_RWops* stream = platform::openRegularStream(path, problem);
  // The 1 hands the stream to the font, so TTF_CloseFont also closes it.
  return stream != nullptr ? TTF_OpenFontRW(stream, 1, size) : nullptr;
}

void closeFont(TTF_Font*& font) {
  // Texts made with this font are dropped before the font itself closes.
  dropRenderedTexts(font);
  if (font) TTF_CloseFont(font);
  font = nullptr;
}

}  // namespace

void openFontSmall(const std::string& path, uint8_t size) {
  fontSmall = openFont(path, size);
  keepRenderedTexts(fontSmall);
}
void openFontMedium(const std::string& path, uint8_t size) {
  fontMedium = openFont(path, size);
  keepRenderedTexts(fontMedium);
}
void openFontLarge(const std::string& path, uint8_t size) {
  fontLarge = openFont(path, size);
  keepRenderedTexts(fontLarge);
}

void closeFonts() {
  closeFont(fontSmall);
  closeFont(fontMedium);
  closeFont(fontLarge);
}
