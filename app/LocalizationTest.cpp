/*
 * Tests the localization table, the text source it feeds, formatted strings, language names and
 * the URL of the server's texts. LocalizationTable runs one component over CSV given by the test,
 * the plain tests start no client, and ClientTexts starts the client against a scripted local
 * gateway. The locale, the valid locales, the text source and the keyword tables are process-wide,
 * so the fixtures reset those that would carry over. In the client tests the replies must be
 * scripted before the start scene is loaded.
 */
#include "app/Localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include <boost/json/parse.hpp>

#include "app/AppTestSupport.h"
#include "app/LocalizationService.h"
#include "app/LocalizationTestSupport.h"
#include "battle/state/KeywordsUtils.h"
#include "common/LocHelper.h"
#include "common/LocalizationSource.h"
#include "common/LocalizedString.h"
#include "engine/GameObject.h"
#include "tools/gateway/GatewayServer.h"
#include "ui/ErrorModal.h"

namespace Corvane::Test {
namespace {

using Harrowfen::Localization::LocalizationSource;
using Harrowfen::Localization::LocalizedString;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Fills only LocMap, the part MergeServerTexts reads. as_object throws when the JSON is not an
// object, so a mistyped test map fails at once.
LocsData Locs(const std::string& json) {
  LocsData data;
  data.LocMap = boost::json::parse(json).as_object();
  return data;
}

// The rows set up the cases used below. "hint" has its Windows row before its Android row;
// "Android" and "android" differ only in case, with the Android row first and its German cell
// empty; "onlyDesktop" belongs to a platform that is not read. The locales start in the fourth
// column, after Notes.
constexpr const char* kTable =
    "Key,Platform,Notes,en_US,pt_BR,de_DE\n"
    "hello,Windows,,Hello,Ola,Hallo\n"
    "hint,Windows,,Click,Clique,Klick\n"
    "hint,Android,,Tap,Toque,Tippen\n"
    "Android,Android,,Phone,Celular,\n"
    "android,Windows,,Common,Comum,Gemein\n"
    "onlyDesktop,Desktop,,Never,Nunca,Nie\n";

// A Localization component on an object of its own, over a CSV table,
// outside any application object.
class LocalizationTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is only filled while it is empty, so columns left by an earlier test would be taken
    // for this table's.
    Localization::ValidLocales.clear();
    // The encoding suffix is there on purpose: the locale must still resolve to the de_DE column.
    h.setup.deviceLocale = "de_DE.UTF-8";
    h.Boot({"Empty"});
  }
  void TearDown() override {
    Localization::ValidLocales.clear();
    // Start has moved the process-wide locale to the device's, so it is put back to its initial
    // value.
    Localization::SetLocaleInfo(Localization::FallbackLocale);
  }

  engine::Ref<Localization> Make(const std::string& csv) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("Localization");
    // The object is inactive while it is set up, so that Start cannot run before the table is
    // assigned.
    go->SetActive(false);
    engine::Ref<Localization> loc = go->AddComponent<Localization>();
    loc->_preAppStartLocsCSV = CsvAsset(csv);
    go->SetActive(true);
    h.Frame();  // its Start reads the table
    return loc;
  }

  AppHarness h;
};

TEST_F(LocalizationTable, TheLocaleIsTheDevicesOrOneOfItsLanguageElseEnglish) {
  // A header row is enough here. By the time Make returns, Start has filled ValidLocales from it
  // through SelfOrAnalogous.
  engine::Ref<Localization> loc = Make("Key,Platform,Notes,en_US,pt_BR,pt_PT2,zh_CN\n");
  EXPECT_THAT(Localization::ValidLocales, ElementsAre("en_US", "pt_BR", "pt_PT2", "zh_CN"));
  const struct {
    const char* device;
    const char* locale;
  } cases[] = {
      {"pt_BR", "pt_BR"},  {"pt-PT", "pt_BR"},  {"pt", "pt_BR"},   {"zh-TW", "zh_CN"},
      {"fr_FR", "en_US"},  {"", "en_US"},       {"e", "en_US"},    {"pt_PT2", "pt_PT2"},
  };
  // "pt-PT" is compared with its hyphen, equals no column and takes pt_BR, the first with "pt";
  // "zh-TW" takes zh_CN the same way. "fr_FR" finds no column of its language and "e" is too short
  // to compare, so both end in en_US. "pt_PT2" is a column itself and wins over the earlier pt_BR.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    EXPECT_EQ(loc->SelfOrAnalogous(c.device), c.locale);
  }
  // Three hyphens show that each one is replaced, not just the first.
  Localization::SetLocaleInfo("pt-BR-x-y");
  EXPECT_EQ(Localization::LocaleInfo(), "pt_BR_x_y");
}

