/*
 * Packs small content folders with the packer, opens the resulting bundles and checks what
 * loading, cloning, unloading and mounting give back. The fixture packs two bundles before each
 * test, and tests that need odd or damaged contents write bundle bytes in memory instead. Assets
 * are built on demand, so a bad entry shows up as an empty handle and a log line when it is asked
 * for, not when the bundle opens. The trace of life-cycle calls and the log are shared by the
 * steps of a test, so several steps clear them before checking what follows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <openssl/evp.h>

#include "engine/AssetBundle.h"
#include "engine/AssetBundleManifest.h"
#include "engine/AssetBundleTestSupport.h"
#include "engine/ComponentOps.h"
#include "engine/Instantiate.h"
#include "engine/RawAsset.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/routine/Routine.h"
#include "tools/packer/Packer.h"

namespace engine {
namespace {

using test::BundleTestAsset;
using test::BundleTestFace;
using test::ReadBytes;
using test::TempFolder;
using test::trace;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The tests read these values back: layer 5, power 3, costs 1 and 2, and Art's position. Glow is
// inactive on purpose, so that a clone has a child that must not wake.
constexpr const char* kCardTemplate = R"({
  "layer": 5,
  "components": [{"type": "BundleTestFace", "fields": {"power": 3, "title": "Ember", "costs": [1, 2]}}],
  "children": [
    {"name": "Art", "position": {"x": 1, "y": 2, "z": 3}, "components": [{"type": "BundleTestFace"}]},
    {"name": "Glow", "active": false, "components": [{"type": "BundleTestFace"}]}
  ]
})";

// Hashes the whole buffer in one call. An MD5 digest is 16 bytes, which is exactly the size of the
// array, so the length reported in n is not needed.
Hash128 Md5(const std::vector<uint8_t>& bytes) {
  std::array<uint8_t, 16> d{};
  unsigned int n = 0;
  EVP_Digest(bytes.data(), bytes.size(), d.data(), &n, EVP_md5(), nullptr);
  return Hash128(d);
}

// A content folder with two bundles, packed into an output folder.
class Bundles : public ::testing::Test, public test::KernelTest {
 protected:
  // Packing happens in the constructor, so a test body starts with finished bundles and the result
  // in packed. An exception from the packer here fails the test before its body runs.
  Bundles() {
    content.Write("cards/Ember.template.json", kCardTemplate);
    content.Write("cards/data/FullBuildVersion.asset.json",
                  R"({"type": "BundleTestAsset", "fields": {"Version": "1.4.2", "Count": 7}})");
    // The explicit length keeps the zero byte inside the data. Without it the string would end
    // after "PNG" at 4 bytes, and the later check for 6 bytes would fail.
    content.Write("cards/Frame.png", std::string("\x89PNG\0\x01", 6));
    content.Write("cards/Flow.graph.json", R"({"nodes": []})");
    content.Write("cards/.bundle.json", R"({"dependencies": ["font"]})");
    // This is not valid JSON, and Stale is absent from the names expected of the bundle: files in
    // a folder starting with a dot are not packed.
    content.Write("cards/.cache/Stale.json", "{");
    content.Write("font/Main.asset.json", R"({"type": "BundleTestAsset", "fields": {"Version": "f"}})");
    packed = packer::Pack(content.path(), out.path());
    // Starts the tests with an empty trace, so that a check for no calls, or for an exact list,
    // covers just the test's own steps.
    trace().Clear();
  }

  // Uses EXPECT because the ASSERT macros return without a value and cannot be used in a function
  // that returns one. A failed open is therefore reported, but the calling test goes on.
  Ref<AssetBundle> OpenCards() {
    auto b = AssetBundle::LoadFromFile((out.path() / "cards").string());
    EXPECT_TRUE(b);
    return b;
  }

  // Both folders delete themselves with the fixture, so files written by one test are not seen by
  // the next.
  TempFolder content, out;
  packer::PackResult packed;
};

TEST_F(Bundles, PackerOutputOpensAndItsManifestHashesAreTheMd5OfEachFile) {
  ASSERT_EQ(packed.manifestPath, out.path() / "AssetBundleManifest");
  auto manifestBundle = AssetBundle::LoadFromMemory(ReadBytes(packed.manifestPath));
  ASSERT_TRUE(manifestBundle);
  EXPECT_THAT(manifestBundle->GetAllAssetNames(), ElementsAre("assetbundlemanifest"));
  auto manifest = manifestBundle->LoadAsset<AssetBundleManifest>(AssetBundleManifest::kAssetName);
  ASSERT_TRUE(manifest);
  // Closing with false keeps what was already loaded. The manifest is read for the rest of this
  // test, after its bundle handle has gone empty.
  manifestBundle->Unload(false);
  EXPECT_FALSE(manifestBundle);
  ASSERT_TRUE(manifest) << "the manifest outlives its closed bundle";

  EXPECT_THAT(manifest->GetAllAssetBundles(), ElementsAre("cards", "font"));
  for (const std::string name : {"cards", "font"}) {
    // The hash is computed again from the bytes on disk, independently of the packer, so it also
    // shows that the file was not changed after its hash was taken.
    const auto bytes = ReadBytes(out.path() / name);
    // ASSERT is needed here: the next line dereferences the optional, which must hold a value by
    // then.
    ASSERT_EQ(manifest->GetAssetBundleHash(name), Md5(bytes)) << name;
    EXPECT_EQ(manifest->GetAssetBundleHash(name)->ToString().size(), 32u);
    EXPECT_TRUE(AssetBundle::LoadFromMemory(bytes)) << name;
  }
  EXPECT_FALSE(manifest->GetAssetBundleHash("wrmissing").has_value());
  EXPECT_THAT(manifest->GetDirectDependencies("cards"), ElementsAre("font"));
  EXPECT_THAT(manifest->GetAllDependencies("cards"), ElementsAre("font"));

  auto cards = OpenCards();
  // The name comes from opening the file "cards"; a bundle opened from memory has an empty one.
  EXPECT_EQ(cards->name(), "cards");
  EXPECT_THAT(cards->GetAllAssetNames(), ElementsAre("Ember", "Flow", "Frame", "FullBuildVersion"))
      << "one entry per name, sorted";
}

TEST_F(Bundles, PackerRefusesContentItCannotPack) {
  // Each case names one file, its text and a fragment that the packer's message must contain.
  // Ember.png clashes with Ember.template.json because names ignore folder and extension. The last
  // three cases show that templates are checked against the registered classes and the bundle's
  // own assets while packing, down to the path of the faulty component.
  struct Case {
    const char* file;
    const char* text;
    const char* error;
  } cases[] = {
      {"cards/Ember.template.json", "{", "not a valid JSON document"},
      {"cards/sub/Ember.png", "x", "also used by"},
      {"bad name/A.json", "{}", "a bundle name holds only"},
      {"cards/X.manifest.json", "{}", "reserved"},
      {"cards/.bundle.json", R"({"dependencies": ["nowhere"]})", "not listed"},
      {"cards/art/Glow.template.json", R"({"children": [{"name": "Ray", "components": [
           {"type": "BundleTestFace", "fields": {"powr": 1}}]}]})",
       "cards/art/Glow.template.json: Template 'Glow': Glow/Ray.components[0] (BundleTestFace): unknown "
       "field 'powr'"},
      {"cards/Intro.template.json",
       R"({"components": [{"type": "PlayableDirector", "fields": {"asset": {"$asset": "Outro"}}}]})",
       "field 'asset': no asset 'Outro' in the bundle"},
      {"cards/Badge.template.json",
       R"({"components": [{"type": "PlayableDirector", "fields": {"asset": {"$asset": "FullBuildVersion"}}}]})",
       "'FullBuildVersion' is not of the field's type"},
  };
  for (const Case& c : cases) {
    // Fresh folders for each case keep one case's bad file from causing the next one's error.
    TempFolder folder, target;
    folder.Write("cards/Ember.template.json", kCardTemplate);
    folder.Write("cards/FullBuildVersion.asset.json", R"({"type": "BundleTestAsset"})");
    // Written last, so that the first case replaces the good Ember template at the same path. The
    // other cases add a file beside two valid ones, which leaves a single reason to refuse the
    // folder.
    folder.Write(c.file, c.text);
    try {
      // Pack must throw. If it returns, the next line records a failure and the loop goes on with
      // the remaining cases.
      packer::Pack(folder.path(), target.path());
      ADD_FAILURE() << c.file << " was packed";
    } catch (const packer::PackError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error)) << c.file;
    }
  }
}

TEST_F(Bundles, LoadAssetGivesAbsentForAMissingNameOrAnotherType) {
  auto cards = OpenCards();
  auto ember = cards->LoadAsset<GameObject>("Ember");
  ASSERT_TRUE(ember);
  EXPECT_EQ(cards->LoadAsset<GameObject>("Ember"), ember) << "the same object on every load";
  EXPECT_EQ(cards->LoadAsset<BundleTestFace>("Ember"), ember->GetComponent<BundleTestFace>())
      << "a template answers for the components on its root";
  auto version = cards->LoadAsset<BundleTestAsset>("FullBuildVersion");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->Version, "1.4.2");
  EXPECT_EQ(version->Count, 7);
  // The count is 1 after a single load, so OnEnable ran once for the asset. Templates differ:
  // their components stay asleep until cloned.
  EXPECT_EQ(version->enables, 1) << "data assets wake when loaded";
  auto graph = cards->LoadAsset<RawAsset>("Flow");
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->kind(), "graph");
  EXPECT_EQ(graph->text(), R"({"nodes": []})");

  // From here the handles must be empty, for a wrong name as well as for a name whose asset has
  // another type. "../font/Main" is simply a name the bundle does not hold, not a path to follow.
  EXPECT_FALSE(cards->LoadAsset<GameObject>("ember")) << "names match exactly";
  EXPECT_FALSE(cards->LoadAsset<GameObject>("Nowhere"));
  EXPECT_FALSE(cards->LoadAsset<GameObject>("../font/Main"));
  EXPECT_FALSE(cards->LoadAsset<GameObject>("FullBuildVersion"));
  EXPECT_FALSE(cards->LoadAsset<BundleTestAsset>("Ember"));
  EXPECT_FALSE(cards->LoadAsset<Transform>("FullBuildVersion"));
  EXPECT_FALSE(cards->LoadAsset<AssetBundleManifest>("Flow"));
  // Asking for something absent is an ordinary answer and must not log an error, unlike an entry
  // that exists but cannot be built.
  EXPECT_EQ(log().Count(LogType::Error), 0u);

  EXPECT_EQ(cards->LoadAllAssets<BundleTestAsset>().size(), 1u);
  EXPECT_EQ(cards->LoadAllAssets<GameObject>().size(), 1u);
  // Object matches every entry: one template, one data asset and the two raw assets Flow and Frame
  // make 4.
  EXPECT_EQ(cards->LoadAllAssets<Object>().size(), 4u);
  auto frame = cards->LoadAsset<RawAsset>("Frame");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->kind(), "png");
  EXPECT_EQ(frame->bytes().size(), 6u);
}

TEST_F(Bundles, BundleTemplatesAreInertUntilInstantiated) {
  auto cards = OpenCards();
  auto ember = cards->LoadAsset<GameObject>("Ember");
  ASSERT_TRUE(ember);
  // Several frames pass so that a Start or Update put off to a later frame would show up in the
  // trace too.
  Frames(3);
  EXPECT_THAT(trace().calls, IsEmpty()) << "no Awake, OnEnable, Start or Update in a template";
  EXPECT_FALSE(ember->scene().IsValid());
  EXPECT_FALSE(GameObject::Find("Ember"));
  EXPECT_FALSE(FindObjectOfType<BundleTestFace>(true));

  auto face = ember->GetComponent<BundleTestFace>();
  EXPECT_EQ(face->power, 3);
  EXPECT_EQ(face->title, "Ember");
  EXPECT_THAT(face->costs, ElementsAre(1, 2));
  EXPECT_EQ(ember->layer(), 5);
  ASSERT_EQ(ember->transform().childCount(), 2);
  EXPECT_EQ(ember->transform().GetChild(0).localPosition(), Vector3(1, 2, 3));
  // Glow's own active flag survives loading. This is why no Glow calls appear in the list expected
  // from the clone below.
  EXPECT_FALSE(ember->transform().GetChild(1).gameObject().activeSelf());

  auto copy = Instantiate(*ember);
  EXPECT_EQ(copy->name(), "Ember(Clone)");
  // Each object gets Awake and then OnEnable, the parent before its child. Only the root gets the
  // "(Clone)" suffix; Art keeps its name. Start is not in the list, as it waits for the next
  // frame.
  EXPECT_THAT(trace().calls,
              ElementsAre("Ember(Clone).Awake", "Ember(Clone).OnEnable", "Art.Awake", "Art.OnEnable"));
  EXPECT_EQ(copy->GetComponent<BundleTestFace>()->power, 3);
  // Drops the waking calls, so that the next list holds just what one frame adds.
  trace().Clear();
  Frame();
  EXPECT_THAT(trace().Only("Ember"),
              ElementsAre("Ember(Clone).Start", "Ember(Clone).Update", "Ember(Clone).LateUpdate"))
      << "only the copy runs";
}

// The request is taken by value, so the suspended routine owns a share of it. The counter is a
// plain pointer, so the caller's variable must outlive the routine.
Routine AwaitAsset(std::shared_ptr<AssetBundleRequest> req, int* resumedAt) {
  co_await req;
  *resumedAt = Time::frameCount;
}

// Adds nothing to Behaviour; a routine needs some behaviour as its host.
class Waiter : public Behaviour {};

TEST_F(Bundles, LoadAssetAsyncCompletesInALaterFrame) {
  auto cards = OpenCards();
  auto waiter = GameObject::Create("Host")->AddComponent<Waiter>();
  // The two cases with found set to false ask for a missing name and for a wrong type. Both must
  // still complete, with an empty asset, or a routine waiting on them would never resume.
  struct Case {
    std::shared_ptr<AssetBundleRequest> req;
    bool found;
  } cases[] = {
      {cards->LoadAssetAsync<GameObject>("Ember"), true},
      {cards->LoadAssetAsync<BundleTestFace>("Ember"), true},
      {cards->LoadAssetAsync<GameObject>("Nowhere"), false},
      {cards->LoadAssetAsync<BundleTestAsset>("Ember"), false},
  };
  int resumedAt = 0;
  waiter->StartCoroutine(AwaitAsset(cases[0].req, &resumedAt));
  // Read before the frame runs, so that the routine's resume can be placed exactly one frame after
  // the requests were made.
  const int frame = Time::frameCount;
  // Nothing may be ready in the frame of the request, even though the bundle is already open.
  for (const Case& c : cases) {
    EXPECT_FALSE(c.req->isDone());
    EXPECT_FALSE(c.req->asset());
  }
  Frame();
  for (const Case& c : cases) {
    EXPECT_TRUE(c.req->isDone());
    EXPECT_EQ(static_cast<bool>(c.req->asset()), c.found);
  }
  // The routine resumes in the same frame in which the request completes, not one frame later.
  EXPECT_EQ(resumedAt, frame + 1);
  EXPECT_TRUE(cases[1].req->asset().as<BundleTestFace>());
  EXPECT_THAT(trace().Only("Ember"), IsEmpty()) << "loaded asynchronously, still inert";
}

TEST_F(Bundles, UnloadTrueMakesLoadedAssetsAbsentAndUnloadFalseKeepsThem) {
  // Runs the same steps with both flags. With true, the handles to the template, its component and
  // the data asset go empty; with false they stay usable. The clone survives either way.
  for (const bool all : {true, false}) {
    auto cards = OpenCards();
    auto ember = cards->LoadAsset<GameObject>("Ember");
    auto face = cards->LoadAsset<BundleTestFace>("Ember");
    auto version = cards->LoadAsset<BundleTestAsset>("FullBuildVersion");
    auto copy = Instantiate(*ember);
    cards->Unload(all);
    EXPECT_FALSE(cards) << "the bundle itself is closed";
    EXPECT_EQ(static_cast<bool>(ember), !all);
    EXPECT_EQ(static_cast<bool>(face), !all);
    EXPECT_EQ(static_cast<bool>(version), !all);
    EXPECT_TRUE(copy) << "copies in a scene are not the bundle's";
    if (!all) {
      EXPECT_EQ(version->Version, "1.4.2");
    } else {
      // Going through a handle whose object is gone throws instead of reading freed memory.
      EXPECT_THROW(version->Version.size(), MissingReferenceError);
    }
    // Lets a frame pass, so that calls made late by the unload would be in the trace before the
    // final check.
    Frame();
  }
  // The dot matters: clones are traced as "Ember(Clone).", which does not contain "Ember.", so
  // this filter picks out the template's own calls.
  EXPECT_THAT(trace().Only("Ember."), IsEmpty()) << "templates never woke, so no OnDestroy either";
}

// Bytes of a packed bundle with one field changed and the checksum made right
// again, so that the check of that field is what refuses the file.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, std::size_t at, std::vector<uint8_t> with) {
  // The bytes were passed by value, so the caller's good copy stays intact for the next case. The
  // new bytes must fit inside the buffer, since copying does not grow it.
  std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  // The checksum covers everything from byte 24 on, and is itself stored in bytes 20 to 23,
  // outside the range it covers.
  const uint32_t crc = AssetBundleFile::Crc32(std::span<const uint8_t>(bytes).subspan(24));
  // Stores the checksum with its lowest byte first: 0x11223344 becomes 44 33 22 11.
  for (int i = 0; i < 4; ++i) bytes[20 + i] = static_cast<uint8_t>(crc >> (8 * i));
  return bytes;
}

TEST_F(Bundles, CorruptedOrTruncatedBundlesFailToOpenWithAClearError) {
  const auto good = ReadBytes(out.path() / "cards");
  // Stops early if the bundle is too small for the cuts and patches below, the longest of which
  // uses the first 100 bytes.
  ASSERT_GT(good.size(), 200u);
  auto flipped = good;
  // Changes one bit near the end and leaves the stored checksum alone, so the mismatch itself is
  // what must be reported.
  flipped[good.size() - 3] ^= 0x40;
  // The first index entry starts at 32: u16 name length, name "Ember", kind...
  const std::size_t firstOffset = 32 + 2 + 5 + 1 + 8 + 1;  // "Ember", kind "template"
  // Patches at 8, 12 and 16 change header fields that the checksum does not cover; those at 32, 48
  // and 49 change the index, which it does cover. firstOffset is 49, so firstOffset - 1 is the
  // encoding byte. The offset of "entry outside" is 16 below 2^64: adding a longer entry's size
  // would wrap round to a small number, so a plain sum could not detect it.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"empty", {}, "truncated"},
      {"header cut", {good.begin(), good.begin() + 20}, "truncated"},
      {"content cut", {good.begin(), good.end() - 10}, "truncated"},
      {"other file", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0}, "bad signature"},
      {"flipped byte", flipped, "checksum"},
      {"appended bytes",
       [&] {
         auto b = good;
         b.push_back(0);
         return b;
       }(),
       "header says"},
      {"future version", Patched(good, 8, {2, 0, 0, 0}), "version 2"},
      {"huge entry count", Patched(good, 12, {0xFF, 0xFF, 0xFF, 0x7F}), "too many entries"},
      {"index past end", Patched(good, 16, {0xFF, 0xFF, 0xFF, 0x0F}), "index runs past"},
      {"name too long", Patched(good, 32, {0xFF, 0xFF}), "runs past the end of the index"},
      {"entry outside", Patched(good, firstOffset, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       "points outside"},
      {"bad encoding", Patched(good, firstOffset - 1, {7}), "unknown encoding"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes, &error)) << c.what;
    EXPECT_THAT(error, HasSubstr(c.error)) << c.what;
  }
  // One error line per refused bundle, so a failed open is logged even when the caller also
  // collects the reason.
  EXPECT_EQ(log().Count(LogType::Error), std::size(cases));

  const auto truncated = out.path() / "truncated";
  // The stream is a temporary, closed at the end of this statement, so all 100 bytes are on disk
  // before the file is opened below.
  std::ofstream(truncated, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), 100);
  std::string error;
  EXPECT_FALSE(AssetBundle::LoadFromFile(truncated.string(), &error));
  EXPECT_THAT(error, HasSubstr("truncated: 100 of"));
  EXPECT_FALSE(AssetBundle::LoadFromFile((out.path() / "nowhere").string(), &error));
  EXPECT_THAT(error, HasSubstr("cannot read"));
  EXPECT_THAT(log().Lines().back(), HasSubstr("Unable to open the asset bundle"));

  // A file that cannot be opened still completes its request a frame later, with an empty bundle
  // and the reason in error().
  auto req = AssetBundle::LoadFromFileAsync(truncated.string());
  EXPECT_FALSE(req->isDone());
  Frame();
  EXPECT_TRUE(req->isDone());
  EXPECT_FALSE(req->assetBundle());
  EXPECT_THAT(req->error(), HasSubstr("truncated"));
  auto ok = AssetBundle::LoadFromFileAsync((out.path() / "cards").string());
  EXPECT_FALSE(ok->assetBundle()) << "handed over only when done";
  Frame();
  EXPECT_TRUE(ok->assetBundle());
}

TEST_F(Bundles, EntriesThatCannotBeBuiltLoadAsAbsentAndTheRestStillLoads) {
  // 200 nested arrays are well-formed JSON, but deeper than the loader accepts, so the entry is
  // refused because of its depth.
  std::string deep(200, '[');
  deep += std::string(200, ']');
  const auto bytes = AssetBundleFile::Write({
      {"Broken", "template", AssetBundleFile::Encoding::Json, {'{', '"'}},
      {"Deep", "graph", AssetBundleFile::Encoding::Json, {deep.begin(), deep.end()}},
      {"Stranger",
       "template",
       AssetBundleFile::Encoding::Json,
       {std::begin(R"({"components": [{"type": "NoSuchClass"}]})"),
        std::end(R"({"components": [{"type": "NoSuchClass"}]})") - 1}},
      {"Alien",
       "asset",
       AssetBundleFile::Encoding::Json,
       {std::begin(R"({"type": "GameObject"})"), std::end(R"({"type": "GameObject"})") - 1}},
      {"Blob", "wav", AssetBundleFile::Encoding::Raw, {1, 2, 3}},
  });
  // Opening succeeds although four of the five entries are bad, because their contents are not
  // interpreted until they are loaded.
  auto b = AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->LoadAsset("Broken"));
  EXPECT_FALSE(b->LoadAsset("Deep"));
  EXPECT_FALSE(b->LoadAsset("Stranger"));
  EXPECT_FALSE(b->LoadAsset("Alien"));
  // The second request must not log again: five failed loads leave four lines.
  EXPECT_FALSE(b->LoadAsset("Broken")) << "asked again";
  const auto lines = log().Lines();
  ASSERT_EQ(lines.size(), 4u) << "one line per entry, once";
  EXPECT_THAT(lines[0], HasSubstr("'Broken'"));
  EXPECT_THAT(lines[1], HasSubstr("'Deep'"));
  EXPECT_THAT(lines[2], HasSubstr("no registered class named 'NoSuchClass'"));
  EXPECT_THAT(lines[3], HasSubstr("no data asset class named 'GameObject'"));
  auto blob = b->LoadAsset<RawAsset>("Blob");
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->kind(), "wav");
  EXPECT_THAT(blob->bytes(), ElementsAre(1, 2, 3));
}

TEST_F(Bundles, DataAssetHandlesNameOtherAssetsOfTheirBundle) {
  auto entry = [](std::string name, std::string_view json) {
    return AssetBundleFile::Input{
        std::move(name), "asset", AssetBundleFile::Encoding::Json, {json.begin(), json.end()}};
  };
  // Top comes first yet names Leaf and Mid, which are written after it, so the order of entries
  // does not matter to handles. The entries from Loop on each break one rule, apart from Blob,
  // which is there to be the wrong type.
  const auto bytes = AssetBundleFile::Write({
      entry("Top", R"({"type": "BundleTestAsset", "fields": {"Version": "top", "next": {"$asset": "Leaf"},)"
                   R"( "parts": [{"$asset": "Leaf"}, {"$asset": "Mid"}]}})"),
      entry("Mid", R"({"type": "BundleTestAsset", "fields": {"next": {"$asset": "Leaf"}}})"),
      entry("Leaf", R"({"type": "BundleTestAsset", "fields": {"Version": "leaf"}})"),
      entry("Loop", R"({"type": "BundleTestAsset", "fields": {"next": {"$asset": "Loop"}}})"),
      entry("Missing", R"({"type": "BundleTestAsset", "fields": {"next": {"$asset": "Nowhere"}}})"),
      entry("Plain", R"({"type": "BundleTestAsset", "fields": {"Version": {"$asset": "Leaf"}}})"),
      entry("TwoForOne",
            R"({"type": "BundleTestAsset", "fields": {"next": [{"$asset": "Leaf"}, {"$asset": "Mid"}]}})"),
      {"Blob", "wav", AssetBundleFile::Encoding::Raw, {1}},
      entry("Stranger", R"({"type": "BundleTestAsset", "fields": {"next": {"$asset": "Blob"}}})"),
  });
  auto b = AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(b);
  auto top = b->LoadAsset<BundleTestAsset>("Top");
  ASSERT_TRUE(top);
  auto leaf = b->LoadAsset<BundleTestAsset>("Leaf");
  EXPECT_EQ(top->next, leaf) << "the bundle's one object of that name";
  ASSERT_EQ(top->parts.size(), 2u);
  EXPECT_EQ(top->parts[0], leaf);
  EXPECT_EQ(top->parts[1], b->LoadAsset<BundleTestAsset>("Mid"));
  EXPECT_EQ(top->parts[1]->next, leaf);
  EXPECT_EQ(top->Version, "top") << "plain fields beside the handles";
  // The faulty entries have not been asked for yet, so the log is still empty.
  EXPECT_EQ(log().Lines().size(), 0u);

  struct Case {
    const char* asset;
    const char* why;
  };
  for (const Case& c : std::vector<Case>{{"Loop", "'Loop' refers back to an asset being built"},
                                         {"Missing", "no asset 'Nowhere' in the bundle"},
                                         {"Plain", "'Version': not a handle"},
                                         {"TwoForOne", "a single handle takes one asset, not a list"},
                                         {"Stranger", "'Blob' is not of the field's type"}}) {
    SCOPED_TRACE(c.asset);
    // Cleared for each case, so that the last line belongs to this asset.
    log().Clear();
    auto a = b->LoadAsset<BundleTestAsset>(c.asset);
    ASSERT_TRUE(a) << "the asset loads, its handle left empty";
    // Holds for Plain as well: its faulty field is Version, and next was never given.
    EXPECT_FALSE(a->next);
    ASSERT_FALSE(log().Lines().empty());
    EXPECT_THAT(log().Lines().back(), HasSubstr(c.why));
  }
  b->Unload(true);
}

TEST_F(Bundles, RecordsHoldingHandlesNameAssetsOfTheirBundle) {
  auto entry = [](std::string name, std::string kind, std::string_view json) {
    return AssetBundleFile::Input{
        std::move(name), std::move(kind), AssetBundleFile::Encoding::Json, {json.begin(), json.end()}};
  };
  // Here the handles sit inside records in a list, in a data asset and in a template's component.
  // Both of Top's records name the same Leaf and differ in weight, which shows that they are read
  // separately.
  const auto bytes = AssetBundleFile::Write({
      entry(
          "Top", "asset",
          R"({"type": "BundleTestAsset", "fields": {"Version": "top", "links": [{"asset": {"$asset": "Leaf"},)"
          R"( "weight": 2}, {"asset": {"$asset": "Leaf"}, "weight": 5}]}})"),
      entry("Leaf", "asset", R"({"type": "BundleTestAsset", "fields": {"Version": "leaf"}})"),
      entry("Loop", "asset",
            R"({"type": "BundleTestAsset", "fields": {"links": [{"asset": {"$asset": "Loop"}}]}})"),
      entry("Effect", "template", R"({"name": "Effect"})"),
      entry(
          "Screen", "template",
          R"({"components": [{"type": "BundleTestFace", "fields": {"shots": [{"target": {"$asset": "Effect"}}]}}]})"),
  });
  auto b = AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(b);
  auto top = b->LoadAsset<BundleTestAsset>("Top");
  ASSERT_TRUE(top);
  auto leaf = b->LoadAsset<BundleTestAsset>("Leaf");
  ASSERT_EQ(top->links.size(), 2u);
  EXPECT_EQ(top->links[0].asset, leaf);
  EXPECT_EQ(top->links[0].weight, 2);
  EXPECT_EQ(top->links[1].weight, 5);
  EXPECT_EQ(top->Version, "top");
  auto screen = b->LoadAsset<GameObject>("Screen");
  ASSERT_TRUE(screen);
  auto face = screen->GetComponent<BundleTestFace>();
  ASSERT_EQ(face->shots.size(), 1u);
  // The handle gives the bundle's own template and not a clone, so both ways of reaching Effect
  // compare equal.
  EXPECT_EQ(face->shots[0].target, b->LoadAsset<GameObject>("Effect")) << "a template of the bundle";
  EXPECT_EQ(log().Lines().size(), 0u);

  auto loop = b->LoadAsset<BundleTestAsset>("Loop");
  ASSERT_TRUE(loop) << "the asset loads, its list left empty";
  // One record that cannot be read leaves the whole list empty, not a list with a hole in it.
  EXPECT_TRUE(loop->links.empty());
  ASSERT_EQ(log().Lines().size(), 1u);
  EXPECT_THAT(log().Lines()[0], HasSubstr("field 'links[0]': member 'asset': 'Loop' refers back"));
  b->Unload(true);
}

TEST_F(Bundles, EntriesOfARegisteredKindAreBuiltByItsLoader) {
  // A refused registration returns false, and the loader given here is not used.
  EXPECT_FALSE(AssetBundle::RegisterKind("template", [](auto, auto, auto, std::string&) {
    return Ref<Object>();
  })) << "the engine's own kinds stay";
  // The loader receives a parsed document for a Json entry and null for a Raw one, which is how
  // Sheet becomes "json" and Icon becomes its own bytes, "ok". Tiny has 1 byte, below the minimum
  // of 2, so its reason ends up in the log.
  ASSERT_TRUE(AssetBundle::RegisterKind("testsprite",
                                        [](std::string_view name, std::span<const uint8_t> bytes,
                                           const boost::json::value* doc, std::string& error) -> Ref<Object> {
                                          if (bytes.size() < 2) {
                                            error = "too small";
                                            return {};
                                          }
                                          auto a = DataAsset::CreateInstance<BundleTestAsset>();
                                          a->SetName(std::string(name));
                                          a->Version = doc ? "json" : std::string(bytes.begin(), bytes.end());
                                          return a;
                                        }));
  const auto bytes = AssetBundleFile::Write({
      {"Icon", "testsprite", AssetBundleFile::Encoding::Raw, {'o', 'k'}},
      {"Sheet", "testsprite", AssetBundleFile::Encoding::Json, {'{', '}'}},
      {"Tiny", "testsprite", AssetBundleFile::Encoding::Raw, {'x'}},
  });
  auto b = AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->LoadAsset<BundleTestAsset>("Icon")->Version, "ok");
  EXPECT_EQ(b->LoadAsset<BundleTestAsset>("Sheet")->Version, "json");
  EXPECT_FALSE(b->LoadAsset("Tiny"));
  EXPECT_THAT(log().Lines().back(), HasSubstr("'Tiny' of the bundle '' cannot be loaded: too small"));
  b->Unload(true);
}

// An entry of a kind that waits on others is built once the bundle's entries
// of those kinds are, whichever is asked for first; kinds that would wait on
// each other in a ring are refused.
TEST_F(Bundles, AKindWaitsForTheKindsItNamesButNeverInARing) {
  // Static, so the loader reaches it without a capture and it stays valid for as long as the
  // registered kinds keep that loader.
  static std::vector<std::string> built;
  built.clear();
  const AssetBundle::KindLoader loader = [](std::string_view name, auto, auto, std::string&) -> Ref<Object> {
    built.emplace_back(name);
    auto a = DataAsset::CreateInstance<BundleTestAsset>();
    a->SetName(std::string(name));
    return a;
  };
  ASSERT_TRUE(AssetBundle::RegisterKind("testring-a", loader));
  ASSERT_TRUE(AssetBundle::RegisterKind("testring-b", loader, {"testring-a"}));
  ASSERT_TRUE(AssetBundle::RegisterKind("testring-c", loader, {"testring-b", "testring-c"}))
      << "a kind may name itself";
  // a would wait on c, c waits on b and b on a. Accepting this would leave no kind that could be
  // built first.
  EXPECT_FALSE(AssetBundle::RegisterKind("testring-a", loader, {"testring-c"})) << "a ring of three";
  EXPECT_FALSE(AssetBundle::RegisterKind("testring-a", loader, {"testring-b"})) << "a ring of two";
  const auto bytes = AssetBundleFile::Write({
      {"C", "testring-c", AssetBundleFile::Encoding::Raw, {'c'}},
      {"B", "testring-b", AssetBundleFile::Encoding::Raw, {'b'}},
      {"A", "testring-a", AssetBundleFile::Encoding::Raw, {'a'}},
  });
  auto b = AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(b);
  // Asking for C alone builds all three, in the order of their waits and against the order in
  // which they were written.
  EXPECT_TRUE(b->LoadAsset("C"));
  EXPECT_THAT(built, ElementsAre("A", "B", "C"));
  b->Unload(true);
}

TEST_F(Bundles, ResourcesLoadFindsBuiltInResourcesOfMountedBundles) {
  auto cards = OpenCards();
  EXPECT_FALSE(Resources::Load("FullBuildVersion")) << "nothing mounted";
  // Loading by name without giving a bundle works from here on; the same name gave nothing a
  // moment ago.
  Resources::Mount(cards);
  auto version = Resources::Load<BundleTestAsset>("FullBuildVersion");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->Version, "1.4.2");
  EXPECT_EQ(Resources::Load("FullBuildVersion"), version);
  EXPECT_FALSE(Resources::Load("TestResource"));
  EXPECT_FALSE(Resources::Load<GameObject>("FullBuildVersion"));
  // No separate unmount is needed before the bundle is unloaded.
  cards->Unload(true);
  EXPECT_FALSE(Resources::Load("FullBuildVersion")) << "an unloaded bundle drops out";
}

}  // namespace
}  // namespace engine
