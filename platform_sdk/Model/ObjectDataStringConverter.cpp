#include "platform_sdk/Model/ObjectDataStringConverter.h"

#include "platform/codec/Base64.h"
#include "platform/json/JsonError.h"

namespace Brennic::Platform::Sdk::Model {

void ObjectDataStringConverter::Read(const boost::json::value& j, ObjectData& out) {
  if (j.is_null()) {
    out.bytes.clear();
    return;
  }
  if (!j.is_string()) throw platform::json::JsonError("expected Base64 text");
  out.bytes = Decode(j.get_string());
}

boost::json::value ObjectDataStringConverter::Write(const ObjectData& v) { return boost::json::value(Encode(v.bytes)); }

std::string ObjectDataStringConverter::Encode(std::string_view bytes) { return platform::codec::Base64Encode(bytes); }

std::string ObjectDataStringConverter::Decode(std::string_view text) {
  try {
    const auto bytes = platform::codec::Base64Decode(text);
    return std::string(bytes.begin(), bytes.end());
  } catch (const platform::codec::Base64Error& e) {
    throw platform::json::JsonError(e.what());
  }
}

}  // namespace Brennic::Platform::Sdk::Model
