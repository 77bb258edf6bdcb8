/*
 * Runs DeckValidationManager against a stocked gateway and checks its answers, their order and the
 * frames they take. Tests stock the collection and heroes first and call Load after, because the
 * caches are built from what the gateway answers at that moment. Validate, Judge and Ask then go
 * to the one manager that Load put in the validation member. Several expectations rest on frame
 * counts, so they depend on the manager's two limits: 50 entries built per frame and 400 deck
 * cards judged per frame. The last tests cover JSON names, a reload that outlives its manager and
 * absurd card counts.
 */
#include "decks/DeckValidationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/DynamicRefTarget.h"
#include "decks/DeckCard.h"
#include "decks/DeckResponse.h"
#include "decks/DeckTestSupport.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "net/EnumeratingAsyncRequest.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using Test::CardId;
using Entry = DeckValidationResponse::DeckEntry;
using Request = EnumeratingAsyncRequest<DeckValidationResponse>;
using Test::Red;
using Test::White;
// The stock does not include this hero. One test relies on that to get the unknown hero error,
// while another adds it with AddHero before Load to reach its own rule set.
const std::string kLioma = "d0e8ca24-f83a-4960-bfe7-86bbcbb87412";

// Fixture whose helpers take a deck as one element per copy with the land as the last element, the
// form StarterCards returns. A starter deck is 31 elements: 30 copies and the land.
class DeckValidationManagerTest : public Test::DeckWorld {
 protected:
  void Load() {
    validation = AddModel<DeckValidationManager>("DeckValidation");
    // The manager starts its first Init when the component starts, so a frame has to pass before
    // there is a load to wait for.
    Frame();  // it starts loading
    // The second condition ends the wait when a load fails, so a test that needs the caches
    // asserts IsInitialized itself. An ASSERT in a helper leaves only the helper, not the test
    // that called it.
    ASSERT_TRUE(Until([&] { return validation->IsInitialized || !validation->IsInitializing(); }));
  }
  // A validation run as a request on the test's caller.
  Request::Ptr Validate(std::string hero, std::vector<CardVariation> deck,
                        std::vector<CardVariation> show = {}) {
    // A local copy of the reference lets the lambda capture the manager by value; naming the
    // member inside it would capture the fixture's this pointer instead.
    engine::Ref<DeckValidationManager> manager = validation;
    return Request::Start(*runner, [=](Request::Setter set) {
      return manager->Validate(hero, deck, show, [set](DeckValidationResponse r) { set(std::move(r)); });
    });
  }
  // For decks that must get an answer, legal or not. A fault is reported as a test failure with
  // its message, and an empty response comes back, so tests that expect a fault call Validate and
  // look at the request.
  DeckValidationResponse Judge(std::string hero, std::vector<CardVariation> deck,
                               std::vector<CardVariation> show = {}) {
    auto request = Validate(std::move(hero), std::move(deck), std::move(show));
    EXPECT_TRUE(Finish<DeckValidationResponse>(request));
    if (request->IsFaulted()) {
      try {
        std::rethrow_exception(request->RequestException());
      } catch (const std::exception& e) {
        ADD_FAILURE() << "the validation failed: " << e.what();
      }
      return {};
    }
    return request->Result();
  }
  // The pointer points into the vector passed in, so the response must outlive it. Null means that
  // the card has no entry, which several tests expect.
  static const Entry* Find(const std::vector<Entry>& entries, const std::string& id) {
    for (const Entry& e : entries)
      if (e.Id == id) return &e;
    return nullptr;
  }

  engine::Ref<DeckValidationManager> validation;
};