TEST_F(LocalizationTable, BuiltInTextsFollowTheLocaleColumnAndThePlatformRows) {
  const engine::Ref<engine::RawAsset> table = CsvAsset(kTable);
  const struct {
    const char* locale;
    const char* key;
    const char* text;
  } cases[] = {
      {"en_US", "hello", "Hello"},
      {"pt_BR", "HELLO", "Ola"},       // keys ignore case
      {"pt_BR", "hint", "Toque"},      // the Android row wins over the earlier Windows row
      {"en_US", "ANDROID", "Phone"},   // ... and over a later one of the same key in another case
      {"de_DE", "android", "Gemein"},  // an empty Android text leaves the Windows row
      {"fr_FR", "hello", "Hello"},     // no column: the en_US column
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.key);
    const LocTable texts = Localization::InitialLocalDictionary(c.locale, table.get());
    auto it = texts.find(c.key);
    // Must stop the test on a missing key, because the next line dereferences the iterator.
    ASSERT_NE(it, texts.end());
    EXPECT_EQ(it->second, c.text);
  }
  const LocTable texts = Localization::InitialLocalDictionary("en_US", table.get());
  // Six data rows come to three entries: the two "hint" rows share one, "Android" and "android"
  // share one, and the Desktop row is left out.
  EXPECT_EQ(texts.size(), 3u) << "hello, hint and android: one entry each, other platforms never";
  EXPECT_FALSE(texts.contains("onlyDesktop"));
}

TEST_F(LocalizationTable, AnUnreadableTableGivesNoTextsAndSaysWhy) {
  EXPECT_TRUE(Localization::InitialLocalDictionary("en_US", nullptr).empty());
  // The quote before "open" is never closed, which makes the CSV reader throw. The table then
  // comes back empty and the reader's message goes to the log.
  const auto broken = CsvAsset("Key,Platform,Notes,en_US\nk,Windows,,\"open\n");
  EXPECT_TRUE(Localization::InitialLocalDictionary("en_US", broken.get()).empty());
  EXPECT_THAT(h.LogLines(), ::testing::Contains(HasSubstr("The built-in localization table cannot be read: CSV")));
  // Short rows and rows without a key cell are taken as far as they go.
  const auto ragged = CsvAsset("Key,Platform,Notes,en_US\nshort,Windows\n,Windows,,nokey\n");
  const LocTable texts = Localization::InitialLocalDictionary("en_US", ragged.get());
  // "short" ends before the text column and gets an empty text. The other row has an empty first
  // cell and is stored under the empty key, which makes two entries.
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts.at("short"), "");
}

TEST_F(LocalizationTable, TheDeviceLocalePicksTheColumnAndAMissingKeyShowsItself) {
  engine::Ref<Localization> loc = Make(kTable);
  EXPECT_EQ(Localization::LocaleInfo(), "de_DE");
  EXPECT_EQ(&LocalizationSource::Source(), loc.get()) << "the component became the source";
  // The device's de_DE has a column of its own in this table, so the German text is expected.
  EXPECT_EQ(LocalizationSource::GetText("hello"), "Hallo");
  std::string text;
  EXPECT_FALSE(loc->TryGetText("noSuchKey", text));
  EXPECT_EQ(text, "noSuchKey");
  EXPECT_EQ(loc->GetText("noSuchKey"), "noSuchKey");
  EXPECT_TRUE(loc->TryGetText("HeLLo", text));
  EXPECT_EQ(text, "Hallo");
  // Reading the built-in table does not make the component ready; only a merge of server texts
  // does.
  EXPECT_FALSE(loc->isReady());
  // Outside an application object the static lookup finds no table.
  EXPECT_EQ(Localization::GetLocalizedString(""), "XX_EmptyKey_XX");
  EXPECT_EQ(Localization::GetLocalizedString("hello"), "hello");
}

