// The SDL2 sound device: SDL's audio thread pulls blocks from our renderer in its callback.
// Only SDL's audio subsystem is used, so sound works with or without a window.
#include <SDL.h>

#include "engine/platform/sdl/sdl_audio_output.h"
#include "engine/core/log.h"

namespace eng {

namespace {

class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(int rate) : renderer_(rate) {}
  ~SdlAudioOutput() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // returns once the callback has stopped
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string driverName() const override { return driver_; }
  AudioRenderer& renderer() override { return renderer_; }
  bool rendersConcurrently() const override { return true; }
  void SetPaused(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

  // Runs on SDL's audio thread: no locks beyond the renderer's try-lock, no allocation.
  static void Callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudioOutput*>(user);
    self->renderer_.Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
  }

  SDL_AudioDeviceID device_ = 0;
  AudioRenderer renderer_;
  std::string driver_;
};

constexpr int kWantedRate = 48000;

std::unique_ptr<AudioOutput> TryOpen(const char* driver, std::string& error) {
  // Override priority: a driver asked for by name must win over SDL_AUDIODRIVER in the environment.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const int initResult = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // later opens choose afresh
  if (initResult != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kWantedRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 10 ms: short enough for taps to feel immediate
  want.callback = &SdlAudioOutput::Callback;
  SDL_AudioSpec have{};
  // The renderer must know the device's rate, which is only known once it is open; open at the
  // wanted rate without allowing SDL to change it (SDL converts if the hardware differs).
  auto output = std::make_unique<SdlAudioOutput>(kWantedRate);
  want.userdata = output.get();
  // Devices open paused, so the callback cannot run before `output` is complete.
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (output->device_ == 0) {
    error = SDL_GetError();
    output.reset();  // quits the subsystem
    return nullptr;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  output->driver_ = name ? name : "unknown";
  SDL_PauseAudioDevice(output->device_, 0);
  Log::Info("Audio: " + output->driver_ + " at " + std::to_string(have.freq) + " Hz, " +
            std::to_string(have.samples) + " frames per block");
  return output;
}

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutput(const char* driver) {
  std::string error;
  if (driver) {
    auto output = TryOpen(driver, error);
    if (!output) Log::Warning(std::string("Audio: SDL driver '") + driver + "' did not open: " + error);
    return output;
  }
  if (auto output = TryOpen(nullptr, error)) return output;
  Log::Warning("Audio: no sound device (" + error + "); using SDL's dummy driver");
  auto output = TryOpen("dummy", error);
  if (!output) Log::Warning("Audio: the dummy driver did not open either (" + error + "); sound is off");
  return output;
}

}  // namespace eng
