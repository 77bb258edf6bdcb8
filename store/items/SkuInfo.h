#pragma once

#include <string>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane {

// The descriptor of one grantable item: its catalogue id, internal name, the
// display asset that shows it and its asset bundle. Wire form:
// {"SkuId", "Name", "UiAsset", "AssetBundle"}, members matched in any case
// when read; a missing "AssetBundle" is "skus".
struct SkuInfo {
  std::string Id;
  std::string Name;
  std::string UiAsset;
  std::string AssetBundle = "skus";
};
BOOST_DESCRIBE_STRUCT(SkuInfo, (), (Id, Name, UiAsset, AssetBundle))
CORVANE_JSON(SkuInfo, AsIs | CaseInsensitive, (Id, Name("SkuId")))

// A descriptor with its meta object under "MetaData". The system keeps the
// meta object untyped (SkuDescriptor) until a display reads it into the
// record of its kind; an absent one is null. The JSON settings are the
// base's.
template <class T>
struct SkuInfoT : SkuInfo {
  T MetaData{};
  BOOST_DESCRIBE_CLASS(SkuInfoT, (SkuInfo), (MetaData), (), ())
};

using SkuDescriptor = SkuInfoT<boost::json::value>;

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::SkuInfoT<boost::json::value>);
