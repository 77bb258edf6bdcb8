/*
 * Runs the deck model against a local gateway and checks what the model answers, what the gateway
 * stores and which requests and events the steps cause. Decks go into the gateway's store before
 * StartModels, because the model caches the deck list it loads at the start. Requests are driven
 * to their end by Get or Finish, and the names collected in events show the order in which
 * listeners are told. Hooks that a test replaces are reached without a model instance and would
 * outlast the test, so they are put back afterwards.
 */
#include "client/GameServices.h"
#include "decks/DeckViewModel.h"

#include <gtest/gtest.h>

#include "app/Localization.h"
#include "app/PlayerPreferences.h"
#include "decks/AvatarSpriteMapping.h"
#include "decks/DeckImportExportManager.h"
#include "decks/DeckService.h"
#include "decks/DeckShare.h"
#include "decks/DeckTestSupport.h"
#include "decks/DeckValidationManager.h"
#include "decks/WayriderService.h"
#include "net/EnumeratingAsyncRequest.h"
#include "net/MirelleWebManager.h"
#include "platform/clipboard/Clipboard.h"

namespace Corvane {
namespace {

using Test::CardId;
using Test::Red;
using Test::White;

class DeckViewModelTest : public Test::DeckWorld {
 protected:
  // The models of the menu scene, once the selected hero is known.
  void StartModels() {
    validation = AddModel<DeckValidationManager>("DeckValidation");
    model = AddModel<DeckViewModel>("Decks");
    // Set before the first frame, so the model judges with this manager and RulesOf does not have
    // to look for one.
    model->_deckValidationManager = validation;
    model->OnSelectedWayriderUpdated.Add(this, [this] { events.push_back("selected"); });
    model->OnWayriderModelUpdated.Add(this, [this] { events.push_back("model"); });
    model->OnWayriderAdded.Add(this, [this] { events.push_back("added"); });
    Frame();
    // The load screen lock is let go even when the deck list failed to load, so this wait ends in
    // the failure test too.
    ASSERT_TRUE(Until([&] { return !model->HoldsLoadScreenLock() && validation->IsInitialized; }));
  }
  template <class T>
  T Get(const DeckViewModel::Request<T>& request) {
    EXPECT_TRUE(Finish(request));
    // MoveNext being true means the request is still running. The check also catches a fault, on
    // which Result would throw, so the test records a failure and goes on with a default value.
    if (request->MoveNext() || request->IsFaulted()) {
      ADD_FAILURE() << "the request did not succeed";
      return T{};
    }
    return request->Result();
  }
  // An own deck of the colour: 15 pairs of its creatures from first, and its
  // basic land.
  std::string AddOwnDeck(const char* hero, int32_t colour, const std::string& name, int32_t first = 20) {
    // The default first of 20 gives cards 20 to 34, two of each: 30 copies, with card 0 as the
    // land. Callers use the id that AddDeck returns.
    gateway::DeckStore::Deck deck{"", hero, name, false, {CardId(colour, 0), "", 1}, {}, "Organic"};
    for (int32_t n = first; n < first + 15; ++n) deck.cards.push_back({CardId(colour, n), "", 2});
    return decks->AddDeck(deck);
  }
  std::optional<gateway::DeckStore::Deck> Stored(const std::string& name) const {
    for (const auto& deck : decks->Decks())
      if (deck.name == name) return deck;
    return std::nullopt;
  }
  // Takes the first locked deck of the hero, while the model takes the later one; the two agree as
  // long as a hero has one locked deck.
  std::string StarterOf(const char* hero) const {
    for (const auto& deck : decks->Decks())
      if (deck.wayriderId == hero && deck.locked) return deck.id;
    return "";
  }

