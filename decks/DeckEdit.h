#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "cards/view/CardPreview.h"
#include "collection/CardCollectionInfo.h"
#include "decks/DeckRow.h"
#include "decks/DeckValidationResponse.h"
#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/TypeCode.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/SlideUI.h"

namespace Corvane {

class CollectionFilterController;
class CollectionFilterDialog;
class CollectionFilterPanel;
class DeckEditDialog;
class DeckEditViewModel;
class DeckNameEdit;
class DeckRulesDialog;
class InvalidDeckSaveDialog;
class WayriderColumn;
template <class T>
class DynamicRef;

// The deck editor's screen: the hero column with the deck's land, columns of
// card tiles with an empty frame for every copy still missing, class cards
// pinned apart, the rules dialog for a new deck, and saving and leaving.
// It redraws on every card-list change and every fresh verdict of the
// editor's model. Main thread only.
class DeckEdit : public engine::Behaviour {
 public:
  engine::Ref<WayriderColumn> _wrColumnTemplate;
  engine::Ref<DeckColumn> _deckColumnTemplate;
  engine::Ref<DeckEditDialog> _deckEditDialogTemplate;
  engine::Ref<DeckNameEdit> _deckNameEdit;
  engine::Ref<DeckRulesDialog> _rulesDialogTemplate;
  engine::Ref<InvalidDeckSaveDialog> _invalidDeckSaveDialogTemplate;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Transform> _layoutGroup;
  engine::Ref<engine::Transform> _pinnedSlots;
  engine::Ref<engine::CanvasGroup> _portraitCanvasGroup;  // may be absent
  // The card list's filter panels (each may be absent; without a pop-up
  // panel the filter dialog's template is shown).
  engine::Ref<CollectionFilterPanel> _filterView, _embeddedFilterView;
  engine::Ref<CollectionFilterDialog> _filterTemplate;
  // The slide panel holding _filterView; may be absent.
  engine::Ref<SlideUI> _filterContainer;

  DeckEdit();
  ~DeckEdit() override;

  void UpdateUi();
  // Serves the editor's card list once its model is ready (offering only
  // the colours the deck may hold); none before.
  CollectionFilterController* FilterController() const { return _filterController.get(); }
  void SetDeckList(const DeckValidationResponse& deck);
  engine::Ref<DeckColumn> GetDeckColumnInstance(std::size_t index);
  void InspectCard(const CardPreviewData& card);
  void AddCard(const CardCollectionInfo& cardInfo);
  void RemoveCard(const CardCollectionInfo& cardInfo);
  void OpenRulesDialog();
  // Starts saving and leaving unless a save already runs.
  void SaveDeck();
  bool Saving() const { return _saving; }

  const engine::Ref<WayriderColumn>& WayriderColumnInstance() const { return _wrColumnInstance; }
  const std::vector<engine::Ref<DeckColumn>>& DeckColumns() const { return _deckColumnInstances; }
  // The pinning pass of the last layout, while it waits for tiles to load.
  const engine::RoutineHandle& Pinning() const { return _pinning; }

  // The tiles of a verdict in grid order (the land is not one of them).
  static std::vector<CardPreviewData> Tiles(const DeckValidationResponse& deck);
  static CardPreviewData Tile(const DeckValidationResponse::DeckEntry& entry);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine Rebuild();
  engine::Routine ShowWayrider(DeckValidationResponse deck);
  engine::Routine PinClassCards();
  engine::Routine SaveDeckRequest();
  void SetPortraitAlpha(float alpha);

  engine::Ref<WayriderColumn> _wrColumnInstance;
  std::vector<engine::Ref<DeckColumn>> _deckColumnInstances;
  std::shared_ptr<DynamicRef<DeckEditViewModel>> _deckEditViewModel;
  engine::Ref<DeckEditViewModel> _subscribed;
  engine::RoutineHandle _pinning;
  bool _saving = false;
  bool _resumeSave = false;
  std::unique_ptr<CollectionFilterController> _filterController;

  BOOST_DESCRIBE_CLASS(DeckEdit, (engine::Behaviour), (), (),
                       (_wrColumnTemplate, _deckColumnTemplate, _deckEditDialogTemplate, _deckNameEdit,
                        _rulesDialogTemplate, _invalidDeckSaveDialogTemplate, _closeButton, _layoutGroup,
                        _pinnedSlots, _portraitCanvasGroup, _filterView, _embeddedFilterView, _filterTemplate,
                        _filterContainer))
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::DeckEdit);
