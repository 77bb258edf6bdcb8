#include "platform_sdk/Model/EpochDateTimeConverter.h"

#include "platform/json/JsonError.h"

namespace Brennic::Platform::Sdk::Model {

void EpochDateTimeConverter::Read(const boost::json::value& j, EpochDateTime& out) {
  if (j.is_null()) return;
  if (j.is_int64()) {
    out = EpochDateTime::FromUnixSeconds(j.get_int64());
  } else if (j.is_uint64() && j.get_uint64() <= static_cast<uint64_t>(INT64_MAX)) {
    out = EpochDateTime::FromUnixSeconds(static_cast<int64_t>(j.get_uint64()));
  } else {
    throw platform::json::JsonError("expected seconds since 1970 as an integer");
  }
}

boost::json::value EpochDateTimeConverter::Write(const EpochDateTime& v) { return boost::json::value(v.UnixSeconds()); }

}  // namespace Brennic::Platform::Sdk::Model