  engine::Ref<DeckValidationManager> validation;
  engine::Ref<DeckViewModel> model;
  std::vector<std::string> events;
};

// The stocked gateway holds a starter for the red and the white hero; a second locked deck for
// white shows which one the grouping keeps.
TEST_F(DeckViewModelTest, DecksAreGroupedPerHeroInListOrderAndTheFirstDeckIsSelectedByDefault) {
  StockCollection();
  const std::string whiteOwn = AddOwnDeck(WhiteHero, White, "White own");
  const std::string laterStarter = decks->AddDeck({"", WhiteHero, "Second starter", true, {}, {}, ""});
  StartModels();

  const DeckViewModel::DeckSets sets = Get(model->GetDecksByWayrider());
  ASSERT_EQ(sets->size(), 2u);
  EXPECT_EQ((*sets)[0]->WayriderId, RedHero);  // heroes in the order they first appear
  EXPECT_EQ((*sets)[1]->WayriderId, WhiteHero);
  ASSERT_TRUE((*sets)[1]->Starter);
  EXPECT_EQ((*sets)[1]->Starter->Id, laterStarter) << "the later locked deck is the starter";
  // Only the own deck is left in Decks: the first white starter, pushed out by the later one, does
  // not turn into an ordinary deck.
  ASSERT_EQ((*sets)[1]->Decks.size(), 1u);
  EXPECT_EQ((*sets)[1]->Decks[0]->Id, whiteOwn);

  EXPECT_EQ(Get(model->GetSelectedDeck()), StarterOf(RedHero));
  EXPECT_EQ(Get(model->GetSelectedWayrider()), RedHero);
  EXPECT_EQ(Get(model->GetSelectedDeckInfo())->Name, "Starter");
  EXPECT_FALSE(PlayerPreferences::HasKey(DeckService::SelectedDeckKey)) << "reading writes no setting";
  EXPECT_EQ(model->GetDeckInfo(), model->GetDeckInfo()) << "one cached request for every caller";
  EXPECT_EQ(server.CountTo("/api/deck"), 1u);
}

TEST_F(DeckViewModelTest, SelectingAHeroTakesItsLastViewedDeckWhenValidElseItsStarter) {
  StockCollection();
  // Cards 16 to 30 in pairs make a full deck of 30; the other deck holds a single pair and fails
  // the rules.
  const std::string valid = AddOwnDeck(WhiteHero, White, "Valid", 16);
  const std::string invalid =
      decks->AddDeck({"", WhiteHero, "Short", false, {}, {{CardId(White, 20), "", 2}}, ""});
  StartModels();
  struct Case {
    const char* name;
    std::string viewed;
    std::string selected;
  };
  // The viewed deck in each row is what the settings remember; the selected one is what must come
  // out, the starter wherever the remembered deck is unfit or missing.
  const Case cases[] = {
      {"a valid viewed deck", valid, valid},
      {"an invalid viewed deck", invalid, StarterOf(WhiteHero)},
      {"a viewed deck that is gone", "deck-999", StarterOf(WhiteHero)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to red before each row: SelectWayrider fills its caches only when the hero changes, so
    // starting on white would leave the previous row's deck cached.
    ASSERT_TRUE(Get(model->SetSelectedDeck(StarterOf(RedHero))));
    model->SetPreviouslySelectedDeck(WhiteHero, c.viewed);
    events.clear();
    ASSERT_TRUE(Get(model->SetSelectedWayrider(WhiteHero)));
    EXPECT_EQ(PlayerPreferences::GetString(DeckService::SelectedDeckKey, ""), c.selected);
    EXPECT_EQ(Get(model->GetSelectedDeck()), c.selected);
    EXPECT_EQ(Get(model->GetSelectedWayrider()), WhiteHero);
    EXPECT_EQ(events, (std::vector<std::string>{"model", "selected"}));
  }

  // The hero already selected: the setting is rewritten, the cached deck kept.
  model->SetPreviouslySelectedDeck(WhiteHero, valid);
  // The last row left white's starter cached, which is why the setting and GetSelectedDeck name
  // different decks below.
  ASSERT_TRUE(Get(model->SetSelectedWayrider(WhiteHero)));
  EXPECT_EQ(PlayerPreferences::GetString(DeckService::SelectedDeckKey, ""), valid);
  EXPECT_EQ(Get(model->GetSelectedDeck()), StarterOf(WhiteHero));

  // An unknown deck id changes nothing.
  events.clear();
  // No deck matches, so SelectDeck answers true without reaching SelectWayrider, which would raise
  // the events.
  ASSERT_TRUE(Get(model->SetSelectedDeck("deck-999")));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Get(model->GetSelectedWayrider()), WhiteHero);
}

TEST_F(DeckViewModelTest, TheSelectionIsStoredAfterItsEventsAndTheIconFollowsAChangedHero) {
  StockCollection();
  // False marks the hero as not owned, which the last part of the test relies on.
  decks->AddHero("aaaaaaaa-0000-4000-8000-000000000001", false);
  const std::string own = AddOwnDeck(WhiteHero, White, "Own", 16);
  StartModels();
  auto savedName = DeckViewModel::Hooks().WayriderName;
  DeckViewModel::Hooks().WayriderName = [](const std::string& id) -> std::optional<std::string> {
    return id == WhiteHero ? std::optional<std::string>("Dolmak") : std::nullopt;
  };
  std::vector<std::string> seenAtEvent;
  // The listener reads Result without waiting, which works because SelectWayrider stores a
  // completed answer before it raises the event.
  model->OnSelectedWayriderUpdated.Add(this,
                                       [&] { seenAtEvent.push_back(model->GetSelectedDeck()->Result()); });
  ASSERT_TRUE(Get(model->SetSelectedDeck(own)));
  EXPECT_EQ(seenAtEvent, std::vector<std::string>{StarterOf(WhiteHero)})
      << "the events come from the hero selection, before the deck is stored";
  EXPECT_EQ(Get(model->GetSelectedDeck()), own);
  EXPECT_EQ(model->GetPreviouslySelectedDeck(WhiteHero), own);
  ASSERT_EQ(server.CountTo("/api/icon"), 1u);
  EXPECT_EQ(server.RequestsTo("/api/icon")[0].body, R"({"type":"Wayrider","value":"Dolmak"})");
  ASSERT_TRUE(Get(model->SetSelectedWayrider(WhiteHero)));
  EXPECT_EQ(server.CountTo("/api/icon"), 1u) << "the same hero: no icon update";
  DeckViewModel::Hooks().WayriderName = savedName;

  // Showing a hero the player does not own writes no setting.
  events.clear();
  const std::string before = PlayerPreferences::GetString(DeckService::SelectedDeckKey, "");
  // ShowWayrider raises the model event alone, and it skips the setting for a hero who is not
  // owned.
  ASSERT_TRUE(Get(model->SetViewedWayrider("aaaaaaaa-0000-4000-8000-000000000001")));
  EXPECT_EQ(events, std::vector<std::string>{"model"});
  EXPECT_EQ(PlayerPreferences::GetString(DeckService::SelectedDeckKey, ""), before);
  EXPECT_EQ(Get(model->GetViewedWayrider()), "aaaaaaaa-0000-4000-8000-000000000001");
  auto unknown = model->SetViewedWayrider("bbbbbbbb-0000-4000-8000-000000000001");
  ASSERT_TRUE(Finish(unknown));
  EXPECT_TRUE(unknown->IsFaulted()) << "a hero outside the roster";
}

TEST_F(DeckViewModelTest, AFailedDeckListFaultsWithItsMessageReleasesTheLoadScreenAndTheNextCallRetries) {
  StockCollection();
  // Installed before the models start, so that the very first load of the list fails.
  server.SetHandler(
      "/api/deck", [](const gateway::RecordedRequest&) { return gateway::ScriptedReply::Text("down", 500); });
  StartModels();  // the load screen is released although the selection failed
  auto failed = model->GetDeckInfo();
  ASSERT_TRUE(Finish(failed));
  ASSERT_TRUE(failed->IsFaulted());
  try {
    (void)failed->Result();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "could not get deck info");
  }

