/*
 * Connects a GameEvent to response slots: enabling registers the component with the channel, a
 * raise comes back through the OnEventRaised overload for its payload, and that overload invokes
 * the matching slot with the arguments unchanged.
 */
#include "common/GameEventListener.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::GameEventListener, engine::Behaviour);

namespace Corvane {

void GameEventListener::OnEnable() {
  // Event must stay the same while enabled: OnDisable unregisters from whatever it then refers to,
  // not from the channel joined here.
  if (Event) Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
  if (Event) Event->UnregisterListener(this);
}

void GameEventListener::OnEventRaised() { Response(); }
void GameEventListener::OnEventRaised(const engine::Ref<engine::GameObject>& obj) { ObjResponse(obj); }
void GameEventListener::OnEventRaised(GameEvent::EnumValue e) { EnumResponse(e); }
void GameEventListener::OnEventRaised(const std::string& str) { StringResponse(str); }
void GameEventListener::OnEventRaised(const engine::Ref<engine::GameObject>& obj, float f) { ObjFloatResponse(obj, f); }
void GameEventListener::OnEventRaised(const MirelleAudioEvent& trigger) { AudioTriggerResponse(trigger); }
void GameEventListener::OnEventRaised(const engine::Ref<CharacterEventID>& eventId, bool friendly,
                                      const GameEvent::FinishedCallback& finishedCallback) {
  WayriderTimelineResponse(eventId, friendly, finishedCallback);
}

}  // namespace Corvane
