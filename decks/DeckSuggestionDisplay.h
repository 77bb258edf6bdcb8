#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "decks/DeckBlock.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
class TextGraphic;
}  // namespace engine

namespace Corvane {

class DeckFeedBadge;
class DeckFeedViewModel;
class HUDReferences;
class SuggestedDeckEntry;
template <class T>
class DynamicRef;

// The deck feed island: the featured deck in its large entry, the
// suggested decks in entries made from a template (reused, the surplus
// hidden), and a countdown to the feed's refresh that fetches it again at
// expiry. A refresh without a feed keeps what is shown. Every deck shown is
// remembered until it is marked viewed: once the island has stayed the
// current one for _delayForFirstView seconds, all remembered decks go to
// the model in batches (the featured one last in each refresh). Until then
// the hub's badge shows while a shown deck is not in the last stored batch
// of "viewed_decks". An entry's deck-info control opens the deck in the
// deck inspect dialog as a feed deck. Main thread only.
class DeckSuggestionDisplay : public engine::Behaviour {
 public:
  engine::Ref<SuggestedDeckEntry> _featured;
  engine::Ref<engine::GameObject> _templateSuggested;
  engine::Ref<engine::TextGraphic> _refreshTimer;
  float _delayForFirstView = 2.0f;  // seconds of game time

  DeckSuggestionDisplay();
  ~DeckSuggestionDisplay() override;

  void Refresh();
  void OnDeckInfoButton(const Net::DeckBlock& deck);
  void OnEnterSceneEvent() { _isNowVisible = true; }
  void OnExitSceneEvent() { _isNowVisible = false; }

  const std::vector<engine::Ref<SuggestedDeckEntry>>& OtherDecks() const { return _otherDecks; }
  const std::vector<std::string>& NewDecks() const { return _newDecks; }
  bool Tracking() const { return _watchDeckViewed && !_watchDeckViewed.done(); }

  // The parts of a stored "viewed_decks" value; the badge shows when a shown
  // deck is not among them.
  static bool HasUnseen(const std::vector<std::string>& shown, const std::string& viewedDecks);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  engine::Routine RefreshRoutine();
  engine::Routine TrackViewedDecks();
  static engine::Routine OpenFeedDeck(std::shared_ptr<DynamicRef<DeckFeedViewModel>> model,
                                      Net::DeckBlock deck);
  engine::Ref<SuggestedDeckEntry> EntryAt(std::size_t index);
  engine::Ref<DeckFeedBadge> Badge() const;

  std::shared_ptr<DynamicRef<DeckFeedViewModel>> _viewModel;
  std::shared_ptr<DynamicRef<DeckFeedBadge>> _badge;
  engine::Ref<HUDReferences> _hud;
  engine::Ref<DeckFeedViewModel> _subscribedModel;
  std::vector<engine::Ref<SuggestedDeckEntry>> _otherDecks;
  bool _isNowVisible = false;
  engine::RoutineHandle _watchDeckViewed;
  engine::RoutineHandle _refreshTimerCoroutine;
  std::vector<std::string> _newDecks;

  BOOST_DESCRIBE_CLASS(DeckSuggestionDisplay, (engine::Behaviour), (), (),
                       (_featured, _templateSuggested, _refreshTimer, _delayForFirstView))
};

}  // namespace Corvane
