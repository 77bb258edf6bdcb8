/*
 * Carries a deck out to the clipboard as a code and back in as card ids of the catalogue.
 * Exporting records the code before copying it, and the clipboard check compares against that
 * record before decoding. Resolving a decoded deck looks up each design id in the catalogue, held
 * as four parallel lists in which one index means one card. The catalogue therefore has to be
 * loaded before ResolveDeck or DesignOf can find anything.
 */
#include "decks/DeckImportExportManager.h"

#include <algorithm>
#include <stdexcept>

#include "app/Localization.h"
#include "collection/CollectionService.h"
#include "common/Log.h"
#include "deckrules/WayriderData.h"
#include "decks/WayriderMapper.h"
#include "platform/clipboard/Clipboard.h"

namespace Corvane {

namespace {

constexpr std::string_view kTag = "DeckImportExport";

// The heroes of the game: those with short ids and the three without.
bool IsKnownHero(const std::string& id) {
  using MirelleCommon::Utils::WayriderData;
  // These ids must match character for character, so a different letter case is not found here.
  for (const auto& [hero, shortId] : WayriderMapper::IdToShortMap())
    if (hero == id) return true;
  const auto guid = MirelleCommon::Guid::TryParse(id);
  return guid && (*guid == WayriderData::TarvikId || *guid == WayriderData::BroskId ||
                  *guid == WayriderData::ValcorId);
}

}  // namespace

// Only the address of the record is kept, so the string must outlive the manager.
DeckImportExportManager::DeckImportExportManager(DeckEncoder encoder, std::string& exportedDeckCache)
    : _encoder(std::move(encoder)), _exportedDeckCache(&exportedDeckCache) {}

std::string DeckImportExportManager::ExportDeck(const std::optional<std::string>& playerName,
                                                const std::optional<std::string>& wayriderId,
                                                const std::optional<std::string>& landTolvarId,
                                                const std::vector<ExportDeckEntry>& cards) {
  std::string code = _encoder.Export(playerName, wayriderId, landTolvarId, cards);
  *_exportedDeckCache = code;
  CopyToClipboard(code);
  return code;
}

std::optional<ImportedDeck> DeckImportExportManager::CheckClipboardForDeck() const {
  const std::string text = ImportFromClipboard();
  // The whole text is compared, so the same deck under different comment lines counts as foreign.
  if (text == *_exportedDeckCache || !DeckEncoder::GetEncodedDeckStr(text)) return std::nullopt;
  return _encoder.Import(text);
}

void DeckImportExportManager::CopyToClipboard(const std::string& text) { platform::Clipboard::SetText(text); }

std::string DeckImportExportManager::ImportFromClipboard() { return platform::Clipboard::GetText(); }

// The routine goes on using self after the wait, so the manager must stay alive until it is done.
engine::Routine DeckImportExportManager::LoadCatalogue(DeckImportExportManager* self,
                                                       CollectionService* service) {
  // Checked before the service, so a filled catalogue needs none.
  if (self->HasCatalogue()) co_return;
  if (!service) throw std::invalid_argument("The card catalogue cannot be read without a collection service");
  auto call = service->GetCardData(CollectionRequest::All());
  co_await call->Call();
  // Both failures leave the lists empty, so HasCatalogue stays false and a later call fetches
  // again.
  if (call->IsError || !call->Response.Success) {
    Tolvar::Log::Warn(kTag, "The card catalogue could not be read: " +
                                (call->IsError ? call->ErrorText() : std::string("the gateway refused")));
    co_return;
  }
  self->SetCatalogue(call->Response.Payload);
}

// All four lists are cleared and filled together to keep their indexes in step; a second call
// replaces the catalogue instead of adding to it.
void DeckImportExportManager::SetCatalogue(const std::vector<CollectionResponse>& cards) {
  _allGuids.clear();
  _allTolvarIds.clear();
  _allColors.clear();
  _allCosts.clear();
  for (const CollectionResponse& card : cards) {
    _allCosts.push_back(card.Cost);
    _allGuids.push_back(card.Id);
    _allTolvarIds.push_back(card.TolvarId);
    _allColors.push_back(card.Color);
  }
}

std::optional<std::pair<std::string, int32_t>> DeckImportExportManager::DesignOf(
    const std::string& cardId) const {
  // The position found among the card ids is used to read the design id and cost from the other
  // lists.
  auto it = std::find(_allGuids.begin(), _allGuids.end(), cardId);
  if (it == _allGuids.end()) return std::nullopt;
  const auto at = static_cast<std::size_t>(it - _allGuids.begin());
  return std::pair<std::string, int32_t>{_allTolvarIds[at], _allCosts[at]};
}

std::string& DeckImportExportManager::RunExportCache() {
  // Created on the first call and kept until the program ends, so its address can be given to a
  // manager.
  static std::string cache;
  return cache;
}

std::optional<CreateDeckResponse> DeckImportExportManager::ResolveDeck(const ImportedDeck& deck) const {
  if (!deck.WayriderId || !IsKnownHero(*deck.WayriderId)) {
    Tolvar::Log::Warn(kTag, "A deck code names an unknown hero; it is not opened");
    return std::nullopt;
  }
  CreateDeckResponse received;
  received.WayriderId = *deck.WayriderId;
  received.Name = Localization::GetLocalizedString("imported");
  // Both lists exist from here on, even when the deck has no cards, and the loop relies on that.
  received.Cards.emplace();
  received.Colors.emplace();
  // One unknown design id gives up the whole deck, never a part of it.
  for (const std::string& tolvarId : deck.Cards) {
    const auto at = std::find(_allTolvarIds.begin(), _allTolvarIds.end(), tolvarId);
    if (at == _allTolvarIds.end()) {
      Tolvar::Log::Warn(kTag, "A deck code names a card the catalogue does not hold; it is not opened");
      return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(at - _allTolvarIds.begin());
    // Copies are kept, so a design id listed twice gives its card id twice, while a colour is
    // added only the first time it is met.
    received.Cards->push_back(_allGuids[index]);
    if (std::find(received.Colors->begin(), received.Colors->end(), _allColors[index]) ==
        received.Colors->end())
      received.Colors->push_back(_allColors[index]);
  }
  return received;
}

}  // namespace Corvane
