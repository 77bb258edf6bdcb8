#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"

namespace engine {

// When an AudioEventTrigger posts its event.
enum class AudioTriggerOn { Start, Enable, Disable };
BOOST_DESCRIBE_ENUM(AudioTriggerOn, Start, Enable, Disable)

// Posts a named event on its own object when it starts, each time it is
// enabled, or each time it is disabled. Main thread only.
class AudioEventTrigger : public Behaviour {
 public:
  const std::string& eventName() const { return eventName_; }
  void SetEventName(std::string name) { eventName_ = std::move(name); }
  AudioTriggerOn triggerOn() const { return triggerOn_; }
  void SetTriggerOn(AudioTriggerOn on) { triggerOn_ = on; }
  // Posts the event now; the playing id (0 when the post failed).
  uint32_t Post();
  uint32_t lastPlayingId() const { return lastPlayingId_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fire(AudioTriggerOn when);
  std::string eventName_;
  AudioTriggerOn triggerOn_ = AudioTriggerOn::Start;
  uint32_t lastPlayingId_ = 0;

  BOOST_DESCRIBE_CLASS(AudioEventTrigger, (Behaviour), (), (), (eventName_, triggerOn_))
};

}  // namespace engine
