#include "game/menus/skill_card_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/core/scene_cache.h"
#include "game/data/game_config.h"
#include "game/data/ordered_map.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_catalogue.h"
#include "game/menus/symbol_card_component.h"

namespace game {

namespace {

// The shared definition behind a glyph of SceneCache::GetGlyphs, so a card keeps it alive.
std::shared_ptr<const GlyphConfig> Owning(const GlyphConfig* glyph) { return GlyphCatalogue::Share(glyph); }

}  // namespace

void SkillCardPanel::InitPanel() {
  if (eng::Button* close = CloseButton.Get()) close->onClick.Add(this, &SkillCardPanel::Close);
}

void SkillCardPanel::Start() { RememberStart(); }

void SkillCardPanel::RememberStart() {
  // Only the first reading counts: a later one would take a scrolled position for the start.
  if (startRemembered_) return;
  if (eng::Transform* parent = SymbolCardParent.Get()) {
    startLocalPosition = parent->localPosition;
    startRemembered_ = true;
  }
}

void SkillCardPanel::DisplayInternal() {
  // Opened before its first frame (straight from a button's Awake), the panel learns its start here.
  RememberStart();
  eng::Transform* parent = SymbolCardParent.Get();
  if (parent) parent->localPosition = startLocalPosition;

  size_t i = 0;
  for (const auto& [id, glyph] : SceneCache::Instance().GetGlyphs()) {
    // With 2 cards and 3 glyphs, passes 0 and 1 reuse a card and pass 2 makes the third.
    if (SymbolCardComponents.size() < i + 1) {
      if (!SymbolCardComponentPrefab || !parent) {
        eng::Log::Error("SkillCardPanel: no card template or card parent; the glyph cards cannot show");
        return;
      }
      eng::GameObject* go = eng::Instantiate(*SymbolCardComponentPrefab, parent);
      auto* card = go ? go->GetComponent<SymbolCardComponent>() : nullptr;
      if (!card) {
        eng::Log::Error("SkillCardPanel: the card template has no SymbolCardComponent");
        return;
      }
      SymbolCardComponents.emplace_back(card);
    }
    // A card destroyed meanwhile leaves an empty Ref; its slot is skipped, not refilled.
    if (SymbolCardComponent* card = SymbolCardComponents[i].Get()) card->Init(Owning(glyph));
    ++i;
  }
}

}  // namespace game
