// The client player: health and its reactions, the guarded update, names and
// badges, the hero power widget, the grounds, and its pawns' attack and
// defence stances with the test for remaining moves.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/graphs/WayriderProxy.h"
#include "battle/link/HubTestSupport.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/BattleStateTestSupport.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "engine/GameObject.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using Location = SharedConstants::CardLocation;
using Phase = SharedConstants::MainStatePhase;
using Test::HubWorld;
// An artifact of the battle state (the client kind comes with its own views).
using Test::TestArtifact;

// A hub with two players, where 1 is the local side and 2 the remote one. The recorded show calls
// are cleared after the setup, so a test sees just the calls it causes itself.
struct PlayerWorld {
  HubWorld w;
  PlayerWorld() {
    w.TwoPlayers();
    w.show.ClearCalls();
  }
  std::shared_ptr<ClientPawn> Pawn(int32_t id, ClientPlayer& owner, bool ready) {
    return w.Pawn(id, owner, ready);
  }
  std::vector<std::string> Calls(std::string_view prefix) const { return w.Calls(prefix); }
  // A card of the local player in the hand with its face, of the card type.
  void Card(int32_t cardType) {
    // Two messages are needed: the first places card 101 in the hand, the second gives it a
    // definition and its card type. Both run to their end before the test goes on.
    w.RunToEnd("CreateCard", {{"LivingID", 101}, {"PlayerLivingID", 1}, {"Location", 1}});
    w.RunToEnd("CardInfo", {{"LivingID", 101},
                            {"PlayerLivingID", 1},
                            {"Definition", "c"},
                            {"BBVariables", {{"VariablesMap", {{"CardType", cardType}}}}},
                            {"Location", 1}});
  }
};

// Each case starts from 20, so both sides of the big hit limit are covered for both players: a
// loss of 3 is small and a loss of 4 is big.
TEST(ClientPlayer, TheFirstHealthIsOnlyTakenAndLaterChangesRaiseTheirReaction) {
  struct Case {
    int32_t player;
    int32_t newHealth;  // from 20
    std::string reaction;
  };
  // A loss greater than the setting (3) is a big hit; one equal to it is small.
  const std::vector<Case> cases{
      {1, 17, "Reaction WayriderSmallHit"}, {1, 16, "Reaction WayriderBigHit"},
      {2, 17, "Reaction OPPSmallHit"},      {2, 16, "Reaction OPPBigHit"},
      {1, 24, "Reaction HealthReceived"},   {2, 21, "Reaction OpponentHealthReceived"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.player) + " to " + std::to_string(c.newHealth));
    HubWorld w;
    BattleHubTimings timings;
    // Set explicitly so that the limit between 17 and 16 does not depend on the default timing.
    timings.BigPlayPlayerDamageRecieved = 3;
    w.hub->SetTimings(timings);
    w.TwoPlayers();
    // A fresh player of that side: the hub's own took their first health.
    auto player = std::make_shared<ClientPlayer>();
    // Sharing the living id is what makes this separate object count as the local or the remote
    // player, because SetHealth compares ids.
    player->SetLivingID(c.player);
    player->SetClientState(engine::Ref<ClientStateBehaviour>(w.hub.get()));
    std::vector<int32_t> changes;
    player->OnHealthChanged.Add(&changes, [&](int32_t change) { changes.push_back(change); });
    // Creating the hub's own players may already have recorded calls, which must not be mistaken
    // for this player's reactions.
    w.show.ClearCalls();
    player->SetHealth(20);  // the first value, a drop from 25
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(w.Calls("Reaction").empty());
    player->SetHealth(c.newHealth);
    // The event carries new minus old, so going from 20 to 17 gives -3 and going to 24 gives 4.
    EXPECT_EQ(changes, std::vector<int32_t>{c.newHealth - 20});
    // Comparing the whole list also shows that one change causes exactly one reaction.
    EXPECT_EQ(w.Calls("Reaction"), std::vector<std::string>{c.reaction});
  }
}