  server.SetHandler("/api/deck",
                    [](const gateway::RecordedRequest&) { return gateway::ScriptedReply::Json("[]"); });
  auto retried = model->GetDeckInfo();
  // A failed request is not kept as the cached one, so the next call starts afresh and reaches the
  // new handler.
  EXPECT_NE(retried, failed);
  EXPECT_TRUE(Get(retried)->empty());
  // With an empty list the three getters part ways: the id is empty, the hero is nullopt, and the
  // deck info has nothing to hand out and faults.
  EXPECT_EQ(Get(model->GetSelectedDeck()), "");
  EXPECT_EQ(Get(model->GetSelectedWayrider()), std::nullopt);
  auto noDeck = model->GetSelectedDeckInfo();
  ASSERT_TRUE(Finish(noDeck));
  EXPECT_TRUE(noDeck->IsFaulted());
}

TEST_F(DeckViewModelTest, DeletingADeckSelectsItsHerosStarterAndARefusalChangesNothing) {
  StockCollection();
  const std::string own = AddOwnDeck(WhiteHero, White, "Mine", 16);
  StartModels();
  // Two starters and the own deck make three. The test keeps this list to see whether a deletion
  // reaches callers who loaded it earlier.
  const DeckViewModel::DeckList held = Get(model->GetDeckInfo());
  ASSERT_EQ(held->size(), 3u);

  auto refused = model->DeleteDeck(StarterOf(RedHero));  // the gateway keeps starters
  ASSERT_TRUE(Finish(refused));
  ASSERT_TRUE(refused->IsFaulted());
  try {
    std::rethrow_exception(
        std::dynamic_pointer_cast<EnumeratingAsyncRequest<bool>>(refused)->RequestException());
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Problem deleting deck");
  }
  EXPECT_EQ(held->size(), 3u);

  events.clear();
  ASSERT_TRUE(Get(model->DeleteDeck(own)));  // not the selected deck
  EXPECT_EQ(held->size(), 2u) << "the list a caller holds sees the deletion";
  EXPECT_EQ(Get(model->GetSelectedDeck()), StarterOf(WhiteHero));
  EXPECT_EQ(Get(model->GetSelectedDeckInfo())->Id, StarterOf(WhiteHero));
  EXPECT_EQ(PlayerPreferences::GetString(DeckService::SelectedDeckKey, ""), StarterOf(WhiteHero));
  EXPECT_TRUE((*Get(model->GetDecksByWayrider()))[1]->Decks.empty());
  EXPECT_EQ(events, (std::vector<std::string>{"model", "selected"}));
  EXPECT_EQ(decks->Decks().size(), 2u);
}

// The player's path through decks against the local gateway: load, edit and
// save, replace a deck when the create fails, import a code from the
// clipboard, copy a shared deck, each step checked in what the model shows.
TEST_F(DeckViewModelTest, LoadEditReplaceImportAndCopyAgainstTheGateway) {
  StockCollection();
  const std::string own = AddOwnDeck(RedHero, Red, "Embers", 16);
  AddOwnDeck(RedHero, Red, "Third", 18);
  StartModels();
  ASSERT_EQ(Get(model->GetDeckInfo())->size(), 4u);

  // Edit and save: the model shows the saved deck once it reloads.
  std::vector<std::string> ids;
  std::vector<CardVariation> finishes;
  // Fifteen cards, 21 to 35, twice each make 30 ids; the land follows as the last, with ids and
  // finishes kept in step.
  for (int32_t n = 21; n < 36; ++n)
    for (int copy = 0; copy < 2; ++copy) {
      ids.push_back(CardId(Red, n));
      finishes.emplace_back(CardId(Red, n), "");
    }
  ids.push_back(CardId(Red, 1));
  finishes.emplace_back(CardId(Red, 1), "");
  // The edit goes straight to the service, past the model, so the cached list still shows the old
  // deck until InvalidateDeckInfo drops it.
  auto edit = services->DeckService->EditDeck(EditDeck(ids, own, "Embers II", finishes));
  auto editing = StartCall(edit);
  ASSERT_TRUE(Until([&] { return editing.done(); }));
  ASSERT_FALSE(edit->IsError) << edit->ErrorText();
  model->InvalidateDeckInfo();
  DeckViewModel::DeckPtr edited;
  for (const auto& deck : *Get(model->GetDeckInfo()))
    if (deck->Id == own) edited = deck;
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->Name, "Embers II");
  EXPECT_EQ(edited->Land.CardId, CardId(Red, 1));
  const DeckValidationResponse editedVerdict = Get(model->ValidateDeck(*edited));
  EXPECT_TRUE(editedVerdict.IsValid) << (editedVerdict.Reason.empty() ? "" : editedVerdict.Reason[0]);
  EXPECT_EQ(editedVerdict.Land->Id, CardId(Red, 1));

