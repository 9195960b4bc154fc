/*
 * Paces a text by counting letters and cuts it at UTF-8 boundaries. LetterCount supplies the
 * length for Restart, Step raises the visible count, and FirstLetters turns that count into a view
 * of the caller's text, which must outlive it.
 */
#include "game/presentation/text_typing.h"

namespace game {

namespace {
// Continuation bytes of a UTF-8 sequence look like 10xxxxxx.
bool StartsLetter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

void TextTyping::Restart(int letters) {
  characterTimer = 0.0f;
  characterSFXTimer = 0.0f;
  visibleCharacterCount = 0;
  length = letters < 0 ? 0 : letters;
}

bool TextTyping::Step(float unscaledDeltaTime, float characterDelay) {
  if (IsComplete()) return false;
  characterTimer += unscaledDeltaTime;
  characterSFXTimer += unscaledDeltaTime;
  if (characterTimer > characterDelay) {
    ++visibleCharacterCount;
    // The excess is dropped: with a delay of 0.03 and frames of 0.02, a letter appears every
    // second frame.
    characterTimer = 0.0f;
  }
  if (characterSFXTimer > 3.0f * characterDelay) {
    characterSFXTimer = 0.0f;
    return true;
  }
  return false;
}

int LetterCount(std::string_view text) {
  int letters = 0;
  for (char c : text) letters += StartsLetter(c) ? 1 : 0;
  return letters;
}

std::string_view FirstLetters(std::string_view text, int letters) {
  if (letters <= 0) return text.substr(0, 0);
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!StartsLetter(text[i])) continue;
    // Cuts where the next letter starts: one letter of "üb" gives the two bytes of "ü".
    if (seen == letters) return text.substr(0, i);
    ++seen;
  }
  return text;
}

}  // namespace game
