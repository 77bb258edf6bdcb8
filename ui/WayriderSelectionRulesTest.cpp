/*
 * Checks the selection rules on small hand-built records, with no engine or screen running. Most
 * tests walk a table of cases, and SCOPED_TRACE names the failing row. The deck validation test
 * differs: its steps share one cache, so their order matters.
 */
#include "ui/WayriderSelectionRules.h"

#include <gtest/gtest.h>

namespace Corvane {
namespace {

using namespace WayriderSelectionRules;

WayriderResponse Hero(std::string id, bool owned) {
  WayriderResponse h;
  h.WayriderId = std::move(id);
  h.Owned = owned;
  return h;
}

// Without a time CreatedAt stays empty, which OrderDecks sorts as 0.
std::shared_ptr<DeckResponse> Deck(std::string id, std::optional<uint64_t> createdAt = {}) {
  auto d = std::make_shared<DeckResponse>();
  d->Id = std::move(id);
  d->CreatedAt = createdAt;
  return d;
}

std::vector<std::string> Ids(const std::vector<WayriderResponse>& heroes) {
  std::vector<std::string> out;
  for (const auto& h : heroes) out.push_back(h.WayriderId);
  return out;
}

// Dereferences each deck, so it suits the results of DecksToValidate and OrderDecks, which leave
// out nulls, but not a raw DeckSet list.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<DeckResponse>>& decks) {
  std::vector<std::string> out;
  for (const auto& d : decks) out.push_back(d->Id);
  return out;
}

TEST(WayriderSelectionRulesTest, EventsThatBanHeroesShowOnlyTheirAvailableHeroes) {
  const std::vector<WayriderResponse> roster{Hero("a", true), Hero("b", false), Hero("c", true),
                                             Hero("d", true)};
  // The empty list is passed by address to stand for an event that bans nobody, a different input
  // from the null pointer that stands for no event. Both must show the whole roster.
  const std::vector<std::string> none, banned{"a"};
  struct Case {
    const char* name;
    const std::vector<std::string>* banned;
    std::vector<std::string> available;
    std::string current;
    std::vector<std::string> shown;
    std::string viewed;
    bool replaced;
  } cases[] = {
      {"no event", nullptr, {}, "a", {"a", "b", "c", "d"}, "a", false},
      {"bans none: the available list is ignored", &none, {"b"}, "a", {"a", "b", "c", "d"}, "a", false},
      {"bans one: roster order kept", &banned, {"d", "b", "c"}, "c", {"b", "c", "d"}, "c", false},
      {"viewed hero outside: first owned available",
       &banned,
       {"b", "c", "d"},
       "a",
       {"b", "c", "d"},
       "c",
       true},
      {"no owned available hero", &banned, {"b"}, "a", {"b"}, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The available list is passed in every case, even without an event, which shows that it is
    // ignored unless something is banned.
    auto out = SelectShownHeroes(roster, c.current, c.banned, &c.available);
    EXPECT_EQ(Ids(out.Shown), c.shown);
    EXPECT_EQ(out.CurrentId, c.viewed);
    EXPECT_EQ(out.CurrentReplaced, c.replaced);
  }
}

TEST(WayriderSelectionRulesTest, DecksAreValidatedOnceAndAnUnknownChoiceFallsBackToTheStarter) {
  // The fields are the hero id, the starter and the hero's own decks, in that order.
  DeckSet set{"hero", Deck("starter"), {Deck("d1"), Deck("d2")}};
  ValidatedDecks cache;

  SeedStarter(set, cache);
  EXPECT_EQ(cache, (ValidatedDecks{{"starter", true}}));
  // The starter is not in the own-deck list, so only d1 and d2 are left to ask for.
  EXPECT_EQ(Ids(DecksToValidate(set, cache)), (std::vector<std::string>{"d1", "d2"}));

  // d1 validated invalid, d2 gave no record: only d2 is asked again.
  cache["d1"] = false;
  EXPECT_EQ(Ids(DecksToValidate(set, cache)), (std::vector<std::string>{"d2"}));

  // d1 stays chosen although it is stored as invalid, because having an entry is enough. d2
  // belongs to the set but has no entry, so it falls back just like an id nobody has.
  struct Case {
    std::string stored;
    std::string chosen;
    bool fellBack;
  } cases[] = {
      {"d1", "d1", false}, {"d2", "starter", true}, {"gone", "starter", true}, {"", "starter", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    auto chosen = ResolveChosenDeck(set, cache, c.stored);
    EXPECT_EQ(chosen.Id, c.chosen);
    EXPECT_EQ(chosen.FellBackToStarter, c.fellBack);
  }

  // A second seed never turns a stored result around.
  cache["starter"] = false;
  SeedStarter(set, cache);
  EXPECT_FALSE(cache["starter"]);
}

TEST(WayriderSelectionRulesTest, DecksOrderStarterFirstThenOldestToNewest) {
  // The list is deliberately out of order. The undated deck counts as 0 and comes before 10, while
  // mid and mid2 tie at 20 and must keep their list order.
  DeckSet set{"hero",
              Deck("starter"),
              {Deck("new", 30), Deck("old", 10), Deck("undated"), Deck("mid", 20), Deck("mid2", 20)}};
  EXPECT_EQ(Ids(OrderDecks(set)),
            (std::vector<std::string>{"starter", "undated", "old", "mid", "mid2", "new"}));

  // Covers a null entry in the list and a missing starter: the null is dropped and nothing is put
  // in front.
  DeckSet noStarter{"hero", nullptr, {Deck("b", 2), nullptr, Deck("a", 1)}};
  EXPECT_EQ(Ids(OrderDecks(noStarter)), (std::vector<std::string>{"a", "b"}));

  // The count includes the starter, so the limit of 4 leaves room for three own decks.
  EXPECT_TRUE(ShowsCreateDeckButton(3));
  EXPECT_FALSE(ShowsCreateDeckButton(4));
}

TEST(WayriderSelectionRulesTest, TheEventLocksInTheStarterOrTheFirstDeckWithTheChosenId) {
  auto starter = Deck("starter");
  starter->Name = "Starter of the hero";
  auto first = Deck("twin");
  auto second = Deck("twin");
  // The leading null must be skipped, and the two decks sharing an id show that the first one is
  // taken.
  DeckSet set{"hero", starter, {nullptr, first, second, Deck("other")}};
  // Comparing shared pointers checks for the very same object, not for an equal id.
  EXPECT_EQ(LockInDeck(set, "starter"), starter);
  EXPECT_EQ(LockInDeck(set, "starter")->Name, "Starter of the hero");
  EXPECT_EQ(LockInDeck(set, "twin"), first);
  EXPECT_EQ(LockInDeck(set, "missing"), nullptr);
  EXPECT_EQ(LockInDeck(set, ""), nullptr);
  DeckSet noStarter{"hero", nullptr, {Deck("a")}};
  EXPECT_EQ(LockInDeck(noStarter, "starter"), nullptr);
}

TEST(WayriderSelectionRulesTest, ColourBitsAndFadesFollowTheirRanges) {
  using C = SharedConstants::Color;
  EXPECT_EQ(ColorBits(std::nullopt), 0);
  EXPECT_EQ(ColorBits(std::vector<C>{}), 0);
  // Red appears twice but is ORed in, not added, so its bit counts once and the result stays 10.
  EXPECT_EQ(ColorBits(std::vector<C>{C::Red, C::Blue, C::Red}), 10);
  EXPECT_TRUE(HasColor(10, C::Blue));
  EXPECT_FALSE(HasColor(10, C::White));

  // Progress below 0 and above 1 is included to prove the clamp: -1 behaves as 0 and 2 as 1, in
  // both directions.
  struct Case {
    bool in;
    float progress, alpha;
  } cases[] = {{true, -1, 0},  {true, 0.25f, 0.25f},  {true, 2, 1},
               {false, -1, 1}, {false, 0.25f, 0.75f}, {false, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in << " " << c.progress);
    EXPECT_FLOAT_EQ(FadeAlpha(c.in, c.progress), c.alpha);
  }
}

TEST(WayriderSelectionRulesTest, LeagueRequirementDecidesTheRecruitOffer) {
  // The number is the league's point ceiling. Silver at 800 and gold at 1000 give the span of 200
  // seen in the texts; the reverse pair gives -200.
  const std::vector<League> leagues{
      {"league-bronze", "", 0}, {"league-silver", "", 800}, {"league-gold", "", 1000}};
  struct Case {
    const char* name;
    std::string required, current;
    int32_t points;
    bool keys;
    bool met;
    std::string text;
    float fill;
    RecruitOffer offer;
  } cases[] = {
      {"no requirement, keys", "", "league-silver", 0, true, true, "", 0, RecruitOffer::Recruit},
      {"no requirement, no keys", "", "league-silver", 0, false, true, "", 0, RecruitOffer::AltRecruit},
      {"below the ceiling", "league-gold", "league-silver", 150, true, false, "150/200", 0.75f,
       RecruitOffer::LeagueRequired},
      {"one point short", "league-gold", "league-silver", 999, true, false, "999/200", 1.0f,
       RecruitOffer::LeagueRequired},
      {"at the ceiling", "league-gold", "league-gold", 1000, false, true, "", 0, RecruitOffer::AltRecruit},
      {"current league above the required: bar full", "league-silver", "league-gold", 700, true, false,
       "700/-200", 1.0f, RecruitOffer::LeagueRequired},
      {"unknown required league counts as met", "league-none", "league-silver", 0, true, true, "", 0,
       RecruitOffer::Recruit},
      {"unknown current league shows nothing", "league-gold", "league-none", 10, true, false, "", 0,
       RecruitOffer::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerChestProgressResponse progress;
    progress.CurrentLeagueName = c.current;
    progress.LeaguePoints = c.points;
    auto league = EvaluateLeague(leagues, c.required, progress);
    EXPECT_EQ(league.Met, c.met);
    EXPECT_EQ(league.ProgressText, c.text);
    EXPECT_FLOAT_EQ(league.Fill, c.fill);
    EXPECT_EQ(ChooseRecruitOffer(c.keys, league), c.offer);
    // The key flag also stands in for the currency here, as 1 or 0, so the arrow is expected
    // exactly when the league is met and the amount is above zero.
    EXPECT_EQ(ShowsUnlockArrow(false, league.Met, c.keys ? 1 : 0), league.Met && c.keys);
  }
  // An owned hero gets no arrow even when both other conditions hold.
  EXPECT_FALSE(ShowsUnlockArrow(true, true, 5));
}

TEST(WayriderSelectionRulesTest, BounceOvershootsInTheDirectionOfTravel) {
  // The offset times the percent is -10 in all three cases. It is added when moving to lower
  // values and subtracted otherwise, including when start equals end, which gives 5 + 10 = 15.
  EXPECT_FLOAT_EQ(BounceEnd(0, -300, -50, 0.2f), -310);  // moving left
  EXPECT_FLOAT_EQ(BounceEnd(-300, 0, -50, 0.2f), 10);    // moving right
  EXPECT_FLOAT_EQ(BounceEnd(5, 5, -50, 0.2f), 15);       // no travel counts as rightwards
}

}  // namespace
}  // namespace Corvane