TEST_F(LocalizationTable, ServerTextsWinAndTheBuiltInOnesStay) {
  engine::Ref<Localization> loc = Make(kTable);
  int changes = 0;
  // Subscribed after Make, so the change raised by the component's own Start is not counted. The
  // test object serves as the key for the removal below.
  LocalizationSource::SourceChanged().Add(this, [&] { ++changes; });
  EXPECT_EQ(loc->MergeServerTexts(Locs(R"({"HELLO":"Servus","new":"Neu","Hint":"Tipp"})")), "");
  // The lambda holds a local counter by reference and the event is process-wide, so the
  // subscription must go before the test returns.
  LocalizationSource::SourceChanged().RemoveAll(this);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(loc->isReady());
  EXPECT_EQ(loc->GetText("hello"), "Servus");
  EXPECT_EQ(loc->GetText("new"), "Neu");
  EXPECT_EQ(loc->GetText("hint"), "Tipp");
  EXPECT_EQ(loc->GetText("android"), "Gemein");
  // The built-in table gives hello, hint and android. "HELLO" and "Hint" replace the first two and
  // only "new" is added, so 3 + 1 = 4.
  EXPECT_EQ(loc->table().size(), 4u) << "keys differing in case stay one entry";
}

TEST_F(LocalizationTable, AServerMapWithAValueThatIsNotATextIsRefusedWhole) {
  engine::Ref<Localization> loc = Make(kTable);
  const struct {
    const char* what;
    const char* json;
    const char* reason;
  } cases[] = {
      {"number", R"({"hello":"Servus","count":3})", "LocMap.count: expected a text, got a number"},
      {"null", R"({"hello":null})", "LocMap.hello: expected a text, got null"},
      {"object", R"({"hello":{"a":"b"}})", "LocMap.hello: expected a text, got an object"},
      {"long key", R"({"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk":[]})",
       "LocMap.kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...: expected a text, got an array"},
  };
  // In the first case a good "hello" comes before the bad "count", so a merge that wrote entries
  // as it read them would already have changed "hello". The last case has a key too long for the
  // message, which is cut and marked with dots.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(loc->MergeServerTexts(Locs(c.json)), c.reason);
    EXPECT_EQ(loc->GetText("hello"), "Hallo") << "the built text is kept";
    // One component serves all the cases, so a map wrongly accepted in one would show in the later
    // ones too.
    EXPECT_FALSE(loc->isReady());
  }
}

TEST(LocalizationSourceTest, SettingTheSourceRaisesTheChangeEveryTimeInSubscriptionOrder) {
  ScopedTextSource a{{"k", "A"}};
  std::vector<std::string> calls;
  // Records its name together with the text it reads at that moment, so the log shows both the
  // order of the calls and that the source was already switched when they were made.
  struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void Changed() { calls->push_back(name + ":" + LocalizationSource::GetText("k")); }
  } first{&calls, "first"}, second{&calls, "second"};
  auto& changed = LocalizationSource::SourceChanged();
  changed.Add(&first, &Listener::Changed);
  changed.Add(&second, &Listener::Changed);
  changed.Add(&first, &Listener::Changed);  // twice is twice
  // The subscriptions stand as first, second, first, so setting the source twice logs six calls,
  // although the second time the source is the same.
  LocalizationSource::SetSource(&a);
  LocalizationSource::SetSource(&a);
  // The earlier of the two equal subscriptions goes, which leaves second before first, the order
  // of the last two entries.
  changed.Remove(&first, &Listener::Changed);  // removes one of the two
  // Without a source a key reads as itself, hence "k" in place of "A" in those entries.
  LocalizationSource::SetSource(nullptr);
  // The listeners are locals, so they must be off the process-wide event before the test ends.
  changed.RemoveAll(&first);
  changed.RemoveAll(&second);
  EXPECT_THAT(calls, ElementsAre("first:A", "second:A", "first:A", "first:A", "second:A", "first:A", "second:k",
                                 "first:k"));
}

