#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include "platform/json/JsonExtern.h"

namespace Corvane {

// An explanatory panel of an inspected card or pawn, usually a keyword's.
// Retired tooltips stay in the list, inactive. Data entries qualify it:
// "from" (source living id), "remove" (retired), keys containing "dynamic"
// or "hideFromOpponent", "dynamicText", "flipText", "cards", "descriptions".
// Read from JSON member by member over the construction without arguments.
class TooltipModel {
 public:
  // Lists shared with copies (the copying construction shares them).
  using DataMap = std::map<std::string, std::shared_ptr<std::vector<std::string>>>;

  TooltipModel() = default;
  // Active, AssetID "DefaultText", no data.
  TooltipModel(std::string locsId, bool isPermanent);
  TooltipModel(std::string locsId, std::string assetId, bool isPermanent);
  // LocsID, Active and IsPermanent of other, and a new map of its data that
  // shares the lists. AssetID and HideManaContainer keep their defaults.
  static TooltipModel CopyOf(const TooltipModel& other);

  // Localisation key of the text ("Flying_Tooltip"); absent by default.
  std::optional<std::string> LocsID;
  // Display template name ("DefaultText"); absent by default.
  std::optional<std::string> AssetID;
  // Absent (null) by default.
  std::optional<DataMap> Data;
  bool Active = false;
  // Never retired by keyword changes.
  bool IsPermanent = false;
  bool HideManaContainer = false;

  // Data has a key containing "dynamic" (case-sensitive).
  bool IsDynamic() const;
  bool HideFromOpponent() const;
  // "flipText" present and its first text exactly "true".
  bool FlipText() const;
};
BOOST_DESCRIBE_STRUCT(TooltipModel, (), (LocsID, AssetID, Data, Active, IsPermanent, HideManaContainer))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::TooltipModel);
