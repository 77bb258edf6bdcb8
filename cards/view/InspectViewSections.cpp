/*
 * Fills and empties the section contents of an inspect dialog: a card, collection and deck
 * details, an action button, tooltips and a line of text. Each has its own setter, and the card,
 * action and tooltip sections override DeactivateContent, which the dialog calls on dismissal, to
 * unload the card, unhook the button or deactivate the cached tooltips. The content objects are
 * reused by later fills, so a setter has to replace what an earlier one left.
 */
#include "cards/view/InspectViewSections.h"

#include "battle/state/TooltipModel.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardFaceTexts.h"
#include "cards/view/CardLoader.h"
#include "cards/view/ICardContext.h"
#include "cards/view/InspectUtils.h"
#include "cards/view/SwapModelFrame.h"
#include "cards/view/TooltipCache.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// The old card is cleaned up and forgotten before the new load starts, so Detail is empty until
// OnLoad runs. The callback tests its reference because the section may be destroyed before the
// card arrives.
void InspectViewCardSection::SetCardContext(engine::Ref<engine::Behaviour> host,
                                            std::shared_ptr<ICardContext> context) {
  if (!Loader) return;
  if (host) Loader->SetMaster(host);
  Loader->CleanUp();
  _detail = {};
  engine::Ref<InspectViewCardSection> self(this);
  Loader->Load(std::move(context), [self](engine::Ref<CardDetail> art) {
    if (self) self->OnLoad(art);
  });
}

void InspectViewCardSection::ToggleArtCredit(bool on) {
  if (ArtCredit) ArtCredit->gameObject().SetActive(on);
}

void InspectViewCardSection::OnLoad(engine::Ref<CardDetail> art) {
  _detail = art;
  ToggleArtCredit(true);
  // A card without rules text starts as full art, one with text in the framed form; this replaces
  // whatever SwapFrame recorded before the load.
  if (art) _fullArt = art->Description().empty();
  if (art && art->CardFrame) art->CardFrame->SwitchCardFrame(_fullArt, false, false, true);
}

void InspectViewCardSection::SwapFrame(bool hideDetails) {
  _fullArt = hideDetails;
  if (_detail && _detail->CardFrame) _detail->CardFrame->SwitchCardFrame(hideDetails, false, false, true);
}

void InspectViewCardSection::SwapCardFrame() {
  if (_enableArtFrameSwapClick && _detail) SwapFrame(!_fullArt);
}

void InspectViewCardSection::DeactivateContent() {
  if (Loader) Loader->Unload();
  _detail = {};
}

// Waits for nothing itself; being a routine lets overrides wait.
engine::Routine InspectViewCollectionDetailsSection::SetCard(std::shared_ptr<ICardContext> cardContext) {
  Card = std::move(cardContext);
  co_return;
}

engine::Routine InspectViewDeckEditActionSection::SetCard(std::string cardId, std::string variant) {
  CardId = std::move(cardId);
  Variant = std::move(variant);
  co_return;
}

engine::Ref<engine::Button> InspectViewSimpleActionSection::AddAction(std::string label,
                                                                      std::function<void()> action,
                                                                      bool autoDismiss) {
  Label = std::move(label);
  // Tested before the move below, which leaves action in an unspecified state.
  const bool comingSoon = !action;
  _action = std::move(action);
  _autoDismiss = autoDismiss;
  if (!_button && _actionPrefab) {
    engine::Transform* parent = _actionContainer ? _actionContainer.get() : &transform();
    _button = engine::Instantiate(*_actionPrefab, parent, false);
    if (_button) _button->gameObject().SetActive(true);
  }
  if (!_button) return {};
  _button->SetText(Label);
  _button->SetComingSoon(comingSoon);
  engine::Ref<InspectViewSimpleActionSection> self(this);
  _button->Action = [self] {
    if (self) self->Click();
  };
  return _button->gameObject().GetComponent<engine::Button>();
}

// The action runs first and OnDismiss is raised after it; the closing itself is left to the
// event's listeners.
void InspectViewSimpleActionSection::Click() {
  if (_action) _action();
  if (_autoDismiss) OnDismiss();
}

void InspectViewSimpleActionSection::DeactivateContent() {
  // Takes the handler off the kept button; the next AddAction sets a new one.
  if (_button) _button->Action = nullptr;
}

engine::Routine InspectViewToolTipSection::SetTooltips(std::vector<std::shared_ptr<TooltipModel>> tooltips,
                                                       bool ownerIsLocalPlayer) {
  // The screen's cache takes each kind it lacks from the card-inspect
  // bundle the first time a tooltip of that kind shows.
  if (_tooltips) {
    for (const std::shared_ptr<TooltipModel>& record : tooltips) {
      // Records that will not be shown load no template. ShouldShow also turns down a missing
      // record, so the pointer can be used below.
      if (!InspectUtils::ShouldShow(record.get(), ownerIsLocalPlayer)) continue;
      const std::string kind = record->AssetID.value_or("");
      if (_tooltips->TooltipPrefabs.contains(kind)) continue;
      const std::optional<TooltipPrefabModel> model = InspectUtils::GetPrefabModel(kind);
      if (!model) continue;
      // Only a loaded template is stored: three records of one kind cost one load when it
      // succeeds, while a failed kind is tried again by the next record or fill.
      if (engine::Ref<engine::GameObject> made = InspectUtils::LoadTemplate(model->InspectPath))
        _tooltips->TooltipPrefabs[kind] = made;
    }
  }
  co_await InspectUtils::CreateTooltips(std::move(tooltips), _content, nullptr, _tooltips,
                                        ownerIsLocalPlayer);
}

void InspectViewToolTipSection::DeactivateContent() {
  if (_tooltips) _tooltips->DeactivateAll();
}

engine::Routine InspectViewTextLineSection::Initialize(std::string value) {
  if (_content) _content->SetText(CardFaceTexts::ForDisplay(value, "", "text line"));
  co_return;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::InspectViewCardSection, engine::Behaviour);
ENGINE_TYPE(Corvane::InspectViewCollectionDetailsSection, engine::Behaviour);
ENGINE_TYPE(Corvane::InspectViewDeckEditActionSection, engine::Behaviour);
ENGINE_TYPE(Corvane::InspectViewSimpleActionSection, engine::Behaviour);
ENGINE_TYPE(Corvane::InspectViewToolTipSection, engine::Behaviour);
ENGINE_TYPE(Corvane::InspectViewTextLineSection, engine::Behaviour);
