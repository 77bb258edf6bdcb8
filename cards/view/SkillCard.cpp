/*
 * Lets the base face finish its set-up, then hides the mana of a zero-cost skill that has the
 * Class subtype or no subtype list.
 */
#include "cards/view/SkillCard.h"

#include <algorithm>

#include "battle/state/NetCard.h"
#include "cards/view/BlackboardReads.h"

#include "engine/TypeRegistration.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueType.h"

namespace Corvane {

engine::Routine SkillCard::Initialize(std::shared_ptr<NetCard> card,
                                      engine::Ref<engine::GameObject> proxyTemplate, std::string variant) {
  co_await CardDetail::Initialize(card, proxyTemplate, std::move(variant));
  if (!card || !Blackboard()) co_return;
  // Starts true so that a missing list counts as a class skill; a list that is present but lacks
  // Class keeps the mana visible.
  bool classOrNone = true;
  if (const auto subTypes = BlackboardReads::SubTypes(Blackboard())) {
    classOrNone =
        std::find(subTypes->begin(), subTypes->end(), SharedConstants::SubType::Class) != subTypes->end();
  }
  if (classOrNone && ManaCost() == 0) HideMana();
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::SkillCard, Corvane::CardDetail);
ENGINE_TYPE(Corvane::SorceryCard, Corvane::CardDetail);
ENGINE_TYPE(Corvane::LandCard, Corvane::CardDetail);