TEST_F(DeckValidationManagerTest, ALegalDeckIsValidWithItsLandFiguresAndOneEntryPerFinish) {
  StockCollection();
  Load();
  ASSERT_TRUE(validation->IsInitialized);

  const DeckValidationResponse r = Judge(RedHero, StarterCards(Red));
  EXPECT_TRUE(r.IsValid);
  EXPECT_TRUE(r.Reason.empty());
  EXPECT_EQ(r.Wayrider, RedHero);
  EXPECT_EQ(r.DeckDetails.CurrentDeckSize, 30);
  EXPECT_EQ(r.DeckDetails.MaxDeckSize, 30);
  EXPECT_EQ(r.DeckDetails.Wayrider, RedHero);
  ASSERT_TRUE(r.Land);
  EXPECT_EQ(r.Land->Id, CardId(Red, 0));
  EXPECT_EQ(r.Land->Category, "Lands");
  // The 31 elements collapse into one entry per card: 15 cards with a Count of 2, plus the land.
  EXPECT_EQ(r.Deck.size(), 16u);  // 15 pairs and the land
  const Entry* pair = Find(r.Deck, CardId(Red, 16));
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->Count, 2);
  EXPECT_EQ(pair->OwnedCount, 2);
  EXPECT_TRUE(pair->CanRemove);
  EXPECT_EQ(pair->Category, "Others");
  // The curve maps a mana cost to a number of copies. Its sum is 30 although the deck has 31
  // elements, so the land is counted under no cost.
  int32_t curve = 0;
  for (const auto& [cost, copies] : r.DeckDetails.ManaCurve) curve += copies;
  EXPECT_EQ(curve, 30);
  EXPECT_EQ(r.AllowedColors, (std::vector<SharedConstants::QueryColor>{
                                 SharedConstants::QueryColor::Red, SharedConstants::QueryColor::Colorless}));
  // Rule information exists only for heroes whose rule set has some; the test with kLioma shows
  // the filled case.
  EXPECT_FALSE(r.DeckDetails.WayriderRuleInfo);
  EXPECT_FALSE(r.DeckDetails.DeckRuleType());
  ASSERT_EQ(r.DeckValidationCategories.size(), 3u);
  EXPECT_EQ(r.DeckValidationCategories[0].Name, "Lands");
  EXPECT_EQ(r.DeckValidationCategories[1].Name, "Signatures");
  EXPECT_EQ(r.DeckValidationCategories[2].Name, "Others");

  // One copy short: invalid, with the rules' code.
  std::vector<CardVariation> short29 = StarterCards(Red);
  // The land is the last element, so erasing the first removes a playable copy and leaves 29 cards
  // with the land still in place.
  short29.erase(short29.begin());
  const DeckValidationResponse invalid = Judge(RedHero, short29);
  EXPECT_FALSE(invalid.IsValid);
  EXPECT_FALSE(invalid.Reason.empty());
  EXPECT_EQ(invalid.DeckDetails.CurrentDeckSize, 29);
}

TEST_F(DeckValidationManagerTest, EntriesOfferReplacementsAndTheCategoriesLeaveOutWhatTheHeroCannotUse) {
  StockCollection();
  Load();
  std::vector<CardVariation> deck = StarterCards(Red);
  deck.emplace_back(CardId(White, 3), "");  // another hero's signature card
  // One card per outcome: a non-basic land, the hero's own basic land, a basic land of another
  // colour, another hero's signature card, and a plain card that is not in the deck.
  const std::vector<CardVariation> show = {{CardId(Red, 1), ""},
                                           {CardId(Red, 0), ""},
                                           {CardId(White, 0), ""},
                                           {CardId(White, 3), ""},
                                           {CardId(Red, 35), ""}};
  const DeckValidationResponse r = Judge(RedHero, deck, show);

  const auto& lands = r.DeckValidationCategories.at(0).DeckValidations;
  // A deck has one land, so the non-basic one is offered as a swap: CanReplace names the basic
  // land now in the deck, which would have to leave.
  const Entry* nonBasic = Find(lands, CardId(Red, 1));
  ASSERT_NE(nonBasic, nullptr);
  EXPECT_TRUE(nonBasic->CanAdd);
  EXPECT_EQ(nonBasic->CanReplace, CardId(Red, 0));
  // The deck's present land stays in the list with a Count of 1, but can be neither added nor
  // removed.
  const Entry* basic = Find(lands, CardId(Red, 0));
  ASSERT_NE(basic, nullptr) << "the hero's own basic land is offered";
  EXPECT_FALSE(basic->CanAdd);
  EXPECT_FALSE(basic->CanRemove);
  EXPECT_EQ(basic->Count, 1);
  EXPECT_EQ(Find(lands, CardId(White, 0)), nullptr) << "a basic land of another colour is not";
  EXPECT_TRUE(r.DeckValidationCategories.at(1).DeckValidations.empty()) << "another hero's signature card";
  const Entry* spare = Find(r.DeckValidationCategories.at(2).DeckValidations, CardId(Red, 35));
  ASSERT_NE(spare, nullptr);
  EXPECT_EQ(spare->Count, 0);
  EXPECT_FALSE(spare->CanReplace);

  // Only the cards to show are filtered. A card that is already in the deck keeps its entry even
  // when the hero may not use it, and the entry carries the reasons why the deck is invalid.
  const Entry* signature = Find(r.Deck, CardId(White, 3));
  ASSERT_NE(signature, nullptr) << "still an entry of the deck";
  EXPECT_EQ(signature->Category, "Signatures");
  EXPECT_FALSE(signature->DeckInvalidationReasons.empty());
  EXPECT_FALSE(r.IsValid);
}

