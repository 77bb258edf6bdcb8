#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/AssetBundle.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/FontAsset.h"

namespace Corvane {

// Gives the built-in fonts their CJK fallbacks from the "font" bundle, so
// every locale can be drawn, and registers the fonts and sprite sheets with
// the text facility's registry.
//
// - When it first runs it survives scene loads, registers the sprite sheets
//   under "Custom", waits for the font bundle (handed over, or the
//   content's own once the asset loader is ready), subscribes to the
//   application's restart and attaches the fallbacks; then
//   IsFallbacksSetupDone() turns true. Content without a font bundle is
//   logged as an error and the texts go on without the fallbacks.
// - A font whose fallback list is not empty is left alone, so a font with
//   fallbacks of its own keeps them and nothing is attached twice.
// - A restart empties the built-in fonts' fallback lists and clears the flag
//   until the next set-up.
// Main thread only.
class FontAssetProvider : public engine::Behaviour {
 public:
  engine::Ref<engine::FontAsset> _serif, _sans, _sansBold;
  std::string _dynamicSerifName = "NotoSerifCJKjp-Bold SDF Dynamic";
  std::string _dynamicSansName = "NotoSansCJKjp-Regular SDF Dynamic";
  std::string _dynamicSansBoldName = "NotoSansCJKjp-Bold SDF Dynamic";
  std::vector<engine::Ref<engine::SpriteAsset>> _spriteList;
  // The bundle's copies of the three fonts once they got their fallback.
  engine::Ref<engine::FontAsset> _bundleSerif, _bundleSans, _bundleSansBold;
  // The open "font" bundle; the asset loader hands it over once its bundles
  // are open, and the set-up waits for it.
  engine::Ref<engine::AssetBundle> FontBundle;

  static bool IsFallbacksSetupDone() { return _fallbacksSetupDone; }
  // Loads the six fonts from the bundle and attaches the fallbacks.
  engine::Routine SetupFontFallbacks();
  void ClearFontAssetTables();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  static inline bool _fallbacksSetupDone = false;
  bool _subscribed = false;

  BOOST_DESCRIBE_CLASS(FontAssetProvider, (engine::Behaviour),
                       (_serif, _sans, _sansBold, _dynamicSerifName, _dynamicSansName, _dynamicSansBoldName,
                        _spriteList, FontBundle),
                       (), ())
};

}  // namespace Corvane
