// Text typed out letter by letter, as the dialogs and the intro slides show it. Steps run on
// unscaled time: a letter appears each time more than `characterDelay` has passed since the last
// one (at most one a frame, so the pace never outruns the frame rate), and the typing sound is due
// each time more than three delays have passed since it last played. Letters are UTF-8 code
// points, so "ü" counts once and is never cut in half.
#pragma once

#include <string>
#include <string_view>

namespace game {

struct TextTyping {
  float characterTimer = 0.0f;
  float characterSFXTimer = 0.0f;
  int visibleCharacterCount = 0;
  int length = 0;  // of the whole text, in letters

  // Starts typing a text of `letters` letters from nothing.
  void Restart(int letters);
  bool IsComplete() const { return visibleCharacterCount >= length; }
  void Complete() { visibleCharacterCount = length; }
  // One frame of typing; true when the typing sound is due this frame.
  bool Step(float unscaledDeltaTime, float characterDelay);
};

// Letters (code points) in UTF-8 text.
int LetterCount(std::string_view text);
// The first `letters` letters of the text.
std::string_view FirstLetters(std::string_view text, int letters);

}  // namespace game