  // Import a code another player left on the clipboard.
  std::string exported;
  DeckImportExportManager codes(DeckEncoder([](std::string_view key) { return std::string(key); }), exported);
  std::vector<CollectionResponse> catalogue;
  // Each catalogue entry carries both ids of a card: the land exported below as card_1_0 has to
  // come back as CardId(White, 0) in the stored deck.
  for (const auto& card : collection->Cards()) {
    CollectionResponse entry;
    entry.Id = card.id;
    entry.TolvarId = card.tolvarId;
    catalogue.push_back(entry);
  }
  codes.SetCatalogue(catalogue);
  std::vector<ExportDeckEntry> entries;
  for (int32_t n = 16; n < 31; ++n) entries.emplace_back("card_1_" + std::to_string(n), 1, 2);
  const std::string code = codes.ExportDeck("Ana", WhiteHero, "card_1_0", entries);
  // A heading line goes before the code, and whatever precedes DV1 is cut from it, so the
  // clipboard check has to find the code in text that is not code alone.
  platform::Clipboard::SetText("## a friend's deck\n" + code.substr(code.find("DV1")));
  const auto offered = codes.CheckClipboardForDeck();
  ASSERT_TRUE(offered);
  const auto received = codes.ResolveDeck(*offered);
  ASSERT_TRUE(received);
  DeckValidationResponse fromCode = Get(model->ValidateImportDeck(*received));
  EXPECT_TRUE(fromCode.IsValid);
  fromCode.Name.reset();  // saved under the "imported" text
  ASSERT_TRUE(Get(model->CreateImportedDeck(fromCode, DeckShareType::ExternalLink)));
  const auto imported = Stored(Localization::GetLocalizedString(DeckViewModel::ImportedNameKey));
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->source, "External");
  EXPECT_EQ(imported->land.cardId, CardId(White, 0));
  EXPECT_EQ(Get(model->GetSelectedDeck()), imported->id);
  EXPECT_EQ(Get(model->GetSelectedWayrider()), WhiteHero);

  // Copy a deck shared in the team chat.
  ChatSharedDeck shared = ChatSharedDeck::Create();
  shared.WayriderId = RedHero;
  shared.Name = "Team deck";
  shared.Cards = {CardId(Red, 0)};
  // The land comes first, then 15 cards twice: 31 ids in one plain list, with no counts.
  for (int32_t n = 20; n < 35; ++n) shared.Cards.insert(shared.Cards.end(), 2, CardId(Red, n));
  const auto decoded = ChatSharedDeck::Decode(shared.Encode());
  ASSERT_TRUE(decoded);
  const DeckValidationResponse teamVerdict = Get(model->ValidateImportDeck(decoded->ToCreateDeckResponse()));
  EXPECT_TRUE(teamVerdict.IsValid);
  DeckValidationResponse named = teamVerdict;
  named.Name = "Team deck";
  ASSERT_TRUE(Get(model->CreateImportedDeck(named, DeckShareType::Team)));
  ASSERT_TRUE(Stored("Team deck"));
  EXPECT_EQ(Stored("Team deck")->source, "TeamShare");
  EXPECT_EQ(Get(model->GetSelectedDeckInfo())->Name, "Team deck");

  // And one from a deck link.
  const auto link = Get(model->GetDeckLink(NewDeck("Linked", RedHero, ids, finishes)));
  ASSERT_TRUE(link);
  const auto linked = Get(model->ImportDeck(*link));
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->Name, "Linked");
  // ImportDeck has to answer nullopt here and not fault, otherwise Get would record a failure.
  EXPECT_FALSE(Get(model->ImportDeck(server.Url("/api/deck")))) << "not a deck link";

  // Replace the edited deck by the link's deck while creates fail: the old
  // deck comes back, selected, and nothing is lost. Red holds the most own
  // decks a hero may, so the old one has to go first.
  const auto stored = decks->Decks();
  ASSERT_EQ(std::count_if(stored.begin(), stored.end(),
                          [](const auto& d) { return d.wayriderId == RedHero && !d.locked; }),
            gateway::DeckStore::MaxDecksPerHero);
  DeckValidationResponse linkVerdict = Get(model->ValidateImportDeck(*linked));
  linkVerdict.Name = linked->Name;  // as the inspect dialog names it
  // Only the next creation fails: that is the replacement, while the second one, which restores
  // the old deck, goes through.
  decks->FailCreates(1);
  ASSERT_FALSE(Get(model->ReplaceDeck(*edited, linkVerdict, DeckShareType::ExternalLink)));
  const auto restored = Stored("Embers II");
  ASSERT_TRUE(restored) << "the replaced deck is back";
  // The recreated deck has a new id, so an id held from before the replacement no longer leads to
  // it.
  EXPECT_NE(restored->id, own);
  EXPECT_EQ(restored->land.cardId, CardId(Red, 1));
  // Counts come per entry, so they are added up: 15 cards twice are 30, the land being held apart.
  int32_t copies = 0;
  for (const auto& card : restored->cards) copies += card.count;
  EXPECT_EQ(copies, 30);
  EXPECT_FALSE(Stored("Linked"));
  EXPECT_EQ(Get(model->GetSelectedDeck()), restored->id);
  EXPECT_EQ(Get(model->GetSelectedDeckInfo())->Name, "Embers II");

  // With the gateway back, the replacement goes through.
  DeckViewModel::DeckPtr current = Get(model->GetSelectedDeckInfo());
  ASSERT_TRUE(Get(model->ReplaceDeck(*current, linkVerdict, DeckShareType::ExternalLink)));
  EXPECT_FALSE(Stored("Embers II"));
  ASSERT_TRUE(Stored("Linked"));
  EXPECT_EQ(Get(model->GetSelectedDeckInfo())->Name, "Linked");
}

