#include "content/scenes/level_hud.h"

#include <algorithm>
#include <string>

#include "content/scenes/scene_kit.h"
#include "content/ui/hud_art.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/menus/chapter_counter.h"
#include "game/menus/wave_hud.h"

namespace content {

namespace {

// Distance between the centres of neighbouring slots, in layout units before the strip is shrunk
// to fit.
constexpr float kNodeSpacing = 140.0f;
constexpr int kNodeCount = 5;
constexpr int kCompletedMarks = 2;

// Leaves anchors and pivot untouched, so `position` is measured from whatever anchors the object
// already has.
eng::RectTransform* Place(eng::GameObject* go, eng::Vec2 size, eng::Vec2 position) {
  eng::RectTransform* rect = eng::RectOf(go);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// Decoration only: with raycastTarget off, the picture doesn't take touches meant for something
// beneath it.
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

// "Here comes the boss!" on a coral ribbon over the sky, below the counters, where the boss's
// strides are seen arriving. It takes no touches, so a stroke drawn across it still counts.
eng::GameObject* AddBossBanner(eng::Transform* canvas) {
  eng::UiImage* ribbon = eng::CreateImage(canvas, "BossBanner", palette::kCoral.WithAlpha(0.94f), hud_art::Pill());
  ribbon->type = eng::ImageType::Sliced;
  ribbon->raycastTarget = false;
  eng::RectTransform* rect = eng::RectOf(ribbon->gameObject());
  rect->SetAnchors(eng::Vec2(0.5f, 1.0f), eng::Vec2(0.5f, 1.0f));
  rect->SetPivot(eng::Vec2(0.5f, 0.5f));
  rect->SetSizeDelta(eng::Vec2(820.0f, 150.0f));
  rect->SetAnchoredPosition(eng::Vec2(0.0f, -420.0f));
  eng::Text* text = Label(ribbon->transform(), "BossText", 66.0f, palette::kCream, eng::TextAnchor::MiddleCenter);
  eng::RectOf(text->gameObject())->Stretch();
  text->text = "Here comes the boss!";
  Localize(text, "UI.HUD.BossBanner");
  return ribbon->gameObject();
}

}  // namespace

game::WaveHUD* AddWaveHUD(eng::Transform* canvas) {
  eng::UiImage* bar = eng::CreateImage(canvas, "WaveHUD", palette::kNavy.WithAlpha(0.82f), hud_art::Pill());
  bar->type = eng::ImageType::Sliced;
  bar->raycastTarget = false;
  eng::RectTransform* barRect = eng::RectOf(bar->gameObject());
  barRect->SetAnchors(eng::Vec2(0.5f, 1.0f), eng::Vec2(0.5f, 1.0f));
  barRect->SetPivot(eng::Vec2(0.5f, 1.0f));
  barRect->SetSizeDelta(eng::Vec2(600.0f, 96.0f));
  barRect->SetAnchoredPosition(eng::Vec2(0.0f, -196.0f));

  // One line each, whatever the language: "WELLE 6/6" and "noch 35" shrink a little rather
  // than wrap out of the pill.
  eng::Text* wave = Label(bar->transform(), "WaveCounter", 46.0f, palette::kCream, eng::TextAnchor::MiddleLeft);
  wave->minFontSize = 32.0f;
  eng::RectTransform* waveRect = eng::RectOf(wave->gameObject());
  waveRect->Stretch();
  waveRect->SetOffsetMin(eng::Vec2(36.0f, 0.0f));
  waveRect->SetOffsetMax(eng::Vec2(-250.0f, 0.0f));

  eng::Text* enemies = Label(bar->transform(), "EnemyCounter", 42.0f, palette::kYellow, eng::TextAnchor::MiddleRight);
  enemies->minFontSize = 30.0f;
  eng::RectTransform* enemiesRect = eng::RectOf(enemies->gameObject());
  enemiesRect->Stretch();
  enemiesRect->SetOffsetMin(eng::Vec2(360.0f, 0.0f));
  enemiesRect->SetOffsetMax(eng::Vec2(-36.0f, 0.0f));

  auto* hud = bar->gameObject()->AddComponent<game::WaveHUD>();
  hud->WaveCounter = wave;
  hud->EnemyCounter = enemies;
  hud->BossColor = palette::kCoral;
  hud->BossBanner = AddBossBanner(canvas);
  return hud;
}

game::ChapterCounter* AddChapterCounter(eng::Transform* parent, float y, float maxWidth) {
  eng::GameObject* root = eng::NewUiObject("ChapterCounter", parent);
  // Seven slots: two completed marks and five nodes, 980 units in total. The 7 is written out, so
  // it must follow any change to kCompletedMarks or kNodeCount.
  const float width = kNodeSpacing * 7.0f;
  Place(root, eng::Vec2(width, 260.0f), eng::Vec2(0.0f, y));
  // Shrinks but never enlarges: a maxWidth of 700 gives about 0.71, while the huge default gives
  // 1. The scale sits on the root, so the title shrinks along with the strip.
  const float fit = std::min(1.0f, maxWidth / width);
  root->transform()->localScale = eng::Vec3(fit, fit, 1.0f);

  eng::Text* chapter = Label(root->transform(), "CurrentLevel", 54.0f, palette::kCream, eng::TextAnchor::MiddleCenter);
  Place(chapter->gameObject(), eng::Vec2(700.0f, 80.0f), eng::Vec2(0.0f, 90.0f));

  // The strip slides as a whole inside a window of its own width: a node sliding in from the
  // right enters at the window's edge. Node 0, the level to play, sits left of the centre so
  // the marks of the levels already won fit on its left; the strip rests with what it shows
  // centred.
  eng::GameObject* window = eng::NewUiObject("StripWindow", root->transform());
  Place(window, eng::Vec2(width, 140.0f), eng::Vec2(0.0f, -30.0f));
  // The mask belongs to the window, which stays put; on the strip it would travel with the slide
  // and the clipping edge would move too.
  window->AddComponent<eng::RectMask2D>();
  eng::GameObject* strip = eng::NewUiObject("ChapterContainer", window->transform());
  Place(strip, eng::Vec2(width, 140.0f), eng::Vec2(0.0f, 0.0f));
  // Slot 1 is the middle of the range -2 to 4, hence the subtraction. Slot -2 is at x = -420, slot
  // 0 at -140 and slot 4 at 420, which keeps the outer discs inside the window's half width of
  // 490.
  auto slot = [](float index) { return eng::Vec2((index - 1.0f) * kNodeSpacing, 0.0f); };

  auto path = [](eng::Transform* under, eng::Vec2 at) {
    Picture(under, "Path", hud_art::PathDots(), palette::kMuted.WithAlpha(0.7f), eng::Vec2(60.0f, 15.0f), at);
  };
  // One path fewer than nodes, each halfway between two slots: the first is at x = -70. The dots
  // are 60 wide but the gap between discs is 44 at most, so they are created before the nodes to
  // lie behind them.
  for (int i = 0; i < kNodeCount - 1; ++i)
    path(strip->transform(), (slot(static_cast<float>(i)) + slot(static_cast<float>(i + 1))) * 0.5f);

  auto* counter = root->AddComponent<game::ChapterCounter>();
  counter->CurrentLevel = chapter;
  counter->ChapterContainer = strip->transform();
  counter->CentreShown = true;
  // Mark i stands i + 1 slots left of the current level.
  for (int i = 0; i < kCompletedMarks; ++i) {
    eng::UiImage* mark = Picture(strip->transform(), "Completed", hud_art::CompletedMark(), eng::Color::White(),
                                 eng::Vec2(64.0f, 64.0f), slot(static_cast<float>(-1 - i)));
    // Stored nearest first: entry 0 is the mark at x = -280, directly left of the current node.
    // Its path is a child of the mark, 70 units to the right at -210, midway to that node.
    counter->CompleteNotes.emplace_back(mark->gameObject());
    path(mark->transform(), eng::Vec2(kNodeSpacing * 0.5f, 0.0f));  // on to its right, shown with the mark
  }
  for (int i = 0; i < kNodeCount; ++i) {
    const bool current = i == 0;
    // Size and colours depend on the position in the strip, not on a level number: the first node
    // is always the large yellow one.
    const float size = current ? 124.0f : 96.0f;
    eng::UiImage* disc = Picture(strip->transform(), "Node", hud_art::LevelNode(), current ? palette::kYellow : palette::kDusk,
                                 eng::Vec2(size, size), slot(static_cast<float>(i)));
    eng::Text* number = Label(disc->transform(), "LevelNumber", current ? 52.0f : 40.0f,
                              current ? palette::kNavy : palette::kCream, eng::TextAnchor::MiddleCenter);
    eng::RectOf(number->gameObject())->Stretch();
    // Created after the number and nearly as large as the disc, so it covers the number while it
    // is shown.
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
