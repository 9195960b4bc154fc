#include "engine/platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/pointer_router.h"
#include "engine/platform/screen.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace eng {

struct SdlPlatform::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool gles = false;
  bool vsync = false;
  bool minimized = false;
  // Performance counter value at the end of the last WaitForNextFrame, or at the end of Init
  // before the first one.
  Uint64 lastFrame = 0;
  // Consecutive frames that came back well short of the target; used to notice vsync that does not
  // block.
  int fastFrames = 0;
  // Last known pointer position in pixels, kept because focus and background events carry none and
  // CancelAll needs one.
  Vec2 lastPointer{0.0f};
  PointerRouter pointers;
  AppLifecycle lifecycle{[](AppNotification n) { Runtime::Get().PostNotification(n); }};

  // Window points to the game frame's pixels, y flipped to the bottom-left origin.
  Vec2 ToPixels(int x, int y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    float sx = static_cast<float>(dw) / static_cast<float>(ww > 0 ? ww : 1);
    float sy = static_cast<float>(dh) / static_cast<float>(wh > 0 ? wh : 1);
    return Vec2(Screen::WindowToFrameX(static_cast<float>(x) * sx),
                Screen::WindowToFrameY(static_cast<float>(dh) - static_cast<float>(y) * sy));
  }
  void UpdateScreenSize() const {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    SDL_GetWindowSize(window, &ww, &wh);
    Screen::SetSize(dw, dh);
    // The display's density is per window point on some systems: scaled to drawable pixels.
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ww > 0)
      Screen::SetDpi(ddpi * static_cast<float>(dw) / static_cast<float>(ww));
    else
      Screen::SetDpi(0.0f);
  }
};

namespace {

void* GetProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// Context flavours in order of preference. Multisampling makes the toon edges clean; some drivers
// refuse it, and some systems offer only OpenGL ES.
struct ContextRequest {
  bool gles;
  int samples;
};
// Desktop GL comes before ES, and within each 4 samples before none; Init takes the first entry
// that yields a context.
constexpr ContextRequest kRequests[] = {{false, 4}, {false, 0}, {true, 4}, {true, 0}};

// Must run before SDL_CreateWindow, because the attributes shape the window's pixel format as well
// as the context.
void SetAttributes(const ContextRequest& r) {
  // Attributes persist between attempts, so start from SDL's defaults each time.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, r.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  // Gives 3.0 for ES and 3.3 for desktop core.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, r.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, r.samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, r.samples);
}

int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Extra buttons map to -1, which PointerRouter::MouseButton ignores.
    default: return -1;
  }
}

}  // namespace

SdlPlatform::SdlPlatform(SdlPlatformOptions options) : options_(std::move(options)) {}

SdlPlatform::~SdlPlatform() { Shutdown(); }

