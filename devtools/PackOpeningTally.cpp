/*
 * Measures the cards found in opened packs against a pool of known cards and the copies a
 * collection holds, then renders the result as texts and a CSV file. AddToPool and AddBaseEntry
 * must run first, because RecordCard looks each card up in the pool and strikes a copy off the
 * expected ones. The figures, the card list and the CSV records only read that shared state, so
 * they can be asked for at any point.
 */
#include "devtools/PackOpeningTally.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "platform/codec/Csv.h"

namespace Corvane {

namespace {

// The format rounds to two decimals, so 66.666... becomes "66.67%".
std::string Percent(double value) { return fmt::format("{:.2f}%", value); }

}  // namespace

std::string PackOpeningTally::RarityText(Rarity rarity) {
  switch (rarity) {
    case Rarity::Common:
      return "C";
    case Rarity::Rare:
      return "R";
    case Rarity::Epic:
      return "E";
    case Rarity::Mythic:
      return "M";
    default:
      return "UN";
  }
}

PackOpeningTally::RarityTally* PackOpeningTally::TallyOf(Rarity rarity) {
  // The cast is valid because this overload runs only on a non-const object. std::as_const selects
  // the other overload; without it the call would recurse into itself.
  return const_cast<RarityTally*>(std::as_const(*this).TallyOf(rarity));
}

const PackOpeningTally::RarityTally* PackOpeningTally::TallyOf(Rarity rarity) const {
  switch (rarity) {
    case Rarity::Common:
      return &_common;
    case Rarity::Rare:
      return &_rare;
    case Rarity::Epic:
      return &_epic;
    case Rarity::Mythic:
      return &_mythic;
    default:
      // Rarities outside these four have no tally, so callers must check for null.
      return nullptr;
  }
}

void PackOpeningTally::AddToPool(const std::string& id, const std::string& tolvarId,
                                 const std::string& cardName, Rarity rarity, bool legendary) {
  // The first entry wins: a later call with the same id but another name or rarity changes
  // nothing.
  if (_allCards.count(id)) return;
  CardDisplayDetail d;
  d.TolvarId = tolvarId;
  d.CardName = cardName;
  d.Rarity = rarity;
  d.IsLegendary = legendary;
  _allCards.emplace(id, std::move(d));
}

// The pointer refers into the pool and stays valid while cards are added, until Reset clears the
// map.
const CardDisplayDetail* PackOpeningTally::PoolCard(const std::string& id) const {
  auto it = _allCards.find(id);
  return it == _allCards.end() ? nullptr : &it->second;
}

void PackOpeningTally::AddBaseEntry(const std::string& cardId, Rarity rarity, const std::string& variant) {
  RarityTally* tally = TallyOf(rarity);
  // This return comes before the foil count, so a foil of a rarity without a tally is not a foil
  // to find.
  if (!tally) return;
  if (variant == "Foil") {
    ++_foilTotal;
    // The list has one entry per copy, so two foils of one card need two finds.
    _foilsToFind.push_back(cardId);
  }
  ++tally->expected[cardId];
  ++tally->total;
}

void PackOpeningTally::RecordCard(const std::string& cardId, const std::string& variant) {
  const CardDisplayDetail* pool = PoolCard(cardId);
  if (!pool) {
    _log += "Agent proxy cannot be found for card " + cardId + "\n";
    return;
  }
  const bool foil = variant == "Foil";
  if (foil) {
    // The foil list holds the collection's card ids: the found copy is
    // struck off by the same id.
    auto it = std::find(_foilsToFind.begin(), _foilsToFind.end(), cardId);
    // One find removes at most one entry, and a foil beyond the expected ones removes none, so the
    // foils found cannot exceed the foil total.
    if (it != _foilsToFind.end()) _foilsToFind.erase(it);
  }
  // Every legendary copy counts here, even one the collection does not expect.
  if (pool->IsLegendary) ++_legendariesOpened;
  // The rarity comes from the pool, so a copy is matched only if AddBaseEntry filed it under the
  // same rarity.
  if (RarityTally* tally = TallyOf(pool->Rarity)) {
    auto it = tally->expected.find(cardId);
    if (it != tally->expected.end()) {
      // With two copies expected, the first two finds take the count 2, 1, 0 and raise owned to 2.
      // A third find drops the entry, and owned stays at 2, never above total.
      if (it->second >= 1) {
        --it->second;
        ++tally->owned;
      } else {
        tally->expected.erase(it);
      }
    }
  }
  // Rows are keyed by name, not id: ids that share a name share one row, with the rarity and
  // legendary texts of the first one found.
  auto found = _cardsByName.find(pool->CardName);
  if (found != _cardsByName.end()) {
    CardDisplayDetail& card = _cards[found->second];
    ++card.CardCount;
    // The foil mark is only ever switched on; a plain copy found later does not clear it.
    if (foil) card.DisplayTextFoil = FoilText(true);
    return;
  }
  CardDisplayDetail card = *pool;
  card.CardCount = 1;
  card.DisplayTextRarity = RarityText(card.Rarity);
  card.DisplayTextLegendary = LegendaryText(card.IsLegendary);
  card.DisplayTextFoil = FoilText(foil);
  // The index is the size before the push, and the name is read before the card is moved from, so
  // this line must come first.
  _cardsByName.emplace(card.CardName, _cards.size());
  _cards.push_back(std::move(card));
}

int32_t PackOpeningTally::Owned(Rarity rarity) const {
  const RarityTally* t = TallyOf(rarity);
  return t ? t->owned : 0;
}

int32_t PackOpeningTally::Total(Rarity rarity) const {
  const RarityTally* t = TallyOf(rarity);
  return t ? t->total : 0;
}

PackOpeningTally::Figures PackOpeningTally::RarityFigures(Rarity rarity) const {
  const int32_t owned = Owned(rarity), total = Total(rarity);
  // For 1 of 3 this is 100 - 2/3 * 100 = 33.33. The cast keeps the division from being done in
  // integers, where 2/3 would be 0.
  const double percent = total == 0 ? 0.0 : 100.0 - static_cast<double>(total - owned) / total * 100.0;
  return {std::to_string(owned) + "/" + std::to_string(total), Percent(percent)};
}

PackOpeningTally::Figures PackOpeningTally::FoilFigures() const {
  const int32_t found = FoilsFound();
  const double percent = _foilTotal == 0 ? 0.0 : static_cast<double>(found) / _foilTotal * 100.0;
  return {std::to_string(found) + "/" + std::to_string(_foilTotal), Percent(percent)};
}

std::string PackOpeningTally::CardListText() const {
  std::string text;
  for (const CardDisplayDetail& c : _cards) {
    text += std::to_string(c.CardCount) + "\t" + c.DisplayTextRarity + "\t" + c.DisplayTextLegendary + "\t" +
            c.DisplayTextFoil + "\t" + c.CardName + "\n";
  }
  return text;
}

std::vector<std::vector<std::string>> PackOpeningTally::CsvRecords(int32_t packsOpened) const {
  std::vector<std::vector<std::string>> records;
  records.push_back({"Total Packs Opened", std::to_string(packsOpened)});
  const std::pair<const char*, Rarity> rarities[] = {{"Common Completed", Rarity::Common},
                                                     {"Rare Completed", Rarity::Rare},
                                                     {"Epic Completed", Rarity::Epic},
                                                     {"Mythic Completed", Rarity::Mythic}};
  for (const auto& [label, rarity] : rarities) {
    const Figures f = RarityFigures(rarity);
    records.push_back({label, f.ratio, f.percent});
  }
  const Figures foil = FoilFigures();
  records.push_back({"Foil Completed", foil.ratio, foil.percent});
  records.push_back({});
  records.push_back(CsvHeader());
  for (const CardDisplayDetail& c : _cards) {
    records.push_back({std::to_string(c.CardCount), c.DisplayTextRarity, c.DisplayTextLegendary,
                       c.DisplayTextFoil, c.CardName});
  }
  return records;
}

std::filesystem::path PackOpeningTally::CsvPath(const std::filesystem::path& folder, int32_t packs,
                                                const std::tm& t) {
  // std::tm counts years from 1900 and months from 0, hence the two additions.
  const std::string stamp = std::to_string(t.tm_year + 1900) + std::to_string(t.tm_mon + 1) +
                            std::to_string(t.tm_mday) + std::to_string(t.tm_hour) + std::to_string(t.tm_min) +
                            std::to_string(t.tm_sec);
  return folder / ("CardPacks_" + std::to_string(packs) + "_TS" + stamp + ".csv");
}

bool PackOpeningTally::WriteCsv(const std::filesystem::path& path, int32_t packsOpened,
                                std::string& error) const {
  // Binary mode keeps "\n" unchanged on every platform, and an existing file is replaced. The
  // folder must already exist.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot open " + path.string();
    return false;
  }
  out << platform::codec::WriteCsv(CsvRecords(packsOpened));
  // Buffered output may fail only when it is flushed, so the file is closed before the stream is
  // checked.
  out.close();
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

void PackOpeningTally::Reset() {
  _allCards.clear();
  _cards.clear();
  _cardsByName.clear();
  _common = _rare = _epic = _mythic = RarityTally{};
  _foilsToFind.clear();
  _foilTotal = 0;
  _log.clear();
}

}  // namespace Corvane
