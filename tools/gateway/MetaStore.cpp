/*
 * Plays the server side of a game's meta routes (wallet, store, lockers, quests, forge, leagues,
 * chests, events) out of one JSON object with a member for each area. The constructor fills it
 * from Defaults and registers a single prefix handler, which splits the path into a route and
 * reads or changes the areas under State's mutex. Rewards take two steps: purchases, quests,
 * chests and wins only create lockers, and claiming a locker pays its currency into the wallet.
 * Time stands still at serverTime until SetServerTime moves it.
 */
#include "tools/gateway/MetaStore.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include <boost/json.hpp>

#include "tools/gateway/StoreReplies.h"

namespace gateway {

namespace json = boost::json;

// Held by shared_ptr, both by the store and by the handler it registers on the server. mu guards
// the other members; it is not recursive, so code running under it must not call the store's
// public methods.
struct MetaStore::State {
  mutable std::mutex mu;
  // One member for each area, under the names Defaults gives them. Get, Set and Load address areas
  // by these same names.
  json::object areas;
  int64_t serverTime = 1'000'000'000'000;
  // One counter for locker ids and event runs alike, so ids do not repeat across the two:
  // "locker-100" may be followed by "run-101". Starting at 100 keeps clear of the default
  // "locker-1" and "locker-2".
  int nextLocker = 100;
  std::string promoteTo;  // empty: wins promote nobody
  json::array forgeOffer;  // the forge options offered before the one being made was chosen
  // Replies queued by FailNext, keyed by the first path segment below the base. A request uses up
  // the front one.
  std::map<std::string, std::deque<ScriptedReply>, std::less<>> failures;
};

namespace {

// Read by ConfigPaths alone; the handler compares route names itself. A new route therefore needs
// an entry here, to be advertised, and a branch in the handler, to be answered.
constexpr const char* kMetaRoutes[] = {"store_get_player_store_v2.0",
                                       "store_purchase_store_offer_v2.0",
                                       "store_bi_send_store_visit_v2.0",
                                       "locker_get_lockers_by_type_v2.0",
                                       "locker_claim_locker_by_id_v2.1",
                                       "locker_claim_lockers_by_id_v2.1",
                                       "player",
                                       "influence",
                                       "features",
                                       "heartbeat",
                                       "get_challenges_for_player_v2.0",
                                       "claim_challenge_by_name_v2.0",
                                       "discard_challenge_by_name_v2.0",
                                       "get_forge_for_player_v2.0",
                                       "select_forge_option_v2.0",
                                       "match",
                                       "get_leagues_v2.0",
                                       "get_playerchest_progress_v2.0",
                                       "claim_playerchest_v2.0",
                                       "events_feature_unlocked_v2.0",
                                       "get_all_events_v2.0",
                                       "get_event_v2.0",
                                       "enroll_in_event_v2.0",
                                       "retire_from_event_v2.0",
                                       "select_wayrider_options_v2.0",
                                       "mark_end_celebration_seen_v2.0",
                                       "marketing"};

// The common envelope of every item. Two fields steer the code below: UiAsset tells a claim
// whether it is a pack or a bundle, and MetaData's Type tells Grant whether it is currency.
json::object Sku(std::string id, std::string uiAsset, json::object meta) {
  return {{"SkuId", std::move(id)},
          {"Name", "item"},
          {"UiAsset", std::move(uiAsset)},
          {"MetaData", std::move(meta)}};
}

// The item of a forge option, named by the option's own text.
json::object ForgeItem(const char* forgeId, std::string uiAsset, json::object meta) {
  json::object sku = Sku(std::string("sku-") + forgeId, std::move(uiAsset), std::move(meta));
  sku["Name"] = std::string(forgeId) + "-name";
  return sku;
}

// The Type written here is the one Grant looks for, and type has to be a name WalletMember knows,
// or a claim leaves the wallet as it is.
json::object Currency(const char* type, int count) {
  return Sku("sku-" + std::string(type), "CurrencySkuAsset",
             {{"Type", "CurrencyMetaData"}, {"CurrencyType", type}, {"Count", count}});
}

// A purchase reads id, soldOut, priceCurrencyType, priceCurrencyAmount and skuData of an offer. It
// fetches some of them with at(), which throws when the member is absent, so offers set by a test
// need them too.
json::object Offer(const char* id, const char* currency, int price, json::object sku) {
  return {{"id", id},
          {"textureName", "tex"},
          {"saleText", "sale"},
          {"rarity", nullptr},
          {"priceCurrencyType", currency},
          {"priceCurrencyAmount", price},
          {"saleCount", 1},
          {"soldOut", false},
          {"displayNameLocKey", ""},
          {"descriptionLocKey", ""},
          {"badge", ""},
          {"detailsLink", ""},
          {"displayListView", false},
          {"skuData", std::move(sku)}};
}

// progress and finished are independent arguments: the caller keeps them in step. The claim route
// looks at Finished alone, not at Progress against Target.
json::object Quest(const char* name, const char* type, int target, int progress, bool finished) {
  return {{"Name", name},
          {"QuestType", type},
          {"QuestGoal", "Win"},
          {"Target", target},
          {"QuestCharacter", "Miren"},
          {"Progress", progress},
          {"assigned", 1},
          {"expired", 0},
          {"Finished", finished},
          {"Claimed", false},
          {"Discarded", false},
          {"Enabled", true},
          {"Skus", json::array{Currency("Gold", 50)}}};
}

// An event nobody has joined: no enrolment id and state 0. Enrolling sets the state to 1, choosing
// a hero to 3, and retiring puts it back to 0. The cut-off equals the end time here, so enrolment
// stays open to the end.
json::object EventView(const char* id, int fee, int freePlays, int64_t endTime) {
  json::object data{{"id", id},
                    {"matchType", "Default"},
                    {"texturePack", "ember"},
                    {"nameLocKey", std::string(id) + "-name"},
                    {"nameShortLocKey", std::string(id) + "-header"},
                    {"descriptionLocKey", std::string(id) + "-about"},
                    {"descriptionShortLocKey", ""},
                    {"rulesLocKey", "event-rules"},
                    {"entryFeeCost", fee},
                    {"entryFeeCurrencyType", "Gems"},
                    {"maxWins", 3},
                    {"maxLosses", 2},
                    {"endTime", endTime},
                    {"cutoffTime", endTime},
                    {"rewards", json::array{json::object{{"winNumber", 1}, {"sku", Currency("Gold", 10)}}}},
                    {"bannedWayriderIds", json::array{}},
                    {"availableWayriderIds", json::array{"hero-1"}}};
  return {{"eventData", std::move(data)},
          {"playerEnrollmentId", ""},
          {"joined", false},
          {"currentWins", 0},
          {"currentLosses", 0},
          {"enrollmentState", 0},
          {"freePlaysRemaining", freePlays},
          {"deck", nullptr}};
}

// state is what claiming looks at: only a chest in state 0 can be claimed, and the claim turns it
// to 1. goal and the fixed progress are just passed on to the client.
json::object Chest(const char* id, int index, int goal, int state) {
  return {{"earnedChestId", id},
          {"chestIndex", index},
          {"chestName", std::string("chest-") + id},
          {"chestIcon", Sku(std::string("chest-sku-") + id, "LeagueChestSkuAsset",
                            {{"Type", "LeagueChestMetaData"}, {"ChestType", "wood"}})},
          {"leagueName", "league-bronze"},
          {"goal", goal},
          {"progress", 0.5},
          {"collectionState", state}};
}

// The number a quest type travels as in post-match records.
int64_t QuestTypeNumber(const std::string& type) {
  // The position in this table is the number: "Rotating" gives 1 and "Team" 5. A type that is not
  // listed gives 0, the same as "Pinned".
  static const char* const kTypes[] = {"Pinned", "Rotating", "Always", "NUE", "Daily", "Team"};
  for (int64_t i = 0; i < 6; ++i)
    if (type == kTypes[i]) return i;
  return 0;
}

// The league track's reset period.
constexpr int64_t kTrackResetMs = 3'600'000;

// Builds the areas a new store starts with. Deadlines are now plus an offset, so they lie ahead of
// whatever time the store is created with.
json::object Defaults(int64_t now) {
  json::object a;
  a["wallet"] = json::object{{"displayName", "Player"},
                             {"uniqueName", "player#1"},
                             {"externalPlayerId", "ext-1"},
                             {"playerXp", 10},
                             {"playerLevel", 3},
                             {"maxLevel", false},
                             {"winStreakCurrent", 0},
                             {"winStreakLongest", 2},
                             {"currencyCoins", 1000},
                             {"currencyGems", 100},
                             {"wrBucks", 1},
                             {"developer", false},
                             {"betaUser", false}};
  // A section's skus is a list of rows and each row a list of offers, the shape the purchase loop
  // walks. The json::value around a single row keeps it nested, as some compilers take braces
  // around one array for a copy of that array.
  a["sections"] = json::array{
      json::object{{"name", "Daily"},
                   {"expires", now + 60'000},
                   {"skus", json::array{json::value(
                                json::array{Offer("offer-gems", "Gold", 300, Currency("Gems", 50))})}}},
      json::object{{"name", "Packs"},
                   {"expires", 0},
                   {"skus", json::array{json::array{Offer("offer-pack", "Gems", 80,
                                                          Sku("sku-pack", "UnopenedPackSkuAsset",
                                                              {{"Type", "UnopenedPackMetaData"}})),
                                                    Offer("offer-big", "Gems", 5000, Currency("Gold", 9000))},
                                        json::array{}}}},
      // One offer of every other item kind, a free one first.
      json::object{
          {"name", "Featured"},
          {"expires", 0},
          {"skus",
           json::array{
               json::array{Offer("offer-free", "Gold", 0, Currency("Gold", 25)),
                           Offer("offer-card", "Gold", 200,
                                 Sku("sku-card", "SingleCardSkuAsset",
                                     {{"Type", "SingleCardMetaData"},
                                      {"Id", "385fa525-0cfb-4e69-9f3c-c59a8b53a0ff"},
                                      {"VariationId", ""}})),
                           Offer("offer-vexil", "Gold", 100,
                                 Sku("sku-vexil", "CraftingCurrencySkuAsset",
                                     {{"Type", "CraftingCurrencyMetaData"},
                                      {"CraftingCurrencyIntId", 2},
                                      {"Count", 20}}))},
               json::array{
                   Offer("offer-bundle", "Gems", 60,
                         Sku("sku-bundle", "BundleSkuAsset",
                             {{"Type", "BundleMetaData"},
                              {"Name", "starter"},
                              {"Skus", json::array{Currency("Gold", 100),
                                                   Sku("sku-pack", "UnopenedPackSkuAsset",
                                                       {{"Type", "UnopenedPackMetaData"}})}}})),
                   Offer("offer-chest", "Gems", 40,
                         Sku("sku-chest", "LeagueChestSkuAsset",
                             {{"Type", "LeagueChestMetaData"}, {"ChestType", "wood"}})),
                   Offer("offer-hero", "Gold", 500,
                         Sku("sku-hero", "WayriderSkuAsset",
                             {{"Type", "WayriderMetaData"}, {"Id", "0943717c-e0c4-47b1-8bc2-8fc987bd1222"}})),
                   Offer("offer-influence", "Gold", 50,
                         Sku("sku-influence", "InfluenceSkuAsset",
                             {{"Type", "InfluenceSkuMetaData"}, {"count", 5}}))}}}},
      // The section that sells gems, named after the currency: the top bar's
      // gems lead to it.
      json::object{{"name", "Gems"},
                   {"expires", 0},
                   {"skus", json::array{json::value(
                                json::array{Offer("offer-gem-pile", "Gold", 600, Currency("Gems", 120))})}}}};
  // The type is what clients ask by, and it also decides what a claim does: a pack in a CardPack
  // locker is opened, whereas one in any other locker is moved to a new CardPack locker.
  a["lockers"] = json::array{
      json::object{{"type", "Quest"}, {"lockerId", "locker-1"}, {"sku", Currency("Gold", 25)}},
      json::object{{"type", "CardPack"},
                   {"lockerId", "locker-2"},
                   {"sku", Sku("sku-pack", "UnopenedPackSkuAsset", {{"Type", "UnopenedPackMetaData"}})}}};
  a["influence"] = json::object{{"progress", 0.25}, {"lockerItems", json::array{}}};
  // "win-3" starts finished at 3 of 3 and can be claimed at once. The other two are open, and a
  // reported win moves each on by one.
  a["quests"] = json::object{{"PlayerQuests", json::array{Quest("win-3", "Rotating", 3, 3, true),
                                                          Quest("play-10", "Always", 10, 2, false),
                                                          Quest("daily-1", "Daily", 1, 0, false)}},
                             {"RerollTime", now + 3'600'000},
                             {"NextTeamRerollTime", now + 7'200'000}};
  // "forge-a" is active at 0 of 2, so two quest claims complete it. No offer is kept in forgeOffer
  // at this point, as all the options are still listed here.
  a["forge"] = json::object{
      {"ForgeOptions", json::array{json::object{{"Active", true},
                                                {"Progress", 0},
                                                {"Goal", 2},
                                                {"ForgeId", "forge-a"},
                                                {"Sku", ForgeItem("forge-a", "RevealedCardSkuAsset",
                                                                  {{"Type", "SingleCardMetaData"}})}},
                                   json::object{{"Active", false},
                                                {"Progress", 0},
                                                {"Goal", 4},
                                                {"ForgeId", "forge-b"},
                                                {"Sku", ForgeItem("forge-b", "UnknownCardSkuAsset",
                                                                  {{"Rarities", json::array{"Epic"}}})}},
                                   json::object{{"Active", false},
                                                {"Progress", 0},
                                                {"Goal", 3},
                                                {"ForgeId", "forge-c"},
                                                {"Sku", ForgeItem("forge-c", "MultiPacksItemSkuAsset",
                                                                  {{"Type", "MultiPacksItemMetaData"},
                                                                   {"TextureName", "pack"},
                                                                   {"Count", 3}})}}}},
      {"ForgeLocker", json::array{}}};
  // Deliberately not sorted by points (100, 0, 300): code that needs the next league must compare
  // pointCeiling values and not rely on the position.
  a["leagues"] = json::array{json::object{{"name", "league-silver"}, {"icon", "s"}, {"pointCeiling", 100}},
                             json::object{{"name", "league-bronze"}, {"icon", "b"}, {"pointCeiling", 0}},
                             json::object{{"name", "league-mythic"}, {"icon", "m"}, {"pointCeiling", 300}}};
  // Of the three chests only "c1" is in state 0 and thus open to a claim. The reset timer is moved
  // on when the track is read, not by a clock.
  a["chests"] =
      json::object{{"progressResetTimer", now + kTrackResetMs},
                   {"leagueName", "league-bronze"},
                   {"leaguePoints", 40},
                   {"chestPoints", 30},
                   {"displayChest", 1},
                   {"playerChestProgressList",
                    json::array{Chest("c1", 0, 10, 0), Chest("c2", 1, 25, 3), Chest("c3", 2, 45, 2)}},
                   {"allLeagueChests", json::array{}},
                   {"chestsToCollect", json::array{}}};
  // Post-match records by match id. GrantMatchRewards adds to this object, and the match route
  // serves one record by the id that follows in the path.
  a["matches"] = json::object{
      {"match-1",
       json::object{
           {"LeagueProgress", json::object{{"StartId", "league-bronze"}, {"CurrentId", "league-silver"}}},
           {"QuestProgress", json::array{json::object{{"Name", "win-3"},
                                                      {"QuestType", 1},
                                                      {"InitialProgress", 2},
                                                      {"FinalProgress", 3},
                                                      {"Target", 3},
                                                      {"Finished", true}}}},
           {"PreMatchLevelProgress", json::object{{"PlayerLevel", 3}, {"XpAwarded", 0}, {"Progress", 0.9}}},
           {"PostMatchLevelProgress",
            json::object{{"PlayerLevel", 4}, {"XpAwarded", 120}, {"Progress", 0.1}}}}}};
  // The two ways into an event: "event-paid" costs 50 gems and has no free play, "event-free" has
  // one free play and a fee of 0.
  a["events"] = json::object{{"activeEvents", json::array{EventView("event-paid", 50, 0, now + 7'200'000),
                                                          EventView("event-free", 0, 1, now + 9'000'000)}},
                             {"completedEvents", json::array{}}};
  a["storeConfig"] = json::object{{"FeatureId", "store"},
                                  {"minimumRarity", 3},
                                  {"wayriderAltCurrencyType", "Gems"},
                                  {"wayriderAltCurrencyAmount", 500}};
  a["eventsConfig"] = json::object{{"featureUnlockLevel", 5}, {"cutoffTimeOffsetHours", 2}};
  a["eventsUnlocked"] = true;
  return a;
}

using store::Bad;
using store::Ok;
using store::Refused;
using store::Text;

// A whole number member, also when written as numeric text; 0 when absent or of another kind.
int64_t NumberOrNumeral(const json::object& o, std::string_view key) {
  // Fractions are cut off towards zero, so 2.9 gives 2, and the text "12" gives 12. Text has to
  // begin with a number, since std::stoll throws otherwise.
  const json::value* v = o.if_contains(key);
  if (!v) return 0;
  if (v->is_int64()) return v->as_int64();
  if (v->is_uint64()) return static_cast<int64_t>(v->as_uint64());
  if (v->is_double()) return static_cast<int64_t>(v->as_double());
  if (v->is_string()) return std::stoll(std::string(v->as_string()));
  return 0;
}

// The wallet member that holds a currency given by name or number.
const char* WalletMember(const json::value& currency) {
  // The results are string literals, so callers need not own them. nullptr stands for a currency
  // the wallet does not hold and has to be tested before the result is used as a key.
  static const std::map<std::string, const char*, std::less<>> byName = {
      {"Gold", "currencyCoins"}, {"Gems", "currencyGems"}, {"XP", "playerXp"}, {"WRBucks", "wrBucks"}};
  static const std::map<int64_t, const char*> byNumber = {
      {0, "currencyCoins"}, {1, "currencyGems"}, {3, "playerXp"}, {5, "wrBucks"}};
  if (currency.is_string()) {
    auto it = byName.find(std::string_view(currency.as_string()));
    return it == byName.end() ? nullptr : it->second;
  }
  if (currency.is_int64()) {
    auto it = byNumber.find(currency.as_int64());
    return it == byNumber.end() ? nullptr : it->second;
  }
  return nullptr;
}

// An empty body becomes null, so routes that need no input accept a request without one. Malformed
// JSON throws, which the route handler turns into a Bad reply.
json::value ParseBody(const RecordedRequest& request) {
  if (request.body.empty()) return nullptr;
  return json::parse(request.body);
}

// These return references into areas, so changes through them are kept. An area that is absent or
// of another kind makes as_object or as_array throw.
json::object& Obj(json::object& areas, std::string_view key) { return areas[key].as_object(); }
json::array& Arr(json::object& areas, std::string_view key) { return areas[key].as_array(); }

// The forge item of locker `lockerId` has been handed over: it leaves the
// forge's locker, and the forge it completed ends: the options offered
// before (`offer`, none when the forge started with its options listed)
// come back, none of them active, for the player to pick the next one.
void RetireForge(json::object& areas, json::array& offer, const std::string& lockerId) {
  json::object& forge = Obj(areas, "forge");
  json::array& waiting = forge["ForgeLocker"].as_array();
  // erase returns the iterator after the removed element, so the loop steps forward itself only
  // when nothing was erased.
  for (auto it = waiting.begin(); it != waiting.end();)
    it = it->is_object() && Text(it->as_object(), "lockerId") == lockerId ? waiting.erase(it) : it + 1;
  json::array& options = forge["ForgeOptions"].as_array();
  // The forge counts as made once its active option has reached its goal, such as "forge-a" at 2
  // of 2. If an earlier item is claimed while another one is still in progress, this is false and
  // the options stay untouched.
  const bool made = std::any_of(options.begin(), options.end(), [](const json::value& o) {
    const json::object& option = o.as_object();
    const json::value* on = option.if_contains("Active");
    return on && on->is_bool() && on->as_bool() &&
           NumberOrNumeral(option, "Progress") >= NumberOrNumeral(option, "Goal");
  });
  if (!made) return;
  // An empty offer means no option was selected since the forge was set up, so the list in place
  // is still the full one and is merely reset.
  if (!offer.empty()) options = std::move(offer);
  // The offer is used up here; the next selection saves a new one.
  offer = {};
  // Progress starts over as well, so the option that was just made can be picked again from 0.
  for (json::value& option : options) {
    option.as_object()["Active"] = false;
    option.as_object()["Progress"] = 0;
  }
}

// Adds the currency item's count to the wallet; other items change nothing.
void Grant(json::object& areas, const json::value& sku) {
  const json::object* s = sku.if_object();
  const json::value* meta = s ? s->if_contains("MetaData") : nullptr;
  // Items that are not currency end here. That is why claiming a bundle or a pack leaves the
  // wallet unchanged.
  if (!meta || !meta->is_object() || Text(meta->as_object(), "Type") != "CurrencyMetaData") return;
  const json::value* type = meta->as_object().if_contains("CurrencyType");
  const char* member = type ? WalletMember(*type) : nullptr;
  if (!member) return;
  json::object& wallet = Obj(areas, "wallet");
  // With the default wallet, claiming "locker-1" (25 Gold) takes currencyCoins from 1000 to 1025.
  wallet[member] = NumberOrNumeral(wallet, member) + NumberOrNumeral(meta->as_object(), "Count");
}

// The form lockers have in replies. The type stays inside the store; clients know it from the list
// they asked for.
json::object PublicLocker(const json::object& locker) {
  return {{"lockerId", locker.at("lockerId")}, {"sku", locker.at("sku")}};
}

}  // namespace

// Uses system_clock because the value has to be a calendar time; steady_clock counts from an
// arbitrary point.
int64_t MachineEpochMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

MetaStore::MetaStore(GatewayServer& server, std::string base, int64_t now)
    : server_(server), base_(std::move(base)), state_(std::make_shared<State>()) {
  state_->serverTime = now;
  state_->areas = Defaults(now);
  // The handler captures this copy and not the store itself, so the routes keep working on valid
  // state even if the store is destroyed before the server.
  auto state = state_;
  const std::string prefix = base_ + "/";
  server_.SetPrefixHandler(base_, [state, prefix](const RecordedRequest& request) -> ScriptedReply {
    // Held for the whole request, which makes every route one atomic step even with several
    // workers. Calling Get, Set or AddLocker in here would lock the same mutex again.
    std::lock_guard lock(state->mu);
    // The server calls a prefix handler only for paths that go on with a slash after the prefix,
    // so substr starts within the path.
    std::string route = request.path.substr(prefix.size());
    std::string rest;
    // Below the base, "match/match-1" splits into route "match" and rest "match-1". A path of one
    // segment leaves rest empty.
    if (const auto slash = route.find('/'); slash != std::string::npos) {
      rest = route.substr(slash + 1);
      route.resize(slash);
    }
    // Looked at before the body is parsed and before any route runs, so a scripted failure leaves
    // the areas as they were and the same request can be repeated.
    if (auto f = state->failures.find(route); f != state->failures.end() && !f->second.empty()) {
      ScriptedReply reply = f->second.front();
      f->second.pop_front();
      return reply;
    }
    json::object& a = state->areas;
    json::value body;
    try {
      body = ParseBody(request);
    } catch (const std::exception& e) {
      return Bad(std::string("the body is not JSON: ") + e.what());
    }
    // A body that is not an object reads as one without members, so routes can look up fields in
    // it directly. empty is a named local because the reference must outlive this statement.
    const json::object empty;
    const json::object& in = body.is_object() ? body.as_object() : empty;
    // Appends the locker with its type and returns the public form. The push may move the array's
    // elements, so a reference or iterator to a locker taken earlier is no longer valid after a
    // call.
    auto newLocker = [&](const char* type, const json::value& sku) {
      json::object locker{
          {"type", type}, {"lockerId", "locker-" + std::to_string(state->nextLocker++)}, {"sku", sku}};
      Arr(a, "lockers").push_back(locker);
      return PublicLocker(locker);
    };

    if (route == "heartbeat") {
      return Ok(json::object{{"heartbeatIntervalSeconds", 3600}, {"epochMilliseconds", state->serverTime}});
    }
    // This route and the next three write their value straight into the body instead of passing it
    // through Ok.
    if (route == "player") return ScriptedReply::Json(json::serialize(a["wallet"]));
    // The marketing relay takes a record and answers it back, as the relay
    // does once it has passed the record on.
    if (route == "marketing") return ScriptedReply::Json(json::serialize(body));
    if (route == "influence") return ScriptedReply::Json(json::serialize(a["influence"]));
    if (route == "match") {
      const json::value* record = Obj(a, "matches").if_contains(rest);
      if (!record) return ScriptedReply::Text("no such match", 404);
      return ScriptedReply::Json(json::serialize(*record));
    }
    if (route == "features" && rest == "config/get") {
      // Only the first feature asked for is looked at. Another id than "store" or "events", or no
      // list at all, gives an empty configuration list and not an error.
      const json::value* features = in.if_contains("features");
      const std::string id = features && features->is_array() && !features->as_array().empty()
                                 ? Text(&features->as_array()[0])
                                 : "";
      json::array configs;
      if (id == "store") configs.push_back(json::object{{"id", "store"}, {"config", a["storeConfig"]}});
      if (id == "events") configs.push_back(json::object{{"id", "events"}, {"config", a["eventsConfig"]}});
      return Ok(json::object{{"featureConfigs", configs}});
    }
    // ---- store ----
    if (route == "store_get_player_store_v2.0") return Ok(json::object{{"sections", a["sections"]}});
    if (route == "store_bi_send_store_visit_v2.0") return Ok(nullptr);
    // Searches every row of every section and acts on the first offer with the id. All checks come
    // before the first change, so a purchase that is refused costs nothing and creates no locker.
    if (route == "store_purchase_store_offer_v2.0") {
      const std::string offerId = Text(in, "storeOfferId");
      for (const json::value& section : Arr(a, "sections")) {
        for (const json::value& row : section.as_object().at("skus").as_array()) {
          for (const json::value& offer : row.as_array()) {
            const json::object& o = offer.as_object();
            if (Text(o, "id") != offerId) continue;
            if (o.at("soldOut").as_bool()) return Bad("storeOfferSoldOut");
            const json::value* paid = in.if_contains("currencyType");
            // A currency named in the request takes precedence over the offer's own; an absent or
            // null one falls back to the offer's.
            const char* member = WalletMember(paid && !paid->is_null() ? *paid : o.at("priceCurrencyType"));
            if (!member) return Bad("unknownCurrency");
            json::object& wallet = Obj(a, "wallet");
            const int64_t price = NumberOrNumeral(o, "priceCurrencyAmount");
            if (NumberOrNumeral(wallet, member) < price) return Refused(568005);
            // "offer-gems" takes the default 1000 coins to 700. The 50 gems it sells wait in a
            // Store locker, and currencyGems goes from 100 to 150 only when that is claimed.
            // "offer-big" at 5000 gems is refused.
            wallet[member] = NumberOrNumeral(wallet, member) - price;
            newLocker("Store", o.at("skuData"));
            return Ok(nullptr);
          }
        }
      }
      return Bad("storeOfferNotFound");
    }
    // ---- lockers ----
    if (route == "locker_get_lockers_by_type_v2.0") {
      json::array out;
      const json::value* types = in.if_contains("types");
      if (!types || !types->is_array()) return Bad("types is not a list");
      // Lockers come out in the order they were stored, whatever the order of the types. A type
      // that is asked for twice lists its lockers twice.
      for (const json::value& locker : Arr(a, "lockers")) {
        for (const json::value& t : types->as_array()) {
          if (Text(&t) == Text(locker.as_object(), "type")) out.push_back(PublicLocker(locker.as_object()));
        }
      }
      return Ok(out);
    }
    // Both routes run the same loop and answer in the same shape; the first reads one "id", the
    // other a list of "ids". Without such a list nothing is claimed and both result lists are
    // empty.
    if (route == "locker_claim_locker_by_id_v2.1" || route == "locker_claim_lockers_by_id_v2.1") {
      std::vector<std::string> ids;
      if (route == "locker_claim_locker_by_id_v2.1") {
        ids.push_back(Text(in, "id"));
      } else if (const json::value* list = in.if_contains("ids"); list && list->is_array()) {
        for (const json::value& id : list->as_array()) ids.push_back(Text(&id));
      }
      json::array results;
      json::array created;
      for (const std::string& id : ids) {
        json::array& lockers = Arr(a, "lockers");
        auto it = std::find_if(lockers.begin(), lockers.end(),
                               [&](const json::value& l) { return Text(l.as_object(), "lockerId") == id; });
        // Ends the whole request, also when earlier ids in the list have been claimed by then.
        // Since a claim erases its locker, an id given twice ends here too.
        if (it == lockers.end()) return Refused(568010);  // LOCKER_NOT_FOUND
        // Copies, because the erase below invalidates the iterator and the rest of the loop still
        // needs the item and its type.
        const json::value sku = it->as_object().at("sku");
        const std::string type = Text(it->as_object(), "type");
        lockers.erase(it);
        Grant(a, sku);
        // id also marks the entry in the forge's own list, since finishing a forge stores one
        // locker under the same id in both places.
        if (type == "Forge") RetireForge(a, state->forgeOffer, id);
        const json::value* meta = sku.is_object() ? sku.as_object().if_contains("MetaData") : nullptr;
        // One entry for each claimed id, in the order asked for; an item without MetaData adds a
        // null, which keeps the positions aligned.
        results.push_back(meta ? *meta : json::value());
        // A pack bought or won waits unopened among the card packs; the
        // claim of a card pack reports the cards its item names.
        if (sku.is_object() && Text(sku.as_object(), "UiAsset") == "UnopenedPackSkuAsset" &&
            type != "CardPack")
          created.push_back(newLocker("CardPack", sku));
        // A bundle's contents become Store lockers of their own.
        if (sku.is_object() && Text(sku.as_object(), "UiAsset") == "BundleSkuAsset" && meta &&
            meta->is_object()) {
          // "offer-bundle" holds 100 Gold and a pack, so its claim yields two Store lockers. The
          // gold reaches the wallet with a second claim, and the pack's claim creates a CardPack
          // locker in turn.
          if (const json::value* contents = meta->as_object().if_contains("Skus");
              contents && contents->is_array()) {
            for (const json::value& item : contents->as_array()) created.push_back(newLocker("Store", item));
          }
        }
      }
      return Ok(json::object{{"lockers", created}, {"metaData", results}});
    }
    // ---- quests and forge ----
    if (route == "get_challenges_for_player_v2.0") return Ok(a["quests"]);
    if (route == "claim_challenge_by_name_v2.0" || route == "discard_challenge_by_name_v2.0") {
      // These two routes take a bare JSON string as the body, not an object with a name member.
      if (!body.is_string()) return Bad("the body is not a quest name");
      const std::string name(body.as_string());
      for (json::value& q : Obj(a, "quests")["PlayerQuests"].as_array()) {
        json::object& quest = q.as_object();
        if (Text(quest, "Name") != name) continue;
        // Claimed and Discarded are both final: a quest that carries either can be neither claimed
        // nor discarded any more.
        if (quest["Claimed"].as_bool() || quest["Discarded"].as_bool())
          return Refused(568006);  // PREREQS_NOT_MET
        if (route == "discard_challenge_by_name_v2.0") {
          const std::string type = Text(quest, "QuestType");
          // Of the types in QuestTypeNumber's table this leaves "Rotating" and "Always" open to
          // being discarded.
          if (type == "Pinned" || type == "NUE" || type == "Daily" || type == "Team") return Refused(568006);
          quest["Discarded"] = true;
          return Ok(nullptr);
        }
        if (!quest["Finished"].as_bool()) return Refused(568006);
        quest["Claimed"] = true;
        // The reply lists the ids of the new Quest lockers, one for each item of the quest; the
        // items themselves are paid out by the locker claim.
        json::array ids;
        for (const json::value& sku : quest["Skus"].as_array())
          ids.push_back(newLocker("Quest", sku).at("lockerId"));
        // Claiming a quest also moves the forge on, by one step for the first active option. With
        // none active the loop changes nothing.
        json::object& forge = Obj(a, "forge");
        for (json::value& option : forge["ForgeOptions"].as_array()) {
          json::object& o = option.as_object();
          if (!o["Active"].as_bool()) continue;
          o["Progress"] = NumberOrNumeral(o, "Progress") + 1;
          // For "forge-a" with goal 2, the first claim leaves it at 1, and the second reaches 2
          // and creates a Forge locker. The same locker goes into ForgeLocker, where RetireForge
          // finds it by id once it is claimed.
          if (NumberOrNumeral(o, "Progress") >= NumberOrNumeral(o, "Goal")) {
            forge["ForgeLocker"].as_array().push_back(newLocker("Forge", o["Sku"]));
          }
          break;
        }
        return Ok(ids);
      }
      return Refused(568004);  // RECORD_NOT_FOUND
    }
    if (route == "get_forge_for_player_v2.0") return Ok(a["forge"]);
    if (route == "select_forge_option_v2.0") {
      const std::string id = Text(in, "ForgeId");
      json::array& options = Obj(a, "forge")["ForgeOptions"].as_array();
      // Tested before anything changes, so an unknown id keeps the current options and the saved
      // offer. It also guarantees that the search below finds an element it can dereference.
      if (std::none_of(options.begin(), options.end(),
                       [&](const json::value& o) { return Text(o.as_object(), "ForgeId") == id; })) {
        return Refused(568004);
      }
      // While the chosen item is being made the forge is that one option;
      // the offer comes back once the item has been handed over.
      state->forgeOffer = options;
      // A copy by value, since options is overwritten below. The saved offer keeps the option as
      // it was before Active is set, along with the others.
      json::value chosen = *std::find_if(options.begin(), options.end(), [&](const json::value& o) {
        return Text(o.as_object(), "ForgeId") == id;
      });
      chosen.as_object()["Active"] = true;
      options = json::array{std::move(chosen)};
      return Ok(nullptr);
    }
    // ---- leagues ----
    if (route == "get_leagues_v2.0") return Ok(a["leagues"]);
    if (route == "get_playerchest_progress_v2.0") {
      // The track resets every hour: a reset the store's time has passed
      // gives way to the next one, so the track always awaits its reset (a
      // client refetches the track as soon as a reset is due).
      if (json::object* chests = a["chests"].if_object()) {
        const json::value* reset = chests->if_contains("progressResetTimer");
        if (reset && reset->is_int64() && reset->as_int64() <= state->serverTime) {
          // Whole periods are added until the reset lies ahead. If 2.5 hours have passed,
          // 9,000,000 / 3,600,000 is 2, plus 1 makes three hours, so the next reset is half an
          // hour away. A reset due exactly now moves on by one hour.
          const int64_t passed = state->serverTime - reset->as_int64();
          (*chests)["progressResetTimer"] = reset->as_int64() + (passed / kTrackResetMs + 1) * kTrackResetMs;
        }
      }
      return Ok(a["chests"]);
    }
    // Returns the new lockers for the chests it opened. Ids that are unknown or belong to chests
    // not in state 0 are passed over without an error, so the list may be empty.
    if (route == "claim_playerchest_v2.0") {
      const json::value* ids = in.if_contains("ids");
      if (!ids || !ids->is_array()) return Bad("ids is not a list");
      json::array out;
      for (json::value& chest : Obj(a, "chests")["playerChestProgressList"].as_array()) {
        json::object& c = chest.as_object();
        for (const json::value& id : ids->as_array()) {
          if (Text(&id) != Text(c, "earnedChestId") || NumberOrNumeral(c, "collectionState") != 0) continue;
          // Set before the contents are handed out, so the same id a second time in the list fails
          // the state test above and pays nothing more.
          c["collectionState"] = 1;
          // What the chest holds waits in the opened chests' lockers, one
          // locker an item; a chest that names no contents holds 5 gold.
          const json::value* contents = c.if_contains("contents");
          if (!contents || !contents->is_array() || contents->as_array().empty()) {
            out.push_back(newLocker("OpenedLeagueChest", Currency("Gold", 5)));
            continue;
          }
          // Entries that are not objects are skipped, so every locker created here holds an item.
          for (const json::value& item : contents->as_array())
            if (item.is_object()) out.push_back(newLocker("OpenedLeagueChest", item));
        }
      }
      return Ok(out);
    }
    // ---- events ----
    if (route == "events_feature_unlocked_v2.0") return Ok(json::object{{"unlocked", a["eventsUnlocked"]}});
    if (route == "get_all_events_v2.0") return Ok(a["events"]);
    // Requests that no branch above answered pass through here, unknown routes included. The
    // events area must therefore hold an activeEvents list, or as_array throws and the server
    // answers 500.
    json::array& active = Obj(a, "events")["activeEvents"].as_array();
    auto byEvent = [&](const std::string& id) {
      return std::find_if(active.begin(), active.end(), [&](const json::value& v) {
        return Text(v.as_object().at("eventData").as_object(), "id") == id;
      });
    };
    // The empty id is excluded because every event the player is not in has "" as its enrolment id
    // and would match it.
    auto byRun = [&](const std::string& id) {
      return std::find_if(active.begin(), active.end(), [&](const json::value& v) {
        return !id.empty() && Text(v.as_object(), "playerEnrollmentId") == id;
      });
    };
    if (route == "get_event_v2.0") {
      auto it = byEvent(Text(in, "id"));
      return it == active.end() ? Refused(383000) : Ok(*it);
    }
    // The checks run in a fixed order: unknown event, already joined, past the cut-off, then
    // payment. Nothing is written before the last of them has passed.
    if (route == "enroll_in_event_v2.0") {
      auto it = byEvent(Text(in, "id"));
      if (it == active.end()) return Refused(383000);
      json::object& view = it->as_object();
      if (view["joined"].as_bool()) return Refused(383001);
      // Past its cut-off an event takes no more enrolments.
      const json::value* cutoff = view["eventData"].as_object().if_contains("cutoffTime");
      // The comparison includes equality: at the cut-off moment itself enrolment is already
      // closed. An event without an integer cutoffTime has no such limit.
      if (cutoff && cutoff->is_int64() && cutoff->as_int64() <= state->serverTime) return Refused(383003);
      // A free play is used before any fee is charged. "event-free" goes from 1 to 0 on its first
      // enrolment and falls under the fee branch after that.
      if (NumberOrNumeral(view, "freePlaysRemaining") > 0) {
        view["freePlaysRemaining"] = NumberOrNumeral(view, "freePlaysRemaining") - 1;
      } else {
        const json::object& data = view["eventData"].as_object();
        const char* member = WalletMember(data.at("entryFeeCurrencyType"));
        json::object& wallet = Obj(a, "wallet");
        if (!member || NumberOrNumeral(wallet, member) < NumberOrNumeral(data, "entryFeeCost"))
          return Refused(568005);
        // With the default 100 gems, "event-paid" leaves 50 after one enrolment and 0 after a
        // second; a third is refused.
        wallet[member] = NumberOrNumeral(wallet, member) - NumberOrNumeral(data, "entryFeeCost");
      }
      view["joined"] = true;
      view["enrollmentState"] = 1;
      // Taken from the locker counter, so each enrolment gets an id of its own even when the same
      // event is joined again.
      view["playerEnrollmentId"] = "run-" + std::to_string(state->nextLocker++);
      return Ok(json::object{{"playerEnrollmentId", view["playerEnrollmentId"]}, {"enrollmentState", 1}});
    }
    if (route == "retire_from_event_v2.0") {
      auto it = byRun(Text(in, "id"));
      if (it == active.end() || !it->as_object()["joined"].as_bool()) return Refused(383002);
      json::object& view = it->as_object();
      // Written before the view is reset below, since it copies the run's id and its wins and
      // losses. That id is how mark_end_celebration_seen finds the entry later.
      Obj(a, "events")["completedEvents"].as_array().push_back(
          json::object{{"eventData", view["eventData"]},
                       {"playerEnrollmentId", view["playerEnrollmentId"]},
                       {"finalWins", view["currentWins"]},
                       {"finalLosses", view["currentLosses"]}});
      // Puts the view back to not joined, so the event can be entered again. The id has to become
      // empty for byRun to stop matching the finished run.
      view["joined"] = false;
      view["enrollmentState"] = 0;
      view["playerEnrollmentId"] = "";
      view["currentWins"] = 0;
      view["currentLosses"] = 0;
      return Ok(json::object{});
    }
    if (route == "select_wayrider_options_v2.0") {
      auto it = byRun(Text(in, "playerEnrollmentId"));
      if (it == active.end()) return Refused(383004);
      json::object& view = it->as_object();
      view["enrollmentState"] = 3;
      // The choice in the request is not read: the run gets this fixed deck of "hero-1" with one
      // land and no cards.
      view["deck"] =
          json::object{{"wayriderId", "hero-1"},
                       {"land", json::object{{"cardId", "land-1"}, {"count", 1}, {"variationId", ""}}},
                       {"cards", json::array{}},
                       {"cardColors", json::array{}}};
      return Ok(json::object{{"playerEnrollmentId", view["playerEnrollmentId"]}, {"enrollmentState", 3}});
    }
    if (route == "mark_end_celebration_seen_v2.0") {
      json::array& done = Obj(a, "events")["completedEvents"].as_array();
      const std::string id = Text(in, "id");
      // Here "id" is the enrolment id of a finished run, not the event's id. The entry is removed,
      // so a second call for it is refused.
      auto it = std::find_if(done.begin(), done.end(), [&](const json::value& v) {
        return Text(v.as_object(), "playerEnrollmentId") == id;
      });
      if (it == done.end()) return Refused(383000);
      done.erase(it);
      return Ok(json::object{});
    }
    // Also the answer for known routes with an unexpected rest, such as "features" followed by
    // something other than "config/get".
    return ScriptedReply::Text("no such route", 404);
  });
}

// Returns the members alone, without braces and with a comma after each, the last included. The
// caller has to put another member after them inside its own object.
std::string MetaStore::ConfigPaths(std::initializer_list<std::string_view> except) const {
  std::string out;
  for (const char* route : kMetaRoutes) {
    if (std::find(except.begin(), except.end(), std::string_view(route)) != except.end()) continue;
    out += "\"" + std::string(route) + "\":\"" + server_.Url(Path(route)) + "\",";
  }
  return out;
}

// Returns a copy taken under the lock, so later requests do not change it. An unknown area gives
// null, the same as an area holding null.
json::value MetaStore::Get(std::string_view area) const {
  std::lock_guard lock(state_->mu);
  const json::value* v = state_->areas.if_contains(area);
  return v ? *v : json::value(nullptr);
}

// Does the work of the handler's newLocker for callers outside a request, which do not hold the
// mutex yet.
json::object MetaStore::AddLocker(std::string_view type, json::value sku) {
  std::lock_guard lock(state_->mu);
  json::object locker{{"type", std::string(type)},
                      {"lockerId", "locker-" + std::to_string(state_->nextLocker++)},
                      {"sku", std::move(sku)}};
  json::value& lockers = state_->areas["lockers"];
  // Set may have put some other value there; such a value is replaced by an empty list so that the
  // push below has an array.
  if (!lockers.is_array()) lockers = json::array();
  lockers.as_array().push_back(locker);
  return PublicLocker(locker);
}

void MetaStore::Set(std::string_view area, json::value value) {
  std::lock_guard lock(state_->mu);
  // A forge given whole offers what it lists.
  if (area == "forge") state_->forgeOffer = {};
  // Stores the value as it is, replacing or adding the area. Unlike Load it checks neither the
  // name nor the kind, and it does not resolve "$in" times.
  state_->areas[area] = std::move(value);
}

namespace {

// A loaded area with every {"$in": ms} made the time `now` plus ms.
json::value MetaTimesFrom(const json::value& v, int64_t now) {
  if (const json::object* o = v.if_object()) {
    // With now at 1,000,000, {"$in": 60000} becomes 1,060,000. The object must have that single
    // member and an integer in it; otherwise it is copied like any other object.
    if (const json::value* in = o->size() == 1 ? o->if_contains("$in") : nullptr; in && in->is_int64())
      return now + in->as_int64();
    json::object out;
    for (const auto& kv : *o) out[kv.key()] = MetaTimesFrom(kv.value(), now);
    return out;
  }
  if (const json::array* a = v.if_array()) {
    json::array out;
    for (const json::value& item : *a) out.push_back(MetaTimesFrom(item, now));
    return out;
  }
  return v;
}

}  // namespace

// Returns an empty string on success and a message otherwise. The first loop checks every area and
// the second one writes, so a document with one bad area changes nothing at all.
std::string MetaStore::Load(const json::value& doc) {
  const json::object* areas = doc.if_object();
  if (!areas) return "the meta-game document is not an object of areas";
  std::lock_guard lock(state_->mu);
  for (const auto& kv : *areas) {
    // Members whose name starts with "$" are neither checked nor stored, so a document can carry
    // notes of its own.
    if (kv.key().starts_with("$")) continue;
    const json::value* now = state_->areas.if_contains(kv.key());
    if (!now) return "'" + std::string(kv.key()) + "' is no area of the meta-game";
    // Integers, unsigned integers and doubles are separate kinds in Boost.JSON, so numbers count
    // as one kind here. Only the area itself is compared, not what lies inside it.
    if (now->kind() != kv.value().kind() && !(now->is_number() && kv.value().is_number()))
      return "the area '" + std::string(kv.key()) + "' is of another kind than the meta-game's";
  }
  for (const auto& kv : *areas)
    if (!kv.key().starts_with("$")) state_->areas[kv.key()] = MetaTimesFrom(kv.value(), state_->serverTime);
  return "";
}

void MetaStore::PayWinsReportedAt(const std::string& path, int32_t localPlayerId) {
  // Shared pointers, because the server copies the handler for each request: every copy must see
  // the same set of paid matches and use the same mutex.
  auto paid = std::make_shared<std::set<std::string>>();
  auto mu = std::make_shared<std::mutex>();
  // This handler captures the store itself, unlike the one from the constructor, so the store has
  // to live for as long as the server may receive reports on this path.
  server_.SetHandler(path, [this, paid, mu, localPlayerId](const RecordedRequest& r) {
    const store::GameOver report = store::ReadGameOver(r, localPlayerId);
    if (report.refusal) return *report.refusal;
    const std::string& matchId = report.matchId;
    const bool won = report.won;
    bool pay = false;
    {
      std::lock_guard lock(*mu);
      // insert reports true only for a match id not seen before, so a win reported again pays
      // nothing. The && keeps a loss from entering the set, and a later report of a win for that
      // match is still paid.
      pay = won && paid->insert(matchId).second;
    }
    // Called after the local lock is released; GrantMatchRewards takes the state's own mutex.
    if (pay) GrantMatchRewards(matchId);
    return ScriptedReply::Json(pay ? R"({"paid":true})" : R"({"paid":false})");
  });
}

// Applies one won match to every area it touches: lockers, level and experience, league, quests
// and event runs, and writes the match's record. It does not look for repeats, so each call pays
// again; PayWinsReportedAt is what filters them.
void MetaStore::GrantMatchRewards(std::string_view matchId, int32_t startLeaguePoints,
                                  int32_t finalLeaguePoints) {
  std::lock_guard lock(state_->mu);
  json::object& a = state_->areas;
  auto add = [&](const char* type, json::object sku) {
    Arr(a, "lockers")
        .push_back(json::object{{"type", type},
                                {"lockerId", "locker-" + std::to_string(state_->nextLocker++)},
                                {"sku", std::move(sku)}});
  };
  // Five lockers are created: a chest, a pack with two cards, 120 gold, 15 gems and a quest's 50
  // gold. The wallet's currencies stay as they are until these are claimed.
  add("LeagueChest",
      Sku("sku-chest", "LeagueChestSkuAsset", {{"Type", "LeagueChestMetaData"}, {"Name", "league-play"}}));
  add("CardPack",
      Sku("sku-pack", "UnopenedPackSkuAsset",
          {{"Type", "UnopenedPackMetaData"},
           {"cardVariations", json::array{json::object{{"cardId", "card-a"}, {"variationId", ""}},
                                          json::object{{"cardId", "card-b"}, {"variationId", "Foil"}}}},
           {"influence", 20}}));
  add("CS", Currency("Gold", 120));
  add("CS", Currency("Gems", 15));
  add("Quest", Currency("Gold", 50));
  // Creates the member when the match is new. A record that is already there keeps the fields this
  // function does not write, and its quest list is extended.
  json::value& slot = Obj(a, "matches")[matchId];
  if (!slot.is_object()) slot = json::object{};
  json::object& record = slot.as_object();
  // The win's experience takes the player up one level.
  json::object& wallet = Obj(a, "wallet");
  // Read before the wallet is changed, as both the before and the after part of the record are
  // derived from it. With the defaults the level goes from 3 to 4 and the experience from 10 to
  // 130.
  const int64_t levelBefore = NumberOrNumeral(wallet, "playerLevel");
  if (!record.contains("PreMatchLevelProgress"))
    record["PreMatchLevelProgress"] =
        json::object{{"PlayerLevel", levelBefore}, {"XpAwarded", 0}, {"Progress", 0.9}};
  record["PostMatchLevelProgress"] =
      json::object{{"PlayerLevel", levelBefore + 1}, {"XpAwarded", 120}, {"Progress", 0.1}};
  wallet["playerLevel"] = levelBefore + 1;
  wallet["playerXp"] = NumberOrNumeral(wallet, "playerXp") + 120;
  json::object& chests = Obj(a, "chests");
  const std::string leagueBefore = Text(chests, "leagueName");
  // The target stays set after a win, but from then on it equals the player's league, so the
  // promotion and its 25 gems are given once and not with every win.
  const bool promoted = !state_->promoteTo.empty() && state_->promoteTo != leagueBefore;
  if (promoted) {
    chests["leagueName"] = state_->promoteTo;
    add("LeaguePromotionAward", Currency("Gems", 25));
  }
  // The client names a player's league by their points: the points before
  // the match lie at least at the threshold of the league the player was
  // in, those after it at least at the threshold of the league they are in
  // now (a promotion's).
  const auto floorOf = [&](const std::string& name) {
    for (const json::value& l : Arr(a, "leagues"))
      if (l.is_object() && Text(l.as_object(), "name") == name)
        return static_cast<int32_t>(NumberOrNumeral(l.as_object(), "pointCeiling"));
    // A league missing from the table has threshold 0, which leaves points of 0 or more unchanged
    // in the max below.
    return int32_t{0};
  };
  // Passing 40 and 60 with a promotion from bronze to silver gives 40 at the start (threshold 0)
  // and 100 at the end (threshold 100). The second line reads leagueName again because the
  // promotion has already changed it.
  startLeaguePoints = std::max(startLeaguePoints, floorOf(leagueBefore));
  finalLeaguePoints = std::max(finalLeaguePoints, floorOf(Text(chests, "leagueName")));
  // The league above the one the player started in, as the table stood
  // before the match (none above the top league: its own threshold).
  std::string nextId = leagueBefore;
  // -1 marks that no higher league has been found yet; the loop below and the record both test for
  // a negative value.
  int64_t startCeiling = 0, nextCeiling = -1;
  for (const json::value& l : Arr(a, "leagues"))
    if (l.is_object() && Text(l.as_object(), "name") == leagueBefore)
      startCeiling = NumberOrNumeral(l.as_object(), "pointCeiling");
  for (const json::value& l : Arr(a, "leagues")) {
    if (!l.is_object()) continue;
    const int64_t ceiling = NumberOrNumeral(l.as_object(), "pointCeiling");
    // Keeps the lowest threshold above the starting one, whatever the table's order. From bronze
    // (0), silver's 100 is taken and mythic's 300 passed over. From mythic nothing is higher, so
    // NextId stays mythic and the target is 300.
    if (ceiling > startCeiling && (nextCeiling < 0 || ceiling < nextCeiling)) {
      nextCeiling = ceiling;
      nextId = Text(l.as_object(), "name");
    }
  }
  json::object league{{"StartId", leagueBefore},
                      {"CurrentId", Text(chests, "leagueName")},
                      {"NextId", nextId},
                      {"nextLeagueTarget", nextCeiling < 0 ? startCeiling : nextCeiling},
                      {"StartLeaguePoints", startLeaguePoints},
                      {"leaguePoints", finalLeaguePoints}};
  record["LeagueProgress"] = std::move(league);
  // The track is given the same points as the record, so that a client reading both sees one
  // number.
  chests["leaguePoints"] = finalLeaguePoints;

  // Each open quest moves on by one, never past its target; the record lists
  // the quests this match moved after those it listed already.
  json::value& trackers = record["QuestProgress"];
  if (!trackers.is_array()) trackers = json::array{};
  for (json::value& q : Obj(a, "quests")["PlayerQuests"].as_array()) {
    json::object& quest = q.as_object();
    const int64_t target = NumberOrNumeral(quest, "Target");
    const int64_t progress = NumberOrNumeral(quest, "Progress");
    // Skips quests that are over or already full. In the defaults "win-3" at 3 of 3 is left alone,
    // "play-10" goes from 2 to 3, and "daily-1" reaches 1 of 1 and becomes finished.
    if (quest["Claimed"].as_bool() || quest["Discarded"].as_bool() || progress >= target) continue;
    quest["Progress"] = progress + 1;
    quest["Finished"] = progress + 1 >= target;
    // Holds the values on both sides of the step, which the client could no longer get from the
    // quest itself once Progress is overwritten.
    trackers.as_array().push_back(json::object{{"Name", quest["Name"]},
                                               {"QuestType", QuestTypeNumber(Text(quest, "QuestType"))},
                                               {"InitialProgress", progress},
                                               {"FinalProgress", progress + 1},
                                               {"Target", target},
                                               {"Finished", progress + 1 >= target}});
  }
  // A run the player is in counts the win, up to the event's most wins.
  for (json::value& v : Obj(a, "events")["activeEvents"].as_array()) {
    json::object& view = v.as_object();
    if (!view["joined"].as_bool()) continue;
    const int64_t maxWins = NumberOrNumeral(view["eventData"].as_object(), "maxWins");
    // With maxWins 3, a fourth win leaves the count at 3. Reaching the maximum does not end the
    // run; only the retire route does.
    view["currentWins"] = std::min(NumberOrNumeral(view, "currentWins") + 1, maxWins);
  }
}

// The name is checked against the table first, so an unknown league throws std::invalid_argument
// and leaves an earlier choice in force.
void MetaStore::PromoteOnWin(std::string league) {
  std::lock_guard lock(state_->mu);
  const json::array& table = Arr(state_->areas, "leagues");
  if (std::none_of(table.begin(), table.end(),
                   [&](const json::value& l) { return Text(l.as_object(), "name") == league; }))
    throw std::invalid_argument("no league '" + league + "' in the league table");
  state_->promoteTo = std::move(league);
}

// Serves the token on the exact match path and returns its address. Paths below it, the post-match
// records, still go to the prefix handler, because the server tries that one last.
std::string MetaStore::ServeMatchEntry(std::string_view payload, std::string_view tutorialPayload) {
  const auto reply = [](std::string_view token) {
    return ScriptedReply::Json(json::serialize(json::object{{"payload", json::string(token)}}));
  };
  if (tutorialPayload.empty()) {
    // Script also removes a handler that an earlier call with a tutorial payload may have set, so
    // the mode is no longer looked at.
    server_.Script(Path("match"), reply(payload));
    return server_.Url(Path("match"));
  }
  // Both replies are built once and captured by value, so the handler depends on neither the store
  // nor the caller's strings.
  server_.SetHandler(
      Path("match"), [normal = reply(payload), tutorial = reply(tutorialPayload)](const RecordedRequest& r) {
        // This form of parse reports errors through ec instead of throwing, so a body that is
        // empty or not JSON counts as a normal match and gets no 500.
        boost::system::error_code ec;
        const json::value body = json::parse(r.body, ec);
        const std::string mode = !ec && body.is_object() ? Text(body.as_object(), "gameMode") : std::string();
        // rfind with position 0 is a test for the prefix, and it is case-sensitive: "NUE_1" or
        // "TUTORIAL" get the tutorial reply, "tutorial" the normal one.
        const bool forTutorial = mode.rfind("NUE", 0) == 0 || mode.rfind("TUTORIAL", 0) == 0;
        return forTutorial ? tutorial : normal;
      });
  return server_.Url(Path("match"));
}

// Deadlines already stored are absolute and do not move along. Setting a later time thus closes
// enrolment and makes the chest track's reset due, and the heartbeat reports the new time.
void MetaStore::SetServerTime(int64_t epochMs) {
  std::lock_guard lock(state_->mu);
  state_->serverTime = epochMs;
}

int64_t MetaStore::ServerTime() const {
  std::lock_guard lock(state_->mu);
  return state_->serverTime;
}

// Several calls queue up and are used one to a request. The key is the first path segment, so
// "match" also covers "match/<id>". A path with a script or handler of its own on the server does
// not come by this queue.
void MetaStore::FailNext(std::string_view pathKey, ScriptedReply reply) {
  std::lock_guard lock(state_->mu);
  state_->failures[std::string(pathKey)].push_back(std::move(reply));
}

}  // namespace gateway
