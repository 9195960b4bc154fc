// Singleton<T>: a process-wide plain object, created on first use and kept until the process ends.
//
//   class SceneCache : public Singleton<SceneCache> { void Initialize() override { ... } };
//   SceneCache::Instance().SetPlayLevelIndex(2);
//
// The object is stored before its Initialize() runs, so code inside Initialize() that reads
// Instance() gets the same object instead of recursing into a second construction.
#pragma once

namespace game {

namespace detail {
// Every created singleton registers its deleter here, so tests can simulate a fresh process.
void RegisterSingletonForTesting(void (*destroy)());
}  // namespace detail

// Deletes every singleton created so far, newest first; the next Instance() creates a new one.
// Only tests call this: the running game never discards a singleton.
void DestroyAllSingletonsForTesting();

template <class T>
class Singleton {
 public:
  Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;
  virtual ~Singleton() = default;

  static T& Instance() {
    if (!instance_) CreateInstance();
    return *instance_;
  }
  // Creates the object now rather than on first use.
  static void ForceInitialize() {
    if (!instance_) CreateInstance();
  }
  static bool IsCreated() { return instance_ != nullptr; }

  virtual void Initialize() {}

 private:
  static void CreateInstance() {
    // Never deleted by the game: it must outlive every scene and every static destructor.
    instance_ = new T();
    detail::RegisterSingletonForTesting(&Destroy);
    instance_->Initialize();
  }
  static void Destroy() {
    delete instance_;
    instance_ = nullptr;
  }

  inline static T* instance_ = nullptr;
};

}  // namespace game
