#pragma once

#include <string>
#include <string_view>

#include <boost/json/value.hpp>

#include "platform/json/JsonTraits.h"

namespace Brennic::Platform::Sdk::Model {

// Free data of another game: opaque bytes, never turned into objects.
struct ObjectData {
  std::string bytes;
  bool empty() const { return bytes.empty(); }
  friend bool operator==(const ObjectData&, const ObjectData&) = default;
};

// Reads Base64 text into the decoded bytes (empty or null text: no bytes) and
// writes the bytes as their Base64 text.
struct ObjectDataStringConverter {
  static void Read(const boost::json::value& j, ObjectData& out);
  static boost::json::value Write(const ObjectData& v);

  // Standard Base64 with padding; Decode throws JsonError on bad input.
  static std::string Encode(std::string_view bytes);
  static std::string Decode(std::string_view text);
};

}  // namespace Brennic::Platform::Sdk::Model

template <>
struct platform::json::JsonTraits<Brennic::Platform::Sdk::Model::ObjectData> {
  static void Read(const boost::json::value& j, Brennic::Platform::Sdk::Model::ObjectData& out, const ReadOptions&) {
    Brennic::Platform::Sdk::Model::ObjectDataStringConverter::Read(j, out);
  }
  static boost::json::value Write(const Brennic::Platform::Sdk::Model::ObjectData& v, const WriteOptions&) {
    return Brennic::Platform::Sdk::Model::ObjectDataStringConverter::Write(v);
  }
};
