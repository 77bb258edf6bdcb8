// Voice-over: the best card of a reveal, legendary sounds in turn, the
// guide's comment on heroes not owned, and the opening-line pairings.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/AudioTestSupport.h"
#include "audio/MultiCardPresentationVOManager.h"
#include "audio/UnownedWrVoPlayer.h"
#include "common/VOPairings.h"
#include "engine/GameObject.h"

namespace Corvane::Test {
namespace {

using Audio = engine::AudioMiddleware;
using Rarity = GameConstants::Rarity;
using ::testing::ElementsAre;

// The defaults make a plain card, so each test names only the flags it depends on.
VoCardPtr Card(Rarity r, bool legendary = false, bool foil = false) {
  return std::make_shared<const VoCard>(VoCard{r, legendary, foil});
}

// The names posted since the last clear, with the virtual time of each post
// (seconds since `since`) when asked.
struct Posts {
  // Reads the shared history, so Audio::ClearHistory decides where the list starts.
  static std::vector<std::string> Names() { return AudioClient::Posted(); }
};

// Sets up a manager with a distinct event for nearly every comment, so the posted names tell which
// rule fired. The client is declared before the manager and so is destroyed after it.
class VoiceOver : public ::testing::Test {
 protected:
  void SetUp() override {
    // The numbers are lengths in seconds. sfx_long, at 60, cannot end within a test, which stands
    // for a sound whose end is not reported in time.
    c.AddEvents({{"vo_mythic", 1.0f},
                 {"vo_foil", 1.0f},
                 {"vo_notfoil", 1.0f},
                 {"vo_epic", 1.0f},
                 {"vo_legendary", 1.0f},
                 {"sfx_a", 1.0f},
                 {"sfx_b", 1.0f},
                 {"sfx_long", 60.0f}});
    manager = engine::GameObject::Create("Reveal")->AddComponent<MultiCardPresentationVOManager>();
    manager->_cardIsMythic = MirelleAudioEvent("vo_mythic");
    manager->_cardIsFoil = MirelleAudioEvent("vo_foil");
    manager->_cardIsMythicAndIsNotFoil = MirelleAudioEvent("vo_notfoil");
    manager->_cardIsEpic = MirelleAudioEvent("vo_epic");
    // The same event as for a mythic that is not foil; the line posted before it tells the two
    // rarities apart.
    manager->_cardIsEpicAndIsNotFoil = MirelleAudioEvent("vo_notfoil");
    manager->_legendaryCardOrloVO = MirelleAudioEvent("vo_legendary");
    Audio::ClearHistory();
  }
  AudioClient c;
  engine::Ref<MultiCardPresentationVOManager> manager;
};

TEST_F(VoiceOver, OnlyTheBestCardOfARevealIsCommentedOn) {
  struct Case {
    const char* what;
    std::vector<VoCardPtr> cards;
    int commented;  // index of the card whose request plays; -1: none
    std::vector<std::string> posted;
  };
  const auto common = Card(Rarity::Common), rare = Card(Rarity::Rare), mythic = Card(Rarity::Mythic),
             mythicFoil = Card(Rarity::Mythic, false, true), epic = Card(Rarity::Epic);
  // A comment is two lines: the rarity, then foil or not foil. Of two mythics the foil one wins,
  // so the first card's request posts nothing and the second gives vo_mythic and vo_foil.
  const std::vector<Case> cases = {
      {"common and rare", {common, rare}, -1, {}},
      {"two mythics, the second foil", {mythic, mythicFoil}, 1, {"vo_mythic", "vo_foil"}},
      {"an epic", {common, epic}, 1, {"vo_epic", "vo_notfoil"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // One manager serves all the cases, so the last reveal's state is dropped before the next
    // cards are given.
    manager->Reset();
    manager->Initialize(k.cards);
    Audio::ClearHistory();
    for (const auto& card : k.cards) manager->TryPlayHighestCardRarityVO(card);
    // Three seconds leave room for two lines of one second each, played one after the other.
    c.Pass(3.0f);
    EXPECT_EQ(Posts::Names(), k.posted);
    // Common and rare cards alone leave the reveal with no best card at all, not merely a silent
    // one.
    EXPECT_EQ(manager->BestCard().has_value(), k.commented >= 0);
  }
}

TEST_F(VoiceOver, LegendarySoundsPlayInTurnThenOneCommentAfterHalfASecond) {
  const auto a = Card(Rarity::Rare, true), b = Card(Rarity::Mythic, true);
  manager->Reset();
  manager->Initialize({a, b});
  manager->TryPlayLegendarySequence("sfx_a", a);
  manager->TryPlayLegendarySequence("sfx_b", b);
  // This request adds no rarity line: b is a mythic, yet vo_mythic is absent from the posts below,
  // and the legendary comment is the only one.
  manager->TryPlayHighestCardRarityVO(b);         // the rarity switch of the best card while its sound waits
  std::vector<std::pair<std::string, int>> seen;  // name, frame of the post
  // 250 frames of 0.02 s make 5 s, enough for two sounds of 1 s and the comment after them.
  for (int frame = 0; frame < 250; ++frame) {
    c.h.Frame(0.02f);
    // Each new history entry is stored with the frame in which it first shows up, so the gaps
    // between posts can be measured afterwards.
    while (seen.size() < Audio::history().size())
      seen.emplace_back(Audio::history()[seen.size()].eventName, frame);
  }
  ASSERT_THAT(Posts::Names(), ElementsAre("sfx_a", "sfx_b", "vo_legendary"));
  // One second is 50 frames of 0.02 s; the bound of 45 leaves a margin of five frames for the time
  // steps.
  EXPECT_GE(seen[1].second - seen[0].second, 45) << "the second sound waits for the first to end (1 s)";
  EXPECT_GE(seen[2].second - seen[1].second, 45) << "the comment waits for the last sound to end";
}

TEST_F(VoiceOver, ASoundThatDoesNotReportItsEndHoldsTheNextForFiveSeconds) {
  const auto a = Card(Rarity::Rare, true), b = Card(Rarity::Rare, true);
  manager->Reset();
  manager->Initialize({a, b});
  manager->TryPlayLegendarySequence("sfx_long", a);
  manager->TryPlayLegendarySequence("sfx_b", b);
  // 4.8 s and then 5.2 s in total lie on either side of the five-second limit, so the second sound
  // must start between the two checks.
  c.Pass(4.8f);
  EXPECT_THAT(Posts::Names(), ElementsAre("sfx_long"));
  c.Pass(0.4f);
  EXPECT_THAT(Posts::Names(), ElementsAre("sfx_long", "sfx_b"));
}

// A manager whose sound events are not set (or not in the sound banks)
// starts nothing, so nothing holds the legendary sounds after it.
TEST_F(VoiceOver, ASoundThatDoesNotStartHoldsNothing) {
  // The third card is d because a local named c would hide the fixture's client, which is used
  // below.
  const auto a = Card(Rarity::Rare, true), b = Card(Rarity::Rare, true), d = Card(Rarity::Rare, true);
  manager->_legendaryCardOrloVO = MirelleAudioEvent();
  manager->Reset();
  manager->Initialize({a, b, d});
  // This name was not added to the client's events. The post still enters the history, but no
  // sound starts, so there is no end to wait for; the empty name on the next call is not posted at
  // all.
  manager->TryPlayLegendarySequence("sfx_unknown", a);
  manager->TryPlayLegendarySequence("", b);
  manager->TryPlayLegendarySequence("sfx_b", d);
  c.Pass(0.2f);
  EXPECT_THAT(Posts::Names(), ElementsAre("sfx_unknown", "sfx_b")) << "no wait of 5 s per sound";
  // Two seconds outlast sfx_b, which is 1 s long, and reach the point where the unset comment has
  // had its turn.
  c.Pass(2.0f);
  EXPECT_FALSE(manager->PlayingAudio()) << "the unset comment holds nothing either";
}

TEST_F(VoiceOver, HeroesNotOwnedAreCommentedOncePerHeroInARow) {
  engine::Ref<UnownedWrVoPlayer> player =
      engine::GameObject::Create("Selection")->AddComponent<UnownedWrVoPlayer>();
  // Two seconds exceed the player's default delay of 1.5 s, so a hero browsed to this way is
  // commented on before the next call.
  auto browse = [&](const std::string& name) {
    player->Play(name);
    c.Pass(2.0f);
  };
  // Going from A to B stops A and forgets it, so A can be commented on again on return. The fourth
  // call repeats the hero played last and changes nothing.
  browse("heroA_Name");
  browse("heroB_Name");
  browse("heroA_Name");
  browse("heroA_Name");
  EXPECT_THAT(Posts::Names(), ElementsAre("orlo_vox_wrComment_heroA_001", "orlo_vox_wrComment_heroA_001_stop",
                                          "orlo_vox_wrComment_heroB_001", "orlo_vox_wrComment_heroB_001_stop",
                                          "orlo_vox_wrComment_heroA_001"));
  Audio::ClearHistory();
  // Stops hero A's comment at once. Only 1 s of the 1.5 s delay passes before hero C is chosen, so
  // hero B's comment is cancelled and, never having played, needs no stop event.
  player->Play("heroB_Name");
  c.Pass(1.0f);
  player->Play("heroC_Name");  // before the delay ran out
  c.Pass(2.0f);
  EXPECT_THAT(Posts::Names(),
              ElementsAre("orlo_vox_wrComment_heroA_001_stop", "orlo_vox_wrComment_heroC_001"));
  EXPECT_EQ(UnownedWrVoPlayer::CleanWrName("abc_Name_Name"), "abc");
}

TEST(VoicePairings, APairAppliesInEitherOrderWithItsOwnMirrorOrCommonLines) {
  VOPairings pairings;
  pairings.VoLine1 = "common1";
  pairings.VoLine2 = "common2";
  pairings.MirrorMatchLine1 = "mirror1";
  pairings.MirrorMatchLine2 = "mirror2";
  // Override lines are filled in only for a pair that uses its own events.
  auto pair = [](std::string a, std::string b, bool own = false) {
    SkarithPair p;
    p.WayriderId1 = std::move(a);
    p.WayriderId2 = std::move(b);
    p.OverrideEvents = own;
    if (own) p.Override1 = "own1", p.Override2 = "own2";
    return p;
  };
  pairings.Pairs = {pair("A", "B"), pair("C", "C"), pair("D", "E", true)};
  struct Case {
    const char* a;
    const char* b;
    const char* asking;
    bool playerOne;
    std::optional<std::string> first;
    bool askerFirst;
  };
  // Ids match in either order, but the id listed first in the pair speaks first: A asks as player
  // two and still opens, while B asks as player one and does not. With C against C the ids cannot
  // decide, so player one opens. The D and E pair gives its own line, and A with C is not listed,
  // so there are no lines.
  for (const Case& k :
       {Case{"A", "B", "A", false, "common1", true}, Case{"B", "A", "B", true, "common1", false},
        Case{"C", "C", "C", true, "mirror1", true}, Case{"C", "C", "C", false, "mirror1", false},
        Case{"E", "D", "D", false, "own1", true}, Case{"A", "C", "A", true, std::nullopt, false}}) {
    SCOPED_TRACE(std::string(k.a) + k.b + k.asking);
    const auto lines = pairings.LinesFor(k.a, k.b, k.asking, k.playerOne);
    ASSERT_EQ(lines.has_value(), k.first.has_value());
    if (!lines) continue;
    EXPECT_EQ(lines->first, *k.first);
    EXPECT_EQ(lines->askerSpeaksFirst, k.askerFirst);
  }
}

}  // namespace
}  // namespace Corvane::Test
