#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/GameConstants.h"

namespace Corvane {

// One card of the pool, or a card found in opened packs with its copies.
struct CardDisplayDetail {
  int32_t CardCount = 0;
  std::string TolvarId;
  std::string CardName;
  GameConstants::Rarity Rarity = GameConstants::Rarity::Base;
  bool IsLegendary = false;
  std::string DisplayTextRarity;
  std::string DisplayTextLegendary;
  std::string DisplayTextFoil;
};

// What opened packs brought against the card pool: per rarity how many of
// the collection's copies were found, the foils, the legendaries and the
// count of each card found, with the texts and the CSV file of the
// pack-opening simulator.
//
// A rarity (or the foils) whose total is 0 shows "0.00%". Card ids from the
// packs that are not in the pool are logged and skipped.
class PackOpeningTally {
 public:
  using Rarity = GameConstants::Rarity;
  struct Figures {
    std::string ratio;    // "owned/total"
    std::string percent;  // two decimals and "%"
  };

  static std::string RarityText(Rarity rarity);
  static std::string LegendaryText(bool legendary) { return legendary ? " L " : "NL"; }
  static std::string FoilText(bool foil) { return foil ? " F " : "NF"; }
  static std::vector<std::string> CsvHeader() {
    return {"Count", "Rarity", "Legendary", "FoilPresent", "CardName"};
  }

  // Adds a card of the build to the pool, unless its id is there already.
  void AddToPool(const std::string& id, const std::string& tolvarId, const std::string& cardName,
                 Rarity rarity, bool legendary);
  // Counts one copy of the player's collection (common to mythic only;
  // other rarities are skipped); a "Foil" variant is one more foil to find.
  void AddBaseEntry(const std::string& cardId, Rarity rarity, const std::string& variant);
  // Records one card found in a pack.
  void RecordCard(const std::string& cardId, const std::string& variant);

  [[nodiscard]] Figures RarityFigures(Rarity rarity) const;
  [[nodiscard]] Figures FoilFigures() const;
  [[nodiscard]] int32_t Owned(Rarity rarity) const;
  [[nodiscard]] int32_t Total(Rarity rarity) const;
  [[nodiscard]] int32_t FoilsFound() const { return _foilTotal - static_cast<int32_t>(_foilsToFind.size()); }
  [[nodiscard]] int32_t LegendariesOpened() const { return _legendariesOpened; }
  // Every found card, in the order first found: count, rarity, legendary and
  // foil texts and name, tab separated, one line each.
  [[nodiscard]] std::string CardListText() const;
  [[nodiscard]] const std::string& LogText() const { return _log; }
  void AppendLog(const std::string& line) { _log += line; }

  // The CSV file's records: the packs opened, the five completion records,
  // an empty record, the header and one record per found card.
  [[nodiscard]] std::vector<std::vector<std::string>> CsvRecords(int32_t packsOpened) const;
  // "CardPacks_" + packs + "_TS" + year month day hour minute second (no
  // leading zeros, no separators) + ".csv", in folder.
  [[nodiscard]] static std::filesystem::path CsvPath(const std::filesystem::path& folder, int32_t packs,
                                                     const std::tm& localTime);
  // Writes the records (line breaks "\n"); false with a reason when the
  // file cannot be written.
  bool WriteCsv(const std::filesystem::path& path, int32_t packsOpened, std::string& error) const;

  // Forgets the pool, the found cards, the texts and every total; the
  // legendary count stays.
  void Reset();

  [[nodiscard]] const CardDisplayDetail* PoolCard(const std::string& id) const;

 private:
  struct RarityTally {
    std::map<std::string, int32_t> expected;  // card id -> copies still expected
    int32_t total = 0;
    int32_t owned = 0;
  };
  RarityTally* TallyOf(Rarity rarity);
  const RarityTally* TallyOf(Rarity rarity) const;

  std::unordered_map<std::string, CardDisplayDetail> _allCards;
  std::vector<CardDisplayDetail> _cards;                 // found, in first-found order
  std::unordered_map<std::string, size_t> _cardsByName;  // name -> index in _cards
  RarityTally _common, _rare, _epic, _mythic;
  std::vector<std::string> _foilsToFind;
  int32_t _foilTotal = 0;
  int32_t _legendariesOpened = 0;
  std::string _log;
};

}  // namespace Corvane
