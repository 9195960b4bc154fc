// PlayerChoices: what a player could press on a panel now, and how much it matters. A panel
// that offers presses implements it; a driver that plays through real touches (the autoplay bot)
// lists the panels with eng::Live<PlayerChoices>(eng::Liveness::Awake), lets the most important
// offering panel decide, and chooses among its presses. A new panel joins the bot by implementing
// this, without edits to the bot.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Button;
}

namespace game {

struct PlayerChoice {
  enum class Kind : uint8_t {
    Continue,  // moves the game on (next level, retry, accept, close, tap a dialog away)
    Take,      // one of equal offers (the skill cards): a player picks any one
    Upgrade,   // goes for something to buy (a lit upgrade dot); only a player who shops presses it
    Leave,     // back to the menu: a player done with this mode for now takes it first
  };
  Kind kind = Kind::Continue;
  eng::Button* button = nullptr;  // null: a tap on the screen at `tapAt`
  eng::Vec2 tapAt{0.5f, 0.5f};    // share of the screen's width and height, y up
  double settle = 0.0;            // seconds to read the result before the next decision
};

class PlayerChoices {
 public:
  // Larger decides first when several panels offer at once (a dialog over a level-end screen).
  virtual int ChoiceImportance() const = 0;
  // Appends this panel's presses, best first; nothing when it offers none now. A panel that
  // appends nothing while it is up still holds the decision (the player waits for it).
  virtual bool OffersChoices() const = 0;
  virtual void AppendChoices(std::vector<PlayerChoice>& out) const = 0;

  // Importances of the panels that implement this (one list, so they stay ordered).
  static constexpr int kDialog = 100;
  static constexpr int kConsent = 90;
  static constexpr int kSkillChoice = 80;
  static constexpr int kVictory = 70;
  static constexpr int kDefeat = 60;

 protected:
  ~PlayerChoices() = default;
};

}  // namespace game