TEST(ClientPlayer, UpdatesAreTakenByTheirSerialNumber) {
  // Each pair holds the serials sent and those expected to apply. In {3, 6, 4} the 4 is below the
  // kept 6 and is dropped; a repeated 5 and repeated zeros all apply.
  for (const auto& [serials, applied] : std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>>{
           {{5, 4}, {5}}, {{5, 5}, {5, 5}}, {{5, 0, 0}, {5, 0, 0}}, {{3, 6, 4}, {3, 6}}}) {
    // A new world for each sequence, because the kept step would otherwise carry over and refuse
    // the lower serials of the next one.
    PlayerWorld p;
    std::vector<int32_t> taken;
    for (const int32_t serial : serials) {
      // Maximum mana serves as the probe: every update asks for one more than the present value,
      // so it changes exactly when the update was taken.
      const int32_t before = p.w.Local().Mana().Max();
      p.w.Local().UpdatePlayer(serial, std::make_shared<BBVariables>(), 1, 0, 0, before + 1, 25, false);
      if (p.w.Local().Mana().Max() != before) taken.push_back(serial);
    }
    EXPECT_EQ(taken, applied);
  }
}

TEST(ClientPlayer, NamesAndBadgesAreAnnouncedWithTheFlags) {
  PlayerWorld p;
  std::vector<std::string> heard;
  // Set before the name, since the name event reports the flags as they stand when it is raised.
  // The beta flag is left unset to show that the two are told apart.
  p.w.Local().SetIsDeveloper(true);
  p.w.Local().OnSetDisplayName.Add(&heard, [&](const std::string& name, bool dev, bool beta) {
    heard.push_back(name + (dev ? " dev" : "") + (beta ? " beta" : ""));
  });
  // Both events write to one list, so the final comparison checks their order as well as their
  // contents.
  p.w.Local().OnSetTeamBadgeId.Add(&heard,
                                   [&](const std::string& badge) { heard.push_back("badge " + badge); });
  p.w.Local().SetDisplayName("Ash");
  p.w.Local().SetTeamBadgeID("b-7");
  EXPECT_EQ(heard, (std::vector<std::string>{"Ash dev", "badge b-7"}));
}

TEST(ClientPlayer, TheHeroPowerWidgetFollowsTheHerosBlackboard) {
  PlayerWorld p;
  ClientPlayer& player = p.w.Local();
  EXPECT_FALSE(player.GetAuraUIValue()) << "no hero blackboard";
  engine::Ref<engine::GameObject> hero = engine::GameObject::Create("Hero");
  platform::graph::Blackboard* bb = hero->AddComponent<platform::graph::Blackboard>().get();
  // The proxy sits on the same object as the blackboard, and the player reaches the blackboard
  // through it.
  player.ProxyAgent = hero->AddComponent<WayriderProxy>();
  // The widget for player 1 exists from here on, so the missing calls below come from the missing
  // value and not from a missing widget.
  p.w.show.AuraWidgets.insert(1);
  player.UpdateAuraUI();
  EXPECT_FALSE(player.GetAuraUIValue());
  EXPECT_TRUE(p.Calls("Aura").empty()) << "without the variable the widget is not touched";
  // Naming the variable is not enough; the number appears once "Charges" itself exists as well.
  bb->AddVariable("AuraUIAutoUpdateVar", std::string("Charges"));
  EXPECT_FALSE(player.GetAuraUIValue()) << "it names a missing variable";
  bb->AddVariable("Charges", int32_t{4});
  EXPECT_EQ(player.GetAuraUIValue(), 4);
  player.UpdateAuraUI();
  // The call shows the player's living id and then the value.
  EXPECT_EQ(p.Calls("Aura"), std::vector<std::string>{"AuraValue 1 4"});

  // The permission reaches the widget only where the map has a widget kind.
  p.w.show.ClearCalls();
  // An empty map has no widget kind, so the permission is stored on the player but no widget call
  // follows.
  player.BBVariables = std::make_shared<BBVariables>();
  player.UpdatePlayerAuraPlayability(true);
  EXPECT_TRUE(player.CanAuraBePlayed());
  EXPECT_TRUE(p.Calls("Aura").empty());
  // UpdatePlayerAuraPlayability tests whether this key is present and does not read its value.
  player.BBVariables->SetValue(SharedConstants::AuraUITypeString, std::any(int32_t{2}));
  // Without the turn the widget would be set unusable in spite of the permission, since usable
  // needs permission, local side and turn together.
  player.IsCurrentPlayer = true;
  player.UpdatePlayerAuraPlayability(true);
  // The display call comes first and is Off because ShouldDisplayAuraObject was not set; usability
  // is sent separately and does not depend on it.
  EXPECT_EQ(p.Calls("Aura"), (std::vector<std::string>{"AuraDisplay 1 Off", "AuraUsable 1 On"}));

  // A passive hero power is never playable, whatever the server allows.
  EXPECT_FALSE(player.CanPlayAura());
  // The permission was granted above, yet the power was refused because the type read as Passive
  // without this entry. Writing the entry changes the type and nothing else.
  player.BBVariables->SetValue(SharedConstants::WayriderAuraTypeString, std::any(int32_t{0}));
  EXPECT_TRUE(player.CanPlayAura());
}