TEST_F(DeckValidationManagerTest, EntriesAreBuiltFiftyAFrame) {
  StockCollection();
  // Adds 120 cards, numbered 100 to 219, before Load so that the caches hold them. That is enough
  // to cross the limit of 50 entries twice: 50, 50, then 20.
  for (int32_t n = 100; n < 220; ++n) {
    gateway::CollectionStore::Card card;
    card.id = CardId(Red, n);
    card.color = Red;
    card.setId = 1;
    card.count = 1;
    collection->AddCard(card);
  }
  Load();
  std::vector<CardVariation> show;
  for (int32_t n = 100; n < 220; ++n) show.emplace_back(CardId(Red, n), "");
  struct Case {
    const char* name;
    std::vector<CardVariation> deck, show;
    int frames;
  };
  // The last number is the frames that pass before the answer. 120 entries pause twice; 16 entries
  // never pause, so the request ends in the frame it began; 16 deck entries and 50 shown ones
  // pause once.
  const Case cases[] = {
      {"120 cards to show", {}, show, 2},
      {"a deck of 16 entries", StarterCards(Red), {}, 0},
      {"both", StarterCards(Red), std::vector<CardVariation>(show.begin(), show.begin() + 50), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int start = engine::Time::frameCount;
    auto request = Validate(RedHero, c.deck, c.show);
    ASSERT_TRUE(Finish<DeckValidationResponse>(request));
    EXPECT_EQ(engine::Time::frameCount - start, c.frames);
    EXPECT_FALSE(request->IsFaulted());
  }
}

TEST_F(DeckValidationManagerTest, ManyValidationsTakeTurnsOverFramesAndAnswerInTheOrderAsked) {
  StockCollection();
  Load();
  const std::vector<CardVariation> deck = StarterCards(Red);
  // With 31 elements in the deck this is 400 / 31 = 12 validations in a frame; a thirteenth would
  // bring the count to 403.
  const int perFrame = DeckValidationManager::CardsJudgedPerFrame / static_cast<int>(deck.size());
  ASSERT_GT(perFrame, 1);
  // 3 * 12 + 2 = 38 decks, and one more is asked below, which makes 39 answers: 12, 12, 12 and 3,
  // over four frames.
  const int decks = 3 * perFrame + 2;
  // Which validation answered, and in which frame.
  std::vector<std::pair<int, int>> answers;
  std::vector<Request::Ptr> requests;
  engine::Ref<DeckValidationManager> manager = validation;
  const int asked = engine::Time::frameCount;
  for (int i = 0; i < decks; ++i)
    requests.push_back(Request::Start(*runner, [manager, deck, i, &answers](Request::Setter set) {
      return manager->Validate(RedHero, deck, {}, [set, i, &answers](DeckValidationResponse r) {
        answers.emplace_back(i, engine::Time::frameCount);
        set(std::move(r));
      });
    }));
  // One stopped while it waits for its turn holds up no one.
  engine::RoutineHandle stopped = validation->StartCoroutine(validation->Validate(
      RedHero, deck, {}, [&answers](DeckValidationResponse) { answers.emplace_back(-1, 0); }));
  // Numbered right after the loop's decks, so the expected order is simply 0 to 38. The stopped
  // validation would show up as -1.
  const int lastAsked = decks;
  requests.push_back(Request::Start(*runner, [manager, deck, lastAsked, &answers](Request::Setter set) {
    return manager->Validate(RedHero, deck, {}, [set, lastAsked, &answers](DeckValidationResponse r) {
      answers.emplace_back(lastAsked, engine::Time::frameCount);
      set(std::move(r));
    });
  }));
  // It must still be waiting here, or stopping it would prove nothing. It stands behind 38 others,
  // of which one frame can judge only 12.
  ASSERT_TRUE(stopped.running());
  stopped.Stop();
  for (const auto& request : requests) {
    ASSERT_TRUE(Finish<DeckValidationResponse>(request));
    EXPECT_TRUE(request->Result().IsValid);
  }

  ASSERT_EQ(answers.size(), static_cast<size_t>(decks + 1));
  std::map<int, int> perFrameAnswers;
  for (size_t k = 0; k < answers.size(); ++k) {
    // Each answer must carry its own position, so this catches a swapped, missing or repeated
    // answer as well as one from the stopped validation.
    EXPECT_EQ(answers[k].first, static_cast<int>(k)) << "answered out of the order asked";
    ++perFrameAnswers[answers[k].second];
  }
  // The map is sorted by frame number, so its first key is the earliest frame with an answer.
  EXPECT_EQ(perFrameAnswers.begin()->first, asked)
      << "the first ones are judged in the frame they were asked";
  EXPECT_EQ(perFrameAnswers.size(), 4u);
  for (const auto& [frame, n] : perFrameAnswers) EXPECT_LE(n, perFrame) << "frame " << frame;
}

TEST_F(DeckValidationManagerTest, DecksAskedTogetherAnswerInOrderAsTheirOwnValidationsDo) {
  StockCollection();
  Load();
  // The deck as a deck tab holds it: entries with counts, then the land.
  const auto held = [](const std::string& hero, const std::vector<CardVariation>& cards) {
    auto deck = std::make_shared<DeckResponse>();
    deck->WayriderId = hero;
    deck->Cards.emplace();
    // Stops before the last element, which is the land. Writing the bound as i + 1 < size avoids
    // subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < cards.size(); ++i) {
      // Neighbouring copies of one card become a single entry with a higher count, which CardsOf
      // later spreads out again.
      if (!deck->Cards->empty() && deck->Cards->back().CardId == cards[i].CardId)
        ++deck->Cards->back().CardCount;
      else
        deck->Cards->emplace_back(cards[i].CardId, cards[i].VariationId, 1);
    }
    deck->Land = DeckCard(cards.back().CardId, cards.back().VariationId, 1);
    return deck;
  };
  const std::vector<CardVariation> legal = StarterCards(Red);
  std::vector<CardVariation> shorter = legal;
  shorter.erase(shorter.begin());
  std::vector<CardVariation> unknown = legal;
  // One unknown copy among 31 elements is enough to make the whole deck fail instead of being
  // judged invalid.
  unknown.front().CardId = CardId(Red, 999);
  const std::vector<std::shared_ptr<const DeckResponse>> kinds = {
      held(RedHero, legal), held(RedHero, shorter), held(RedHero, unknown),
      held(WhiteHero, StarterCards(White))};

  // What each kind answers when validated on its own.
  std::vector<std::optional<std::string>> alone;
  // Each deck goes through CardsOf, as it does in the pump, so both ways judge the same list of
  // cards. The answer is kept as JSON text, which compares all written fields at once; nullopt
  // marks a kind that faults.
  for (const auto& kind : kinds) {
    auto request = Validate(kind->WayriderId, DeckValidationManager::CardsOf(*kind));
    ASSERT_TRUE(Finish<DeckValidationResponse>(request));
    alone.push_back(request->IsFaulted()
                        ? std::nullopt
                        : std::optional<std::string>(platform::json::Write(request->Result())));
  }
  ASSERT_FALSE(alone[2]) << "a deck with an unknown card fails";

  // Enough decks to take several frames, all asked in one.
  const int perFrame = DeckValidationManager::CardsJudgedPerFrame / static_cast<int>(legal.size());
  // 4 * 12 + 3 = 51 decks, cycling through the four kinds. The unknown card comes up at 2, 6, and
  // so on to 50, which is 13 decks, leaving 38 that answer.
  const int decks = 4 * perFrame + 3;
  std::vector<std::pair<int, std::string>> answers;
  std::vector<std::shared_ptr<const AskedDeckValidation>> asked;
  const int askedIn = engine::Time::frameCount;
  for (int i = 0; i < decks; ++i)
    asked.push_back(validation->Ask(
        *validation, kinds[static_cast<std::size_t>(i) % kinds.size()],
        [i, &answers](DeckValidationResponse r) { answers.emplace_back(i, platform::json::Write(r)); }));
  // Asking is only queuing: no frame may pass however many decks are asked.
  EXPECT_EQ(engine::Time::frameCount, askedIn);
  ASSERT_TRUE(
      Until([&] { return std::all_of(asked.begin(), asked.end(), [](const auto& a) { return a->Done; }); }));
  EXPECT_GT(engine::Time::frameCount - askedIn, 2) << "the decks are spread over frames";

  // The answers hold successful decks only, so they need an index of their own. It stays put when
  // a deck was expected to fail, and such a deck must have its Error set instead.
  std::size_t next = 0;
  for (int i = 0; i < decks; ++i) {
    SCOPED_TRACE(i);
    const std::optional<std::string>& expected = alone[static_cast<std::size_t>(i) % kinds.size()];
    EXPECT_EQ(static_cast<bool>(asked[static_cast<std::size_t>(i)]->Error), !expected);
    if (!expected) continue;
    ASSERT_LT(next, answers.size());
    EXPECT_EQ(answers[next].first, i) << "answered out of the order asked";
    EXPECT_EQ(answers[next].second, *expected);
    ++next;
  }
  // No listener call may be left over, such as one for a deck that ended with an error.
  EXPECT_EQ(next, answers.size());

  // A manager that goes leaves no asked deck waiting.
  std::vector<std::shared_ptr<const AskedDeckValidation>> left;
  // The listener may be empty. 51 legal decks exceed one frame's 400 cards, so some are still
  // queued when the manager goes.
  for (int i = 0; i < decks; ++i) left.push_back(validation->Ask(*validation, kinds[0], {}));
  engine::Destroy(engine::Ref<engine::GameObject>(&validation->gameObject()));
  Frame();
  for (const auto& a : left) {
    EXPECT_TRUE(a->Done);
  }
  // Only some need an Error, since decks judged before the manager went are Done without one.
  EXPECT_TRUE(
      std::any_of(left.begin(), left.end(), [](const auto& a) { return static_cast<bool>(a->Error); }));
}

