// The enumerations that variable maps and blackboards hold, as value types
// (written as their integers, read by value or by member name).
#include "common/BattleEnums.h"
#include "common/CardColors.h"
#include "common/CardEnums.h"
#include "common/MirelleAudioEvent.h"
#include "platform/graph/ValueTypeRegistration.h"

namespace Corvane {

// The quoted name is its own literal, so renaming the C++ enumeration does not change the name
// registered here.
GRAPH_VALUE_TYPE(SharedConstants::CardType, "CardType");
// A pawn template's voice events ("SpawnVoiceEvent", ...).
GRAPH_VALUE_TYPE(MirelleAudioEvent, "MirelleAudioEvent");
GRAPH_VALUE_TYPE(SharedConstants::CardLocation, "CardLocation");
GRAPH_VALUE_TYPE(SharedConstants::CardRarity, "CardRarity");
// Registered through the flag form, as are TargetType, PlayerType and CopyMode below; the other
// enumerations take the plain form, so a new entry has to pick between the two.
GRAPH_FLAG_VALUE_TYPE(SharedConstants::Color, "Color");
GRAPH_VALUE_TYPE(SharedConstants::SubType, "SubType");
GRAPH_FLAG_VALUE_TYPE(SharedConstants::TargetType, "TargetType");
GRAPH_FLAG_VALUE_TYPE(SharedConstants::PlayerType, "PlayerType");
GRAPH_VALUE_TYPE(SharedConstants::TurnBoundary, "TurnBoundary");
GRAPH_VALUE_TYPE(SharedConstants::ArtifactType, "ArtifactType");
GRAPH_VALUE_TYPE(SharedConstants::CombatType, "CombatType");
GRAPH_VALUE_TYPE(SharedConstants::PawnCombatType, "PawnCombatType");
GRAPH_FLAG_VALUE_TYPE(SharedConstants::CopyMode, "CopyMode");
// Plain form, although CopyMode just above takes the flag form: the two are distinct enumerations
// with separate registrations.
GRAPH_VALUE_TYPE(SharedConstants::BuffCopyMode, "BuffCopyMode");

}  // namespace Corvane

namespace Corvane {

// The enumerations that task fields hold.
GRAPH_VALUE_TYPE(SharedConstants::LogicSigns, "LogicSigns");
GRAPH_VALUE_TYPE(SharedConstants::BattleSceneComponents, "BattleSceneComponents");
GRAPH_VALUE_TYPE(SharedConstants::IndexPosition, "IndexPosition");
GRAPH_VALUE_TYPE(SharedConstants::DSOperationType, "DSOperationType");
GRAPH_VALUE_TYPE(SharedConstants::SelectionDisplayType, "SelectionDisplayType");
GRAPH_VALUE_TYPE(SharedConstants::BlackboardVariableSelection, "BlackboardVariableSelection");
GRAPH_VALUE_TYPE(SharedConstants::AuraFlagType, "AuraFlagType");
GRAPH_VALUE_TYPE(SharedConstants::NetPlayablePropertyType, "NetPlayablePropertyType");
GRAPH_VALUE_TYPE(SharedConstants::CardVariableFilterType, "CardVariableFilterType");
// The one entry that is not an enumeration itself: it registers the list handle of KeyWords, and
// its name spells the list form, so it does not stand for a single KeyWords value.
GRAPH_VALUE_TYPE(platform::graph::ListRef<SharedConstants::KeyWords>, "list<KeyWords>");

}  // namespace Corvane