TEST(LocalizedStringTest, ShowsItsTextOrItsIdentifierAndFormatsWithoutThrowing) {
  // Besides well-formed texts these hold an unclosed brace, braces in the wrong order, an unknown
  // format specification and an argument index that does not fit in 32 bits.
  ScopedTextSource texts{{"owned", "{0} of {1} cards"}, {"few", "{0} and {1}"}, {"stray", "50% {off"},
                               {"close", "}{"}, {"spec", "{0:bad} {0:00}"}, {"huge", "{4294967296}"}};
  EXPECT_EQ(LocalizedString("owned").Text(), "{0} of {1} cards");
  EXPECT_EQ(LocalizedString("owned", true).Text(), "owned") << "unlocalized shows its identifier";
  // A key without a text goes through the same path and shows itself.
  EXPECT_EQ(LocalizedString("missingKey").Text(), "missingKey");
  // Texts from data are formats that may not fit their arguments: whatever
  // cannot be filled stays as written.
  const std::vector<FormatArg> two = {FormatArg(3), FormatArg("thirty")};
  const std::vector<FormatArg> one = {FormatArg(7)};
  const struct {
    const char* key;
    const std::vector<FormatArg>* args;
    const char* shown;
  } cases[] = {
      {"owned", &two, "3 of thirty cards"}, {"few", &one, "7 and {1}"}, {"stray", &two, "50% {off"},
      {"close", &two, "}{"},               {"spec", &one, "{0:bad} 07"},     {"huge", &two, "{4294967296}"},
      {"owned", nullptr, "{0} of {1} cards"}, {"missingKey", &two, "missingKey"},
  };
  // With one argument "{0} and {1}" becomes "7 and {1}": what can be filled is filled and the rest
  // stays. In "{0:bad} {0:00}" the unknown specification is kept as written while the second pads
  // 7 to 07. A null args pointer stands for an empty argument list, which leaves even {0} in
  // place.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const std::span<const FormatArg> args = c.args ? std::span<const FormatArg>(*c.args) : std::span<const FormatArg>();
    EXPECT_EQ(LocalizedString(c.key).Format(args), c.shown);
  }
  LocalizedString a("owned"), b("owned"), c("OWNED");
  // Two separate objects are equal when their identifiers are; the address plays no part.
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_FALSE(a.Equals(&c)) << "identifiers compare ordinally";
  EXPECT_FALSE(a.Equals(nullptr));
}

TEST(LocalizationNames, DesktopLanguageNamesAndLookupsInAGivenMap) {
  ::setenv("LC_ALL", "it_IT.UTF-8", 1);
  const struct {
    std::optional<std::string> name;
    const char* code;
  } names[] = {{"english", "en_US"}, {"koreana", "ko_KR"}, {"tchinese", "zh_TW"}, {"spanish", "es_ES"},
               {"English", "it_IT"}, {"klingon", "it_IT"}, {std::nullopt, "it_IT"}};
  // The device locale is it_IT here, so that code marks the names which matched nothing: "English"
  // differs in case, "klingon" is not listed, and the last case has no name at all.
  for (const auto& n : names) {
    SCOPED_TRACE(n.name.value_or("(none)"));
    EXPECT_EQ(Localization::LanguageNameToCode(n.name), n.code);
  }
  ::unsetenv("LC_ALL");

  using Corvane::Scripts::Util::LocHelper;
  const LocHelper::Map locs = {{"c1_Name", "Ember Drake"}, {"WRID7", "Selka"}, {"k", "v"}};
  EXPECT_EQ(LocHelper::GetOrDefault(&locs, "k"), "v");
  // Unlike the component's own table, which ignores case, a plain map finds "k" but not "K".
  EXPECT_EQ(LocHelper::GetOrDefault(&locs, "K"), "K") << "a given map compares exactly";
  EXPECT_EQ(LocHelper::GetOrDefault(nullptr, "k", "d"), "d");
  // A card's name is stored under its id followed by "_Name". "c2" has no such entry and shows its
  // id.
  EXPECT_EQ(LocHelper::GetCardName(&locs, "c1"), "Ember Drake");
  EXPECT_EQ(LocHelper::GetCardName(&locs, "c2"), "c2");
  // Here the key is "WRID" followed by the id, so "7" finds "WRID7". With a null map the id comes
  // back.
  EXPECT_EQ(LocHelper::GetWayriderName(&locs, "7"), "Selka");
  EXPECT_EQ(LocHelper::GetWayriderName(nullptr, "7"), "7");
}

