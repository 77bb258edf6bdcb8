#pragma once

#include "engine/Object.h"

namespace engine {
class DataAsset;
class RuntimeAnimatorController;
}  // namespace engine

namespace Corvane {

class CharacterEventID;

// What a hero model's loading asks of the character event receiver on its
// face animator's object; the receiver component implements it.
class IHeroEventReceiver {
 public:
  virtual ~IHeroEventReceiver() = default;
  virtual void SetAnimatorCtrl(engine::Ref<engine::RuntimeAnimatorController> controller) = 0;
  // The other hero's character identity (its info's CharacterID).
  virtual void SetOpponentCharacter(engine::Ref<engine::DataAsset> characterId) = 0;
  // Plays the event without a finished callback.
  virtual void ExecuteCharacterEvent(engine::Ref<CharacterEventID> eventId) = 0;
};

}  // namespace Corvane
