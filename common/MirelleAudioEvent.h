#pragma once

#include <string>

#include <stdexcept>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>
#include <boost/json/value_to.hpp>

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

  // In assets and templates: the typed-in name as a string, or an object of
  // either member ("_middlewareEvent", "_eventName"; absent: empty).
  friend MirelleAudioEvent tag_invoke(boost::json::value_to_tag<MirelleAudioEvent>,
                                      const boost::json::value& v) {
    if (v.is_string()) return MirelleAudioEvent(std::string(v.get_string()));
    const boost::json::object* o = v.if_object();
    if (!o) throw std::invalid_argument("an audio event is a name or an object");
    MirelleAudioEvent e;
    if (auto* m = o->if_contains("_middlewareEvent"))
      e._middlewareEvent = boost::json::value_to<std::string>(*m);
    if (auto* n = o->if_contains("_eventName")) e._eventName = boost::json::value_to<std::string>(*n);
    return e;
  }
};

}  // namespace Corvane
