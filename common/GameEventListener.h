#pragma once

#include <string>

#include "common/GameEvent.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

namespace Corvane {

// Listens to one GameEvent while enabled and passes each raise to the
// response slot of the same payload kind. The slots are wired in the scene;
// each holds any number of actions.
class GameEventListener : public engine::Behaviour {
 public:
  engine::Ref<GameEvent> Event;

  engine::Event<> Response;
  engine::Event<const engine::Ref<engine::GameObject>&> ObjResponse;
  engine::Event<const engine::Ref<engine::GameObject>&, float> ObjFloatResponse;
  engine::Event<GameEvent::EnumValue> EnumResponse;
  engine::Event<const MirelleAudioEvent&> AudioTriggerResponse;
  engine::Event<const engine::Ref<CharacterEventID>&, bool, const GameEvent::FinishedCallback&>
      WayriderTimelineResponse;
  engine::Event<const std::string&> StringResponse;

  void OnEventRaised();
  void OnEventRaised(const engine::Ref<engine::GameObject>& obj);
  void OnEventRaised(GameEvent::EnumValue e);
  void OnEventRaised(const std::string& str);
  void OnEventRaised(const engine::Ref<engine::GameObject>& obj, float f);
  void OnEventRaised(const MirelleAudioEvent& trigger);
  void OnEventRaised(const engine::Ref<CharacterEventID>& eventId, bool friendly,
                     const GameEvent::FinishedCallback& finishedCallback);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Corvane
