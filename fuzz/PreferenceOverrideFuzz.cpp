// Per-build override files of preference assets, read as the registry reads
// them: the file "Prefs/<asset>.json" of the streaming assets, parsed, and
// each member applied to a run-time copy of every preference asset of the
// client (and of one asset with lists of records and engine value types, so
// that element paths such as "Shakes.Array.data[1]" reach records).
//
// Properties: nothing escapes; the built assets never change; every copy
// can be destroyed.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "app/PlayerPreferences.h"
#include "common/AppPreferences.h"
#include "common/BuildPreferences.h"
#include "common/PreferenceUtility.h"
#include "common/Preferences.h"
#include "common/SceneOverrides.h"
#include "common/StartUpPreferences.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FieldTable.h"
#include "engine/Object.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "fuzz/FuzzSupport.h"

namespace fuzzprefs {

struct Shake {
  float Strength = 0.0f;
  int32_t Count = 0;
  std::string Curve;
};
BOOST_DESCRIBE_STRUCT(Shake, (), (Strength, Count, Curve))

class TuningPrefs : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(TuningPrefs)
 public:
  std::vector<Shake> Shakes{{1.0f, 1, "ease"}, {2.0f, 2, "linear"}};
  std::vector<int64_t> Steps{1, 2, 3};
  std::vector<engine::Vector3> Points{{1, 2, 3}};
  engine::Color Tint{1, 1, 1, 1};
  engine::Rect Area{0, 0, 10, 10};
  double Gain = 1.0;
  uint16_t Slots = 4;
};
BOOST_DESCRIBE_STRUCT(TuningPrefs, (Tolvar::PrefScriptableObject), (Shakes, Steps, Points, Tint, Area, Gain, Slots))

}  // namespace fuzzprefs

ENGINE_TYPE(fuzzprefs::TuningPrefs, Tolvar::PrefScriptableObject);

namespace {

constexpr const char* kAssetName = "Overrides";

struct Built {
  engine::Ref<Tolvar::PrefScriptableObject> asset;
  std::vector<std::optional<boost::json::value>> fields;  // as built
};

struct State {
  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> engine;
  std::vector<Built> built;
};

State& S() {
  static State* state = new State();
  return *state;
}

std::vector<std::optional<boost::json::value>> FieldValues(const Tolvar::PrefScriptableObject& asset) {
  const engine::FieldTable& table = asset.Fields();
  const void* self = table.fromObject(const_cast<Tolvar::PrefScriptableObject*>(&asset));
  std::vector<std::optional<boost::json::value>> values;
  for (const auto& f : table.fields()) values.push_back(f.get ? f.get(self) : std::nullopt);
  return values;
}

template <class T>
void AddBuilt() {
  engine::Ref<T> asset = engine::DataAsset::CreateInstance<T>();
  asset->SetName(kAssetName);
  S().built.push_back(Built{asset, FieldValues(*asset)});
}

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(S().folder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  std::string pattern = (std::filesystem::temp_directory_path() / "corvane-fuzz-prefs-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  S().folder = pattern;
  std::filesystem::create_directories(S().folder / "Prefs");
  std::atexit(RemoveFolder);
  engine::EngineConfig config;
  config.clock = std::make_shared<engine::VirtualClock>();
  config.streamingAssetsPath = S().folder.string();
  config.persistentDataPath = S().folder.string();
  S().engine = std::make_unique<engine::Engine>(std::move(config));
  AddBuilt<Tolvar::AppPreferences>();
  AddBuilt<Tolvar::SceneOverrides>();
  AddBuilt<Corvane::BuildPreferences>();
  AddBuilt<Corvane::StartUpPreferences>();
  AddBuilt<Corvane::PlayerPreferences>();
  AddBuilt<fuzzprefs::TuningPrefs>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream file(S().folder / "Prefs" / (std::string(kAssetName) + Tolvar::PreferenceUtility::_ext),
                       std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FUZZ_CHECK(file.good());
  }
  // The registry's steps for each asset: its override object, read from the
  // streaming assets (once here: reading a file costs a 4 MiB buffer), then
  // applied to a fresh copy.
  const std::optional<boost::json::object> members = Tolvar::PreferenceUtility::TryLoadJObject(kAssetName);
  for (const Built& b : S().built) {
    engine::Ref<Tolvar::PrefScriptableObject> copy = b.asset->InstantiateCopy();
    FUZZ_CHECK(copy);
    const Tolvar::PrefScriptableObject& made = *copy;
    const Tolvar::PrefScriptableObject& original = *b.asset;
    FUZZ_CHECK(typeid(made) == typeid(original));
    if (members) {
      const int failed = Tolvar::Preferences::ApplyOverride(*copy, *members, kAssetName);
      FUZZ_CHECK(failed >= 0 && static_cast<std::size_t>(failed) <= members->size());
    }
    FUZZ_CHECK(FieldValues(*b.asset) == b.fields);
    engine::DestroyImmediate(copy);
  }
  // Destroyed objects are released at the end of a frame.
  S().engine->StepFrame(1.0f / 60.0f);
  return 0;
}
