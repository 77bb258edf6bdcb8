#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "decks/DeckFeedGetResponse.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "net/AsyncRequest.h"
#include "net/GivenService.h"
#include "net/MetaViewModel.h"

namespace Corvane::Net {
class DeckFeedService;
}

namespace Corvane {

template <class T>
class DynamicRef;
class DeckViewModel;

// The deck feed's model: the cached feed, and the batched marks of feed
// decks the player has seen. Marks are stored as the last batch under
// "viewed_decks" (the engine's store itself, no environment prefix) and sent
// until the gateway accepts them, retrying after 2, 4, 8... seconds; ids
// the gateway accepted in this run are not sent again. An upload runs on the
// application object, so disabling the model (which forgets it) does not
// stop it; a mark made after the last upload ended starts a new one.
//
// The feed is fetched once and handed to every caller until it expires on
// the server clock, faults, ends without a feed, or is invalidated (also
// when the deck view model announces an added hero). Main thread only.
class DeckFeedViewModel : public MetaViewModel {
 public:
  using Feed = std::optional<Net::DeckFeedGetResponse>;
  static constexpr const char* ViewedDecksKey = "viewed_decks";

  // Scene data: the deck inspect dialog the feed screen opens decks with.
  engine::Ref<engine::GameObject> DeckInspectDialog;
  engine::Event<> OnCachedSuggestionsInvalidated;

  // The deck feed service the feed and the viewed marks call; given by
  // whoever places the model.
  void GiveDeckFeedService(GivenService<Net::DeckFeedService>::Source source) {
    _feedService.Give(std::move(source));
  }

  // The feed; none after a failed call or an error answer.
  std::shared_ptr<AsyncRequest<Feed>> GetSuggestedDecks();
  // Completes when the gateway has accepted the ids (at once when there is
  // nothing left to send).
  std::shared_ptr<AsyncRequest<std::string>> MarkDecksAsViewed(const std::vector<std::string>& deckIds);
  void InvalidateSuggestedDecks();
  // The wait before the next upload attempt: twice the last, held at the
  // largest float rather than overflowing to infinity.
  static float NextRetryDelay(float delay);

  // Ids marked and not yet accepted, in the order marked.
  const std::vector<std::string>& PendingDecks() const { return _viewedDecks; }

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Subscribe();
  engine::Routine FetchFeed(std::function<void(Feed)> done);
  static engine::Routine Upload(engine::Ref<DeckFeedViewModel> self, std::function<void(std::string)> done);

  std::shared_ptr<AsyncRequest<Feed>> _cachedSuggestions;
  std::vector<std::string> _viewedDecks;
  std::vector<std::string> _uploadedDecks;
  std::shared_ptr<AsyncRequest<std::string>> _uploadOperation;
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  engine::Ref<DeckViewModel> _subscribed;
  GivenService<Net::DeckFeedService> _feedService{"deck feed service"};
};

BOOST_DESCRIBE_STRUCT(DeckFeedViewModel, (MetaViewModel), (DeckInspectDialog))

}  // namespace Corvane