TEST(ClientPlayer, GroundsKeepArrivalOrderAndFindArtifactsByDefinition) {
  PlayerWorld p;
  ClientPlayer& player = p.w.Local();
  std::vector<std::string> heard;
  player.OnAddPawn.Add(&heard, [&](ClientPawn& pawn, int32_t slot) {
    heard.push_back(std::to_string(pawn.LivingID()) + "@" + std::to_string(slot));
  });
  auto a = p.w.hub->NetState().CreateNetObject<ClientPawn>(51);
  auto b = p.w.hub->NetState().CreateNetObject<ClientPawn>(52);
  // The first pawn gets the higher slot on purpose: a ground sorted by slot would put 52 in front,
  // while arrival order keeps 51 there.
  player.AddPawnToGround(a, 3);
  player.AddPawnToGround(b, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"51@3", "52@0"}));
  EXPECT_EQ(player.PawnGround.front(), a);
  auto totem = p.w.hub->NetState().CreateNetObject<TestArtifact>(61);
  totem->SetDefinition("totem");
  // Pushed straight onto the ground because AddArtifactToGround takes a ClientArtifact, which this
  // test kind is not.
  player.ArtifactGround.push_back(totem);
  EXPECT_EQ(player.HasArtifact("totem"), 61);
  EXPECT_FALSE(player.HasArtifact("other"));
}

