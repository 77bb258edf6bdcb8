#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "platform/json/JsonSpec.h"
#include "rewards/LockerItem.h"

namespace Corvane {

// One forge option: an item with a goal counted in completed quests. Keys
// are the field names, read in any case; LocalizedName never travels (the
// HUD fills it).
struct ForgeOptionResponse {
  bool Active = false;
  int32_t Progress = 0;
  int32_t Goal = 0;
  std::string ForgeId;  // sent to select it
  SkuDescriptor Sku;
  std::string LocalizedName;

  // "[FR <sku id> <ui asset> ?<active> <progress>/<goal>]".
  std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(ForgeOptionResponse, (), (Active, Progress, Goal, ForgeId, Sku, LocalizedName))
CORVANE_JSON(ForgeOptionResponse, AsIs | CaseInsensitive, (LocalizedName, Skip))

// The forge: its options in server order and the items of a completed forge
// waiting to be collected.
struct ForgeResponse {
  std::vector<ForgeOptionResponse> ForgeOptions;
  std::vector<LockerItem> ForgeLocker;
};
BOOST_DESCRIBE_STRUCT(ForgeResponse, (), (ForgeOptions, ForgeLocker))
CORVANE_JSON(ForgeResponse, AsIs | CaseInsensitive)

struct SelectForgeRequest {
  std::string ForgeId;
};
BOOST_DESCRIBE_STRUCT(SelectForgeRequest, (), (ForgeId))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::ForgeOptionResponse);
PLATFORM_JSON_EXTERN(Corvane::ForgeResponse);
PLATFORM_JSON_EXTERN(Corvane::SelectForgeRequest);
