// Shared set-up for the UI tests: a fresh world on a 1080 x 1920 screen with one canvas and an
// event system, input helpers, and a component that records the pointer events it receives.
#pragma once

#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"

namespace ui_test {

// Records "<tag>:<event>" for every pointer event it gets.
class Recorder : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler,
                 public eng::IPointerEnterHandler,
                 public eng::IPointerExitHandler {
 public:
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void OnPointerDown(eng::PointerEventData&) override { Add("down"); }
  void OnPointerUp(eng::PointerEventData&) override { Add("up"); }
  void OnPointerClick(eng::PointerEventData&) override { Add("click"); }
  void OnPointerEnter(eng::PointerEventData&) override { Add("enter"); }
  void OnPointerExit(eng::PointerEventData&) override { Add("exit"); }

 private:
  void Add(const char* what) {
    if (log) log->push_back(tag + ":" + what);
  }
};

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Screen::SetSize(1080, 1920);
    canvas = eng::CreateCanvas("Canvas");
    events = eng::CreateEventSystem();
  }
  void TearDown() override {
    EngineTest::TearDown();
    eng::Screen::ResetToDefault();
  }

  eng::Transform* root() const { return canvas->transform(); }

  // An image at a rect given in layout units from the canvas's bottom-left corner.
  eng::UiImage* Box(const std::string& name, eng::Rect r, eng::Transform* parent = nullptr) {
    eng::UiImage* img = eng::CreateImage(parent ? parent : root(), name, eng::Color::White());
    eng::RectTransform* rt = eng::RectOf(img->gameObject());
    rt->SetAnchors(eng::Vec2(0.0f), eng::Vec2(0.0f));
    rt->SetPivot(eng::Vec2(0.0f));
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.min());
    return img;
  }
  Recorder* Record(eng::Component* on, const std::string& tag) {
    auto* r = on->gameObject()->AddComponent<Recorder>();
    r->log = &log;
    r->tag = tag;
    return r;
  }
  static eng::Vec2 CentreOf(const eng::Component* c) { return eng::RectOf(c)->screenRect().center(); }


 public:  // table-driven cases reach the fixture through lambdas
  static void Finger(int id, eng::TouchPhase phase, eng::Vec2 p) { eng::Input::QueueTouch(id, phase, p); }
  void Tap(eng::Vec2 p, int finger = 0) {
    Finger(finger, eng::TouchPhase::Began, p);
    Step();
    Finger(finger, eng::TouchPhase::Ended, p);
    Step();
  }

  eng::Canvas* canvas = nullptr;
  eng::EventSystem* events = nullptr;
  std::vector<std::string> log;
};

}  // namespace ui_test
