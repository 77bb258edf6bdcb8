/*
 * Subscribes to the taps of the card slots below its object when it wakes, and passes the tapped
 * card's info on to the inherited inspect.
 */
#include "cards/view/WayriderSignatureInspectBuilder.h"

#include "cards/view/CardLoadingLayoutItem.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

void WayriderSignatureInspectBuilder::Awake() {
  for (const engine::Ref<CardLoadingLayoutItem>& slot :
       gameObject().GetComponentsInChildren<CardLoadingLayoutItem>(true))
    slot->OnClick.Add(this, &WayriderSignatureInspectBuilder::OnSlotClicked);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::WayriderSignatureInspectBuilder, Corvane::CardCollectionInspectBuilder);
