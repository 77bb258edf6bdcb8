/*
 * Runs one start-up coroutine that waits for a font bundle, loads fonts from it and links them as
 * fallbacks of the built-in fonts. Start launches the routine, which co_awaits SetupFontFallbacks
 * once a bundle is there. The static done flag is what outside code polls; it is raised at the end
 * of the routine and lowered by Awake and by the restart handler. That handler is added to the
 * application during start-up and removed in OnDestroy.
 */
#include "app/FontAssetProvider.h"

#include <array>

#include "app/AssetLoader.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::FontAssetProvider, engine::Behaviour);

namespace Corvane {
namespace {

// Appends fallback to font's list when the list is empty (an absent
// fallback is appended too: the list is then no longer empty).
void AttachWhenEmpty(const engine::Ref<engine::FontAsset>& font, const engine::Ref<engine::FontAsset>& fallback) {
  if (font && font->fallbackFonts.empty()) font->fallbackFonts.push_back(fallback);
}

}  // namespace

// The flag is static and outlives an instance, so a new provider lowers it before its own set-up
// runs.
void FontAssetProvider::Awake() { _fallbacksSetupDone = false; }

void FontAssetProvider::Start() { StartCoroutine(StartRoutine()); }

engine::Routine FontAssetProvider::StartRoutine() {
  engine::DontDestroyOnLoad(engine::Ref<engine::GameObject>(&gameObject()));
  for (const auto& sprites : _spriteList) engine::TextAssetRegistry::RegisterSpriteAsset("Custom", sprites);
  // The bundle is handed over, or taken from the content once it is ready.
  while (!FontBundle) {
    // Looked up again on each pass, since the loader may not exist in the first frames.
    engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
    if (loader && loader->StartComplete()) {
      FontBundle = loader->OpenBundle(AssetLoader::MirelleAssetBundle::Font.Name);
      // Leaves even when OpenBundle gave nothing: a ready loader without the bundle ends in the
      // error branch below instead of waiting forever.
      break;
    }
    co_await engine::NextFrame{};
  }
  // _subscribed keeps the handler from being added twice and tells OnDestroy whether there is one
  // to remove.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && !_subscribed) {
    app->OnAppRestart.Add(this, &FontAssetProvider::ClearFontAssetTables);
    _subscribed = true;
  }
  if (FontBundle) {
    co_await SetupFontFallbacks();
  } else {
    Tolvar::Log::Error("FontAssetProvider",
                       "The content holds no font bundle: texts are drawn without their fallback fonts");
  }
  // Raised without a bundle too, so code waiting on the flag is not held up by missing content.
  _fallbacksSetupDone = true;
}

engine::Routine FontAssetProvider::SetupFontFallbacks() {
  if (!FontBundle) throw std::runtime_error("the font bundle is not open");
  // Slots 0 to 2 hold the built-in fonts' names and 3 to 5 the dynamic ones in the same order, so
  // font s pairs with fallback 3 + s: _sans at 1 goes with _dynamicSansName at 4.
  const std::array<std::string, 6> names = {_serif ? _serif->name() : "",  _sans ? _sans->name() : "",
                                            _sansBold ? _sansBold->name() : "", _dynamicSerifName,
                                            _dynamicSansName, _dynamicSansBoldName};
  std::array<std::shared_ptr<engine::AssetBundleRequest>, 6> requests;
  // All six requests start before the first wait, so the loads can overlap.
  for (std::size_t i = 0; i < names.size(); ++i) requests[i] = FontBundle->LoadAssetAsync<engine::FontAsset>(names[i]);
  std::array<engine::Ref<engine::FontAsset>, 6> loaded;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    while (!requests[i]->isDone()) co_await engine::NextFrame{};
    loaded[i] = requests[i]->asset().as<engine::FontAsset>();
  }
  const std::array<engine::Ref<engine::FontAsset>, 3> builtIn = {_serif, _sans, _sansBold};
  for (std::size_t s = 0; s < 3; ++s) AttachWhenEmpty(builtIn[s], loaded[3 + s]);
  engine::Ref<engine::FontAsset>* kept[3] = {&_bundleSerif, &_bundleSans, &_bundleSansBold};
  for (std::size_t s = 0; s < 3; ++s) {
    const engine::Ref<engine::FontAsset>& core = loaded[s];
    // A bundle copy that already has fallbacks is skipped, and its kept member then stays as it
    // was.
    if (core && core->fallbackFonts.empty()) {
      core->fallbackFonts.push_back(loaded[3 + s]);
      *kept[s] = core;
    }
  }
  for (const auto& font : builtIn)
    if (font) engine::TextAssetRegistry::RegisterFontAsset(font->name(), font);
  for (const auto& font : loaded)
    if (font) engine::TextAssetRegistry::RegisterFontAsset(font->name(), font);
}

void FontAssetProvider::ClearFontAssetTables() {
  // Emptying the lists lets AttachWhenEmpty attach again in a later set-up; the bundle's copies
  // keep theirs.
  for (const auto& font : {_serif, _sans, _sansBold})
    if (font) font->fallbackFonts.clear();
  _fallbacksSetupDone = false;
}

void FontAssetProvider::OnDestroy() {
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && _subscribed) {
    app->OnAppRestart.Remove(this, &FontAssetProvider::ClearFontAssetTables);
  }
}

}  // namespace Corvane
