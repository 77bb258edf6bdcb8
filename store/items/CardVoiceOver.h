#pragma once

#include <memory>
#include <vector>

#include "audio/MultiCardPresentationVOManager.h"
#include "common/DynamicRef.h"
#include "engine/routine/Routine.h"

namespace Corvane {

class CardDetail;

// The voice-over of a card reveal: waits until the voice-over manager
// exists, makes it forget its earlier choice and offers it the shown cards,
// among which it picks the one that gets a voice line. Cards without a
// proxy are left out. Runs as long as its host while no manager exists.
engine::Routine SetUpCardVoiceOver(std::shared_ptr<DynamicRef<MultiCardPresentationVOManager>> manager,
                                   std::vector<VoCardPtr> cards);

// What the voice-over reads of a drawn card; none without its proxy.
VoCardPtr VoiceProxyOf(const engine::Ref<CardDetail>& card);

}  // namespace Corvane
