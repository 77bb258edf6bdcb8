#pragma once

#include <typeinfo>
#include <vector>

#include <boost/json/fwd.hpp>

#include "app/SharedConstants.h"

namespace Corvane {

// The JSON form of a list of card subtypes. Written: one string, the member
// names joined by "," ("Beast,Knight"). Read: an array of member names, or
// such a string (so what is written reads back); any other value, an empty
// string included, is no subtypes. A name that is no member is a
// platform::json::JsonError naming it. No state; any thread.
class CardSubTypeConverter {
 public:
  using SubTypes = std::vector<SharedConstants::SubType>;

  // True exactly for SubTypes.
  static bool CanConvert(const std::type_info& type) { return type == typeid(SubTypes); }
  static boost::json::value WriteJson(const SubTypes& value);
  static SubTypes ReadJson(const boost::json::value& token);
};

}  // namespace Corvane
