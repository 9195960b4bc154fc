// Where the mix goes. The mixer publishes voice tables to its output's renderer once a frame.
//   NullAudioOutput: headless runs and tests. Nothing pulls on its own; tests may pull blocks of
//                    the mix on the calling thread to check what would be heard.
//   SDL output:      (platform/sdl/sdl_audio_output.h) opens the sound device (falling back to SDL's "dummy" driver when none opens)
//                    and pulls the mix from SDL's audio thread.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_renderer.h"

namespace eng {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // "null", or the SDL driver in use ("alsa", "pulseaudio", "dummy", "disk", ...).
  virtual std::string driverName() const = 0;
  virtual AudioRenderer& renderer() = 0;
  // True when the renderer runs on another thread, so dropped clips must wait for it.
  virtual bool rendersConcurrently() const = 0;
  // Renders the next block on the calling thread; false for outputs pulled by a device.
  virtual bool Pull(float* /*stereoOut*/, int /*frames*/) { return false; }
  // Pauses the device while the application is in the background.
  virtual void SetPaused(bool /*paused*/) {}
};

class NullAudioOutput final : public AudioOutput {
 public:
  explicit NullAudioOutput(int sampleRate = 48000) : renderer_(sampleRate) {}
  std::string driverName() const override { return "null"; }
  AudioRenderer& renderer() override { return renderer_; }
  bool rendersConcurrently() const override { return false; }
  bool Pull(float* stereoOut, int frames) override {
    renderer_.Render(stereoOut, frames);
    return true;
  }

 private:
  AudioRenderer renderer_;
};

}  // namespace eng
