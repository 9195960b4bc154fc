// One-shot panels at a fixed screen point that go back to their pool when their time is up: FloatingContextUI, and
// FloatingTextContextUI, the floating text of damage numbers, coin gains and short notices,
// which pops in, wobbles and drifts down before it shrinks away. Near a screen edge its label
// slides inwards so the whole text stays readable (a unit walking in at the edge).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/worldui/context_ui.h"

namespace eng {
class Text;
}

namespace game {

class FloatingContextUI : public ContextUI {
 public:
  // Seconds until the panel goes back to the pool (0: it stays).
  float DestroyAfter = 0.0f;

  void Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) override;
  // Its show, run at its first Start and again each time the pool hands it out.
  virtual void Play() {}
  // A floating panel has no object to lose.
  bool IsAttached() const override { return true; }
};

class FloatingTextContextUI : public FloatingContextUI {
 public:
  eng::Ref<eng::Text> text;
  // T: the panel grows over T, waits T / 2 and shrinks over T, turning and drifting over 2T.
  float AnimationTime = 0.0f;

  void SetText(const std::string& value);

  void Start() override { Play(); }
  void Play() override;
  void LateUpdate() override {
    if (!placed_) KeepOnScreen();
  }

 private:
  // Keeps the text inside the screen: a show whose drift stays well inside needs nothing more;
  // near an edge the label slides sideways within the panel (the show moves the panel itself)
  // every frame of that show, as the panel turns and drifts.
  void KeepOnScreen();
  bool DriftStaysInside();

  eng::Vec3 restScale_{1.0f};
  bool restScaleKnown_ = false;
  bool placed_ = true;      // nothing left to do for this show
  bool tracking_ = false;   // this show runs near an edge
  float fromX_ = 0.0f, toX_ = 0.0f;  // the panel's sideways drift, in its parent's units
  float shift_ = 0.0f;      // the label's sideways shift, layout units
};

}  // namespace game
