/*
 * Connects a component to its object and to the runtime. State queries combine the component's own
 * flags with those of its object and cope with having no object. Changes of the enabled flag are
 * reported to Runtime, and routines are handed to its scheduler, which keeps routineCount_ up to
 * date.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {

// A copy shares designer values, never engine state.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool value) {
  // Setting the same value again must not send a second notification.
  if (enabled_ == value) return;
  enabled_ = value;
  Runtime::Get().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::IsMarkedForDestroy() const { return marked_ || (gameObject_ && gameObject_->IsMarkedForDestroy()); }

// typeid on *this yields the most derived class, so a subclass reports its own name without
// overriding anything. If demangling fails, the mangled name is used.
std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : mangled;
  // Drops the namespace: "eng::Collider" becomes "Collider".
  auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

std::string Component::ToString() const {
  if (!IsAlive() || !gameObject_) return {};
  return gameObject_->name + " (" + TypeName() + ")";
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + (gameObject_ ? gameObject_->name : std::string()) +
                   "' is inactive",
               this);
    return {};
  }
  if (IsMarkedForDestroy()) return {};  // refused quietly: teardown code may try this
  return Runtime::Get().scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) { Runtime::Get().scheduler().Stop(handle); }

void Component::StopAllCoroutines() {
  // The count spares components without routines a walk through the whole task list.
  if (routineCount_ > 0) Runtime::Get().scheduler().StopAllOwnedBy(this);
}

}  // namespace eng