// The routine host of a caller that asks: a view model, say.
class AskingHost : public engine::Behaviour {};

// The pump runs on the host of the caller that started it, so it dies with that host. The queued
// decks must then end with errors, and a later Ask must start a new pump on its own host, without
// reviving the old queue.
TEST_F(DeckValidationManagerTest, AQueueWhosePumpsHostGoesEndsWithErrorsAndAnswersLaterAsksAlone) {
  StockCollection();
  Load();
  auto deck = std::make_shared<DeckResponse>();
  deck->WayriderId = RedHero;
  deck->Cards.emplace();
  const std::vector<CardVariation> cards = StarterCards(Red);
  // One entry per copy, not merged into counts, so Cards has 30 entries and its size equals the
  // number of copies.
  for (std::size_t i = 0; i + 1 < cards.size(); ++i)
    deck->Cards->emplace_back(cards[i].CardId, cards[i].VariationId, 1);
  deck->Land = DeckCard(cards.back().CardId, cards.back().VariationId, 1);
  // 400 / 30 = 13, and four times that is 52 decks. One frame cannot judge them all, so the host
  // goes while part of the queue is waiting.
  const int perFrame = DeckValidationManager::CardsJudgedPerFrame / static_cast<int>(deck->Cards->size());
  const int decks = 4 * perFrame;

  for (const bool destroyed : {true, false}) {
    SCOPED_TRACE(destroyed ? "host destroyed" : "host deactivated");
    engine::Ref<engine::GameObject> hostObject = engine::GameObject::Create("Asking");
    engine::Ref<AskingHost> host = hostObject->AddComponent<AskingHost>();
    int answered = 0;
    std::vector<std::shared_ptr<const AskedDeckValidation>> asked;
    // A listener that asks again from inside its answer only queues.
    bool askedAgain = false;
    // The listener adds to the asked vector from inside its own call, so the vector can end with
    // 53 elements and the repeated deck must be ended like the others.
    asked.push_back(validation->Ask(*host, deck, [&](DeckValidationResponse) {
      ++answered;
      if (!askedAgain) {
        askedAgain = true;
        asked.push_back(validation->Ask(*host, deck, [&](DeckValidationResponse) { ++answered; }));
      }
    }));
    for (int i = 1; i < decks; ++i)
      asked.push_back(validation->Ask(*host, deck, [&](DeckValidationResponse) { ++answered; }));
    Frame();
    ASSERT_GT(answered, 0);
    ASSERT_LT(answered, decks) << "some decks are still queued";
    if (destroyed)
      engine::Destroy(hostObject);
    else
      hostObject->SetActive(false);
    Frame();
    // Kept to show later that none of the ended decks reaches its listener once a new pump runs.
    const int answeredThen = answered;
    for (std::size_t i = 0; i < asked.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(asked[i]->Done) << "a deck left waiting for a pump that stopped";
    }
    EXPECT_TRUE(
        std::any_of(asked.begin(), asked.end(), [](const auto& a) { return static_cast<bool>(a->Error); }));

    // The next deck asked, from another host, is answered, and none of the
    // ended ones with it.
    int later = 0;
    const auto next = validation->Ask(*validation, deck, [&](DeckValidationResponse) { ++later; });
    ASSERT_TRUE(Until([&] { return next->Done; }));
    EXPECT_FALSE(next->Error);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(answered, answeredThen);
    // A deactivated object still exists, so it has to be removed before the next round; in the
    // other round it is already gone.
    if (!destroyed) engine::Destroy(hostObject);
    Frame();
  }
}

