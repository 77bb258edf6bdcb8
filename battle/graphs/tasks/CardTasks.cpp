// The card and zone actions of card graphs: created, moved, revealed, drawn,
// milled, discarded, drafted, countered, transformed and re-owned cards. The
// server runs the rules; the client replays the messages linked to each.
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"

namespace Corvane {
namespace {

// Each countered card's side closes the pawn slot held open for it, and the
// countered cards are shown from the preferred distance from the camera on.
bool CloseCounteredSlots(CatalogueTaskAccess& t) {
  platform::graph::ListRef<int32_t> targets;
  // A field that cannot be read is the only failure this function reports; each later exit returns
  // true.
  if (!t.Read("Target", targets)) return false;
  // The cast gives null when the agent's component is not a client proxy, and the lines below
  // treat that like a proxy without a state.
  auto* proxy = dynamic_cast<ClientProxy*>(t.task().agentComponent());
  // Both arms have to be a Ref, so the empty one is spelled out; a missing proxy and a missing
  // state then meet in the single check below.
  engine::Ref<ClientStateBehaviour> state =
      proxy ? proxy->ClientState() : engine::Ref<ClientStateBehaviour>();
  // Without a client state there is no board to update, which counts as done rather than as an
  // error.
  if (!state) return true;
  // Set before the target list is looked at, so the distance is refreshed from the preferences
  // even when the list is null or empty.
  state->CounterspellDistFromCam = state->UIPrefs().CounterspellDistFromCam;
  // A null list is treated like an empty one: no slot to close, and still a success.
  if (!targets) return true;
  for (int32_t id : *targets) {
    // The id is looked up as a ClientCard, and the result is null when no such card is found.
    auto card = state->NetState().FindNetObject<ClientCard>(id);
    // One id without a card must not keep the slots of the remaining cards open, so the loop goes
    // on.
    if (!card) continue;
    // The slot is keyed by the living id of the card's player, not by that of the card. With
    // targets 11 and 12 both belonging to player 3, RemovePawnSlot is called twice with 3. A card
    // without a player closes nothing.
    if (auto player = card->Player()) state->Presentation().Board().RemovePawnSlot(player->LivingID());
  }
  return true;
}

// Shared by the four rows that create cards, so that they carry the very same category text;
// categories used by fewer rows are mostly written in place.
constexpr const char* kCreate = "! Mirelle Actions/Cards/Creation";
// Shared by the two discard rows and CounterCard. The removal rows for creatures use a different
// path, under Creatures.
constexpr const char* kCardRemoval = "! Mirelle Actions/Cards/Removal";

// A row gives name, base, fields, category, description, info text and, for CounterCard alone, a
// function to run. Fields are name:type pairs parted by semicolons; adjacent literals join into
// one string, so each piece needs its own trailing separator. In info texts {?Flag|a|b} picks a or
// b: with ExistingCards off and MultipleSpawnCardIDs on, the first row starts "Create cards from
// GUID list". The four Trail rows are the ones that carry VFXToPlayAtCard and LoopableVFX.
const TaskRow kCardTaskRows[] = {
    {"CreateCardAtTargetAndMoveToZone", TaskBase::Trail,
     "ExistingCards:bool; Target:list<int>; SpawnCardID:string; MultipleSpawnCardIDs:bool; "
     "MoveAllAtOnce:bool; "
     "SpawnCardIDs:list<string>; TargetCards:list<int>; FinalLocation:CardLocation; "
     "CardAddedInHand:list<int>; "
     "PlayerTarget:PlayerType; KeywordsToAdd:list<KeyWords>; PowerToAdd:int; HealthToAdd:int; "
     "VFXToPlayAtCard:ParticleSystem; LoopableVFX:list<ParticleSystem>",
     kCreate,
     "Create a card(s) or existing card(s) at position of Target and move to zone.\n\nTarget can be null or "
     "empty, in which case it will appear to come from the deck (without the drawing presentation). Please "
     "note if Target is null, the card will not appear foiled.",
     "Create card{?ExistingCards|s from list {TargetCards}|{?MultipleSpawnCardIDs|s from GUID list "
     "{SpawnCardIDs}| with ID {SpawnCardID}}} at position of {Target} and move to {PlayerTarget.value} "
     "{FinalLocation.value}"},
    {"MoveCardsToZone", TaskBase::Trail,
     "Target:list<int>!; PlayerTarget:PlayerType; PlayersToShow:PlayerType; FinalLocation:CardLocation; "
     "CardsMoved:list<int>; SendAllAtSameTime:bool; DontAllowReturnFromGrave:bool; "
     "RunOnCardSpawnWhenMovedToHand:bool; CountAsCardDrawWhenMovedToHand:bool; KeepWorldPosition:bool; "
     "VFXToPlayAtCard:ParticleSystem; LoopableVFX:list<ParticleSystem>",
     "! Mirelle Actions/Cards/Move", "Move existing cards to zone", "Move existing cards"},
    {"EjectTargetAndShuffleIntoPlayersDeck", TaskBase::Trail,
     "Target:list<int>!Target; PlayerTarget:PlayerType; DeckPosition:list<int>; Shuffle:bool; "
     "AnimateToDeck:bool; "
     "VFXToPlayAtCard:ParticleSystem; LoopableVFX:list<ParticleSystem>",
     "! Mirelle Actions/Creatures/Removal", "Eject target and shuffle into position in player's deck",
     "Eject {Target} and Add to the Deck at position {DeckPosition.value}"},
    {"UnsummonTargetCreature", TaskBase::Trail,
     "Target:list<int>!Target; TargetCards:list<int>; DontUpdatePawnPositions:bool; "
     "VFXToPlayAtCard:ParticleSystem; LoopableVFX:list<ParticleSystem>",
     "! Mirelle Actions/Creatures/Removal", "Unsummon target and go back to hand",
     "Unsummon {Target} to go back to hand"},
    {"CreateCardVisuals", TaskBase::Synced,
     "CreateFromGUIDs:bool; CreateFromScratch:bool; Target:list<int>!; GUIDsOfNewCards:list<string>; "
     "CardsVisualized:list<int>!; PlayersToShow:PlayerType; HideCardBackForPlayerNotShown:bool; "
     "BatchCreation:bool; "
     "CustomCreateLocation:bool; CreateCardLocation:BattleSceneComponents; CreateForOpponent:bool",
     kCreate, "Create card face at location", "Create card face and save to {CardsVisualized}"},
    {"CreateImprovementCardsAtLocation", TaskBase::Synced,
     "GUIDsOfPossibleCardsToGive:list<string>; CardList:list<int>; PlayerType:PlayerType; Zone:CardLocation; "
     "Count:int; Unique:bool",
     kCreate, "Creates improvement cards from GUIDs at location", "Create Improvement cards at {Zone.value}"},
    {"CopyCardsAddToZone", TaskBase::Synced,
     "TargetsToCopy:list<int>!; CopiedCards:list<int>; PlayerZone:PlayerType; AddToZone:CardLocation",
     kCreate, "Copy cards and add to zone",
     "Copy Targets {TargetsToCopy} from Player {PlayerZone.value} and add to Zone {AddToZone.value}"},
    {"DrawCard", TaskBase::Synced,
     "Target:list<int>!Target; PlayersDrawingCard:PlayerType; PlayerGettingCards:PlayerType; "
     "NotGotoHand:bool; "
     "WhichEndOfDeck:IndexPosition; CardsToDraw:int",
     "! Mirelle Actions/Cards/Draw", "Draw a card from deck",
     "{PlayersDrawingCard.value} draws cards from their deck and saves to {Target}"},
    {"MillCard", TaskBase::Synced, "PlayersMilled:PlayerType; Amount:int; ShowOneAtATime:bool",
     "! Mirelle Actions/Deck", "Mill a card from deck",
     "Mill {Amount.value} card(s) from {PlayersMilled.value}'s deck{?ShowOneAtATime| one at at time.|.}"},
    {"DiscardCard", TaskBase::Synced, "Target:list<int>!Target; Destroy:bool; PlayersToShow:PlayerType",
     kCardRemoval, "Discard Card", "Discard Cards in {Target}"},
    {"DiscardCardList", TaskBase::Synced, "Target:list<int>!; Destroy:bool; WaitDuration:float", kCardRemoval,
     "Discard Cards", "Discard Target Cards after {WaitDuration} seconds"},
    {"DraftCard", TaskBase::Synced,
     "TargetChosenDraft:list<int>!TargetChosenDraft; GUIDsOfPossibleCards:list<string>; "
     "LivingIDsOfPossibleCards:list<int>; UseZoneStartLocation:bool; ZoneStartLocation:CardLocation; "
     "ZoneStartPlayer:PlayerType; TargetStartLocation:list<int>; FinalLocation:CardLocation; "
     "ForceCanonicalData:bool; IgnoreOnDraftEffects:bool; FixedDraftOrder:bool; PlayersToShow:PlayerType; "
     "_values:int#",
     "! Mirelle Actions/Cards/Draw", "Draft a card",
     "Draft a card. Create and move to {FinalLocation.value}"},
    {"SelectCardFromHand", TaskBase::Synced,
     "TargetChosenHandSelection:list<int>!TargetChosenHandSelection; _values:int#",
     "! Mirelle Actions/Cards/Select", "Select a card from hand", "Select a card from hand"},
    {"PresentCardsFromTargetToZone", TaskBase::Synced,
     "Target:list<int>; TargetStartZone:CardLocation; SpawnCardID:list<string>; NumberOfCopiesToPresent:int; "
     "PresentToPlayer:PlayerType; PlayerTarget:PlayerType; CardsPresented:list<int>!; Zone:CardLocation",
     "! Mirelle Actions/Cards/Presentation",
     "Create cards at position of target then move to zone.\nCan start from either a LivingID(Target) or a "
     "Zone "
     "(TargetStartZone). If Target is null, TargetStartZone will be used.\nPlease note if it spawns from "
     "TargetZone, it will not be a foil card.",
     "Create cards at targets {Target} using IDs {SpawnCardID}  move to Zone {Zone.value}"},
    {"PresentTargetCard", TaskBase::Synced,
     "Target:list<int>!Target; PlayerToPresentTo:PlayerType; PresentationTime:int; DelayAfterPresent:bool",
     "! Mirelle Actions/Cards/Presentation", "Present Target Card", "Present the Cards in {Target} List"},
    {"CounterCard", TaskBase::Synced, "Target:list<int>!Target; DestroyAfterCounter:bool", kCardRemoval,
     "Counter Card", "Counter Card{Target}", &CloseCounteredSlots},
    {"SwitchCardOwnership", TaskBase::Synced, "Target:list<int>!", "! Mirelle Actions/Cards/Move",
     "Switch target ownership from opponent to player/player to opponent",
     "Switch {Target} card's ownership"},
    {"TransfromTargetCards", TaskBase::Synced, "Target:list<int>; CardGUID:string",
     "! Mirelle Actions/Cards/Transferral", "Transform Target Cards", "Transform {Target} into {CardGUID}"},
    {"UpdateTrickStatus", TaskBase::Synced, "Target:list<int>!Target; Arm:bool", "! Mirelle Actions/UI",
     "Update status for tricks (in Target list)", "{?Arm|Arm |Disarm }tricks in {Target}"},
    {"PlayThisTrick", TaskBase::Synced, "", "! Mirelle Actions/Cards/Play", "Play The Card",
     "Plays the Trick Card Behaviour attached to the object"},
    {"GetCardIDFromTargetID", TaskBase::Synced, "TargetID:int; Value:string",
     "! Mirelle Actions/Generic Info", "Get CardID from target", "Get CardID from target"},
    {"GetImprovementList", TaskBase::Synced,
     "GUIDsOfPossibleCardsToGive:list<string>; GUIDsList:list<string>; Count:int; Unique:bool",
     "! Mirelle Actions/List Info", "Gets a list of improvement cards", "Get list of improvement cards"},
    {"ImproveTarget", TaskBase::Synced,
     "TargetToImprove:list<int>!Target; ShowImprovementCard:bool; IsPermanent:bool; "
     "GUIDsOfPossibleCardsToGive:list<string>!GUIDsOfPossibleCards?Set this GUID list to improve token card "
     "ids; "
     "GUIDsOfPossibleCards:list<string>?Return GUID list",
     "! Mirelle Actions/Creatures/Status", "Improve given targets", "Improve Targets"},
};

// The call runs while the program's static objects are initialised, so no other code has to name
// this table. The bool exists only to give the call a place to run, hence maybe_unused. It must
// stay below the table it passes. If this file is linked from a static library and nothing else
// refers to it, the linker may leave it out, and these tasks with it.
[[maybe_unused]] const bool kCardTasksRegistered = TaskCatalogue::Register("cards", kCardTaskRows);

}  // namespace
}  // namespace Corvane
