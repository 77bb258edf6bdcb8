#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace Corvane {

// A reference to a sound event: the middleware's event name when set, else
// the name typed in.
class MirelleAudioEvent {
 public:
  // The middleware event's name (empty: no event reference set).
  std::string _middlewareEvent;
  std::string _eventName;

  MirelleAudioEvent() = default;
  explicit MirelleAudioEvent(std::string eventName) : _eventName(std::move(eventName)) {}

  const std::string& EventName() const { return _middlewareEvent.empty() ? _eventName : _middlewareEvent; }

  BOOST_DESCRIBE_CLASS(MirelleAudioEvent, (), (_middlewareEvent, _eventName), (), ())
};

}  // namespace Corvane
