// The intro slides: letters appear at the typing pace, a tap completes a slide that is still
// typing and a second tap turns it, taps wait for the swing of a new picture, and after the last
// slide the screen fades and the next scene loads.
#include <gtest/gtest.h>

#include <string>

#include "common/save_fixture.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/core/loading_screen.h"
#include "game/data/data_loader.h"
#include "game/data/template_library.h"
#include "game/presentation/intro_slides_panel.h"
#include "game/presentation/text_typing.h"

namespace {

using namespace game;

// Tests the typing clock alone first, then the panel that uses it. TextTyping turns frame times
// into a count of visible letters, and FirstLetters cuts the text to that count. The panel tests
// build slides under a canvas, step frames and tap the screen, then read the panel's index,
// animating, typing and ending state. The fixture also provides a loading screen and a target
// scene, which the end of the slides needs.
TEST(TextTyping, OneLetterPerDelayAndTheTypingSoundEveryThreeDelays) {
  TextTyping typing;
  typing.Restart(5);
  std::string letters, sounds;
  for (int frame = 1; frame <= 18; ++frame) {
    const bool sound = typing.Step(1.0f / 60.0f, 0.04f);
    letters += std::to_string(typing.visibleCharacterCount);
    sounds += sound ? "x" : ".";
  }
  // More than 0.04 s has passed every third frame; more than 0.12 s every eighth.
  EXPECT_EQ(letters, "001112223334445555");
  // Seven frames make 0.117 s and eight make 0.133 s, so the first sound comes at frame 8. The
  // next would be due at frame 16, but the fifth and last letter appeared at frame 15.
  EXPECT_EQ(sounds, ".......x..........") << "no sound once the text is complete";
  EXPECT_TRUE(typing.IsComplete());

  typing.Restart(100);
  // Each step of a full second would hold 25 delays, yet ten steps show only ten letters.
  for (int frame = 0; frame < 10; ++frame) typing.Step(1.0f, 0.04f);
  EXPECT_EQ(typing.visibleCharacterCount, 10) << "at most one letter a frame, however slow the frame";
}

TEST(TextTyping, LettersAreCodePoints) {
  const std::string text = "Menü für dich";
  // In UTF-8 each ü takes two bytes, so the text has 15 bytes but 13 letters. Cutting by bytes
  // could split a letter in half.
  EXPECT_EQ(LetterCount(text), 13);
  EXPECT_EQ(FirstLetters(text, 4), "Menü");
  EXPECT_EQ(FirstLetters(text, 3), "Men");
  EXPECT_EQ(FirstLetters(text, 0), "");
  EXPECT_EQ(FirstLetters(text, 99), text);
}

class IntroSlides : public testing_support::SaveTest {
 protected:
  static constexpr const char* kNext = "IntroSlidesTest_Next";

  void SetUp() override {
    SaveTest::SetUp();
    // The object "Arrived" exists only in this scene, so finding it proves that the scene was
    // really built.
    eng::SceneManager::Register(kNext, 901, [](eng::Scene&) { eng::NewGameObject("Arrived"); });
    eng::Instantiate(*TemplateLibrary::Find("loading_screen"));
    eng::CreateCanvas("Canvas");
  }

  IntroSlidesPanel* Build(std::initializer_list<const char*> keys) {
    // The scope spans the whole assembly, so the panel starts up with its slides filled in, though
    // they are added after the component. The pictures are therefore already hidden when Build
    // returns.
    eng::ConstructionScope scope;
    eng::Transform* canvas = eng::FindGameObject("Canvas")->transform();
    eng::GameObject* root = eng::NewUiObject("Intro", canvas);
    auto* panel = root->AddComponent<IntroSlidesPanel>();
    panel->CharacterDisplayDelay = 0.04f;
    panel->NextSceneLoad = kNext;
    for (const char* key : keys) {
      eng::GameObject* picture = eng::NewUiObject(std::string("Picture ") + key, root->transform());
      eng::RectOf(picture)->SetAnchoredPosition(eng::Vec2(0.0f, 300.0f));
      panel->Slides.push_back({key, picture});
    }
    panel->Description = eng::CreateText(root->transform(), "Description", "");
    return panel;
  }

