#pragma once

#include <memory>
#include <string>
#include <vector>

#include "decks/CardVariation.h"
#include "decks/DeckCard.h"
#include "decks/DeckResponse.h"
#include "decks/DeckSuggestion.h"
#include "decks/NewDeck.h"
#include "net/ApiResponse.h"
#include "net/webmanager/WebCall.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// The player's stored decks on the gateway, deck links and suggested decks,
// and the settings that remember the selected deck. Nothing is cached: each
// operation builds a fresh call for the caller to run and read (IsError and
// Error on failure, Response on success); the gateway client's standard
// handler chain applies. Calls are built on the main thread.
//
// ImportDeck fetches only deck links (DeckLinks); any other address gives a
// call that fails without sending anything, so the session headers never go
// to a host that is not ours.
class DeckService {
 public:
  template <class T>
  using Call = std::shared_ptr<Tolvar::WebManager::WebCall<T>>;

  static constexpr const char* SelectedDeckKey = "DeckId";
  static constexpr const char* ViewedDeckKeyPrefix = "ViewedDeckId - ";

  explicit DeckService(MirelleWebManager& webManager) : _webManager(&webManager) {}

  // Every deck of the player, starter decks included (a bare JSON array).
  Call<std::vector<DeckResponse>> GetDeckData();
  Call<DeckConfirmedResponse> PostNewDeck(const NewDeck& deck);
  // PUT to the deck's own address: the id is the last path segment.
  Call<DeckConfirmedResponse> EditDeck(const ::Corvane::EditDeck& deck);
  Call<boost::json::value> DeleteDeck(const std::string& id);
  // The payload is the link text.
  Call<ApiResponse<std::string>> GetDeckLink(const NewDeck& deck);
  Call<CreateDeckResponse> ImportDeck(const std::string& url);
  Call<ApiResponse<DeckSuggestionResponse>> GetTopSuggestion(const std::string& wayriderId);

  // The setting "DeckId", or "".
  std::string GetSelectedDeckId() const;
  // Writes id to "DeckId" and to "ViewedDeckId - " + the hero id.
  void SetSelectedDeckId(const std::string& wayriderId, const std::string& id);

  // One pair per entry (counts not expanded).
  static std::vector<CardVariation> DeckListToCardVariation(const std::vector<DeckCard>& cards);
  // One pair per card id, each with the empty variation.
  static std::vector<CardVariation> DeckListToCardVariation(const std::vector<std::string>& cards);
  // Each entry's card id once per copy, in order; variations dropped.
  template <class Entry>
  static std::vector<std::string> DeckEntriesToStringList(const std::vector<Entry>& entries) {
    std::vector<std::string> ids;
    for (const Entry& entry : entries)
      for (int32_t i = 0; i < entry.Count(); ++i) ids.push_back(entry.Id());
    return ids;
  }

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
