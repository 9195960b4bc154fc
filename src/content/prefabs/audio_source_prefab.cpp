// "audio_source": the pooled sound object of the audio controller. Its AutoDestroy disables the
// object when the sound is over (the controller sets the delay per sound), which hands it back to
// the pool through its AudioPoolReturner.
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/data/template_library.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/auto_destroy.h"

namespace content {
namespace {

eng::GameObject* Build(eng::Transform* parent) {
  eng::GameObject* go = eng::NewGameObject("PooledSound", parent);
  go->AddComponent<eng::AudioSource>();
  auto* release = go->AddComponent<game::AutoDestroy>();
  release->disableInsteadOfDestroy = true;
  release->checkForParticles = false;
  go->AddComponent<game::AudioPoolReturner>();
  return go;
}

const bool registered = game::TemplateLibrary::Register({"audio_source", &Build});

}  // namespace
}  // namespace content
