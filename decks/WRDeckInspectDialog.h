#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "app/SharedConstants.h"
#include "cards/view/CardPreview.h"
#include "decks/DeckResponse.h"
#include "decks/DeckRow.h"
#include "decks/DeckValidationResponse.h"
#include "decks/NewDeck.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "ui/CanvasDialog.h"
#include "ui/StandardDialogs.h"

namespace Corvane {

class DeckEditViewModel;
class DeckViewModel;
class WayriderColumn;
template <class T>
class DynamicRef;

// Shows one deck read-only: name, colours, count, hero, land and its cards
// in rows with warning marks on cards that break the rules. A stored deck
// may be edited or deleted (after a yes); a received deck may be copied
// into the player's decks. Nothing is drawn until the setup has finished.
// Main thread only.
class WRDeckInspectDialog : public CanvasDialog {
 public:
  static constexpr const char* ManaSpriteFormat = "<sprite=\"Custom\" name=\"Mana{0}\"> ";

  engine::Ref<engine::TextGraphic> _titleText, _deckDetailText, _countText;
  engine::Ref<WayriderColumn> _wrColumn;
  engine::Ref<DeckRow> _deckRowTemplate;
  engine::Ref<engine::Transform> _layoutGroup;
  engine::Ref<engine::Button> _editButton, _deleteButton, _closeButton, _importButton, _okButton;
  engine::Ref<CancelConfirmDialog> _confirmDialog;
  engine::Ref<MessageDialog> _messageDialog;
  engine::Ref<DeckEditViewModel> _deckEditViewModel;  // the dialog's own

  WRDeckInspectDialog();
  ~WRDeckInspectDialog() override;

  static engine::Ref<WRDeckInspectDialog> Show(const WRDeckInspectDialog& dialogTemplate,
                                               const DeckResponse& deck, bool readOnly);
  static engine::Ref<WRDeckInspectDialog> Show(const WRDeckInspectDialog& dialogTemplate,
                                               const CreateDeckResponse& deck, DeckShareType shareType,
                                               std::string shareId);

  void EditDeck();
  void DeleteDeck();
  void ImportDeck();
  bool SetupDone() const { return _setupDone; }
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

 private:
  engine::Routine SetupDeckView();
  engine::Routine PerformDeckDelete();
  engine::Routine ImportDeckCheck();
  engine::Ref<DeckRow> GetDeckRowInstance(std::size_t index);
  void ShowButtons(bool readOnly, bool importMode);
  void InspectDeck(const CardPreviewData& card);

  std::optional<DeckResponse> _deck;
  std::optional<CreateDeckResponse> _create;
  std::optional<DeckValidationResponse> _importDeck;
  DeckShareType _shareType = DeckShareType::Team;
  std::string _shareId;
  std::string _wayriderId;
  bool _readOnly = true;
  bool _setupDone = false;
  bool _deleting = false;
  std::vector<CardPreviewData> _cardsCounts;
  std::vector<engine::Ref<DeckRow>> _deckRowInstances;
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;

  BOOST_DESCRIBE_CLASS(WRDeckInspectDialog, (CanvasDialog),
                       (_titleText, _deckDetailText, _countText, _wrColumn, _deckRowTemplate, _layoutGroup,
                        _editButton, _deleteButton, _closeButton, _importButton, _okButton, _confirmDialog,
                        _messageDialog, _deckEditViewModel),
                       (), ())
};

}  // namespace Corvane
