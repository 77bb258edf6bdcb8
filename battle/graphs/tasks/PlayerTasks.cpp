// The player, mana, hero-power, enchantment and game-flow actions of card
// graphs. The client replays the server's messages; a land's mana refill
// shows its effect and waits before the mana changes.
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/graphs/tasks/TaskCategories.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientLand.h"
#include "battle/state/ClientPlayer.h"
#include "common/AppUIPreferences.h"
#include "common/UIPreferences.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

// The delay is taken by value, so it lives in the coroutine's frame for as long as the wait lasts.
engine::Routine RefillDelay(float delay) { co_await engine::Seconds{delay}; }

// On the current player's side the heroes react to the mana filling up and
// the land shows its refill; on every side the mana changes after the
// refill delay.
bool LandRefill(CatalogueTaskAccess& t) {
  // A missing proxy, playable or player leaves player null. That skips only the visual part; the
  // delay and the mana change below still go ahead.
  auto* proxy = dynamic_cast<ClientProxy*>(t.task().agentComponent());
  std::shared_ptr<IPlayable> playable = proxy ? proxy->ClientPlayable() : nullptr;
  auto* player = playable ? dynamic_cast<ClientPlayer*>(playable->Player()) : nullptr;
  // During the opponent's turn this is false for the local player's land, so neither the reaction
  // nor the refill effect plays then.
  if (player && player->IsCurrentPlayer) {
    if (engine::Ref<ClientStateBehaviour> state = proxy->ClientState())
      state->Presentation().Heroes().TriggerReaction("ManaFill");
    // A player without a land, or with one of another type, gives a null pointer here and shows no
    // effect.
    if (auto land = std::dynamic_pointer_cast<ClientLand>(player->Land)) land->ShowTurnUpgradeVFX();
  }
  engine::Ref<UIPreferences> prefs = AppUIPreferences();
  // Without loaded preferences, a default-constructed UIPreferences supplies its built-in delay,
  // so the wait has a defined length either way.
  const float delay = prefs ? prefs->ManaRefillDelay : UIPreferences().ManaRefillDelay;
  // The base action is handed over together with the wait rather than run here, which keeps the
  // mana display unchanged until the refill effect has had its time.
  t.RunBaseAfter(RefillDelay(delay));
  return false;
}

// Shared by the rows that add and remove an enchantment, so that both stay in the same category.
constexpr const char* kEnchantments = "! Mirelle Actions/Enchantments";

// A row gives the class name, the base, the fields as "name:type" parted by semicolons, the
// category, the title, the info text and an optional hook. Names in braces in the info text refer
// to fields of the same row, so renaming AmountToGive means changing both strings. Only
// LandGiveMana has a hook, since it alone adds a visible step before its base action; the other
// rows rely on the base alone.
const TaskRow kPlayerTaskRows[] = {
    {"LandGiveMana", TaskBase::Synced, "AmountToGive:int", kPlayerActionsCategory, "Give land mana",
     "Give my player {AmountToGive} mana from land on their turn", &LandRefill},
    {"ChangePlayerMaxMana", TaskBase::Synced, "MaxManaChange:int; PlayerType:PlayerType",
     kPlayerActionsCategory, "Change Player maximum mana (slots only)",
     "Change maximum mana by {MaxManaChange}"},
    {"ChangePlayerStandardMana", TaskBase::Synced, "ManaChange:int; PlayerType:PlayerType",
     kPlayerActionsCategory, "Change Player's standard mana",
     "Change player's standard mana by {ManaChange}"},
    {"ChangePlayerTemporaryMana", TaskBase::Synced, "ManaChange:int; PlayerType:PlayerType",
     kPlayerActionsCategory, "Change Player's temporary mana",
     "Change player's temporary mana by {ManaChange}"},
    {"ConsumeAuraMana", TaskBase::Synced, "ManaCost:int", kPlayerActionsCategory,
     "Consume mana (only used for auras!)", "Consume mana of owner player by {ManaCost}"},
    {"SetAuraFlagVariable", TaskBase::Synced, "AuraFlagVariableType:AuraFlagType; SetTo:bool",
     kPlayerActionsCategory, "Set an Aura flag to the given boolean value",
     "Set the Aura flag {AuraFlagVariableType.value} to {?SetTo|True|False}"},
    {"PlayTheAura", TaskBase::Synced, "", kPlayerActionsCategory, "Play The Wayrider Aura",
     "Plays the Wayrider Aura of the current player"},
    {"AddEnchantment", TaskBase::Synced,
     "EnchantmentGuid:string; TargetAffectedByEnchantment:list<int>!Target; "
     "TargetSource:list<int>?If null/not set will be set to self; EnchantmentLivingId:list<int>",
     kEnchantments, "Add an enchantment",
     "Create and add global enchantment with GUID {EnchantmentGuid} to {TargetAffectedByEnchantment}"},
    {"GetEnchantmentList", TaskBase::Synced, "EnchantmentIds:list<int>", "! Mirelle Actions/List Info",
     "Gets a list of enchantments", "Get list of enchantments"},
    {"DestroyThisEnchantment", TaskBase::Synced, "", kEnchantments, "Remove this enchantment",
     "Remove this Enchantment from Game"},
    {"TriggerWinCondition", TaskBase::Synced, "Winner:PlayerType", kGameFlowCategory,
     "Ends the game with the specified player as the winner", "{Winner} has won the game."},
    {"PauseDediProcessing", TaskBase::Synced, "WaitTimeSeconds:float", kGameFlowCategory,
     "The dedi will wait for a duration. (Animations)", "Pausing Dedi for {WaitTimeSeconds} seconds"},
};

// Registration happens as a side effect of initialising this constant, before any code asks for
// its value. It stands below the table because objects in one file are initialised in the order of
// their definition.
[[maybe_unused]] const bool kPlayerTasksRegistered = TaskCatalogue::Register("players", kPlayerTaskRows);

}  // namespace
}  // namespace Corvane
