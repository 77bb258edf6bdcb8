/*
 * Drives localized text components through engine frames, from the key they first show to the text
 * of the source in force. The fixture boots a harness with a canvas, and its helpers keep new
 * objects inactive until keys and tables are assigned, so activation finds them in place. Text
 * sources are scoped locals: making one is itself the change that bound texts must follow, while
 * localizers set their text once. Several checks depend on whether a frame has run since the last
 * step, so adding or removing h.Frame() changes what they prove.
 */
#include "common/LocalizedText.h"

#include <gmock/gmock.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "app/AppTestSupport.h"
#include "app/FontAssetProvider.h"
#include "app/Localization.h"
#include "app/LocalizationService.h"
#include "app/LocalizationTestSupport.h"
#include "app/LocalizerMeshText.h"
#include "common/LocalizationSource.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tools/packer/Packer.h"

namespace Corvane::Test {
namespace {

using namespace Harrowfen::Localization;
using ::testing::ElementsAre;

// A small phone screen with one canvas; texts are made on it.
class TextScreen : public ::testing::Test {
 protected:
  // The canvas has to exist before Make runs, because a text without a given parent is attached to
  // it.
  void SetUp() override {
    h.Boot({"Empty"});
    engine::Screen::SetResolution(320, 480, true);
    canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
  }

  // Builds an object named after its key, with a T that shows that key. The object stays inactive
  // until _Text is assigned, so the component is first enabled with its key set. A given parent
  // nests the text below another object; an empty one means the canvas.
  template <class T>
  engine::Ref<T> Make(const std::string& key, engine::Ref<engine::GameObject> parent = {}) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(key);
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 40});
    go->transform().SetParent(&(parent ? parent : canvasObject)->transform(), false);
    engine::Ref<T> text = go->AddComponent<T>();
    text->_Text = LocalizedString(key);
    go->SetActive(true);
    return text;
  }

  // The list is assigned while the object is inactive, so the component has its built-in texts
  // when activation reaches it.
  engine::Ref<Localization> MakeLocalization() {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("Localization");
    go->SetActive(false);
    engine::Ref<Localization> loc = go->AddComponent<Localization>();
    loc->_preAppStartLocsCSV = CsvAsset(
        "Key,Platform,Notes,en_US\n"
        "title,Windows,,Built-in title\n"
        "owned,Windows,,{0} of {1}\n");
    go->SetActive(true);
    return loc;
  }

  AppHarness h;
  engine::Ref<engine::GameObject> canvasObject;
};

TEST_F(TextScreen, ABoundTextShowsItsKeyThenTheBuiltInThenTheServerText) {
  // ValidLocales is static and outlives a test. Clearing it here also covers an earlier test that
  // an ASSERT ended before its own closing clear.
  Localization::ValidLocales.clear();
  engine::Ref<LocalizedUiMeshText> title = Make<LocalizedUiMeshText>("title");
  EXPECT_EQ(title->text(), "title") << "the stub answers with the key";
  engine::Ref<Localization> loc = MakeLocalization();
  h.Frame();
  EXPECT_EQ(title->text(), "Built-in title");
  LocsData server;
  server.LocMap = boost::json::parse(R"({"title":"Server title"})").as_object();
  // No frame runs between the merge and the next check, so the title has to change during the call
  // itself.
  ASSERT_EQ(loc->MergeServerTexts(server), "");
  EXPECT_EQ(title->text(), "Server title") << "no call from the screen";
  Localization::ValidLocales.clear();
}

TEST_F(TextScreen, ALocaleChangeReRendersEveryLiveLocalizedTextInTheSameFrame) {
  ScopedTextSource english{{"title", "Collection"}, {"owned", "{0} of {1} cards"}, {"hint", "Tap a card"}};
  engine::Ref<LocalizedUiMeshText> title = Make<LocalizedUiMeshText>("title");
  engine::Ref<LocalizedText> legacy = Make<LocalizedText>("hint");
  engine::Ref<LocalizedMeshText> world = Make<LocalizedMeshText>("title");
  // Nested below the title's object, so the change also has to reach a localized text whose parent
  // carries one.
  engine::Ref<LocalizedUiMeshText> owned = Make<LocalizedUiMeshText>("owned", engine::Ref<engine::GameObject>(&title->gameObject()));
  engine::Ref<LocalizedUiMeshText> gone = Make<LocalizedUiMeshText>("hint");
  const std::vector<FormatArg> args = {FormatArg(12), FormatArg(250)};
  owned->Format(args);
  // Destroyed before the source changes, so the re-rendering below has to cope with a text that
  // came and went.
  engine::Object::DestroyImmediate(engine::Ref<engine::GameObject>(&gone->gameObject()));
  h.Frame();
  EXPECT_EQ(owned->text(), "12 of 250 cards");

  // Made while english is still alive, so it takes over from a working source and not from the
  // stub. Being declared later, it is also destroyed first.
  ScopedTextSource portuguese{{"title", "Coleção"}, {"owned", "{0} de {1} cartas"}, {"hint", "Toque numa carta"}};
  // Within the change itself, before any further frame.
  EXPECT_EQ(title->text(), "Coleção");
  EXPECT_EQ(legacy->text(), "Toque numa carta");
  EXPECT_EQ(world->text(), "Coleção");
  EXPECT_EQ(owned->text(), "12 de 250 cartas") << "the stored arguments are used again";
  EXPECT_FALSE(gone);
  // The frame's canvas update lays the new texts out on the small screen.
  h.Frame();
  EXPECT_EQ(title->GetParsedText(), "Coleção");
  EXPECT_FALSE(title->verticesDirty());
  EXPECT_FALSE(owned->verticesDirty());
}