TEST(PlayerMoves, DefenseSetupOffersOnlyUnblockedAttackersToThePawnsThatMayDefend) {
  PlayerWorld p;
  ClientPlayer& defender = p.w.Local();
  auto d1 = p.Pawn(11, defender, false);
  auto d2 = p.Pawn(12, defender, false);
  auto d3 = p.Pawn(13, defender, false);
  // Kept in a variable because PendingDefenders holds the pawn itself; 22 is needed by its id
  // alone.
  auto a1 = p.Pawn(21, p.w.Remote(), false);
  p.Pawn(22, p.w.Remote(), false);
  defender.PendingDefenders[d1] = a1;  // 21 is already blocked
  std::vector<int32_t> attackers{21, 22};
  // The three defenders cover the three kinds of entry: 11 is barred from nothing, 12 is barred
  // from 22, and 13 is not in the map.
  defender.DefenseSetup({{11, {}}, {12, {22}}}, attackers);
  EXPECT_EQ(attackers, std::vector<int32_t>{22}) << "the caller's list loses the blocked attacker";
  // Each call shows the pawn, the attackers barred to it and the attackers on offer. Pawn 11 is
  // prepared although it already blocks 21, and neither pawn is offered 21.
  EXPECT_EQ(p.Calls("PrepareDefend"),
            (std::vector<std::string>{"PrepareDefend 11 [] [22]", "PrepareDefend 12 [22] [22]"}));
  // An empty entry still gives the soft glow change; being left out of the map is what gives 13
  // the hard one.
  EXPECT_EQ(p.Calls("DefenseGlow"),
            (std::vector<std::string>{"DefenseGlow 11 Soft", "DefenseGlow 12 Soft", "DefenseGlow 13 Hard"}));

  struct Case {
    int32_t pawn;
    bool canDefend;
  };
  // 11 may block 22; 12 may not block its only attacker; 13 was never offered one.
  for (const Case& c : std::vector<Case>{{11, true}, {12, false}, {13, false}})
    EXPECT_EQ(defender.CanThisPawnDefend(*p.w.hub->NetState().FindNetObject<ClientPawn>(c.pawn)), c.canDefend)
        << c.pawn;
  // One able defender is enough, and here it is 11.
  EXPECT_TRUE(defender.HasPawnThatCanDefend());
  defender.DefenseSetup({{12, {22}}}, attackers);
  // Gives 11 the same bar that 12 has, so each pawn now has either no attacker or just one it may
  // not block.
  p.w.show.PrepareDefend(11, {22}, {22});
  EXPECT_FALSE(defender.HasPawnThatCanDefend());
}

TEST(PlayerMoves, AttackersAreToggledOnlyWhereTheSelectionDiffers) {
  PlayerWorld p;
  ClientPlayer& player = p.w.Local();
  p.Pawn(11, player, true);
  p.Pawn(12, player, true);
  p.Pawn(13, player, true);
  // Starts from nothing selected, so 11 and 13 are switched on and 12 already matches.
  player.SetAttackers({11, 13});
  EXPECT_EQ(player.GetAttackingPawns(), (std::vector<int32_t>{11, 13}));
  p.w.show.ClearCalls();
  // The same ids in another order, to show that the list is treated as a set.
  player.SetAttackers({13, 11});
  EXPECT_TRUE(p.w.show.Calls().empty()) << "the selection already matches";
  // All three selections differ now, and the toggles come in ground order, not in the order of the
  // list.
  player.SetAttackers({12});
  // Each pawn toggles itself, for its owner too.
  EXPECT_EQ(p.Calls("PawnToggleAttack"),
            (std::vector<std::string>{"PawnToggleAttack 11 Off", "PawnToggleAttack 12 On",
                                      "PawnToggleAttack 13 Off"}));
  EXPECT_EQ(player.GetAttackingPawns(), std::vector<int32_t>{12});
  // The attack set is checked next to the view marks, because GetAttackingPawns reads the marks
  // and would not notice the two drifting apart.
  ASSERT_EQ(player.AttackingPawns.size(), 1u);
  EXPECT_EQ((*player.AttackingPawns.begin())->LivingID(), 12);
}

TEST(PlayerMoves, PausedAttackersCalmDownAndResumeOnlyReadiesOthersInMain) {
  for (const Phase phase : {Phase::Main, Phase::SecondMain}) {
    SCOPED_TRACE(boost::describe::enum_to_string(phase, "?"));
    PlayerWorld p;
    ClientPlayer& player = p.w.Local();
    p.w.hub->NetState().CurrTurnPlayerIndex = 0;
    // The phase is what separates the two rounds: ResumeAttackingPawns reads it before readying a
    // pawn that is not selected.
    p.w.hub->SetMainPhase(phase);
    p.Pawn(11, player, true);
    p.Pawn(12, player, true);
    // Selecting 11 alone gives one attacker and one bystander, which pause and resume treat
    // differently.
    player.SetAttackers({11});
    p.w.show.ClearCalls();
    player.PauseAttackingPawns();
    // Calming is for the selected pawn, while the effects go off for both.
    EXPECT_EQ(p.w.show.Calls(),
              (std::vector<std::string>{"CalmDown 11", "AttackEffectsOff 11", "AttackEffectsOff 12"}));
    p.w.show.ClearCalls();
    player.ResumeAttackingPawns();
    // 11 goes back to attacking in both phases because pausing left its mark set; 12 is readied
    // again in Main alone.
    std::vector<std::string> expected{"SetToAttack 11"};
    if (phase == Phase::Main) expected.push_back("PrepareAttack 12");
    EXPECT_EQ(p.w.show.Calls(), expected);
  }
}

