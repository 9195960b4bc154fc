// "Game_Menu": the wallet, and the play button that starts the next combat level.
#include <string>

#include "content/scenes/scene_kit.h"
#include "content/ui/art.h"
#include "content/ui/palette.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"

namespace content {
namespace {

// Shows the wallet and follows its changes.
class WalletLabel : public eng::Component {
 public:
  eng::Ref<eng::Text> label;
  void Awake() override {
    token_ = game::PlayerData::onSCWalletChange.Add([this](int64_t coins) { Show(coins); });
    Show(game::PlayerData::scWallet());
  }
  void OnDestroy() override { game::PlayerData::onSCWalletChange.Remove(token_); }

 private:
  void Show(int64_t coins) {
    if (eng::Text* text = label.Get()) text->text = std::to_string(coins);
  }
  eng::ListenerToken token_ = 0;
};

void BuildWallet(eng::Transform* canvas) {
  eng::UiImage* pill = eng::CreatePanel(canvas, "Wallet", palette::kNavy);
  pill->raycastTarget = false;
  eng::RectTransform* pillRect = eng::RectOf(pill->gameObject());
  pillRect->SetAnchors(eng::Vec2(1.0f, 1.0f), eng::Vec2(1.0f, 1.0f));
  pillRect->SetPivot(eng::Vec2(1.0f, 1.0f));
  pillRect->SetSizeDelta(eng::Vec2(320.0f, 110.0f));
  pillRect->SetAnchoredPosition(eng::Vec2(-40.0f, -60.0f));

  eng::UiImage* coin = eng::CreateImage(pill->transform(), "Coin", eng::Color::White(), art::Coin());
  coin->raycastTarget = false;
  eng::RectTransform* coinRect = eng::RectOf(coin->gameObject());
  coinRect->SetAnchors(eng::Vec2(0.0f, 0.5f), eng::Vec2(0.0f, 0.5f));
  coinRect->SetPivot(eng::Vec2(0.0f, 0.5f));
  coinRect->SetSizeDelta(eng::Vec2(80.0f, 80.0f));
  coinRect->SetAnchoredPosition(eng::Vec2(18.0f, 0.0f));

  eng::Text* amount = eng::CreateText(pill->transform(), "Amount", "0", 52.0f, palette::kCream, eng::TextAnchor::MiddleRight);
  amount->fontStyle = eng::FontStyle::Bold;
  amount->raycastTarget = false;
  eng::RectTransform* amountRect = eng::RectOf(amount->gameObject());
  amountRect->Stretch();
  amountRect->SetOffsetMin(eng::Vec2(110.0f, 0.0f));
  amountRect->SetOffsetMax(eng::Vec2(-34.0f, 0.0f));
  pill->gameObject()->AddComponent<WalletLabel>()->label = amount;
}

void Build(eng::Scene&) {
  AddPlayableSceneBasics("Game_Menu");
  eng::Canvas* canvas = AddSceneCanvas();
  AddBackdrop(canvas->transform());
  BuildWallet(canvas->transform());
  AddBackgroundMusic("music_menu");

  eng::UiImage* emblem = eng::CreateImage(canvas->transform(), "Emblem", eng::Color::White(), art::WardEmblem());
  emblem->raycastTarget = false;
  eng::RectTransform* emblemRect = eng::RectOf(emblem->gameObject());
  emblemRect->SetSizeDelta(eng::Vec2(360.0f, 360.0f));
  emblemRect->SetAnchoredPosition(eng::Vec2(0.0f, 400.0f));
  eng::Text* title = AddLabel(canvas->transform(), "Title", "Glyphward", 100.0f, 130.0f);
  title->fontStyle = eng::FontStyle::Bold;

  const int32_t level = game::SceneCache::Instance().GetCurrentLevelIndex();
  eng::Text* levelText =
      AddLabel(canvas->transform(), "NextLevel", LocalizedText("UI.Label.Level", level + 1), 48.0f, -170.0f);
  levelText->color = palette::kMuted;

  eng::Button* play = AddSceneButton(canvas->transform(), "PlayButton", "Play", "Game_Scene");
  LocalizeButton(play, "UI.Label.Play");
  eng::RectTransform* playRect = eng::RectOf(play->gameObject());
  playRect->SetSizeDelta(eng::Vec2(520.0f, 170.0f));
  playRect->SetAnchoredPosition(eng::Vec2(0.0f, -330.0f));
}

const bool registered = (eng::SceneManager::Register("Game_Menu", kMenuIndex, Build), true);

}  // namespace
}  // namespace content