TEST(LocalizationServiceTest, TheLocaleFillsThePathAsOneEscapedSegment) {
  EXPECT_EQ(LocalizationService::LocsUrl("https://gw/locs/{locale}.json", "pt_BR"), "https://gw/locs/pt_BR.json");
  // Each placeholder in the path is replaced, not only the first.
  EXPECT_EQ(LocalizationService::LocsUrl("https://gw/{locale}/{locale}", "en_US"), "https://gw/en_US/en_US");
  // The slash and the question mark are percent-encoded, so a locale cannot add a path segment or
  // begin a query. Dots are left as they are.
  EXPECT_EQ(LocalizationService::LocsUrl("https://gw/locs/{locale}", "../x?y"), "https://gw/locs/..%2Fx%3Fy");
  EXPECT_EQ(LocalizationService::LocsUrl("https://gw/locs", "en_US"), "https://gw/locs");
}

// The client's own start scene with its built-in table (the content folder,
// packed as the build packs it) and the local gateway's texts.
class ClientTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::ValidLocales.clear();
    // Keyword labels are built from the texts, so tables left by an earlier client would carry
    // that client's labels.
    Keywords::Utils::ResetForTesting();
  }
  void TearDown() override {
    Localization::ValidLocales.clear();
    Keywords::Utils::ResetForTesting();
  }

  // The engine and the local gateway, before the client starts: the test
  // scripts the gateway's replies here, since a fast gateway answers the
  // client's first calls within its first frame.
  void Boot(const std::string& deviceLocale, const std::string& appPrefsOverride = "") {
    h.setup.clientStartup = true;
    h.setup.deviceLocale = deviceLocale;
    // The overrides are written before the engine boots, so that they are in place when the client
    // reads its preferences.
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    if (!appPrefsOverride.empty()) h.WriteOverride("AppPreferences", appPrefsOverride);
    h.Boot({"Startup", "LoadScreen", "HUD"});
  }
  void Start() {
    // Loading the start scene is what starts the client. It is kept apart from Boot so that a test
    // can script the gateway in between.
    engine::SceneManager::LoadScene(0);
    h.Frame();
  }
  bool Started() {
    // The application is null until the start scene has made it, so it is tested before its start
    // routines are asked about.
    return h.RunUntil([this] { return h.App() && h.App()->HasFinishedStartRoutines(); }, 200);
  }

  AppHarness h;
};

