#include "game/combat/stacked_shield_units.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hp_controller.h"

namespace game {

// ---- the stack ----

eng::Vec3 StackedShieldUnit::Slot(size_t k) {
  if (k == 0) return eng::Vec3(0.0f);
  // Each one a little further back (+z), so the nearer ones of the queue cover the later.
  const float i = static_cast<float>(k - 1);
  return eng::Vec3(kFirstWaitingX + kWaitingSpacing * i, kWaitingDrop, 0.05f * static_cast<float>(k));
}

eng::Vec3 StackedShieldUnit::SlotScale(size_t k) { return eng::Vec3(k == 0 ? 1.0f : kWaitingScale); }

void StackedShieldUnit::Init() {
  // Has to run before the base Init, which sets init; afterwards the test would fail and the unit
  // would never subscribe. listening_ keeps a repeated call from subscribing twice.
  if (!init && !listening_) {
    listening_ = true;
    GlyphShieldController::onShieldHit.Add(this, &StackedShieldUnit::OnShieldHit);
  }
  MeleeUnitController::Init();
}

void StackedShieldUnit::OnDestroy() {
  if (listening_) GlyphShieldController::onShieldHit.Remove(this, &StackedShieldUnit::OnShieldHit);
  MeleeUnitController::OnDestroy();
}

void StackedShieldUnit::AssignGlyph(GlyphConfig* glyphConfig) {
  GlyphShieldController* shield = AddGlyphShield(glyphConfig);
  if (!shield) return;
  const size_t k = shields.size();
  shields.emplace_back(shield);
  shield->transform()->localPosition = Slot(k);
  shield->transform()->localScale = SlotScale(k);
  const bool front = k == 0;
  shield->SetActive(front);
  shield->SetWaiting(!front);
}

void StackedShieldUnit::Relayout() {
  for (size_t k = 0; k < shields.size(); ++k) {
    GlyphShieldController* shield = shields[k].Get();
    if (!shield) continue;
    eng::Tween::MoveLocal(shield->gameObject(), Slot(k), kRelayoutTime).setEase(eng::Ease::OutBack);
    eng::Tween::Scale(shield->gameObject(), SlotScale(k), kRelayoutTime).setEase(eng::Ease::OutBack);
  }
  if (shields.empty()) return;
  if (GlyphShieldController* front = shields.front().Get()) {
    front->SetWaiting(false);
    front->SetActive(true);
  }
}

// ---- armored ----

void ArmoredUnitController::AssignGlyph(GlyphConfig* glyphConfig) {
  const size_t before = shields.size();
  StackedShieldUnit::AssignGlyph(glyphConfig);
  // Counts only the shields that joined the stack, as the health shares are worked out from this
  // total.
  if (shields.size() > before) ++totalShields;
}

void ArmoredUnitController::OnShieldHit(UnitController* unit, int, GlyphConfig*, float) {
  if (unit != this || shields.size() <= 1) return;
  game::HPController* health = HPController.Get();
  if (!health) return;
  // With three shields the first breaks at 2/3 of the health and the second at 1/3. A hit from
  // full health down to 20% breaks one, and the next hit on the unit breaks another.
  const float threshold = static_cast<float>(shields.size() - 1) / static_cast<float>(totalShields);
  // At most one shield breaks per hit, however deep the hit goes.
  if (health->GetHPPerc() <= threshold) {
    if (GlyphShieldController* broken = shields.front().Get()) {
      broken->SetActive(false);
      eng::Destroy(broken->gameObject());
    }
    shields.erase(shields.begin());
    // Pieces that no longer exist are skipped, so that a piece still there falls with the shield.
    while (!ArmorPieces.empty()) {
      eng::GameObject* piece = ArmorPieces.front().Get();
      ArmorPieces.erase(ArmorPieces.begin());
      if (piece) {
        eng::Destroy(piece);
        break;
      }
    }
  }
  Relayout();
}

// ---- cycle ----

void CycleUnitController::OnShieldHit(UnitController* unit, int, GlyphConfig*, float) {
  if (unit != this || shields.size() <= 1) return;
  eng::Ref<GlyphShieldController> old = shields.front();
  shields.erase(shields.begin());
  shields.push_back(old);
  if (GlyphShieldController* back = old.Get()) {
    back->SetWaiting(true);
    back->SetActive(false);
  }
  Relayout();
}

}  // namespace game
