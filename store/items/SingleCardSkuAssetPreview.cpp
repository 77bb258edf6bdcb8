/*
 * Fills a deck-editor card slot and a count text from a card record without calling the base
 * SetMetaData, so MetaData and Context keep their defaults.
 */
#include "store/items/SingleCardSkuAssetPreview.h"

#include <memory>
#include <string>

#include "cards/view/CardPreview.h"
#include "cards/view/InspectBuilder.h"
#include "common/App.h"
#include "decks/DeckEditCardSlot.h"
#include "engine/TypeRegistration.h"
#include "rewards/RewardContext.h"

ENGINE_TYPE(Corvane::SingleCardSkuAssetPreview, Corvane::SkuAssetT<Corvane::SingleCardMetaData>);

namespace Corvane {

void SingleCardSkuAssetPreview::SetMetaData(SingleCardMetaData meta, SkuSpecification::SkuContext context) {
  CardPreviewData card;
  card.Id = meta.Id;
  card.Variant = meta.VariationId;
  std::function<void()> inspect;
  if (context == SkuSpecification::SkuContext::RunBasedEventInspect) {
    // The id and variation are captured by value because the record is gone by the time the slot
    // runs the action.
    inspect = [id = meta.Id, variant = meta.VariationId] {
      auto shown = std::make_shared<RewardContext>(id, 0, variant, 0);
      if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
        app->StartCoroutine(
            InspectViewDialog::OpenRoutine(InspectBuilder::CardInspect(std::move(shown)), nullptr, true));
    };
  }
  // Copied out so that the callback does not hold this item, which may be gone when the preview
  // arrives.
  const bool glow = CardEdgeGlowEnabled;
  if (_cardSlot)
    _cardSlot->SetCard(std::move(card), std::move(inspect), [glow](engine::Ref<CardPreview> preview) {
      if (glow && preview) preview->TurnOnOutsideGlow();
    });
  if (_countText) _countText->SetText(std::to_string(meta.Count == 0 ? 1 : meta.Count));
}

}  // namespace Corvane
