#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "cards/view/CardPreview.h"
#include "common/CardColors.h"
#include "decks/DeckEncoder.h"
#include "decks/DeckResponse.h"
#include "decks/DeckRow.h"
#include "decks/DeckShare.h"
#include "decks/DeckValidationResponse.h"
#include "decks/NewDeck.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeCode.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextGraphic.h"
#include "net/GivenService.h"
#include "ui/CanvasDialog.h"
#include "ui/StandardDialogs.h"

namespace RunBasedEvents {
class RunBasedEventsViewModel;
struct EventInfo;
}

namespace Corvane {

class CardCollectionViewModel;
class DeckEditViewModel;
class DeckViewModel;
class ImportReplaceDeckDialog;
class InventoryViewModel;
class MainMenuDirector;
class PlayerAPIService;
class UIPreferences;
class WayriderColumn;
namespace UI::Teams {
class TeamsChatViewModel;
}
template <class T>
class DynamicRef;

// Shows one deck read-only: name, colours, count, hero, land and its cards
// in rows with warning marks on cards that break the rules; the marks are
// judged again whenever the player's collection changes. A stored deck may
// be edited, deleted (after a yes), shared in the team chat or exported as
// a deck code; a received deck may be copied into the player's decks
// (after a yes when a play mode other than the standard one is active, with
// the replace dialog when the hero's three own decks are taken), and every
// outcome of copying a team or feed deck is reported. Nothing is drawn
// until the setup has finished. Main thread only.
class WRDeckInspectDialog : public CanvasDialog {
 public:
  static constexpr const char* ManaSpriteFormat = "<sprite=\"Custom\" name=\"Mana{0}\"> ";

  engine::Ref<engine::TextGraphic> _titleText, _deckDetailText, _countText;
  engine::Ref<WayriderColumn> _wrColumn;
  engine::Ref<DeckRow> _deckRowTemplate;
  engine::Ref<engine::Transform> _layoutGroup;
  engine::Ref<DeckRow> _landRow;
  // Class cards leave their row for this container, shown only when it holds one.
  engine::Ref<engine::Transform> _pinnedSlots;
  // Shown from opening a stored or event deck until every row has loaded its cards.
  engine::Ref<engine::GameObject> _deckViewLoadingCircle;
  engine::Ref<engine::Button> _editButton, _deleteButton, _closeButton, _importButton, _okButton,
      _shareButton, _exportButton;
  // The share feedback: a canvas group faded out after the message.
  engine::Ref<engine::CanvasGroup> _shareConfirmationDialogCanvas;
  engine::Ref<engine::GameObject> _shareDeckRequestLoadingCircle;
  engine::Ref<engine::TextGraphic> _shareConfirmationMessage;
  engine::Ref<CancelConfirmDialog> _confirmDialog, _cancelConfirmDialog;
  engine::Ref<MessageDialog> _messageDialog;
  engine::Ref<ImportReplaceDeckDialog> _replaceDialog;
  engine::Ref<DeckEditViewModel> _deckEditViewModel;  // the dialog's own

  WRDeckInspectDialog();
  ~WRDeckInspectDialog() override;

  static engine::Ref<WRDeckInspectDialog> Show(const WRDeckInspectDialog& dialogTemplate,
                                               const DeckResponse& deck, bool readOnly);
  static engine::Ref<WRDeckInspectDialog> Show(const WRDeckInspectDialog& dialogTemplate,
                                               const CreateDeckResponse& deck, DeckShareType shareType,
                                               std::string shareId);
  // The deck of a run-based event, read-only, counted as a full deck.
  static engine::Ref<WRDeckInspectDialog> Show(const WRDeckInspectDialog& dialogTemplate,
                                               std::shared_ptr<const ::RunBasedEvents::EventInfo> event);
  static constexpr int32_t EventDeckSize = 30;

  enum class YesNoResult : int32_t { Waiting = 0, Yes = 1, No = 2 };

  // The player service the deck export reads the player's name from; given
  // by whoever makes the dialog (its own deck model is given its services
  // with it).
  void GivePlayerApiService(GivenService<PlayerAPIService>::Source source) {
    _playerApiService.Give(std::move(source));
  }

  void EditDeck();
  void DeleteDeck();
  void ShareDeck();
  void ExportDeck();
  void ImportDeck();
  // Asks the player to leave a play mode other than the standard one; asks
  // nothing and leaves the answer unset in the standard mode.
  engine::Routine ShowYesNoDialogIfInEvent(std::function<void(YesNoResult)> result, std::string bodyText);
  // The copy report; none for a deck of a link or a pasted code.
  void ReportBi(DeckCopyResult result);
  void ReportImportBiAndDismiss(DeckCopyResult result);
  void DisplayShareCopyLoadingCircle();
  engine::Routine DisplayShareCopyResultMessage(std::string messageKey);
  void SetOnDeckShared(std::function<void()> onDeckShared) { _onDeckShared = std::move(onDeckShared); }

