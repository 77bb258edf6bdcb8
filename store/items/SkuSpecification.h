#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace Corvane {

// The display specification of an item kind. Here: the places an item is
// shown in, each of which a specification may give a template of its own.
struct SkuSpecification {
  enum class SkuContext : int32_t {
    Base = 0,
    Forge = 1,
    Store = 2,
    StoreInspect = 3,
    MainMenu = 4,
    Reward = 5,
    Quest = 6,
    MetaNue = 7,
    ActiveForgePortrait = 8,
    CompletedForgePortrait = 9,
    ForgeInspect = 10,
    RunBasedEvent = 11,
    RunBasedEventInspect = 12,
    RunBasedEventNext = 13,
  };
  BOOST_DESCRIBE_NESTED_ENUM(SkuContext, Base, Forge, Store, StoreInspect, MainMenu, Reward, Quest, MetaNue,
                             ActiveForgePortrait, CompletedForgePortrait, ForgeInspect, RunBasedEvent,
                             RunBasedEventInspect, RunBasedEventNext)
};

}  // namespace Corvane
