/*
 * Fills a card tile from the card pools and passes on taps and inspect requests. A load begins in
 * Start, or when a caller starts UpdateUi; it waits for the app, looks the card up by Id and then
 * writes cost, count and portrait. The blackboard kept from a successful load is what ShowDetail
 * hands to OnInspect.
 */
#include "battle/board/DeckCardPreview.h"

#include <memory>
#include <string>

#include "cards/view/CardMaterialSets.h"
#include "cards/view/ICardPools.h"
#include "common/App.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventData.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {
constexpr const char* kDeckCardPreviewTag = "DeckCardPreview";
}  // namespace

void DeckCardPreview::Start() {
  _didStart = true;
  // An empty Id means that no card has been assigned, so there is nothing to load or warn about.
  if (!Id.empty()) StartCoroutine(UpdateUi());
}

engine::Routine DeckCardPreview::UpdateUi() {
  co_await Tolvar::App::IsDoneStartingChildren();
  ICardPools* pools = ICardPools::Current();
  if (!pools) {
    Tolvar::Log::Warn(kDeckCardPreviewTag, "No card pools: the tile of " + Id + " is not filled");
    co_return;
  }
  auto result = std::make_shared<CardLoadResult>();
  co_await pools->TryGetCard(Id, result);
  engine::Ref<platform::graph::Blackboard> bb =
      result->Template ? result->Template->GetComponent<platform::graph::Blackboard>()
                       : engine::Ref<platform::graph::Blackboard>();
  // A failed lookup and a template without a blackboard both end here, before anything on the tile
  // has changed.
  if (!bb) {
    Tolvar::Log::Warn(kDeckCardPreviewTag, "No card " + Id + ": its tile is not filled");
    co_return;
  }
  _bb = bb;
  if (_mana)
    if (const int32_t* mana = bb->GetValue<int32_t>("ManaCost")) _mana->SetText(std::to_string(*mana));
  if (_cardCount) _cardCount->SetText("x" + std::to_string(Count));
  // A count of 0 still writes "x0" above, but the object is hidden.
  if (_cardCountObj) _cardCountObj->SetActive(Count > 0);
  // The card's portrait is the in-hand portrait of its base material set.
  if (_portrait && result->Materials && result->Materials->BaseSet)
    if (const engine::Ref<engine::Material>& mat = result->Materials->BaseSet->InHand)
      _portrait->SetSharedMaterial(engine::Material::Create(*mat));
}

void DeckCardPreview::OnPointerClick(engine::PointerEventData& eventData) {
  OnClick();
  eventData.Use();
}

void DeckCardPreview::ShowDetail() {
  // Does nothing until a handler is set and a card has loaded.
  if (OnInspect && _bb) OnInspect(*_bb);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::DeckCardPreview, engine::Behaviour, engine::IPointerClickHandler);
