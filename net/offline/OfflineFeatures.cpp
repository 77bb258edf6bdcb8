/*
 * Produces the canned answers of the emulated web endpoints and resets the development settings
 * behind them. Feature constructors register endpoints together with their settings; a call then
 * reads those settings or the state its feature keeps. The deck feed is assembled once, from
 * cached deck lookups, and kept in its feature. The forge has the longest flow: a coroutine
 * publishes its progress in ForgeState, "/forgelocker" reads that, and the choice endpoints pass
 * ids to SetChoice, which steps the coroutine and puts a new one in place after its last step.
 */
#include "net/offline/OfflineFeatures.h"

#include <stdexcept>

#include "Scripts/Account/ProfileRecords.h"
#include "common/Utils.h"
#include "common/WaitFor.h"
#include "engine/math/Guid.h"
#include "net/FeatureConfigs.h"
#include "net/offline/OfflineTeamsFeatures.h"

namespace Corvane {
namespace {

using Registry = OfflineEndpointRegistry;

// The settings' GUID text in the hyphenated lower-case form; text that is
// no GUID throws std::invalid_argument.
std::string CanonicalGuid(const std::string& text) {
  const std::optional<engine::Guid> guid = engine::Guid::Parse(text);
  if (!guid)
    throw std::invalid_argument(
        "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx)");
  return guid->ToString();
}

// ---- feature configuration ----

class GetTeamsConfig final
    : public Registry::DevEndpoint<Registry::FeatureConfigsFeature, TeamsFeatureConfigsResponse> {
 public:
  std::string Name() const override { return "config/get"; }
  TeamsFeatureConfigsResponse CallInternal() override {
    TeamsConfig config;
    config.CreateTeamCost = 100;
    config.CreateTeamLevelRequirement = 1;
    config.TeamRosterSizeMax = 20;
    config.InviteRequestsMax = 10;
    config.ChatMessageLengthMax = 299;
    config.ChatConcurrentMessagesMax = 20;
    config.TeamNameLengthMin = 4;
    config.TeamNameLengthMax = 15;
    config.TeamDescriptionLengthMin = 1;
    config.TeamDescriptionLengthMax = 200;
    // Without BadgeSettings the badge list stays empty, while the fixed limits above still go out.
    if (const auto& badges = FeatureSettings().BadgeSettings)
      for (const auto& badge : badges->TeamsBadgeData) config.AvailableTeamBadges.push_back(badge.Uuid);
    TeamsFeatureConfigsResponse response;
    response.FeatureConfigs.push_back(TeamsFeatureConfig{"config/get", std::move(config)});
    return response;
  }
};

// ---- profiles ----

class GetMyProfile final : public Registry::DevEndpoint<Registry::ProfilesFeature, ProfileResponse> {
 public:
  std::string Name() const override { return "profile"; }
  ProfileResponse CallInternal() override {
    return ProfileResponse{
        "AccountId", true, "US", "SomeDate", "Offline Player", "offline.player@example.invalid"};
  }
};

// Answers with the same list whatever personas were asked for, including one failed entry.
// FailureCount is set by hand and has to match the number of entries in Failures.
class GetMultipleProfiles final
    : public Registry::DevEndpoint<Registry::ProfilesFeature, MultipleProfileResponse> {
 public:
  std::string Name() const override { return "multi/personas"; }
  MultipleProfileResponse CallInternal() override {
    MultipleProfileResponse r;
    r.FailureCount = 1;
    r.Failures.push_back(FailedProfile{"Unknown PersonaId", "TestFailedId"});
    // Arguments come as persona, account, name, but ProfileSummary takes account, name, game id,
    // persona; the helper does the reordering.
    auto add = [&r](std::string persona, std::string account, std::string name) {
      r.Profiles.push_back(
          ProfileSummary{std::move(account), std::move(name), "TestGameId", std::move(persona)});
    };
    add(OfflineSignedInPersonaId(), "othermember1", "Offline Player");
    add("othermember1", "othermember1", "Offline Member One");
    add("othermember2", "othermember2", "Offline Member Two");
    add("applicant1", "othermember2", "Offline Applicant One");
    add("applicant2", "applicant1", "Offline Applicant Two");
    for (int n = 1; n <= 7; ++n) {
      // Spreads seven personas over three accounts: 1 goes to othermember1, 2 and 3 to
      // othermember2, 4 to 7 to applicant1. Account ids therefore repeat in the list and cannot
      // serve as a key.
      const char* account = n == 1 ? "othermember1" : n <= 3 ? "othermember2" : "applicant1";
      add("PlayerId_" + std::to_string(n), account, "Offline Player " + std::to_string(n));
    }
    return r;
  }
};

// ---- forge ----

class GetForgeOptions final : public Registry::DevEndpoint<Registry::ForgeFeature, ForgeResponse> {
 public:
  std::string Name() const override { return "/forgelocker"; }
  // Returns a copy; reading the state does not step the script.
  ForgeResponse CallInternal() override { return ParentFeature->ForgeState; }
};

// "/forge/<option id>" and "/locker/<item id>": each sets the forge's choice.
class ForgeChoiceEndpoint final : public Registry::DevEndpoint<Registry::ForgeFeature, std::string> {
 public:
  // The name is built before id is moved away, because members are initialised in declaration
  // order and _name is declared first. Swapping the two fields would build _name from a moved-from
  // id.
  ForgeChoiceEndpoint(Registry::ForgeFeature* feature, EndpointDevelopmentSettings* settings,
                      std::string prefix, std::string id)
      : _name(std::move(prefix) + id), _id(std::move(id)) {
    ParentFeature = feature;
    Settings = settings;
  }
  std::string Name() const override { return _name; }
  std::string CallInternal() override {
    // Both prefixes end here with the bare id. What the id means depends on the wait the script is
    // in: the pick of an option, or the signal that ends a finished run.
    ParentFeature->SetChoice(_id);
    return {};
  }

