#include "game/combat/stroke_miss_cue.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/live.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/data/vfx_config.h"
#include "game/data/glyph_config.h"
#include "game/presentation/audio_controller.h"

namespace game {

void StrokeMissCue::Start() {
  // The echoes are made once; a miss only places and tweens them.
  for (size_t i = 0; i < kEchoes; ++i) {
    eng::GameObject* go = eng::NewGameObject("MissEcho" + std::to_string(i), transform());
    echoes_[i] = go->AddComponent<eng::SpriteRenderer>();
    go->SetActive(false);
  }
  if (GlyphReader* reader = Reader.Get()) {
    reader->OnStrokeMissed.Add(this, &StrokeMissCue::OnStrokeMissed);
    subscribed_ = true;
  }
}

void StrokeMissCue::OnDestroy() {
  if (GlyphReader* reader = Reader.Get(); reader && subscribed_) reader->OnStrokeMissed.Remove(this, &StrokeMissCue::OnStrokeMissed);
  subscribed_ = false;
}

void StrokeMissCue::OnStrokeMissed(const GlyphReader::StrokeMiss& miss) {
  if (VFXConfig* vfx = VFXConfig::Instance()) vfx->Spawn(kEffect, miss.worldPoint);
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(kSound, true);
  if (!miss.resembles) return;
  size_t slot = 0;
  for (const GlyphShieldController* shield : eng::Live<GlyphShieldController>()) {
    if (slot == kEchoes) break;
    if (!shield || !shield->glyphConfig || shield->glyphConfig->Id != miss.resembles->Id) continue;
    if (const eng::SpriteRenderer* glyph = shield->Sprite.Get(); glyph && glyph->sprite) Flash(*glyph, slot++);
  }
}

void StrokeMissCue::Flash(const eng::SpriteRenderer& glyph, size_t slot) {
  eng::SpriteRenderer* echo = echoes_[slot].Get();
  if (!echo) return;
  eng::GameObject* go = echo->gameObject();
  eng::Tween::Cancel(go);
  const eng::Transform* source = glyph.transform();
  eng::Transform* t = go->transform();
  t->SetPosition(source->position());
  t->SetRotation(source->rotation());
  const eng::Vec3 scale = source->lossyScale();
  t->localScale = scale;
  echo->sprite = glyph.sprite;
  echo->sortingOrder = glyph.sortingOrder + EchoSortingLift;
  const eng::Color tint = glyph.color;
  echo->color = tint.WithAlpha(EchoAlpha);
  go->SetActive(true);
  eng::Ref<eng::SpriteRenderer> ref(echo);
  const float growth = EchoGrowth, alpha = EchoAlpha;
  eng::Tween::Value(go, 0.0f, 1.0f, EchoTime)
      .setEase(eng::Ease::OutQuad)
      .setOnUpdate([ref, scale, tint, growth, alpha](float k) {
        if (eng::SpriteRenderer* e = ref.Get()) {
          e->transform()->localScale = scale * (1.0f + growth * k);
          e->color = tint.WithAlpha(alpha * (1.0f - k));
        }
      })
      .setOnComplete([ref] {
        if (eng::SpriteRenderer* e = ref.Get()) e->gameObject()->SetActive(false);
      });
}

int StrokeMissCue::FlashesShowing() const {
  int n = 0;
  for (const eng::Ref<eng::SpriteRenderer>& echo : echoes_)
    if (const eng::SpriteRenderer* e = echo.Get(); e && e->gameObject()->activeSelf()) ++n;
  return n;
}

}  // namespace game
