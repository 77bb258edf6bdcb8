#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace Corvane {

class GameEventListener;
class MirelleAudioEvent;
class CharacterEventID;  // a hero character event asset

// An event channel kept as a data asset, so that scene objects can share one
// instance: listeners register with it, and each Raise form calls the
// matching OnEventRaised of every registered listener.
class GameEvent : public engine::DataAsset {
 public:
  // An enumeration value of any enumeration type.
  struct EnumValue {
    template <class E>
      requires std::is_enum_v<E>
    EnumValue(E e) : type(typeid(E)), value(static_cast<int64_t>(e)) {}  // NOLINT(google-explicit-constructor)
    template <class E>
    bool Is() const { return type == std::type_index(typeid(E)); }
    template <class E>
    E As() const { return static_cast<E>(value); }
    std::type_index type;
    int64_t value;
  };
  using FinishedCallback = std::function<void(const engine::Ref<CharacterEventID>&)>;

  // Each form walks the listeners from the last registered to the first, so
  // a listener may unregister itself (or be disabled) from inside its own
  // response. A listener unregistered by another one during the walk is not
  // called any more; one registered during the walk is first called by the
  // next raise.
  void Raise();
  void Raise(const engine::Ref<engine::GameObject>& obj);
  void Raise(EnumValue e);
  void Raise(const std::string& str);
  void Raise(const char* str) { Raise(std::string(str)); }
  void Raise(const engine::Ref<engine::GameObject>& obj, float f);
  void Raise(const MirelleAudioEvent& trigger);
  void Raise(const engine::Ref<CharacterEventID>& eventId, bool friendly, const FinishedCallback& finishedCallback);

  // Appends; a listener registered twice is called twice.
  void RegisterListener(GameEventListener* listener);
  // Removes one occurrence.
  void UnregisterListener(GameEventListener* listener);

  const std::vector<engine::Ref<GameEventListener>>& listeners() const { return _listeners; }

 private:
  template <class F>
  void Walk(const F& call);
  bool IsRegistered(const GameEventListener* listener) const;

  std::vector<engine::Ref<GameEventListener>> _listeners;
};

}  // namespace Corvane
