#pragma once

#include <typeinfo>
#include <vector>

#include <boost/json/fwd.hpp>

#include "common/CardEnums.h"

namespace Corvane {

// The JSON form of a list of card subtypes. Written: one string, the member
// names joined by "," ("Beast,Knight"). Read: an array of member names, or
// such a string (so what is written reads back); any other value, an empty
// string included, is no subtypes. In an array, a name that is no member is
// a platform::json::JsonError naming it; in a string, such a name (an empty
// piece, " Knight") reads as no subtype and the rest of the list stands, with
// one logged warning per string. No state; any thread (the log queues lines
// from other threads).
class CardSubTypeConverter {
 public:
  using SubTypes = std::vector<SharedConstants::SubType>;

  // True exactly for SubTypes.
  static bool CanConvert(const std::type_info& type) { return type == typeid(SubTypes); }
  static boost::json::value WriteJson(const SubTypes& value);
  static SubTypes ReadJson(const boost::json::value& token);
};

}  // namespace Corvane
