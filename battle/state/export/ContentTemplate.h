#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "common/CardColors.h"
#include "common/GameConstants.h"

namespace Corvane {

// One graph of a template: its owner's trigger type and the graph in the
// graph file format (null: the owner has no graph).
struct TemplateGraph {
  std::string trigger;
  boost::json::value graph;
};

// A content template as the content export reads it: the graph host's
// properties, its blackboard's variables (by name, in order) and its graph
// owners in order. A card file (name.card.json) holds the variables as its
// members, the host properties under their own names, and "Graphs": the
// names of graph files (name.graph.json) beside it.
struct ContentTemplate {
  // The design id; a card file without "TolvarID" uses its file name.
  std::string TolvarID;
  SharedConstants::Color Color = SharedConstants::Color::Colorless;
  GameConstants::Rarity Rarity = GameConstants::Rarity::Base;
  std::string WayriderID;
  bool Legendary = false;
  GameConstants::CardSet SetID = GameConstants::CardSet::Base;
  // Present when the host shows an override icon.
  std::optional<GameConstants::CardSet> AdditionalSet;
  std::optional<GameConstants::Rarity> AdditionalRarity;
  int32_t AllowedCount = 3;
  bool Visible = true;
  int32_t SortOrder = 0;
  boost::json::object Blackboard;
  std::vector<TemplateGraph> Graphs;

  // std::runtime_error naming the file on anything unreadable.
  static ContentTemplate Load(const std::filesystem::path& cardFile);
  // Every *.card.json of a folder, by file name.
  static std::vector<ContentTemplate> LoadFolder(const std::filesystem::path& folder);
};

}  // namespace Corvane
