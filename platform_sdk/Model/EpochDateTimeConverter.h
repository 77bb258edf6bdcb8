#pragma once

#include <chrono>
#include <cstdint>

#include <boost/json/value.hpp>

#include "platform/json/JsonTraits.h"

namespace Brennic::Platform::Sdk::Model {

// A UTC date-time that travels as whole seconds since 1970-01-01 00:00 UTC.
struct EpochDateTime {
  std::chrono::sys_seconds value{};

  static EpochDateTime FromUnixSeconds(int64_t seconds) { return {std::chrono::sys_seconds(std::chrono::seconds(seconds))}; }
  int64_t UnixSeconds() const { return value.time_since_epoch().count(); }
  friend auto operator<=>(const EpochDateTime&, const EpochDateTime&) = default;
};

// Reads an integer as seconds since the epoch and writes a date-time back as
// that integer. A null leaves the field as it was.
struct EpochDateTimeConverter {
  static void Read(const boost::json::value& j, EpochDateTime& out);
  static boost::json::value Write(const EpochDateTime& v);
};

}  // namespace Brennic::Platform::Sdk::Model

template <>
struct platform::json::JsonTraits<Brennic::Platform::Sdk::Model::EpochDateTime> {
  static void Read(const boost::json::value& j, Brennic::Platform::Sdk::Model::EpochDateTime& out, const ReadOptions&) {
    Brennic::Platform::Sdk::Model::EpochDateTimeConverter::Read(j, out);
  }
  static boost::json::value Write(const Brennic::Platform::Sdk::Model::EpochDateTime& v, const WriteOptions&) {
    return Brennic::Platform::Sdk::Model::EpochDateTimeConverter::Write(v);
  }
};