TEST_F(DeckValidationManagerTest, WhatCannotBeJudgedFaultsTheValidationWithTheIdOrTheLoadFailure) {
  StockCollection();
  Load();
  struct Case {
    const char* name;
    std::string hero;
    std::vector<CardVariation> deck;
    std::string message;
  };
  const std::string unknownCard = CardId(Red, 999);
  // Each case has one thing wrong. The unknown hero comes with an empty deck, so no card can be
  // the cause, and the whole message is compared because it must name the id.
  const Case cases[] = {
      {"unknown card", RedHero, {{unknownCard, ""}}, "unknown card " + unknownCard},
      {"unknown hero", kLioma, {}, "unknown hero " + kLioma},
      {"malformed card id", RedHero, {{"not-a-guid", ""}}, "card id 'not-a-guid' is not a GUID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = Validate(c.hero, c.deck);
    ASSERT_TRUE(Finish<DeckValidationResponse>(request));
    ASSERT_TRUE(request->IsFaulted());
    try {
      std::rethrow_exception(request->RequestException());
    } catch (const DeckValidationException& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }

  // A reload that fails: a validation asked meanwhile waits for it, then
  // faults; one asked later faults at once, and the caches stay unloaded.
  struct Failure {
    const char* name;
    const char* route;
    gateway::ScriptedReply reply;
  };
  // While the roster cases run, the card route still answers from the store, so the roster is what
  // fails. Once the card route is scripted, it stays that way for the remaining cases.
  const Failure failures[] = {
      // In this order: a script replaces the store's route for good.
      {"the roster call fails", "/api/wayriders", gateway::ScriptedReply::Text("down", 500)},
      {"a hero id is no GUID", "/api/wayriders",
       gateway::ScriptedReply::Json(R"([{"id":"H","owned":true}])")},
      {"the card envelope is an error", "/api/cardsFiltered",
       gateway::ScriptedReply::Json(R"({"success":false,"error":{"errorCode":0}})")},
      {"the card call fails", "/api/cardsFiltered", gateway::ScriptedReply::Text("down", 500)},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    server.Script(f.route, f.reply);
    engine::RoutineHandle reload = validation->StartCoroutine(validation->Init());
    // Init withdraws the loaded state in its first step, before any answer arrives, so a
    // validation asked during a reload does not use the old caches.
    EXPECT_FALSE(validation->IsInitialized);
    auto waiting = Validate(RedHero, StarterCards(Red));
    EXPECT_TRUE(waiting->IsExecuting);
    ASSERT_TRUE(Finish<DeckValidationResponse>(waiting));
    EXPECT_TRUE(reload.done());
    EXPECT_TRUE(waiting->IsFaulted());
    // With no Init left to wait for, the fault comes within the start of the request, without a
    // frame passing.
    const int start = engine::Time::frameCount;
    auto late = Validate(RedHero, StarterCards(Red));
    EXPECT_FALSE(late->IsExecuting);
    EXPECT_TRUE(late->IsFaulted());
    EXPECT_EQ(engine::Time::frameCount, start);
  }
}

TEST_F(DeckValidationManagerTest, HeroColoursRuleInformationAndBasicLands) {
  StockCollection();
  decks->AddHero(kLioma, true, {White, Red});
  Load();
  // An empty deck is enough here: the rule information comes from the hero and is present even
  // when the deck is far from legal.
  const DeckValidationResponse lioma = Judge(kLioma, {});
  ASSERT_TRUE(lioma.DeckDetails.WayriderRuleInfo);
  EXPECT_EQ(lioma.DeckDetails.DeckRuleType(), "Lioma");
  EXPECT_TRUE(lioma.DeckDetails.WayriderRuleInfo->contains("maxSplashCount"));

  using MirelleCommon::Models::Color;
  EXPECT_EQ(validation->GetWayriderColors(RedHero), (std::vector<Color>{Color::Red, Color::Colorless}));
  EXPECT_EQ(validation->GetBasicLandFor(WhiteHero).Card().Id.ToString(), CardId(White, 0));
  // A land with a count of 0 does not count as being in the deck. The present one is a non-basic
  // land, which shows that any land with copies makes the basic one unnecessary.
  const DeckCard absentLand(CardId(Red, 0), "", 0), presentLand(CardId(Red, 1), "", 1),
      creature(CardId(Red, 16), "", 2);
  auto needed = validation->GetBasicLandIfNeeded(RedHero, {&absentLand, &creature});
  ASSERT_TRUE(needed);
  EXPECT_EQ(needed->Card().Id.ToString(), CardId(Red, 0));
  EXPECT_EQ(needed->VariationId, "");
  EXPECT_FALSE(validation->GetBasicLandIfNeeded(RedHero, {&presentLand, &creature}));
  // The land must match the hero's colours exactly, so neither the white nor the red basic land
  // will do for a hero with both.
  EXPECT_THROW(validation->GetBasicLandFor(kLioma), DeckValidationException);  // no white-red basic land
}

TEST_F(DeckValidationManagerTest, CardSubTypesComeFromThePlayersCardRecords) {
  StockCollection();
  Load();
  using SubType = SharedConstants::SubType;
  struct Case {
    std::string id;
    std::optional<std::vector<SubType>> subTypes;
  };
  // An empty list and nullopt differ: the first is a known card without subtypes, the second a
  // card the caches lack. Text that is no GUID also gives nullopt here, while Validate faults on
  // it.
  const std::vector<Case> cases = {
      {CardId(Red, 2), std::vector<SubType>{SubType::Class}},
      {CardId(Red, 16), std::vector<SubType>{}},
      {CardId(Red, 99), std::nullopt},
      {"not a card id", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(validation->GetCardSubTypes(c.id), c.subTypes);
  }
}

// Pins the JSON names, which differ from the members in places: IsValid is written as valid,
// Variant as variationId and AddReason as reason, while Category keeps its capital. Renaming one
// would break whoever reads or sends these records.
TEST(DeckValidationResponseTest, RecordsWriteTheirWireNames) {
  DeckValidationResponse r;
  EXPECT_EQ(platform::json::Write(r),
            R"({"valid":false,"reason":["???"],"allowedColors":[],"wayrider":"","land":null,"deck":[],)"
            R"("deckValidations":[],"deckDetails":{"wayrider":"","currentDeckSize":0,"maxDeckSize":30,)"
            R"("manaCurve":{},"wayriderRuleInfo":null},"name":null})");
  Entry entry;
  entry.Id = "A";
  entry.Variant = "Foil";
  entry.CanReplace = "B";
  entry.AddReason = {"x"};
  entry.Count = 2;
  entry.Category = "Others";
  EXPECT_EQ(
      platform::json::Write(entry),
      R"({"id":"A","variationId":"Foil","canAdd":false,"canRemove":false,"canReplace":"B","reason":["x"],)"
      R"("ownedCount":0,"allowedCount":0,"newCard":false,"count":2,"deckInvalidationReasons":[],)"
      R"("Category":"Others"})");
  // Checks the reading direction: the colour arrives as its name and becomes the enum value.
  const auto duskward = platform::json::Read<DeckValidationResponse::DuskwardRuleInfo>(
      R"({"ruleType":"Duskward","maxSplashCount":3,"splash":"Blue","splashCount":1})");
  EXPECT_EQ(duskward.Splash, SharedConstants::QueryColor::Blue);
  EXPECT_EQ(duskward.MaxSplashCount, 3);
  DeckEditValidationRequest edit{"Mine", "H", {{"A", ""}}};
  EXPECT_EQ(platform::json::Write(edit),
            R"({"name":"Mine","wayriderId":"H","cardVariations":[{"cardId":"A","variationId":""}]})");
}

// The deck list reloads the manager from a routine on the application: when
// the manager goes meanwhile (the hub is left), the reload ends without
// reading on or writing into it.
TEST_F(DeckValidationManagerTest, AReloadRunElsewhereStopsWhenTheManagerIsDestroyed) {
  StockCollection();
  Load();
  ASSERT_TRUE(validation->IsInitialized);
  // Taken after the first load, which has already read the roster, so the comparison at the end
  // sees only what the reload adds.
  const std::size_t rosterReads = server.CountTo("/api/wayriders");
  // The reload runs on another object, so destroying the manager does not stop the routine; Init
  // itself has to notice that its manager is gone.
  engine::Ref<DynamicRefTarget> host = engine::GameObject::Create("Host")->AddComponent<DynamicRefTarget>();
  engine::RoutineHandle reload = host->StartCoroutine(validation->Init());
  engine::Destroy(engine::Ref<engine::GameObject>(&validation->gameObject()));
  ASSERT_TRUE(Until([&] { return reload.done(); }));
  EXPECT_EQ(server.CountTo("/api/wayriders"), rosterReads)
      << "the roster is not read for a manager that is gone";
}

// A served deck is outside input: an entry counted in the billions is a deck
// too big to be legal, judged with its copies bounded, not one spread into
// billions of cards.
TEST_F(DeckValidationManagerTest, AnEntryCountedInTheBillionsIsAnIllegalDeckNotOneSpreadIntoItsCopies) {
  StockCollection();
  Load();
  const std::vector<CardVariation> legal = StarterCards(Red);
  // The copies are clamped to 0 and kMostCopiesCounted, and the land adds one element. So -5
  // leaves the land alone, a deck too small, while the largest int32_t gives kMostCopiesCounted +
  // 1 elements. Each must be answered as invalid with a reason, not fault.
  for (const int32_t count : {std::numeric_limits<int32_t>::max(), 100, -5}) {
    SCOPED_TRACE(count);
    DeckResponse deck;
    deck.WayriderId = RedHero;
    deck.Cards.emplace();
    deck.Cards->emplace_back(legal[1].CardId, legal[1].VariationId, count);
    deck.Land = DeckCard(legal.back().CardId, legal.back().VariationId, 1);
    const std::vector<CardVariation> cards = DeckValidationManager::CardsOf(deck);
    EXPECT_EQ(cards.size(), static_cast<std::size_t>(std::clamp(count, 0, DeckCard::kMostCopiesCounted)) + 1);
    const DeckValidationResponse r = Judge(RedHero, cards);
    EXPECT_FALSE(r.IsValid);
    EXPECT_FALSE(r.Reason.empty());
  }
}

}  // namespace
}  // namespace Corvane