bool SdlPlatform::Init() {
  // We route fingers ourselves; SDL's synthetic mouse-from-touch (and back) would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::Error(std::string("SDL: cannot start the video system: ") + SDL_GetError());
    return false;
  }
  auto state = std::make_unique<State>();
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  std::string lastError;
  const char* gl = std::getenv("GLYPHWARD_GLES");
  const bool onlyGles = options_.forceGles || (gl && std::string(gl) == "1");
  for (const ContextRequest& r : kRequests) {
    if (onlyGles && !r.gles) continue;
    SetAttributes(r);
    state->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options_.width, options_.height, flags);
    if (!state->window) {
      lastError = SDL_GetError();
      continue;
    }
    state->context = SDL_GL_CreateContext(state->window);
    if (state->context) {
      state->gles = r.gles;
      break;
    }
    lastError = SDL_GetError();
    SDL_DestroyWindow(state->window);
    state->window = nullptr;
  }
  if (!state->context) {
    Log::Error(std::string(onlyGles ? "SDL: no OpenGL ES 3.0 context (" : "SDL: no OpenGL 3.3 or OpenGL ES 3.0 context (") +
               lastError + ") on video driver " +
               (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none"));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return false;
  }
  SDL_GL_MakeCurrent(state->window, state->context);
  if (options_.vsync && !options_.fixedTimestep) {
    // Adaptive vsync where offered, else plain vsync; without either, WaitForNextFrame paces.
    state->vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  auto backend = gl::CreateBackend(&GetProc, state->gles);
  if (!backend) {
    SDL_GL_DeleteContext(state->context);
    SDL_DestroyWindow(state->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return false;
  }
  state_ = std::move(state);
  state_->UpdateScreenSize();
  RenderSystem::Get().Install(std::move(backend));
  state_->lastFrame = SDL_GetPerformanceCounter();
  Log::Info(std::string("SDL: video driver ") + SDL_GetCurrentVideoDriver() + (state_->gles ? ", OpenGL ES 3.0" : ", OpenGL 3.3") +
            ", drawable " + std::to_string(Screen::windowWidth) + " x " + std::to_string(Screen::windowHeight) + ", " +
            (Screen::dpi > 0.0f ? std::to_string(static_cast<int>(Screen::dpi)) + " dpi" : std::string("density unknown")));
  return true;
}

bool SdlPlatform::usesGles() const { return state_ && state_->gles; }

void SdlPlatform::PumpEvents() {
  if (!state_) return;
  State& s = *state_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: s.lifecycle.On(AppLifecycle::Event::Close); break;
      case SDL_APP_TERMINATING: s.lifecycle.On(AppLifecycle::Event::Close); break;
      case SDL_APP_WILLENTERBACKGROUND:
        s.pointers.CancelAll(s.lastPointer);
        s.lifecycle.On(AppLifecycle::Event::WillEnterBackground);
        break;
      case SDL_APP_DIDENTERFOREGROUND: s.lifecycle.On(AppLifecycle::Event::DidEnterForeground); break;
      case SDL_APP_LOWMEMORY: Log::Warning("SDL: the system is low on memory"); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: s.lifecycle.On(AppLifecycle::Event::FocusGained); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            s.pointers.CancelAll(s.lastPointer);
            s.lifecycle.On(AppLifecycle::Event::FocusLost);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:  // some window managers hide instead of minimising
            s.minimized = true;
            s.lifecycle.On(AppLifecycle::Event::Minimized);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            s.minimized = false;
            s.lifecycle.On(AppLifecycle::Event::Restored);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
#if SDL_VERSION_ATLEAST(2, 0, 18)
          case SDL_WINDOWEVENT_DISPLAY_CHANGED:
#endif
            s.UpdateScreenSize();
            break;
          case SDL_WINDOWEVENT_CLOSE: s.lifecycle.On(AppLifecycle::Event::Close); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        s.lastPointer = s.ToPixels(e.button.x, e.button.y);
        s.pointers.MouseButton(MouseButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, s.lastPointer);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        s.lastPointer = s.ToPixels(e.motion.x, e.motion.y);
        s.pointers.MouseMove(s.lastPointer);
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        s.pointers.MouseWheel(e.wheel.preciseY);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are normalised to the window, top-left origin.
        Vec2 p(Screen::WindowToFrameX(e.tfinger.x * static_cast<float>(Screen::windowWidth)),
               Screen::WindowToFrameY((1.0f - e.tfinger.y) * static_cast<float>(Screen::windowHeight)));
        s.lastPointer = p;
        auto action = e.type == SDL_FINGERDOWN   ? PointerRouter::FingerAction::Down
                      : e.type == SDL_FINGERUP   ? PointerRouter::FingerAction::Up
                                                 : PointerRouter::FingerAction::Move;
        s.pointers.Finger(static_cast<int64_t>(e.tfinger.fingerId), action, p);
        break;
      }
      default: break;
    }
  }
}

double SdlPlatform::WaitForNextFrame() {
  // A rate of zero or less falls back to 60, about 16.7 ms per frame.
  const double target = 1.0 / (Time::targetFrameRate > 0 ? Time::targetFrameRate : 60);
  if (!state_ || options_.fixedTimestep) return target;
  State& s = *state_;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  // Seconds since lastFrame; the counter is read anew at each call, which the loop below depends
  // on.
  auto since = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - s.lastFrame) / frequency; };
  // Vsync paces a visible window; a minimised one, or no vsync, sleeps the rest of the frame.
  if (!s.vsync || s.minimized || s.lifecycle.paused()) {
    double rest = target - since();
    // SDL_Delay may oversleep, so it stops about 1 ms early and the loop spins out the rest: with
    // 10.5 ms left it sleeps 9 ms. At 2 ms or less it only spins.
    if (rest > 0.002) SDL_Delay(static_cast<Uint32>((rest - 0.001) * 1000.0));
    while (since() < target) {
    }
  }
  // One reading serves both as this frame's end and the next one's start, so no time is lost
  // between frames.
  Uint64 now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - s.lastFrame) / frequency;
  s.lastFrame = now;
  // Some compositors accept a swap interval and then do not block: pace by ourselves instead.
  s.fastFrames = dt < target * 0.75 ? s.fastFrames + 1 : 0;
  // A frame is fast below 75% of the target, 12.5 ms at 60 fps, and one slower frame resets the
  // count. The 31st in a row turns vsync pacing off for good, and the sleeping branch takes over
  // from the next call.
  if (s.vsync && s.fastFrames > 30) {
    s.vsync = false;
    Log::Info("SDL: vsync does not pace this window; pacing to the target frame rate instead");
  }
  return dt;
}

void SdlPlatform::Present() {
  if (state_) SDL_GL_SwapWindow(state_->window);
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
  if (!state_) return false;
  Image image;
  if (!RenderSystem::Get().Capture(image)) {
    Log::Error("Screenshot " + path + ": the frame could not be read back");
    return false;
  }
  // WritePng's failure is passed on without a message from here.
  if (!WritePng(image, path)) return false;
  Log::Info("Screenshot written to " + path);
  return true;
}

void SdlPlatform::Shutdown() {
  // The destructor calls this too, so a second call, or one after a failed Init, must do nothing.
  if (!state_) return;
  RenderSystem::Get().Uninstall();  // GL objects go while the context still exists
  SDL_GL_DeleteContext(state_->context);
  SDL_DestroyWindow(state_->window);
  // Cleared before the subsystems quit; from here on the other methods see a platform that is not
  // running.
  state_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

}  // namespace eng