  // One export entry per design id, in order of first appearance: the cost
  // of its first copy and the number of copies. Throws std::runtime_error
  // naming a card without a design id.
  static std::vector<ExportDeckEntry> ExportEntries(
      const std::vector<DeckCard>& cards,
      const std::function<std::optional<std::pair<std::string, int32_t>>(const std::string&)>& designOf);
  bool SetupDone() const { return _setupDone; }
  DeckShareType ShareType() const { return _shareType; }
  bool Deleting() const { return _deleting; }
  const std::vector<CardPreviewData>& Cards() const { return _cardsCounts; }
  const std::vector<engine::Ref<DeckRow>>& Rows() const { return _deckRowInstances; }

  // The colour marks: one per colour present (White, Blue, Black, Red, Green),
  // or the colourless mark when none is.
  static std::string AppendDeckColors(const std::vector<SharedConstants::Color>& colors);
  // The entries to show: the land left out, copies of one card and finish
  // summed in order of first appearance, a warning when the verdict finds a
  // rule the card breaks.
  static std::vector<CardPreviewData> GroupCards(const std::vector<DeckCard>& list,
                                                 const std::optional<std::string>& landId,
                                                 const DeckValidationResponse& verdict);
  void PopulateDeck(int32_t deckCount, int32_t maxCount);
  void SetCardsForTesting(std::vector<CardPreviewData> cards) { _cardsCounts = std::move(cards); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDialogDestroy() override;

 private:
  engine::Routine SetupDeckView();
  engine::Routine SetupDeckViewSteps();
  // Hides the loading indicator once every row has loaded its cards.
  engine::Routine WaitForDeckLoadingComplete();
  engine::Routine PerformDeckDelete();
  engine::Routine ImportDeckCheck();
  engine::Routine ShareDeckCoroutine();
  engine::Routine ExportDeckCoroutine();
  engine::Routine UpdateCardWarnings();
  engine::Routine SubscribeToInventory();
  engine::Routine StartDeckEditSceneRoutine();
  // The received deck validated and named as the dialog shows it; none when
  // it cannot be validated.
  engine::Routine ValidateReceived(std::function<void(std::optional<DeckValidationResponse>)> done);
  void OnCollectionChanged();
  // A received deck's localised name, "imported" when it has none.
  static std::string ReceivedName(const CreateDeckResponse& deck);
  void Message(const char* title, const char* body);
  engine::Ref<DeckRow> GetDeckRowInstance(std::size_t index);
  void ShowButtons(bool readOnly, bool importMode);
  void InspectDeck(const CardPreviewData& card);

  std::optional<DeckResponse> _deck;
  std::optional<CreateDeckResponse> _create;
  std::shared_ptr<const ::RunBasedEvents::EventInfo> _eventInfo;
  std::optional<DeckValidationResponse> _importDeck;
  DeckShareType _shareType = DeckShareType::Team;
  std::string _shareId;
  std::string _wayriderId;
  bool _readOnly = true;
  // The read-only state the setup settled on (a locked deck forces it).
  bool _shownReadOnly = true;
  bool _setupDone = false;
  bool _deleting = false;
  bool _importing = false;
  std::vector<CardPreviewData> _cardsCounts;
  std::vector<engine::Ref<DeckRow>> _deckRowInstances;
  bool _showDeckShareButton = false;
  std::function<void()> _onDeckShared;
  engine::Ref<UIPreferences> _uiPrefs;
  engine::Ref<InventoryViewModel> _inventory;
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  std::shared_ptr<DynamicRef<::RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;
  std::shared_ptr<DynamicRef<UI::Teams::TeamsChatViewModel>> _teamsChatViewModel;
  std::shared_ptr<DynamicRef<CardCollectionViewModel>> _cardCollectionViewModel;
  std::shared_ptr<DynamicRef<MainMenuDirector>> _mainMenuDirector;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  GivenService<PlayerAPIService> _playerApiService{"player service"};

  BOOST_DESCRIBE_CLASS(WRDeckInspectDialog, (CanvasDialog),
                       (_titleText, _deckDetailText, _countText, _wrColumn, _deckRowTemplate, _layoutGroup,
                        _landRow, _pinnedSlots, _deckViewLoadingCircle, _editButton, _deleteButton,
                        _closeButton, _importButton, _okButton, _shareButton, _exportButton,
                        _shareConfirmationDialogCanvas, _shareDeckRequestLoadingCircle,
                        _shareConfirmationMessage, _confirmDialog, _cancelConfirmDialog, _messageDialog,
                        _replaceDialog, _deckEditViewModel),
                       (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::WRDeckInspectDialog);
