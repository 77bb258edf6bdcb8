/*
 * Builds and copies tooltips and answers questions about them from their Data map. Two of the
 * questions look for a piece of text in the keys, while FlipText reads a value. The end of the
 * file registers tooltip lists as a graph value and instantiates the JSON code.
 */
#include "battle/state/TooltipModel.h"

#include "platform/graph/ValueTypeRegistration.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

// The lists are not looked at: "dynamicText" with a null list still counts as dynamic.
bool HasKeyContaining(const std::optional<TooltipModel::DataMap>& data, std::string_view part) {
  if (!data) return false;
  for (const auto& [key, list] : *data)
    if (key.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

TooltipModel::TooltipModel(std::string locsId, bool isPermanent)
    : TooltipModel(std::move(locsId), "DefaultText", isPermanent) {}

TooltipModel::TooltipModel(std::string locsId, std::string assetId, bool isPermanent)
    : LocsID(std::move(locsId)), AssetID(std::move(assetId)), Active(true), IsPermanent(isPermanent) {}

TooltipModel TooltipModel::CopyOf(const TooltipModel& other) {
  TooltipModel t;
  t.LocsID = other.LocsID;
  t.Active = other.Active;
  t.IsPermanent = other.IsPermanent;
  // Absent data becomes an empty map, so a copy's Data is always set.
  t.Data = other.Data ? *other.Data : DataMap{};
  return t;
}

bool TooltipModel::IsDynamic() const { return HasKeyContaining(Data, "dynamic"); }

bool TooltipModel::HideFromOpponent() const { return HasKeyContaining(Data, "hideFromOpponent"); }

bool TooltipModel::FlipText() const {
  if (!Data) return false;
  auto it = Data->find("flipText");
  // The null and empty tests must come before front().
  return it != Data->end() && it->second && !it->second->empty() && it->second->front() == "true";
}

GRAPH_VALUE_TYPE(platform::graph::ListRef<std::shared_ptr<TooltipModel>>, "list<TooltipModel>");

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::TooltipModel);
