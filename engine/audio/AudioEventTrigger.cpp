/*
 * Posts an event when the lifecycle call matching the chosen trigger arrives, or on a direct Post.
 */
#include "engine/audio/AudioEventTrigger.h"

#include "engine/audio/AudioMiddleware.h"

namespace engine {

uint32_t AudioEventTrigger::Post() {
  // An empty name gives 0 without a call, leaving no failed post in the history.
  lastPlayingId_ = eventName_.empty() ? 0 : AudioMiddleware::PostEvent(eventName_, Ref<GameObject>(&gameObject()));
  return lastPlayingId_;
}

void AudioEventTrigger::Fire(AudioTriggerOn when) {
  if (when == triggerOn_) Post();
}

void AudioEventTrigger::Start() { Fire(AudioTriggerOn::Start); }
void AudioEventTrigger::OnEnable() { Fire(AudioTriggerOn::Enable); }
void AudioEventTrigger::OnDisable() { Fire(AudioTriggerOn::Disable); }

}  // namespace engine
