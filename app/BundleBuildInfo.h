#pragma once

#include <string>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "engine/math/Hash128.h"
#include "platform/json/JsonTraits.h"

namespace Corvane {

// One audio pack of the audio manifest (a JSON array of these):
//   [{"BundleName": "Init.pck", "BundleHash": "<32 hex digits: MD5 of the pack>"}]
// The name is the pack's file name as the audio layer loads it; it comes
// from the server and becomes a file name only after AssetLoader checks it.
struct BundleBuildInfo {
  std::string BundleName;
  engine::Hash128 BundleHash;

  BundleBuildInfo() = default;
  BundleBuildInfo(std::string name, engine::Hash128 hash) : BundleName(std::move(name)), BundleHash(hash) {}

  // The hash's text: read as four groups of 8 hex digits, so the 16 bytes
  // are the hex pairs in text order; characters after the 32nd are ignored,
  // a shorter text (or one that is not hex) fails the read. Written as 32
  // lower-case digits.
  struct HashJsonConverter {
    static void Read(const boost::json::value& j, engine::Hash128& out, const platform::json::ReadOptions&);
    static boost::json::value Write(const engine::Hash128& v, const platform::json::WriteOptions&);
  };
};
BOOST_DESCRIBE_STRUCT(BundleBuildInfo, (), (BundleName, BundleHash))

}  // namespace Corvane

template <>
struct platform::json::JsonTraits<engine::Hash128> : Corvane::BundleBuildInfo::HashJsonConverter {};

PLATFORM_JSON_EXTERN(Corvane::BundleBuildInfo);
