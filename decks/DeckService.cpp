/*
 * Turns each deck operation into a gateway call: a builder takes an address and an HTTP method,
 * gets an id or a JSON body where needed, and goes to MirelleWebCall. The addresses come from the
 * gateway configuration, except in ImportDeck, which is given one. The selection settings and list
 * conversions work locally and send nothing.
 */
#include "decks/DeckService.h"

#include <stdexcept>

#include "app/PlayerPreferences.h"
#include "decks/DeckLinks.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

namespace Corvane {

namespace {

using Tolvar::WebManager::JsonRequestWriter;
using Tolvar::WebManager::Method;

// Common start of the four calls on the Decks address; editing and deleting then append the deck
// id to the path.
std::shared_ptr<MirelleWebManager::Builder> DeckBuilder(MirelleWebManager& manager, Method method) {
  auto builder = manager.GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::Decks));
  builder->Method(method);
  return builder;
}

}  // namespace

DeckService::Call<std::vector<DeckResponse>> DeckService::GetDeckData() {
  return _webManager->MirelleWebCall<std::vector<DeckResponse>>(DeckBuilder(*_webManager, Method::GET));
}

DeckService::Call<DeckConfirmedResponse> DeckService::PostNewDeck(const NewDeck& deck) {
  return _webManager->MirelleWebCall<DeckConfirmedResponse>(DeckBuilder(*_webManager, Method::POST),
                                                            std::make_shared<JsonRequestWriter>(deck));
}

// The written body leaves the id out, so the path alone says which deck changes. The parameter
// type is qualified because this method hides the record of the same name.
DeckService::Call<DeckConfirmedResponse> DeckService::EditDeck(const ::Corvane::EditDeck& deck) {
  auto builder = DeckBuilder(*_webManager, Method::PUT);
  builder->Path(deck.Id);
  return _webManager->MirelleWebCall<DeckConfirmedResponse>(builder,
                                                            std::make_shared<JsonRequestWriter>(deck));
}

DeckService::Call<boost::json::value> DeckService::DeleteDeck(const std::string& id) {
  auto builder = DeckBuilder(*_webManager, Method::DELETE);
  builder->Path(id);
  return _webManager->MirelleWebCall<boost::json::value>(builder);
}

// Sends the deck's contents and not a stored id, so a deck that was never saved can be linked too.
DeckService::Call<ApiResponse<std::string>> DeckService::GetDeckLink(const NewDeck& deck) {
  auto builder = _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::DeckLinkV2));
  builder->Method(Method::POST);
  return _webManager->MirelleWebCall<ApiResponse<std::string>>(builder,
                                                               std::make_shared<JsonRequestWriter>(deck));
}

DeckService::Call<CreateDeckResponse> DeckService::ImportDeck(const std::string& url) {
  // Decided once, so that the address callback and the retry limit below agree. The callback
  // copies url because it may run after this method has returned.
  const bool isLink = DeckLinks::IsDeckLink(url);
  auto builder =
      _webManager->GetRequestBuilder([url, isLink](Tolvar::WebManager::IWebManager<GatewayConfig>&) {
        // Only our deck links go out with the session headers.
        if (!isLink) throw std::invalid_argument("not a deck link");
        return url;
      });
  builder->Method(Method::GET);
  // A refused address would throw again on each attempt, so repeating it gains nothing.
  if (!isLink) builder->MaxRetries(1);
  return _webManager->MirelleWebCall<CreateDeckResponse>(builder);
}

DeckService::Call<ApiResponse<DeckSuggestionResponse>> DeckService::GetTopSuggestion(
    const std::string& wayriderId) {
  auto builder =
      _webManager->GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::DeckGetTopSuggested));
  builder->Method(Method::POST);
  return _webManager->MirelleWebCall<ApiResponse<DeckSuggestionResponse>>(
      builder, std::make_shared<JsonRequestWriter>(DeckSuggestionRequest{wayriderId}));
}

std::string DeckService::GetSelectedDeckId() const {
  return PlayerPreferences::GetString(SelectedDeckKey, "");
}

// The second key is separate for each hero: selecting a deck for hero H2 replaces "DeckId" but
// leaves "ViewedDeckId - H" as it was.
void DeckService::SetSelectedDeckId(const std::string& wayriderId, const std::string& id) {
  PlayerPreferences::SetString(SelectedDeckKey, id);
  PlayerPreferences::SetString(ViewedDeckKeyPrefix + wayriderId, id);
}

std::vector<CardVariation> DeckService::DeckListToCardVariation(const std::vector<DeckCard>& cards) {
  std::vector<CardVariation> pairs;
  pairs.reserve(cards.size());
  for (const DeckCard& card : cards) pairs.emplace_back(card.CardId, card.VariationId);
  return pairs;
}

// Repeated ids give repeated pairs, so A, A, B becomes three pairs.
std::vector<CardVariation> DeckService::DeckListToCardVariation(const std::vector<std::string>& cards) {
  std::vector<CardVariation> pairs;
  pairs.reserve(cards.size());
  for (const std::string& card : cards) pairs.emplace_back(card, std::string());
  return pairs;
}

}  // namespace Corvane
