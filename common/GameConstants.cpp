/*
 * Builds the lookup tables that GameConstants declares, maps a rarity to an effect index and
 * instantiates the JSON support of four enumerations. The graph tables are filled at program start
 * from lists of trigger names, through SameNames and Without. They store string views, not copies,
 * so each name must be text that lives as long as the program. Definition order matters, because
 * one table is derived from another.
 */
#include "common/GameConstants.h"
#include "common/GraphNames.h"
#include "platform/json/Json.h"

#include <initializer_list>

namespace Corvane {
namespace {

// Every graph component type bears the name of the trigger it runs.
GameConstants::GraphTable SameNames(std::initializer_list<std::string_view> triggers) {
  GameConstants::GraphTable table;
  // A name listed twice gives one entry, because emplace leaves an existing key alone.
  for (std::string_view t : triggers) table.emplace(t, t);
  return table;
}

GameConstants::GraphTable Without(const GameConstants::GraphTable& from, std::initializer_list<std::string_view> drop) {
  // Works on a copy, so the source table stays complete; erasing a name it does not hold does
  // nothing.
  GameConstants::GraphTable table = from;
  for (std::string_view t : drop) table.erase(t);
  return table;
}

namespace S = SharedConstants;
using G = GameConstants;

}  // namespace

int32_t GameConstants::RarityToVfxIndex(Rarity rarity) {
  switch (rarity) {
    case Rarity::Rare: return 1;
    case Rarity::Epic: return 2;
    case Rarity::Mythic: return 3;
    // Token and Signature have larger numbers than Mythic but land here too, so the index cannot
    // be computed from the enumeration value.
    default: return 0;
  }
}

const GameConstants::GraphTable GameConstants::ClientDefaultTriggerGraphs =
    SameNames({S::OnPawnAttackBehaviour, S::OnPawnDefendBehaviour, S::IntroVOBehaviour});

const GameConstants::GraphTable GameConstants::CommonGraphs = SameNames({
    S::OnTurnEnd, S::OnTurnBegin, S::OnPlayerManaBondChange, S::OnPlayerStandardManaChange, S::OnBlock,
    S::WhenSpawnTrigger, S::PreCastTrigger, S::PostCardCastBehaviour, S::WhenCombatDamage, S::OnNewKeywordAdded,
    S::OnKeywordRemoved, S::OnKeywordTriggered, S::BeforeDamage, S::OnCardDrawnBehaviour, S::OnCardDiscarded,
    S::OnCardMilledBehavior, S::OnDamage, S::AfterDamage, S::OnAttackersConfirmedTrigger, S::UpdateTargetableObjects,
    S::OnCompleteTriggerGraph, S::OnReturnedFromGraveyard, S::OnGraveyardUpdate, S::GraphToGive, S::GraphToRun,
    S::OnBlockingCompleteBehaviour, S::PlayWayriderAura, S::PlayAuraValidateBehaviour, S::OnCardDrafted,
    S::OverrideDefendableObjects, S::AfterPawnDied, S::WhenTargeted, S::WhenTransformed, S::AfterTargeting,
    S::OnPawnBoardUpdated, S::OnHealthVariableChange, S::OnTrickCastBehaviour, S::OnSpellCastBehaviour,
    S::OnTrickActivationToggled, S::OnGameStart, S::BeforeAttack, S::BeforeFight, S::OnAttackerSelected,
    S::OnAttackPhaseCompleteBehaviour, S::PreUserChoiceVFX, S::PostUserChoiceVFX, S::OnSpiritUnchained,
    S::AfterArtifactActivated, S::AfterCardMoved, S::AfterOwnershipChanged, S::AfterFight});

// Must stay below CommonGraphs: dynamic initialization within a source file runs in order of
// definition, and an earlier copy would read a map not yet constructed. A trigger added to
// CommonGraphs appears here too unless it is also dropped.
const GameConstants::GraphTable GameConstants::TriggerGraphs =
    Without(CommonGraphs, {S::UpdateTargetableObjects, S::GraphToGive, S::GraphToRun, S::PlayWayriderAura,
                           S::PlayAuraValidateBehaviour, S::OverrideDefendableObjects, S::OnAttackerSelected,
                           S::PreUserChoiceVFX, S::PostUserChoiceVFX});

const GameConstants::GraphTable GameConstants::GraphNameToPawnBtOwner = SameNames({
    S::OnActivationBehaviour, S::OnPawnAttackBehaviour, S::OnPawnDefendBehaviour, S::OnPawnDyingBehaviour,
    S::OnSpawnBehaviour, S::SpellwardBehaviour, S::DebutBehaviour, S::FinaleBehaviour, S::RelentlessBehaviour,
    S::UpdateDefendableObjects});

// IntroVOBehaviour is also in ClientDefaultTriggerGraphs, so the tables overlap and a name alone
// does not tell which one it came from.
const GameConstants::GraphTable GameConstants::VfxGraphs =
    SameNames({S::BeforeWayriderDeath, G::OnAuraUIDrag, G::OnAuraUIRest, G::OnPlayerRejoin, S::IntroVOBehaviour});

const GameConstants::GraphTable GameConstants::EnchantmentGraphs =
    SameNames({S::HealingModifierBehaviour, S::DamageModifierBehaviour, S::OnCreatureAddBehaviour, S::GraphToRun,
               S::OnEnchantmentCreated, S::BeforeEnchantmentDestroyed});

const GameConstants::GraphTable GameConstants::LandGraphs = SameNames({S::LandEvent});
const GameConstants::GraphTable GameConstants::CardGraphs = SameNames({S::OnCardSpawnBehaviour});
// An empty table: every lookup in it misses.
const GameConstants::GraphTable GameConstants::WayriderGraphs = {};
const GameConstants::GraphTable GameConstants::KeywordEffectsGraphs = SameNames({S::PaincastBehaviour});

// Lookup is by exact text, capitals and spaces included; all three rejections share one key.
const std::unordered_map<std::string_view, std::string_view> GameConstants::DisplayNameErrors = {
    {"DISPLAY NAME LENGTH", "oopsAccountNameNotAllowed"},
    {"DISPLAY NAME MODERATED", "oopsAccountNameNotAllowed"},
    {"DISPLAY NAME TOO COMMON", "oopsAccountNameNotAllowed"},
};

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::GameConstants::TeamRank);
PLATFORM_JSON_INSTANTIATE(Corvane::GameConstants::TeamPrivacy);
PLATFORM_JSON_INSTANTIATE(Corvane::GameConstants::CardSet);
PLATFORM_JSON_INSTANTIATE(Corvane::GameConstants::Rarity);