TEST(PlayerMoves, PotentialMovesFollowThePhaseThePawnsArtifactsHeroPowerAndHand) {
  struct Case {
    std::string name;
    Phase phase;
    std::function<void(PlayerWorld&)> give;
    bool moves;
  };
  // Each case adds at most one possible source of a move, so the expected answer points at a
  // single test in HasPotentialMoves.
  const std::vector<Case> cases{
      {"nothing in Main", Phase::Main, [](PlayerWorld&) {}, false},
      {"warm-up always", Phase::Warmup, [](PlayerWorld&) {}, true},
      {"defence with a pawn", Phase::Defense, [](PlayerWorld& p) { p.Pawn(11, p.w.Local(), false); }, true},
      {"defence with an empty ground goes on to the hero power", Phase::Defense,
       [](PlayerWorld& p) {
         // The power needs both a type that is not passive and the permission. The case further
         // down that grants the permission alone expects no move.
         p.w.Local().BBVariables->SetValue(SharedConstants::WayriderAuraTypeString, std::any(int32_t{0}));
         p.w.Local().SetCanAuraBePlayed(true);
       },
       true},
      {"a pawn that can attack in Main", Phase::Main, [](PlayerWorld& p) { p.Pawn(11, p.w.Local(), true); },
       true},
      {"a pawn that cannot attack", Phase::Main, [](PlayerWorld& p) { p.Pawn(11, p.w.Local(), false); },
       false},
      {"an any-phase attacker does not count in the second main", Phase::SecondMain,
       [](PlayerWorld& p) {
         // The definition is taken from the pawn's own list of any-phase attackers, so it is the
         // phase test in HasPotentialMoves that rules this pawn out.
         p.Pawn(11, p.w.Local(), true)->SetDefinition(std::string(NetPawn::AnyPhaseAttackers[0]));
       },
       false},
      {"an artifact ready", Phase::SecondMain,
       [](PlayerWorld& p) {
         // Run in SecondMain, where pawn attacks are not counted, so the move can come from the
         // artifact.
         auto totem = p.w.hub->NetState().CreateNetObject<TestArtifact>(61);
         totem->SetHealth(1);
         totem->LastTurnActivated = -1;
         p.w.Local().ArtifactGround.push_back(totem);
       },
       true},
      {"a passive hero power allowed", Phase::Main,
       [](PlayerWorld& p) { p.w.Local().SetCanAuraBePlayed(true); }, false},
      {"a castable card", Phase::Main, [](PlayerWorld& p) { p.Card(0); }, true},
      {"a castable trick does not count", Phase::Main, [](PlayerWorld& p) { p.Card(3); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerWorld p;
    ClientPlayer& player = p.w.Local();
    // A fresh map per case, because some cases write the power type into it and the others rely on
    // the passive reading of an empty one.
    player.BBVariables = std::make_shared<BBVariables>();
    p.w.hub->NetState().CurrTurnPlayerIndex = 0;
    player.IsActivePlayer = true;
    p.w.hub->SetMainPhase(c.phase);
    // The case's change is applied last, on top of a turn, phase and variable map that are already
    // in place.
    c.give(p);
    EXPECT_EQ(player.HasPotentialMoves(), c.moves);
  }
}

}  // namespace
}  // namespace Corvane