 private:
  std::string _name;
  std::string _id;
};

// ---- deck feed ----

class GetDeckFeed final : public Registry::DevEndpoint<Registry::DeckFeedFeature, Net::DeckFeedGetResponse> {
 public:
  std::string Name() const override { return "get"; }
  Net::DeckFeedGetResponse CallInternal() override {
    // The dereference needs no check because the feature registers this endpoint only after
    // filling deckFeed. A passed RefreshTime is renewed in the stored feed, so later calls report
    // the same new time until that one passes too.
    Net::DeckFeedGetResponse& feed = *ParentFeature->deckFeed;
    if (feed.RefreshTime && Utils::RealTimeLeft(*feed.RefreshTime) <= 0)
      feed.RefreshTime = FeatureSettings().RefreshTime();
    return feed;
  }
};

// Accepts the request and drops it: the stored feed does not change, so viewed decks are not
// remembered.
class MarkDecksViewed final : public Registry::DevRequestEndpoint<Registry::DeckFeedFeature,
                                                                  Net::DeckFeedMarkReadRequest, std::string> {
 public:
  std::string Name() const override { return "viewed"; }
  std::string CallInternal(const Net::DeckFeedMarkReadRequest&) override { return {}; }
};

// ---- lockers ----

SkuDescriptor FakeSku(const char* id, const char* name, const char* uiAsset, const char* metadata) {
  SkuDescriptor sku;
  sku.AssetBundle = "skus";
  sku.Id = id;
  sku.Name = name;
  sku.UiAsset = uiAsset;
  // Malformed metadata text throws here, so no half-built SKU is returned.
  sku.MetaData = boost::json::parse(metadata);
  return sku;
}

// Builds the locker anew on each call from the reward switches in the settings and keeps nothing
// between calls. The order is fixed, and with every switch off the list is empty.
class LockerGetLockersByType final
    : public Registry::DevEndpoint<Registry::LockerServiceFeature, std::vector<LockerItem>> {
 public:
  std::string Name() const override { return "getLockersByType/v2.0"; }
  std::vector<LockerItem> CallInternal() override {
    const auto& s = FeatureSettings();
    std::vector<LockerItem> items;
    auto add = [&items](SkuDescriptor sku) {
      // The item id is a new GUID on each call, so the same reward has different ids in two
      // answers; the SKU's own id stays the same.
      items.push_back(LockerItem{engine::Guid::NewGuid().ToString(), std::move(sku)});
    };
    if (s.CardPackReward)
      add(FakeSku("6a1f3c52-0d4e-4b7a-9c21-5e8f0a3b7d11", "UnopenedPack", "UnopenedPackSkuAsset",
                  R"({"Type":"UnopenedPackMetaData","Influence":"50"})"));
    if (s.CoinReward)
      add(FakeSku("2b7e9d40-61c3-4f85-a0d2-8c4e1f6a9b22", "Gold100", "CurrencySkuAsset",
                  R"({"Count":"100","CurrencyType":"Gold","Type":"CurrencyMetaData"})"));
    if (s.GemsReward)
      add(FakeSku("9c3d5e71-4a2b-48f6-b1e7-3d9a6c0f5e33", "gems_500", "CurrencySkuAsset",
                  R"({"Count":"500","CurrencyType":"Gems","Type":"CurrencyMetaData"})"));
    if (s.CardsReward) {
      add(FakeSku(
          "4e8a2f63-7b1c-4d90-8e35-1a6c9b2d4f44", "Foil Ember Bolt", "SingleCardSkuAsset",
          R"({"Id":"ember-bolt","Color":"2","Influence":"100","VariationId":"Foil","Type":"SingleCardMetaData"})"));
      add(FakeSku(
          "7d1b4c85-2e9f-4a63-b7d0-6f3e8a1c5b55", "Foil Stone Warden", "SingleCardSkuAsset",
          R"({"Id":"stone-warden","Color":"16","Influence":"100","VariationId":"Foil","Type":"SingleCardMetaData"})"));
      // Same card and variation as the entry before it, told apart by its SKU id and an Influence
      // of 200 instead of 100.
      add(FakeSku(
          "1f6c8e97-5d3a-4b21-9f48-2c7d0e9a6b66", "Foil Stone Warden", "SingleCardSkuAsset",
          R"({"Id":"stone-warden","Color":"16","Influence":"200","VariationId":"Foil","Type":"SingleCardMetaData"})"));
    }
    if (s.CraftingCurrencyReward)
      add(FakeSku("8b2e6d14-3c7f-4e59-a6b1-9d4f2e7c3a77", "Crafting Dust", "CraftingCurrencySkuAsset",
                  R"({"Type":"CraftingCurrencyMetaData","CraftingCurrencyIntId":"5","Count":"10"})"));
    return items;
  }
};

}  // namespace

// ---- settings ----

void TeamsDevelopmentSettings::InitForTesting() {
  // The list holds pointers, so the assignment resets the settings themselves and not copies of
  // them. A setting left out of the list keeps its value through the reset.
  for (auto* e :
       {&IsFeatureUnlocked, &CreateTeam, &GetTeam, &UpdateTeam, &ChangeRank, &RespondToJoinRequest,
        &KickMember, &LeaveTeam, &RequestToJoin, &TeamsSearch, &GetMutedPlayers, &MutePlayer, &UnmutePlayer})
    *e = {};
}

void TeamsCraftingDevelopmentSettings::InitForTesting() {
  for (auto* e : {&GetDonationsSettings, &GetDonationSettings, &CreateDonationSettings,
                  &DonateToRequestSettings, &ClaimDonationSettings})
    *e = {};
}

void ForgeDevelopmentSettings::InitForTesting() {
  genericEndpoint = {};
  // Only the first item is reset, and it is created if the list is empty; further items keep their
  // values. All option ids are then set to this item's id, so RunTest resolves each slot to it.
  if (availableItems.empty()) availableItems.emplace_back();
  availableItems.front() = ForgeItem{};
  availableItems.front().ForgeId = kTestForgeId;
  // Convert accepts nothing but a JSON object, and an empty text would not even parse, so "{}" is
  // the smallest value that works.
  availableItems.front().skuDetailJSON = "{}";
  for (auto& id : optionForgeIDs) id = kTestForgeId;
}

void ChatDevelopmentSettings::ClearTriggers() {
  TriggerSendChatMessage = TriggerSendChatFromLocalPlayer = TriggerPlayerJoinedPublicTeamMessage =
      TriggerPlayerJoinedPrivateTeamMessage = TriggerPlayerLeftMessage = TriggerPlayerKickedMessage =
          TriggerPlayerPromotedMessage = TriggerPlayerDemotedMessage = TriggerDonationCreatedMessage =
              TriggerDonationUpdatedMessage = TriggerDonationFinishedMessage = false;
}

// The first match wins when two available decks share an id; an unknown id gives nullopt, not an
// exception.
std::optional<Net::DeckBlock> DeckFeedDevelopmentSettings::LookUp(const std::string& id) const {
  for (const auto& deck : AvailableDecks)
    if (deck.DeckBlockId == id) return deck.ToDeckBlock();
  return std::nullopt;
}

std::optional<Net::DeckBlock> DeckFeedDevelopmentSettings::FeaturedDeck() {
  // Only a hit is cached. An unknown id is searched for again on the next call, while a deck once
  // found is returned from the cache even if FeaturedDeckID has changed.
  if (!_featuredDeck) _featuredDeck = LookUp(FeaturedDeckID);
  return _featuredDeck;
}

std::optional<Net::DeckBlock> DeckFeedDevelopmentSettings::GetOtherDeck(int32_t index) {
  // The cache is sized once, on first use, so the range check below tests both lists. With three
  // ids at first use and a fourth added later, index 3 is within OtherDeckIDs but beyond the
  // cache, and gives nullopt.
  if (!_otherDecksMade) {
    _otherDecks.assign(OtherDeckIDs.size(), std::nullopt);
    _otherDecksMade = true;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= OtherDeckIDs.size() ||
      static_cast<std::size_t>(index) >= _otherDecks.size())
    return std::nullopt;
  auto& slot = _otherDecks[static_cast<std::size_t>(index)];
  if (!slot) slot = LookUp(OtherDeckIDs[static_cast<std::size_t>(index)]);
  return slot;
}

std::vector<Net::DeckBlock> DeckFeedDevelopmentSettings::AllOtherDecks() {
  std::vector<Net::DeckBlock> found;
  // Ids without an available deck are skipped, so positions can shift: with ids A, B, C and B
  // unknown, C comes second in the result.
  for (std::size_t i = 0; i < OtherDeckIDs.size(); ++i)
    if (auto deck = GetOtherDeck(static_cast<int32_t>(i))) found.push_back(*deck);
  return found;
}

double DeckFeedDevelopmentSettings::RefreshTime() const {
  return Utils::ExpireTimeUntil(refreshWhen == RefreshTimeEnum::Today ? 120.0 : 86400.0);
}

// ---- features ----

Registry::FeatureConfigsFeature::FeatureConfigsFeature() {
  RegisterEndpoint<GetTeamsConfig>(this, Of(&FeatureConfigDevelopmentSettings::GetTeamsConfig));
}

Registry::ProfilesFeature::ProfilesFeature() {
  RegisterEndpoint<GetMyProfile>(this, Of(&ProfilesDevelopmentSettings::GetMultipleProfiles));
  RegisterEndpoint<GetMultipleProfiles>(this, Of(&ProfilesDevelopmentSettings::GetMultipleProfiles));
}

Registry::DeckFeedFeature::DeckFeedFeature() {
  // In editor test mode the settings are fetched again and may come back null. Each early return
  // leaves deckFeed empty and registers no endpoint, so GetDeckFeed is never reachable without a
  // feed.
  if (Settings && Settings->IsEditorTestMode) {
    Settings = WebManagerPreferences::GetSettings<DeckFeedDevelopmentSettings>();
    if (!Settings) return;
  }
  if (!Settings || Settings->AttemptOnline) return;
  Net::DeckFeedGetResponse feed;
  // An unknown featured id leaves FeaturedDeck at its default; the rest of the feed is still
  // built.
  if (auto featured = Settings->FeaturedDeck()) feed.FeaturedDeck = *featured;
  feed.SuggestedDecks = Settings->AllOtherDecks();
  feed.RefreshTime = Settings->RefreshTime();
  deckFeed = std::move(feed);
  RegisterEndpoint<GetDeckFeed>(this, Of(&DeckFeedDevelopmentSettings::GetDeck));
  RegisterEndpoint<MarkDecksViewed>(this, Of(&DeckFeedDevelopmentSettings::MarkDecksViewed));
}

Registry::LockerServiceFeature::LockerServiceFeature() {
  RegisterEndpoint<LockerGetLockersByType>(this, Of(&LockerServiceDevelopmentSettings::GetLockerItems));
}

Registry::ForgeFeature::ForgeFeature() {
  // RunTest dereferences Settings and takes the front of availableItems, so the script must not
  // start without them.
  if (!Settings || Settings->availableItems.empty()) return;
  _state = std::make_unique<ManualCoroutineRunner>(RunTest(this), "OfflineForge");
  RegisterEndpoint<GetForgeOptions>(this, &Settings->genericEndpoint);
  // The options read here are published by RunTest, so the loop relies on the script having
  // reached a wait once the runner is constructed. Repeated ids are skipped because their name is
  // already registered: after InitForTesting all slots share one id, and one endpoint serves them.
  for (const auto& option : ForgeState.ForgeOptions) {
    if (Endpoints.contains("/forge/" + option.ForgeId)) continue;
    RegisterEndpoint(
        std::make_unique<ForgeChoiceEndpoint>(this, &Settings->genericEndpoint, "/forge/", option.ForgeId));
  }
}

Registry::ForgeFeature::~ForgeFeature() = default;

// Turns a settings item into the option a client sees. Bad settings throw: a ForgeId that is no
// GUID, or a skuDetailJSON that does not parse or is not an object, such as "[]".
ForgeOptionResponse Registry::ForgeFeature::Convert(const ForgeDevelopmentSettings::ForgeItem& item) {
  ForgeOptionResponse option;
  option.Progress = item.Progress;
  option.Goal = item.Goal;
  option.LocalizedName = item.LocalizedName;
  // The canonical form names the "/forge/" endpoint and is what a choice is compared with. RunTest
  // matches items to slots earlier, by the raw settings text.
  option.ForgeId = CanonicalGuid(item.ForgeId);
  option.Sku.AssetBundle = item.skuInfo.AssetBundle;
  option.Sku.Id = item.skuInfo.Id;
  option.Sku.Name = item.skuInfo.Name;
  option.Sku.UiAsset = item.skuInfo.UiAsset;
  boost::json::value meta = boost::json::parse(item.skuDetailJSON);
  if (!meta.is_object()) throw std::invalid_argument("skuDetailJSON is not a JSON object");
  option.Sku.MetaData = std::move(meta);
  option.Active = false;
  return option;
}

void Registry::ForgeFeature::SetChoice(const std::string& skuID) {
  // Set before the step, because the resumed script tests _choice to leave its wait.
  _choice = skuID;
  if (_state) _state->Step();
  // The finished script asked for a new run: made here, outside its own step.
  if (_restart) {
    // Left set, the flag would make the next choice throw away the run started here.
    _restart = false;
    _state = std::make_unique<ManualCoroutineRunner>(RunTest(this), "OfflineForge");
  }
}

// The counter is static and raised before use, so ids continue across runs and feature instances:
// testItem1 is served at "/locker/testItem1", and the next item is testItem2. A reused id would
// register the same endpoint name twice.
LockerItem Registry::ForgeFeature::AddLockerItem(const SkuDescriptor& item) {
  const std::string id = "testItem" + std::to_string(++_lockerItemIndex);
  RegisterEndpoint(std::make_unique<ForgeChoiceEndpoint>(this, &Settings->genericEndpoint, "/locker/", id));
  return LockerItem{id, item};
}

// The forge's script. The coroutine keeps the self pointer across its waits, so the feature must
// outlive it, which holds because the feature owns the runner in _state. The settings are held by
// reference, so Choice and the two wait switches are read when the script reaches them.
engine::Routine Registry::ForgeFeature::RunTest(ForgeFeature* self) {
  const ForgeDevelopmentSettings& s = *self->Settings;
  self->ForgeState = ForgeResponse{};
  for (const auto& id : s.optionForgeIDs) {
    // An id that matches no item falls back to the first one, so there are as many options as
    // entries in optionForgeIDs.
    const ForgeDevelopmentSettings::ForgeItem* pick = &s.availableItems.front();
    for (const auto& item : s.availableItems)
      if (item.ForgeId == id) {
        pick = &item;
        break;
      }
    self->ForgeState.ForgeOptions.push_back(Convert(*pick));
  }
  ForgeOptionResponse chosen;
  for (;;) {
    // A Choice within range picks its slot at once and skips the wait below. With three options, 0
    // to 2 pick one, while -1 or 3 leaves _choice empty until SetChoice fills it.
    self->_choice.reset();
    const auto slot = static_cast<int32_t>(s.Choice);
    if (slot >= 0 && static_cast<std::size_t>(slot) < self->ForgeState.ForgeOptions.size())
      self->_choice = self->ForgeState.ForgeOptions[static_cast<std::size_t>(slot)].ForgeId;
    while (!self->_choice) co_yield nullptr;
    auto& options = self->ForgeState.ForgeOptions;
    // An id that names no option, such as a locker id from an earlier run, sends the loop back to
    // waiting. A preset Choice cannot make it spin, as its id comes from this same list.
    auto it = std::find_if(options.begin(), options.end(),
                           [&](const auto& o) { return o.ForgeId == *self->_choice; });
    if (it != options.end()) {
      // Has to be a copy, since the list that holds the option is overwritten below.
      chosen = *it;
      break;
    }
  }
  chosen.Active = true;
  self->ForgeState.ForgeOptions = {chosen};
  // With both wait switches off nothing suspends from here on, so the step that takes the choice
  // also adds the locker item.
  if (s.WaitForProgress) co_await WaitFor::Seconds(10.0f);
  self->ForgeState.ForgeOptions.front().Progress = chosen.Goal / 3;
  if (s.WaitForCompletion) co_await WaitFor::Seconds(10.0f);
  self->ForgeState.ForgeLocker.push_back(self->AddLockerItem(chosen.Sku));
  // Cleared so that the id that picked the option does not also end the run. After this any id
  // will do, and the finished state stays readable until the next run resets ForgeState.
  self->_choice.reset();
  while (!self->_choice) co_yield nullptr;
  self->_restart = true;
}

}  // namespace Corvane
