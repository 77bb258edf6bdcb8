/*
 * Instantiates the JSON support for thirteen battle enums in this one source file, so the
 * includers of common/BattleEnums.h can rely on the declarations there.
 */
#include "common/BattleEnums.h"
#include "platform/json/Json.h"

// The list mirrors the PLATFORM_JSON_EXTERN lines at the end of the header, type for type and in
// the same order; change both together.
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::CardLocation);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::CardStatus);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::MatchEndReason);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::MulliganType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::PlayerType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::SelectionDisplayType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::WayriderAuraType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::AuraFlagType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::TurnBoundary);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::EssentialTriggerGraphType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::BattleSceneComponents);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::ListOperationType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::LogicSigns);