TEST_F(DeckViewModelTest, AStoredDeckIsValidatedCopyByCopyWithItsLandAndAReceivedOneAsPlainCards) {
  StockCollection();
  StartModels();
  DeckResponse stored;
  stored.WayriderId = RedHero;
  // Counts of 2, 1 and 0 give two entries only, and the land adds a third with its single copy.
  stored.Cards =
      std::vector<DeckCard>{{CardId(Red, 16), "", 2}, {CardId(Red, 17), "", 1}, {CardId(Red, 18), "", 0}};
  stored.Land = DeckCard(CardId(Red, 0), "", 1);
  const DeckValidationResponse verdict = Get(model->ValidateDeck(stored));
  std::vector<std::pair<std::string, int32_t>> entries;
  for (const auto& entry : verdict.Deck) entries.emplace_back(entry.Id, entry.Count);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int32_t>>{
                         {CardId(Red, 0), 1}, {CardId(Red, 16), 2}, {CardId(Red, 17), 1}}));
  // The size is 2 + 1 copies: the land is listed as an entry but not counted here.
  EXPECT_EQ(verdict.DeckDetails.CurrentDeckSize, 3);

  CreateDeckResponse received;
  received.WayriderId = RedHero;
  received.Cards = std::vector<std::string>{CardId(Red, 16)};
  // Lists the card as Foil, yet ValidateImportDeck passes the ids on with an empty finish, so the
  // verdict must speak of the plain card.
  received.CardVariations = std::vector<CardVariation>{{CardId(Red, 16), "Foil"}};
  const DeckValidationResponse plain = Get(model->ValidateImportDeck(received));
  ASSERT_EQ(plain.Deck.size(), 1u);
  EXPECT_EQ(plain.Deck[0].Variant, "");
  EXPECT_EQ(plain.Deck[0].OwnedCount, 2) << "the plain finish the player owns";
}

