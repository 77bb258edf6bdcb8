/*
 * Hands the cards of a reveal to the voice-over manager once it is available, and turns drawn
 * cards into the entries this takes.
 */
#include "store/items/CardVoiceOver.h"

#include <algorithm>

#include "audio/RemoteSoundEvent.h"
#include "battle/graphs/ClientProxy.h"
#include "cards/view/CardDetail.h"

namespace Corvane {

engine::Routine SetUpCardVoiceOver(std::shared_ptr<DynamicRef<MultiCardPresentationVOManager>> manager,
                                   std::vector<VoCardPtr> cards) {
  if (!manager) co_return;
  co_await manager->Wait();
  engine::Ref<MultiCardPresentationVOManager> vo = manager->Value();
  if (!vo) co_return;
  vo->Reset();
  // VoiceProxyOf returns null for a card without a proxy. If only nulls came in, Initialize still
  // runs, with an empty list.
  cards.erase(std::remove(cards.begin(), cards.end(), nullptr), cards.end());
  vo->Initialize(cards);
}

VoCardPtr VoiceProxyOf(const engine::Ref<CardDetail>& card) {
  if (!card) return {};
  engine::Ref<AgentProxy> proxy = card->Proxy();
  return proxy ? VoCardOf(*proxy) : VoCardPtr();
}

}  // namespace Corvane