TEST_F(TextScreen, PlainTextsAndTheReplacerSetTheTextOfAKeyOnce) {
  ScopedTextSource texts{{"menu", "Main menu"}, {"owned", "{0} of {1}"}};
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("Label");
  go->SetActive(false);
  go->AddComponent<engine::RectTransform>();
  // The legacy text is added before the UI mesh text, yet the replacer picks the latter: its own
  // order of lookup decides, not the order of the components on the object.
  engine::Ref<HfnText> legacy = go->AddComponent<HfnText>();
  engine::Ref<HfnUiMeshText> ui = go->AddComponent<HfnUiMeshText>();
  legacy->SetText("designer text");
  go->AddComponent<UnlocalizedTextReplacer>()->LocId = "menu";
  go->SetActive(true);
  EXPECT_EQ(ui->text(), "Main menu");
  EXPECT_EQ(legacy->text(), "designer text") << "only the first kind found";
  // One argument for a pattern with two places: {0} becomes 3, and {1}, which has no argument,
  // stays as written.
  const std::vector<FormatArg> one = {FormatArg(3)};
  legacy->FormatFromLocId("owned", one);
  EXPECT_EQ(legacy->text(), "3 of {1}");
}

engine::Ref<engine::FontAsset> Font(const std::string& name) {
  engine::Ref<engine::FontAsset> font = engine::DataAsset::CreateInstance<engine::FontAsset>();
  font->SetName(name);
  return font;
}

// The Ref is taken by value so that it lives in the routine's own frame across the wait; a
// reference parameter could dangle once the caller's temporary is gone.
engine::Routine ShowInTheNextRoutinePass(engine::Ref<engine::GameObject> object) {
  co_await engine::NextFrame{};
  object->SetActive(true);
}

