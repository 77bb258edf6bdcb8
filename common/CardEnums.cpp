/*
 * Instantiates the JSON support for the five card enums that common/CardEnums.h declares with
 * PLATFORM_JSON_EXTERN.
 */
#include "common/CardEnums.h"
#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::CardType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::CardRarity);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::KeyWords);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::SubType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::ArtifactType);
