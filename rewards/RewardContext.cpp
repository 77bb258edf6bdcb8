/*
 * Builds a reward card on top of the owned card and gives its view the owned look before switching
 * the frame.
 */
#include "rewards/RewardContext.h"

#include "cards/view/CardDetail.h"
#include "cards/view/SwapModelFrame.h"
#include "decks/ICardVariantData.h"
#include "engine/GameObject.h"

namespace Corvane {

// Influence keeps its default of 0 here.
RewardContext::RewardContext(const ICardVariantData& card) : OwnedCardContext(card.Id(), card.Variant()) {}

RewardContext::RewardContext(std::string id, int32_t /*count*/, std::string variant, int32_t influence)
    : OwnedCardContext(std::move(id), std::move(variant)), Influence(influence) {}

engine::Routine RewardContext::Apply(engine::Ref<CardDetail> detail) {
  co_await OwnedCardContext::Apply(detail);
  // Tested after the await, since the view may be gone by then.
  if (!detail) co_return;
  if (engine::Ref<SwapModelFrame> frame = detail->gameObject().GetComponentInChildren<SwapModelFrame>())
    frame->SwitchCardFrame(true, false, false, false);
}

}  // namespace Corvane
