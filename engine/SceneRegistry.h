#pragma once

// A registry of a component class's live instances, for the look-ups that
// engine/SceneSearch.h keeps off the per-frame paths. The class holds one
// SceneRegistry member made with `this`: the instance is in the registry from
// its construction until its memory goes, and a look-up answers what a search
// of the loaded scenes would find (destroyed instances and those off the
// loaded scenes read absent), in the order the instances were made, without
// visiting the scene.
//
//   class PhaseButton : public engine::Behaviour {
//     engine::SceneRegistry<PhaseButton> registered_{this};
//   };
//   engine::Ref<PhaseButton> pass = engine::SceneRegistry<PhaseButton>::First(true);

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {

namespace detail {
// True for an object of a loaded scene (the persistent scene included).
bool InLoadedScene(const GameObject& g);
}  // namespace detail

template <class T>
class SceneRegistry {
 public:
  explicit SceneRegistry(T* self) : self_(self) { Live().push_back(self); }
  ~SceneRegistry() {
    std::vector<T*>& live = Live();
    live.erase(std::remove(live.begin(), live.end(), self_), live.end());
  }
  SceneRegistry(const SceneRegistry&) = delete;
  SceneRegistry& operator=(const SceneRegistry&) = delete;

  // The first instance on an object of a loaded scene; objects not active in
  // the hierarchy are skipped unless includeInactive.
  static Ref<T> First(bool includeInactive = false) {
    for (T* t : Live())
      if (Counts(*t, includeInactive)) return Ref<T>(t);
    return {};
  }
  // Every such instance, in the order they were made.
  static std::vector<Ref<T>> All(bool includeInactive = false) {
    std::vector<Ref<T>> out;
    for (T* t : Live())
      if (Counts(*t, includeInactive)) out.emplace_back(t);
    return out;
  }

 private:
  // Never freed: instances may still go after static destruction began
  // (a world torn down at exit).
  static std::vector<T*>& Live() {
    static auto* live = new std::vector<T*>();
    return *live;
  }
  static bool Counts(const T& t, bool includeInactive) {
    if (!t.alive()) return false;
    const GameObject& g = t.gameObject();
    return (includeInactive || g.activeInHierarchy()) && detail::InLoadedScene(g);
  }
  T* self_;
};

}  // namespace engine
