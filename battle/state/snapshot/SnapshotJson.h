#pragma once

#include <string_view>

#include <boost/describe/members.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include "platform/json/Json.h"

namespace Corvane {

// Writes a record's public members by their own names, in order, leaving out
// those for which omit(name) holds: the snapshot records' rule that empty
// lists and empty blackboards are not written.
template <class T, class Omit>
boost::json::value WriteMembersOmitting(const T& v, const platform::json::WriteOptions& o, Omit omit) {
  boost::json::value out;
  auto& obj = out.emplace_object();
  boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto d) {
    if (omit(std::string_view(d.name))) return;
    obj[d.name] = platform::json::ToValue(v.*d.pointer, o);
  });
  return out;
}

}  // namespace Corvane