TEST_F(DeckViewModelTest, PortraitsFallBackToTheDefaultSpriteAndAMissingMappingFaultsWithTheAssertion) {
  auto mapping = engine::DataAsset::CreateInstance<AvatarSpriteMapping>();
  mapping->DefaultSprite = engine::DataAsset::CreateInstance<engine::Sprite>();
  auto hero = engine::DataAsset::CreateInstance<engine::Sprite>();
  mapping->Sprites["hero"] = hero;
  // The mapping is tried by itself first, for a known and an unknown name, as it cannot be loaded
  // through the model below.
  EXPECT_EQ(mapping->SpriteFor("hero"), hero);
  EXPECT_EQ(mapping->SpriteFor("missing"), mapping->DefaultSprite);

  StartModels();  // no asset loader in this world: the mapping cannot load
  auto sprites = model->PortraitSprites();
  EXPECT_EQ(model->PortraitSprites(), sprites);
  auto portrait = model->GetPortraitSprite("hero");
  ASSERT_TRUE(Finish(portrait));
  EXPECT_TRUE(portrait->IsFaulted());
  EXPECT_EQ(model->PortraitSprites(), sprites) << "kept even when it failed";
  bool asserted = false;
  for (const std::string& line : LogLines())
    asserted |= line.find("Request to fetch sprites has failed") != std::string::npos;
  EXPECT_TRUE(asserted);
}

