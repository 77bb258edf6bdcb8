#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "collection/CollectionResponse.h"
#include "common/CardColors.h"
#include "decks/DeckEncoder.h"
#include "decks/DeckResponse.h"
#include "engine/routine/Routine.h"

namespace Corvane {
class CollectionService;
}

namespace Corvane {

// Moves decks through the clipboard as deck codes. ExportDeck writes the
// code, remembers it as this run's own export and copies it. On entering
// the collection screen CheckClipboardForDeck finds a foreign code there
// (not the own export) and gives the deck to offer; whichever way the
// player answers, ClearDeckFromClipboard leaves one blank so the code is
// not offered again. ResolveDeck turns the code's design ids into card ids
// of the catalogue (loaded once through the collection service): a code
// naming a card the catalogue lacks or a hero the game does not know is
// unreadable, with a warning, and nothing opens. Main thread only.
class DeckImportExportManager {
 public:
  // exportedDeckCache: the application's record of this run's last export.
  DeckImportExportManager(DeckEncoder encoder, std::string& exportedDeckCache);

  std::string ExportDeck(const std::optional<std::string>& playerName,
                         const std::optional<std::string>& wayriderId,
                         const std::optional<std::string>& landTolvarId,
                         const std::vector<ExportDeckEntry>& cards);
  std::optional<ImportedDeck> CheckClipboardForDeck() const;
  static void CopyToClipboard(const std::string& text);
  static std::string ImportFromClipboard();
  static void ClearDeckFromClipboard() { CopyToClipboard(" "); }

  // Fills the catalogue once (card id and design id of every card); ends
  // without change when the call fails. Faults (std::invalid_argument)
  // without a service to read it from.
  static engine::Routine LoadCatalogue(DeckImportExportManager* self, CollectionService* service);
  void SetCatalogue(const std::vector<CollectionResponse>& cards);
  bool HasCatalogue() const { return !_allGuids.empty(); }

  // The design id and cost of a catalogue card; none when the catalogue
  // lacks it.
  std::optional<std::pair<std::string, int32_t>> DesignOf(const std::string& cardId) const;

  // This run's last export (the clipboard offer skips it); empty at start.
  static std::string& RunExportCache();

  // The received deck of a read code, named with the text of "imported";
  // none when a design id or the hero is unknown.
  std::optional<CreateDeckResponse> ResolveDeck(const ImportedDeck& deck) const;

 private:
  DeckEncoder _encoder;
  std::string* _exportedDeckCache;
  std::vector<std::string> _allGuids;
  std::vector<std::string> _allTolvarIds;
  std::vector<SharedConstants::Color> _allColors;
  std::vector<int32_t> _allCosts;
};

}  // namespace Corvane