// Takes one provider through its stages in order: localizers wait without a bundle, the bundle
// ends the wait, the attached fallbacks are checked, then the tables are cleared and set up again.
// Each stage relies on the state left by the one before, so the blocks can't be reordered.
TEST_F(TextScreen, FontsGetTheirFallbacksOnceAndLocalizersWaitForThem) {
  ScopedTextSource texts{{"hint", "Click"},
                         {"hintAndroid", "Tap and hold"},
                         {"long", "aaaa bbbb cccc dddd"},
                         {"later", "Toque para continuar"}};
  // The "font" bundle: the three core fonts and two of the dynamic ones.
  const auto src = h.streamingDir / "font-src";
  std::filesystem::create_directories(src / "font");
  // No dynamic font for SansBold is packed, which is what leaves the empty entry in its fallback
  // list further down.
  for (const char* name : {"Serif", "Sans", "SansBold", "NotoSerifCJKjp-Bold SDF Dynamic",
                           "NotoSansCJKjp-Regular SDF Dynamic"}) {
    std::ofstream(src / "font" / (std::string(name) + ".asset.json")) << R"({"type": "engine::FontAsset"})";
  }
  // The bundle is packed now but loaded only after the first frames, so the localizers really do
  // run without it for a while.
  packer::Pack(src, h.streamingDir / "font-out");

  engine::Ref<engine::GameObject> fonts = engine::GameObject::Create("Fonts");
  fonts->SetActive(false);
  engine::Ref<FontAssetProvider> provider = fonts->AddComponent<FontAssetProvider>();
  provider->_serif = Font("Serif");
  provider->_sans = Font("Sans");
  provider->_sansBold = Font("SansBold");
  engine::Ref<engine::FontAsset> own = Font("OwnFallback");
  // Added before activation, so the set-up meets a list that is already filled.
  provider->_sans->fallbackFonts.push_back(own);
  fonts->SetActive(true);

  // Builds a label with a localizer of type L; the tag argument only carries that type into the
  // lambda. Key is set while the object is inactive, so OnEnable begins the localizing without
  // waiting for Start. A threshold of 0 adds no formatter, and the text then gets no trailing
  // separator.
  auto make = [&](auto tag, const std::string& key, int32_t threshold) {
    using L = typename decltype(tag)::type;
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(key);
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    engine::Ref<engine::UiMeshText> text = go->AddComponent<engine::UiMeshText>();
    go->AddComponent<L>()->Key = key;
    if (threshold) go->AddComponent<LocalizedMeshTextFormatter>()->_newlineThreshold = threshold;
    go->SetActive(true);
    return text;
  };
  auto plain = make(std::type_identity<LocalizerMeshText>{}, "hint", 0);
  auto platform = make(std::type_identity<PlatformLocalizer>{}, "hint", 0);
  auto broken = make(std::type_identity<LocalizerMeshText>{}, "long", 10);
  h.Frames(3);
  EXPECT_FALSE(FontAssetProvider::IsFallbacksSetupDone());
  EXPECT_EQ(plain->text(), "") << "nothing until the fonts have their fallbacks";

  provider->FontBundle = engine::AssetBundle::LoadFromFile((h.streamingDir / "font-out" / "font").string());
  ASSERT_TRUE(provider->FontBundle);
  ASSERT_TRUE(h.RunUntil([] { return FontAssetProvider::IsFallbacksSetupDone(); }, 20));
  // A waiting localizer looks at the flag once a frame, so one that looked just before it turned
  // true needs this further frame.
  h.Frame();
  EXPECT_EQ(plain->text(), "Click");
  EXPECT_EQ(platform->text(), "Tap and hold") << "the key followed by the platform";
  // With a threshold of 10 the count runs 4, 8, 12: the line breaks after the third word, the
  // count restarts, and dddd with 4 is followed by a blank.
  EXPECT_EQ(broken->text(), "aaaa bbbb cccc\ndddd ");

  // An object a routine shows, after the frame's start calls, is drawn in
  // that frame with the player's text rather than the template's.
  engine::Ref<engine::GameObject> later = engine::GameObject::Create("later");
  later->SetActive(false);
  later->AddComponent<engine::RectTransform>();
  engine::Ref<engine::UiMeshText> laterText = later->AddComponent<engine::UiMeshText>();
  laterText->SetText("Tap to continue");
  // Key is set before the object is ever active, so OnEnable can begin, and with the fonts ready
  // the routine has nothing to wait for. Left to Start, the text would miss this frame, whose
  // start calls are already over.
  later->AddComponent<LocalizerMeshText>()->Key = "later";
  provider->StartCoroutine(ShowInTheNextRoutinePass(later));
  ASSERT_FALSE(later->activeSelf());
  h.Frame();
  ASSERT_TRUE(later->activeSelf());
  EXPECT_EQ(laterText->text(), "Toque para continuar");

  engine::Ref<engine::FontAsset> dynamicSerif = engine::TextAssetRegistry::GetFontAsset("NotoSerifCJKjp-Bold SDF Dynamic");
  ASSERT_TRUE(dynamicSerif);
  ASSERT_EQ(provider->_serif->fallbackFonts.size(), 1u);
  EXPECT_EQ(provider->_serif->fallbackFonts[0], dynamicSerif);
  EXPECT_THAT(provider->_sans->fallbackFonts, ElementsAre(own)) << "a font with its own fallbacks keeps them";
  ASSERT_EQ(provider->_sansBold->fallbackFonts.size(), 1u);
  EXPECT_FALSE(provider->_sansBold->fallbackFonts[0]) << "its dynamic font is missing: an absent entry";
  ASSERT_TRUE(provider->_bundleSerif);
  EXPECT_EQ(provider->_bundleSerif->name(), "Serif");
  EXPECT_TRUE(provider->_bundleSansBold) << "the core font is kept even without its dynamic font";
  EXPECT_EQ(engine::TextAssetRegistry::GetFontAsset("Serif"), provider->_bundleSerif) << "the bundle's copy registered last";

  // A source change later leaves the localized-once texts as they are.
  ScopedTextSource other{{"hint", "Other"}};
  EXPECT_EQ(plain->text(), "Click");

  // The application's restart empties the built-in lists; the next set-up attaches once.
  provider->ClearFontAssetTables();
  EXPECT_FALSE(FontAssetProvider::IsFallbacksSetupDone());
  EXPECT_TRUE(provider->_serif->fallbackFonts.empty());
  auto again = provider->StartCoroutine(provider->SetupFontFallbacks());
  // Waits for the routine's own end, so the sizes below are read after all its work. One entry in
  // each list shows that a repeated set-up adds no duplicates.
  ASSERT_TRUE(h.RunUntil([&] { return again.done(); }, 20));
  EXPECT_EQ(provider->_serif->fallbackFonts.size(), 1u);
  EXPECT_EQ(provider->_sans->fallbackFonts.size(), 1u);
}

// The expected strings end in a separator because Break writes one after the last word too. The
// count is compared after the word is added: "long" brings it to 4, which is not below 4, so a
// line break follows. In the last case the first word is 2 characters in 6 bytes, so counting
// bytes would break the line too early.
TEST(LocalizedMeshTextFormatterTest, BreaksLinesOnceTheCountReachesTheThreshold) {
  const struct {
    const char* text;
    int32_t threshold;
    const char* broken;
  } cases[] = {
      {"aaaa bbbb cccc dddd", 10, "aaaa bbbb cccc\ndddd "},
      {"a  b", 10, "a  b "},  // consecutive blanks give empty words
      {"", 10, " "},
      {"", 0, "\n"},
      {"long", 4, "long\n"},
      {"\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E", 3, "\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E\n"},  // characters, not bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LocalizedMeshTextFormatter::Break(c.text, c.threshold), c.broken);
  }
}

}  // namespace
}  // namespace Corvane::Test