TEST_F(ClientTexts, TheClientStartsOnTheDeviceLocaleOrTheForcedLanguage) {
  const struct {
    const char* what;
    const char* device;
    const char* prefs;
    const char* locale;
    const char* restart;
  } cases[] = {
      {"device locale", "en_US.UTF-8", "", "en_US", "Restart"},
      {"device locale of a column's language", "pt_PT.UTF-8", "", "pt_BR", "Reiniciar"},
      {"no device locale", "C", "", "en_US", "Restart"},
      {"forced language", "en_US.UTF-8", R"({"Language": "BrazilianPortuguese"})", "pt_BR", "Reiniciar"},
      {"forced language without a column", "pt_BR.UTF-8", R"({"Language": "French"})", "fr_FR", "Restart"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Localization::ValidLocales.clear();
    // The locale is settled as the client starts, so each case needs a client and a gateway of its
    // own.
    AppHarness local;
    local.setup.clientStartup = true;
    local.setup.deviceLocale = c.device;
    local.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    if (*c.prefs) local.WriteOverride("AppPreferences", c.prefs);
    local.Boot({"Startup", "LoadScreen", "HUD"});
    // The forced French case asks for this path. An empty map is a valid reply: it adds nothing
    // but sets the ready flag, so the start can finish and the English "Restart" stays.
    local.gateway->Script("/locs/fr_FR", gateway::ScriptedReply::Json(R"({"Locale":"fr_FR","LocMap":{}})"));
    engine::SceneManager::LoadScene(0);
    local.Frame();
    // One frame is enough for Start to settle the locale and read the built-in table. The text is
    // read here and again after the server's reply was merged, and must be the same both times.
    EXPECT_EQ(Localization::LocaleInfo(), c.locale);
    EXPECT_EQ(LocalizationSource::GetText("restart"), c.restart) << "the built-in text, before the server's";
    ASSERT_TRUE(local.RunUntil([&] { return local.App() && local.App()->HasFinishedStartRoutines(); }, 200));
    EXPECT_EQ(LocalizationSource::GetText("restart"), c.restart);
    EXPECT_EQ(LocalizationSource::GetText("no.such.key"), "no.such.key");
    EXPECT_FALSE(local.App()->ErrorModal->Current());
    // The request names the chosen locale even when the built-in table has no column for it, as
    // with fr_FR, and it is made once.
    EXPECT_EQ(local.gateway->CountTo(std::string("/locs/") + c.locale), 1u) << "the server is asked for the locale";
  }
}

TEST_F(ClientTexts, TheServersTextsAreMergedOverTheBuiltInOnes) {
  Boot("pt_BR.UTF-8");
  // One reply covers three effects: "RESTART" replaces a built-in text despite its case,
  // "fromServer" is a new key, and "<Flying>" supplies a keyword label.
  h.gateway->Script(
      "/locs/pt_BR",
      gateway::ScriptedReply::Json(
          R"({"Locale":"pt_BR","LocMap":{"RESTART":"Recomeçar","fromServer":"S","<Flying>":"Voa"}})"));
  Start();
  ASSERT_TRUE(Started());
  // This holds because AfterAppStart builds the keyword tables after the merge; built earlier,
  // they would miss the server's label.
  EXPECT_EQ(Keywords::Utils::ReplaceKeywordsFromText("<Flying>"), "Voa")
      << "keyword labels from the merged texts";
  EXPECT_EQ(LocalizationSource::GetText("restart"), "Recomeçar");
  EXPECT_EQ(LocalizationSource::GetText("fromServer"), "S");
  // The reply does not mention "close", so the built-in Portuguese text remains.
  EXPECT_EQ(LocalizationSource::GetText("close"), "Fechar");
  // The static lookup works here because the component lies under the application object, and it
  // ignores the key's case as well.
  EXPECT_EQ(Localization::GetLocalizedString("fromserver"), "S");
}

TEST_F(ClientTexts, AMalformedOrMissingServerOverrideIsRefusedAndTheBuiltTextsKept) {
  const struct {
    const char* what;
    gateway::ScriptedReply reply;
    const char* why;
  } cases[] = {
      {"value not a text", gateway::ScriptedReply::Json(R"({"Locale":"en_US","LocMap":{"restart":5}})"),
       "LocMap.restart: expected a text, got a number"},
      {"map not an object", gateway::ScriptedReply::Json(R"({"Locale":"en_US","LocMap":["restart"]})"), "LocMap"},
      {"not JSON", gateway::ScriptedReply::Json(R"({"Locale":)"), ""},
      {"not found", gateway::ScriptedReply::Text("gone", 404), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Localization::ValidLocales.clear();
    // Cleared for each case, so that the tags counted below were built by this client.
    Keywords::Utils::ResetForTesting();
    AppHarness local;
    local.setup.clientStartup = true;
    local.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    local.Boot({"Startup", "LoadScreen", "HUD"});
    local.gateway->Script("/locs/en_US", c.reply);
    engine::SceneManager::LoadScene(0);
    // Waits for the error dialog and not for the end of the start, which does not come after a
    // refusal.
    ASSERT_TRUE(local.RunUntil([&] { return local.App() && local.App()->ErrorModal->Current(); }, 200));
    const ErrorInfo& shown = *local.App()->ErrorModal->Current();
    EXPECT_EQ(shown.ErrorType(), GameConstants::ErrorAnimal::Elephant);
    EXPECT_EQ(shown.Tag(), "Locs");
    EXPECT_EQ(shown.DebugMessage(), "locDataError");
    // The exact wording is checked where MergeServerTexts writes it; for the other replies the
    // test asks only for some reason.
    EXPECT_THAT(shown.ExceptionMessage(), HasSubstr(c.why));
    EXPECT_FALSE(shown.ExceptionMessage().empty());
    EXPECT_EQ(LocalizationSource::GetText("restart"), "Restart") << "the built text is kept";
    EXPECT_EQ(Keywords::Utils::TagToKeyword().size(), 41u) << "the keyword tables are built all the same";
    // A few more frames show that the start is held and not merely late: AfterAppStart loops until
    // the ready flag is set, and a refused reply does not set it.
    local.Frames(5);
    EXPECT_FALSE(local.App()->HasFinishedStartRoutines()) << "the start waits for the restart";
  }
}

}  // namespace
}  // namespace Corvane::Test
