#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <boost/describe/class.hpp>

#include "decks/DeckInfo.h"
#include "decks/DeckResponse.h"
#include "decks/DeckValidationResponse.h"
#include "decks/NewDeck.h"
#include "decks/NewDeckDialog.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "net/EnumeratingAsyncRequest.h"
#include "net/ResumingAsyncRequest.h"
#include "ui/StandardDialogs.h"

namespace Tolvar::WebManager {
class HostRoutineRunner;
}

namespace Corvane {

class WRDeckInspectDialog;

// One deck slot of a hero's row: empty (a click opens the new-deck dialog,
// after the player agrees to leave an event) or a deck with its summary, a
// warning mark when it is not valid and a highlight when it is the deck
// selected for play; a click on a deck opens the deck inspect dialog. In a replace row the slot offers to
// replace its deck by a received one: after a yes, the deck is deleted and the received one saved (the deck
// model restores the old deck when that save fails); one replacement at a time, and it goes on when the slot
// becomes active again. Main thread only.
class DeckSlot : public engine::Behaviour {
 public:
  using Action = std::function<void()>;
  static constexpr const char* LocSwitchToStandard = "AskToConfirmSwitchToStdCreateNew";
  static constexpr const char* LocConfirmHeader = "confirmation";
  static constexpr const char* LocReplaceBody = "deckReplaceConfirmation";

  // ---- scene data ----
  engine::Ref<engine::Image> _emptyDeckImage;
  engine::Ref<engine::Image> _deckImage;
  engine::Ref<engine::GameObject> _deckWarningImage;  // may be absent
  engine::Ref<engine::Image> _selectionHighlight;
  engine::Ref<DeckInfo> _deckInfo;
  int32_t _slot = 0;
  engine::Ref<engine::GameObject> _replaceButton;  // may be absent
  engine::Ref<NewDeckDialog> _dialogTemplate;
  engine::Ref<WRDeckInspectDialog> _deckInspectDialog;  // opened by a filled slot
  engine::Ref<::CancelConfirmDialog> _confirmDialog;

  DeckSlot();
  ~DeckSlot() override;

  // The collection view.
  void Setup(bool empty, bool selected, bool valid, int32_t deckCount, const DeckResponse& defaultDeck,
             const std::optional<DeckResponse>& deck);
  // The replace view: the slot's deck, replaced by imported on a yes.
  void Setup(const DeckResponse& deck, const DeckValidationResponse& imported, DeckShareType shareType,
             Action dismiss);
  void ShowSelected(bool selected);
  void OnClick();
  void ReplaceDeck();

  bool IsEmpty() const { return _empty; }
  bool IsSelected() const { return _selected; }
  const std::optional<DeckResponse>& CurrentDeck() const { return _currDeck; }
  // The pending or last replacement; none before the first.
  const EnumeratingAsyncRequest<bool>::Ptr& Replacement() const { return _replacingDeck; }

 protected:
  // A press of the button on the slot's object is a click.
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(bool empty, bool valid);
  engine::Routine Click();
  engine::Routine Replace(std::function<void(bool)> done);

  bool _empty = true;
  bool _selected = false;
  std::optional<DeckResponse> _currDeck;
  DeckResponse _defaultDeck;
  int32_t _deckCount = 0;
  bool _replaceView = false;
  EnumeratingAsyncRequest<bool>::Ptr _replacingDeck;
  Action _dismissAction;
  DeckValidationResponse _deckToSave;
  DeckShareType _shareType = DeckShareType::Team;
  std::shared_ptr<Tolvar::WebManager::HostRoutineRunner> _runner;

  BOOST_DESCRIBE_CLASS(DeckSlot, (engine::Behaviour), (_slot), (),
                       (_emptyDeckImage, _deckImage, _deckWarningImage, _selectionHighlight, _deckInfo,
                        _replaceButton, _dialogTemplate, _deckInspectDialog, _confirmDialog))
};

}  // namespace Corvane
