#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "common/GameConstants.h"
#include "platform/json/JsonSpec.h"
#include "store/items/SkuInfo.h"

namespace Corvane {

// One grant held by the server: its id (the only thing a claim sends) and
// the item. Wire form {"lockerId", "sku"}, read in any case.
struct LockerItem {
  std::string LockerId;
  SkuDescriptor Sku;
};
BOOST_DESCRIBE_STRUCT(LockerItem, (), (LockerId, Sku))
CORVANE_JSON(LockerItem, CamelCase | CaseInsensitive)

// The listing body: locker type member names in the caller's order.
struct GetLockersByTypeRequest {
  std::vector<std::string> Types;
};
BOOST_DESCRIBE_STRUCT(GetLockersByTypeRequest, (), (Types))
CORVANE_JSON(GetLockersByTypeRequest, CamelCase)

// The body of a claim of one item.
struct IdRequest {
  std::string Id;
};
BOOST_DESCRIBE_STRUCT(IdRequest, (), (Id))
CORVANE_JSON(IdRequest, CamelCase)

// The body of a claim of several items, in list order.
struct ClaimLockerItemsRequest {
  std::vector<std::string> Ids;
};
BOOST_DESCRIBE_STRUCT(ClaimLockerItemsRequest, (), (Ids))
CORVANE_JSON(ClaimLockerItemsRequest, CamelCase)

// What a claim produced: lockers it created (a bundle's contents, to show
// and claim in turn) and one result record per claimed item, read by the
// claimer as the record it expects.
struct ClaimLockerResponse {
  std::vector<LockerItem> Lockers;
  std::vector<boost::json::value> MetaData;
};
BOOST_DESCRIBE_STRUCT(ClaimLockerResponse, (), (Lockers, MetaData))
CORVANE_JSON(ClaimLockerResponse, CamelCase | CaseInsensitive)

// The member name of a locker type, as the wire carries it.
std::string LockerTypeName(GameConstants::LockerType type);

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::LockerItem);
PLATFORM_JSON_EXTERN(Corvane::GetLockersByTypeRequest);
PLATFORM_JSON_EXTERN(Corvane::IdRequest);
PLATFORM_JSON_EXTERN(Corvane::ClaimLockerItemsRequest);
PLATFORM_JSON_EXTERN(Corvane::ClaimLockerResponse);
