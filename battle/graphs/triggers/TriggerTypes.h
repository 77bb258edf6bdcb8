#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/triggers/DeclaringTrigger.h"

namespace engine {
struct TypeInfo;
}

// The trigger types: the graph owner classes whose class is the trigger
// that runs their graph (a trigger run plays the owners of exactly that
// class). They live in one file as one family: most are a single line, and
// graph files, the server and the trigger tables name them all alike.
//
// Every trigger type, X(Name, Kind): a Plain one adds nothing to the graph
// host; a Declaring one declares its graph's keyword or event variables
// (DeclaringTrigger). The class name is the trigger's name as the server
// sends it and as graph files and the client's code name it.
// clang-format off
#define CORVANE_TRIGGER_TYPES(X)                                                                          \
  X(AfterArtifactActivated, Plain) X(AfterCardMoved, Declaring) X(AfterDamage, Declaring)                \
  X(AfterFight, Plain) X(AfterOwnershipChanged, Plain) X(AfterPawnDied, Declaring)                       \
  X(AfterTargeting, Plain) X(ArtifactCardBehaviour, Plain) X(BeforeAttack, Plain)                        \
  X(BeforeDamage, Declaring) X(BeforeEnchantmentDestroyed, Plain) X(BeforeFight, Plain)                  \
  X(BeforeWayriderDeath, Plain) X(DamageModifierBehaviour, Declaring) X(DebutBehaviour, Declaring)       \
  X(FinaleBehaviour, Declaring) X(GraphToGive, Declaring) X(GraphToRun, Plain)                           \
  X(HealingModifierBehaviour, Declaring) X(HealthModifierBehaviour, Declaring) X(IntroVOBehaviour, Plain) \
  X(LandEvent, Plain) X(ManaModifierBehaviour, Declaring) X(MoonlightEffects, Plain)                     \
  X(OnActivationBehaviour, Declaring) X(OnAttackPhaseCompleteBehaviour, Plain) X(OnAttackerSelected, Plain) \
  X(OnAttackersConfirmedBehaviour, Plain) X(OnAuraUIDrag, Plain) X(OnAuraUIRest, Plain)                  \
  X(OnBlock, Plain) X(OnBlockingCompleteBehaviour, Plain) X(OnCardDiscarded, Plain)                      \
  X(OnCardDrafted, Plain) X(OnCardDrawnBehaviour, Plain) X(OnCardMilledBehavior, Declaring)              \
  X(OnCardSpawnBehaviour, Declaring) X(OnCompleteTriggerGraph, Declaring) X(OnCreatureAddBehaviour, Plain) \
  X(OnDamage, Declaring) X(OnEnchantmentCreated, Plain) X(OnGameStart, Plain)                            \
  X(OnGraveyardUpdate, Declaring) X(OnHealthVariableChange, Declaring) X(OnKeywordRemoved, Declaring)    \
  X(OnKeywordTriggered, Plain) X(OnNewKeywordAdded, Plain) X(OnPawnAttackBehaviour, Plain)               \
  X(OnPawnBoardUpdated, Plain) X(OnPawnDefendBehaviour, Plain) X(OnPawnDyingBehaviour, Plain)            \
  X(OnPlayerManaBondChange, Declaring) X(OnPlayerRejoin, Plain) X(OnPlayerStandardManaChange, Declaring) \
  X(OnReturnedFromGraveyard, Plain) X(OnSpawnBehaviour, Plain) X(OnSpellCastBehaviour, Declaring)        \
  X(OnSpiritUnchained, Plain) X(OnTrickActivationToggled, Declaring) X(OnTrickCastBehaviour, Plain)      \
  X(OnTurnBegin, Plain) X(OnTurnEnd, Plain) X(OverrideDefendableObjects, Declaring)                      \
  X(PaincastBehaviour, Declaring) X(WayriderPowerBehaviour, Plain) X(PlayAuraValidateBehaviour, Declaring) \
  X(PlayCardBehaviour, Plain) X(PlayWayriderAura, Declaring) X(PostCardCastBehaviour, Plain)             \
  X(PostUserChoiceVFX, Plain) X(PowerModifierBehaviour, Declaring) X(PreCardCastBehaviour, Plain)        \
  X(PreUserChoiceVFX, Plain) X(RelentlessBehaviour, Declaring) X(SpellwardBehaviour, Declaring)          \
  X(UpdateDefendableObjects, Declaring) X(UpdateTargetableObjectsBehaviour, Declaring)                   \
  X(WhenCombatDamage, Plain) X(WhenSpawned, Plain) X(WhenTargeted, Declaring) X(WhenTransformed, Plain)
// clang-format on

namespace Corvane {

// Each is described (with no fields of its own) so that templates set and
// copy the run order and graph of its owners.
#define CORVANE_TRIGGER_CLASS_Plain(Name)                       \
  class Name final : public CardBehaviourTree {                 \
    BOOST_DESCRIBE_CLASS(Name, (CardBehaviourTree), (), (), ()) \
  };
#define CORVANE_TRIGGER_CLASS_Declaring(Name)                  \
  class Name final : public DeclaringTrigger {                 \
   public:                                                     \
    const TriggerDeclaration& Declaration() const override;    \
    BOOST_DESCRIBE_CLASS(Name, (DeclaringTrigger), (), (), ()) \
  };
#define CORVANE_TRIGGER_CLASS(Name, Kind) CORVANE_TRIGGER_CLASS_##Kind(Name)
CORVANE_TRIGGER_TYPES(CORVANE_TRIGGER_CLASS)
#undef CORVANE_TRIGGER_CLASS
#undef CORVANE_TRIGGER_CLASS_Declaring
#undef CORVANE_TRIGGER_CLASS_Plain

// The trigger types as a whole: their names, and the class of a trigger
// name. A name resolves only through the shared trigger tables
// (Utils::GetGraphType) and the test table below, never through the type
// registry alone: of the seven types outside every table only
// PlayCardBehaviour resolves by name, and no other registered owner class
// (CardBehaviourTree itself, DeclaringTrigger, a subclass of a trigger)
// resolves at all.
//
// The test table names the trigger classes that test programs define in
// Corvane::Test (TestCardTrigger, OtherTestTrigger, SyncTestTrigger): a name
// of it resolves to that class only where a test program registered it, so
// the client itself resolves none of them.
struct TriggerTypes {
#define CORVANE_TRIGGER_COUNT(Name, Kind) +1
  static constexpr std::size_t Count = 0 CORVANE_TRIGGER_TYPES(CORVANE_TRIGGER_COUNT);
#undef CORVANE_TRIGGER_COUNT

  // Every trigger type's class name, in the list's order.
  static const std::array<std::string_view, Count>& Names();
  // The registered owner class of a trigger name; null for a name no table
  // holds.
  static const engine::TypeInfo* GetGraphType(std::string_view name);
};

}  // namespace Corvane
