#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/json/object.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane {

// A battle object's variable map as it travels in battle messages: variable
// name to value, with the serial number of the map object. On the wire:
// {"VariablesMap": {...}, "SerialNo": n, "KeyDescription": "a, b"}; reading
// uses only "VariablesMap" (the map read keeps its own serial number).
// Values read from a frame stay untyped JSON: whole numbers as 64-bit
// integers, other numbers as doubles, lists and objects as JSON trees.
class ImmutableBBVariables {
 public:
  ImmutableBBVariables();
  virtual ~ImmutableBBVariables() = default;
  ImmutableBBVariables(const ImmutableBBVariables&) = delete;
  ImmutableBBVariables& operator=(const ImmutableBBVariables&) = delete;

  boost::json::object VariablesMap;

  int32_t SerialNo() const { return _serialNo; }
  // Every variable name, sorted ascending, joined with ", ".
  std::string KeyDescription() const;
  bool ContainsKey(std::string_view varName) const { return VariablesMap.contains(varName); }

  BOOST_DESCRIBE_CLASS(ImmutableBBVariables, (), (VariablesMap), (), ())

 private:
  int32_t _serialNo;
  static std::atomic<int32_t> _NextSerial;
};

// "SerialNo" and "KeyDescription" are written, never read.
CORVANE_JSON(ImmutableBBVariables, AsIs, (SerialNo), (KeyDescription))

// The changeable form of the map.
class BBVariables : public ImmutableBBVariables {
 public:
  BBVariables() = default;
  // Sets, replacing or adding, one entry.
  void SetValue(std::string_view varName, boost::json::value value) { VariablesMap[varName] = std::move(value); }

  BOOST_DESCRIBE_CLASS(BBVariables, (ImmutableBBVariables), (), (), ())
};

}  // namespace Corvane
