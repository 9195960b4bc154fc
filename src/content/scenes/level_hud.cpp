#include "content/scenes/level_hud.h"

#include <string>

#include "content/ui/hud_art.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/menus/chapter_counter.h"
#include "game/menus/wave_hud.h"

namespace content {

namespace {

constexpr float kNodeSpacing = 140.0f;
constexpr int kNodeCount = 5;
constexpr int kCompletedMarks = 2;

eng::RectTransform* Place(eng::GameObject* go, eng::Vec2 size, eng::Vec2 position) {
  eng::RectTransform* rect = eng::RectOf(go);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

eng::UiImage* Picture(eng::Transform* parent, const char* name, std::shared_ptr<eng::Sprite> sprite, eng::Color tint,
                      eng::Vec2 size, eng::Vec2 position) {
  eng::UiImage* image = eng::CreateImage(parent, name, tint, std::move(sprite));
  image->raycastTarget = false;
  Place(image->gameObject(), size, position);
  return image;
}

eng::Text* Label(eng::Transform* parent, const char* name, float size, eng::Color color, eng::TextAnchor anchor) {
  eng::Text* text = eng::CreateText(parent, name, "", size, color, anchor);
  text->fontStyle = eng::FontStyle::Bold;
  text->raycastTarget = false;
  return text;
}

}  // namespace

game::WaveHUD* AddWaveHUD(eng::Transform* canvas) {
  eng::UiImage* bar = eng::CreateImage(canvas, "WaveHUD", palette::kNavy.WithAlpha(0.82f), hud_art::Pill());
  bar->type = eng::ImageType::Sliced;
  bar->raycastTarget = false;
  eng::RectTransform* barRect = eng::RectOf(bar->gameObject());
  barRect->SetAnchors(eng::Vec2(0.5f, 1.0f), eng::Vec2(0.5f, 1.0f));
  barRect->SetPivot(eng::Vec2(0.5f, 1.0f));
  barRect->SetSizeDelta(eng::Vec2(560.0f, 96.0f));
  barRect->SetAnchoredPosition(eng::Vec2(0.0f, -196.0f));

  eng::Text* wave = Label(bar->transform(), "WaveCounter", 46.0f, palette::kCream, eng::TextAnchor::MiddleLeft);
  eng::RectTransform* waveRect = eng::RectOf(wave->gameObject());
  waveRect->Stretch();
  waveRect->SetOffsetMin(eng::Vec2(40.0f, 0.0f));
  waveRect->SetOffsetMax(eng::Vec2(-260.0f, 0.0f));

  eng::Text* enemies = Label(bar->transform(), "EnemyCounter", 42.0f, palette::kYellow, eng::TextAnchor::MiddleRight);
  eng::RectTransform* enemiesRect = eng::RectOf(enemies->gameObject());
  enemiesRect->Stretch();
  enemiesRect->SetOffsetMin(eng::Vec2(300.0f, 0.0f));
  enemiesRect->SetOffsetMax(eng::Vec2(-40.0f, 0.0f));

  auto* hud = bar->gameObject()->AddComponent<game::WaveHUD>();
  hud->WaveCounter = wave;
  hud->EnemyCounter = enemies;
  return hud;
}

game::ChapterCounter* AddChapterCounter(eng::Transform* parent, float y) {
  eng::GameObject* root = eng::NewUiObject("ChapterCounter", parent);
  Place(root, eng::Vec2(kNodeSpacing * 7.0f, 260.0f), eng::Vec2(0.0f, y));

  eng::Text* chapter = Label(root->transform(), "CurrentLevel", 54.0f, palette::kCream, eng::TextAnchor::MiddleCenter);
  Place(chapter->gameObject(), eng::Vec2(700.0f, 80.0f), eng::Vec2(0.0f, 90.0f));

  // The strip slides as a whole; node 0, the level to play, sits left of the centre so the
  // marks of the levels already won fit on its left.
  eng::GameObject* strip = eng::NewUiObject("ChapterContainer", root->transform());
  Place(strip, eng::Vec2(kNodeSpacing * 7.0f, 140.0f), eng::Vec2(0.0f, -30.0f));
  auto slot = [](float index) { return eng::Vec2((index - 1.0f) * kNodeSpacing, 0.0f); };

  for (int i = -kCompletedMarks; i < kNodeCount - 1; ++i) {
    const eng::Vec2 between = (slot(static_cast<float>(i)) + slot(static_cast<float>(i + 1))) * 0.5f;
    Picture(strip->transform(), "Path", hud_art::PathDots(), palette::kMuted.WithAlpha(0.7f), eng::Vec2(60.0f, 15.0f), between);
  }

  auto* counter = root->AddComponent<game::ChapterCounter>();
  counter->CurrentLevel = chapter;
  counter->ChapterContainer = strip->transform();
  // Mark i stands i + 1 slots left of the current level.
  for (int i = 0; i < kCompletedMarks; ++i) {
    eng::UiImage* mark = Picture(strip->transform(), "Completed", hud_art::CompletedMark(), eng::Color::White(),
                                 eng::Vec2(64.0f, 64.0f), slot(static_cast<float>(-1 - i)));
    counter->CompleteNotes.emplace_back(mark->gameObject());
  }
  for (int i = 0; i < kNodeCount; ++i) {
    const bool current = i == 0;
    const float size = current ? 124.0f : 96.0f;
    eng::UiImage* disc = Picture(strip->transform(), "Node", hud_art::LevelNode(), current ? palette::kYellow : palette::kDusk,
                                 eng::Vec2(size, size), slot(static_cast<float>(i)));
    eng::Text* number = Label(disc->transform(), "LevelNumber", current ? 52.0f : 40.0f,
                              current ? palette::kNavy : palette::kCream, eng::TextAnchor::MiddleCenter);
    eng::RectOf(number->gameObject())->Stretch();
    eng::UiImage* boss = Picture(disc->transform(), "BossIcon", hud_art::BossMark(), eng::Color::White(),
                                 eng::Vec2(size * 0.92f, size * 0.92f), eng::Vec2(0.0f, 2.0f));
    auto* node = disc->gameObject()->AddComponent<game::ChapterCounterNode>();
    node->LevelNumber = number;
    node->BossIcon = boss->gameObject();
    counter->Nodes.emplace_back(node);
  }
  return counter;
}

}  // namespace content