  static void Tap() {
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, eng::Vec2(540.0f, 960.0f));
    // Press and release each get a frame of their own, so every Tap also moves the panel on by two
    // frames.
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, eng::Vec2(540.0f, 960.0f));
    Step();
  }

  static std::string Text(const char* key) { return DataLoader::Instance().GetLocalized(key); }
  static eng::GameObject* Picture(IntroSlidesPanel* panel, int i) { return panel->Slides[static_cast<size_t>(i)].Container.Get(); }
};

TEST_F(IntroSlides, SlidesTypeOutAndSwingIn) {
  IntroSlidesPanel* panel = Build({"Intro.Slide1", "Intro.Slide2"});
  EXPECT_FALSE(Picture(panel, 0)->activeSelf()) << "pictures are hidden until their slide";
  Step();
  ASSERT_EQ(panel->index, 0);
  EXPECT_TRUE(Picture(panel, 0)->activeSelf());
  EXPECT_FALSE(Picture(panel, 1)->activeSelf());
  eng::RectTransform* rect = eng::RectOf(Picture(panel, 0));
  EXPECT_GT(rect->anchoredPosition().x, 500.0f) << "the picture comes in from the right";
  EXPECT_TRUE(panel->animating);

  Step(17);  // frame 18: the sixth letter
  EXPECT_EQ(panel->Description->text, std::string(FirstLetters(Text("Intro.Slide1"), 6)));
  // 48 frames in all, or 0.8 s, by which time the swing has ended.
  Step(30);
  EXPECT_FALSE(panel->animating);
  EXPECT_EQ(rect->anchoredPosition(), eng::Vec2(0.0f, 300.0f)) << "it comes to rest where it was placed";
  EXPECT_NEAR(rect->localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(IntroSlides, ATapCompletesTypingTheNextTurnsAndTheLastFadesToTheNextScene) {
  IntroSlidesPanel* panel = Build({"Intro.Slide1", "UI.Label.Play"});
  // At a letter every three frames, 40 frames show about 13 letters, so the first slide's text has
  // to be longer than that.
  Step(40);  // the swing is over, the text still typing
  ASSERT_FALSE(panel->animating);
  ASSERT_FALSE(panel->typing.IsComplete());

  Tap();
  EXPECT_EQ(panel->index, 0);
  EXPECT_EQ(panel->Description->text, Text("Intro.Slide1")) << "the whole slide at once";

  Tap();
  EXPECT_EQ(panel->index, 1);
  EXPECT_TRUE(panel->animating);
  EXPECT_EQ(panel->Description->text, "") << "the next slide types from nothing";
  EXPECT_TRUE(Picture(panel, 0)->activeSelf()) << "the old picture stays under the swing";

  Tap();  // during the swing: ignored
  EXPECT_EQ(panel->index, 1);
  // "Play" needs 12 frames to type, so after these few it can only be complete if the tap got
  // through.
  EXPECT_FALSE(panel->typing.IsComplete());
  // Long enough both for the swing to end and for the four letters to appear without a tap.
  Step(40);
  EXPECT_FALSE(Picture(panel, 0)->activeSelf()) << "covered, it is no longer drawn";
  EXPECT_EQ(panel->Description->text, "Play");

  EXPECT_FALSE(panel->ending);
  Tap();  // the last slide is complete: the end
  EXPECT_TRUE(panel->ending);
  LoadingScreen* overlay = LoadingScreen::Instance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->execute && overlay->fadeIn);
  Tap();  // more taps change nothing
  EXPECT_EQ(panel->index, 1);

  // Opaque after 0.4 s, held for twice that, then the next scene.
  StepSeconds(1.0);
  // The change is due 1.2 s after the end began: 0.4 s of fading plus 0.8 s of holding. The extra
  // taps and this wait add up to about 1.07 s, and the next wait passes the mark.
  EXPECT_NE(eng::SceneManager::GetActiveScene().name, kNext);
  StepSeconds(0.4);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, kNext);
  EXPECT_NE(eng::FindGameObject("Arrived"), nullptr);
}

TEST_F(IntroSlides, ASlideWithoutTextCountsAsTyped) {
  IntroSlidesPanel* panel = Build({"Intro.No.Such.Slide", "UI.Label.Play"});
  // Even with nothing to type, the swing must finish first, or the tap would be ignored.
  Step(40);
  EXPECT_TRUE(panel->typing.IsComplete());
  EXPECT_EQ(panel->Description->text, "");
  Tap();
  EXPECT_EQ(panel->index, 1) << "one tap turns it";
}

}  // namespace