TEST_F(DeckViewModelTest, AnAddedHeroIsSelectedAndAnnounced) {
  StockCollection();
  StartModels();
  ASSERT_EQ(Get(model->GetSelectedWayrider()), RedHero);
  events.clear();
  model->WayriderAdded(WhiteHero);
  // WayriderAdded returns no request to wait on; the added event is raised last, after the
  // selection, and so marks the end.
  ASSERT_TRUE(Until([&] { return !events.empty() && events.back() == "added"; }));
  EXPECT_EQ(events, (std::vector<std::string>{"model", "selected", "added"}));
  EXPECT_EQ(Get(model->GetSelectedWayrider()), WhiteHero);
  EXPECT_EQ(Get(model->GetViewedWayrider()), WhiteHero);

  // Before the new-user experience is complete the tutorial hero is shown.
  auto saved = DeckViewModel::Hooks().HasCompletedNue;
  // With this hook false the tutorial hero replaces the white one already on view, and
  // FindViewedWayrider also passes it on to WayriderService.
  DeckViewModel::Hooks().HasCompletedNue = [] { return false; };
  EXPECT_EQ(Get(model->GetViewedWayrider()), DeckViewModel::TutorialWayriderId);
  EXPECT_EQ(services->WayriderService->StandardSelectedWayriderId(), DeckViewModel::TutorialWayriderId);
  DeckViewModel::Hooks().HasCompletedNue = saved;
}

}  // namespace
}  // namespace Corvane
