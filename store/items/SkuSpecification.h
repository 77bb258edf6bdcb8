#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"

namespace Corvane {

// The display asset of an item kind, a data asset of the bundle
// "skus" stored under its AddressableName: the template shown by default
// and, per place an item is shown in, a template of its own. The templates
// carry a SkuAsset on their root. The per-place map is written as two lists
// of the same length (the places and their templates); an entry beyond the
// shorter list is ignored.
class SkuSpecification : public engine::DataAsset {
 public:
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

  engine::Ref<engine::GameObject> UiPrefab;
  // Named after the template's object rather than its display class.
  bool UsePrefabName = false;
  std::vector<SkuContext> ContextToAssetMapKeys;
  std::vector<engine::Ref<engine::GameObject>> ContextToAssetMapValues;

  // The template's object name with UsePrefabName, else the simple class
  // name of its display asset ("CurrencySkuAsset"); empty without a template.
  std::string AddressableName() const;
  // The template of that place; absent when the map has none.
  engine::Ref<engine::GameObject> TemplateFor(SkuContext context) const;
  void SetContextTemplate(SkuContext context, engine::Ref<engine::GameObject> prefab);

  BOOST_DESCRIBE_CLASS(SkuSpecification, (engine::DataAsset),
                       (UiPrefab, UsePrefabName, ContextToAssetMapKeys, ContextToAssetMapValues), (), ())
};

}  // namespace Corvane

namespace Corvane::Scripts::Rewards {

// The display asset of an aggregate item kind: the same fields and
// naming, with templates that carry a SkuAggregateAsset.
class SkuAggregateSpecification : public SkuSpecification {
 public:
  BOOST_DESCRIBE_CLASS(SkuAggregateSpecification, (SkuSpecification), (), (), ())
};

}  // namespace Corvane::Scripts::Rewards
