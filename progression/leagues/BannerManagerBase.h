#pragma once

#include <map>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "progression/events/Mode.h"

namespace Corvane::Scripts {

// Banner name to its art; data of the scene.
using LeagueNameToBannerMap = std::map<std::string, engine::Ref<engine::Sprite>>;
using InsigniaNameToInsigniaMap = std::map<std::string, engine::Ref<engine::Sprite>>;
using LeagueNameToColorMap = std::map<std::string, engine::Color>;

// One entry of a map as a template writes it: the maps are filled from
// these lists when the component wakes (an entry given twice keeps the
// first).
struct BannerSprite {
  std::string Name;
  engine::Ref<engine::Sprite> Sprite;
};
struct BannerColor {
  std::string Name;
  engine::Color Color;
};
BOOST_DESCRIBE_STRUCT(BannerSprite, (), (Name, Sprite))
BOOST_DESCRIBE_STRUCT(BannerColor, (), (Name, Color))

// The decoration that marks a player's league on a scene: a banner sprite,
// an insignia sprite and a league colour applied to sets of images, for the
// local player and the opponent. A banner name is a league key, "Training",
// or an event type's name ("Standard", "Enchantment"); a name missing from a
// map hides the images of that kind. At most one banner update runs at a
// time. Main thread only.
class BannerManagerBase : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Image>> _leagueBannersImagesOnScene, _opponentBannersImagesOnScene;
  std::vector<engine::Ref<engine::Image>> _insigniaImagesOnScene, _opponentInsigniaImagesOnScene;
  LeagueNameToBannerMap _leagueNameToBannerMap;
  InsigniaNameToInsigniaMap _insigniaNameToInsigniaMap;
  std::vector<engine::Ref<engine::Image>> _leagueColorImagesOnScene, _opponetLeagueColorImagesOnScene;
  LeagueNameToColorMap _leagueNameToProgressBarColorMap;
  // The maps' entries as the templates write them.
  std::vector<BannerSprite> _leagueNameToBanners, _insigniaNameToInsignias;
  std::vector<BannerColor> _leagueNameToProgressBarColors;

  // The banner name a play mode shows for a league: the event's type in an
  // event mode with an event of a type, "Training" in training, else the
  // league.
  static std::string BannerName(const std::string& leagueName, const ::RunBasedEvents::Mode* mode);

  void SetBanner(const std::string& leagueName, const ::RunBasedEvents::Mode* mode, bool isOpponent);
  void SetBannerByLeagueName(const std::string& bannerName);
  void SetOpponentBanner(const std::string& bannerName);
  // Stops a running update and starts SetBanner(overrideLeague); none means
  // the player's own league.
  void UpdateBanner(std::optional<std::string> overrideLeague);
  void OnModeChanged() { UpdateBanner(std::nullopt); }

  // A missing list logs "Image List is Null, aborting"; a missing sprite
  // hides every image; a missing image logs "Null Image in array, skipping".
  static void SetImage(const std::vector<engine::Ref<engine::Image>>* images,
                       const engine::Ref<engine::Sprite>& sprite);
  // Shows and tints the images when the map has the key, else hides them.
  static void SetColor(const LeagueNameToColorMap& colorMap, const std::string& key,
                       const std::vector<engine::Ref<engine::Image>>& images);
  static void DeactivateImages(const std::vector<engine::Ref<engine::Image>>& images);

 protected:
  virtual engine::Routine Initialize() = 0;
  virtual void Destroy() = 0;
  virtual engine::Routine SetBanner(std::optional<std::string> overrideLeagueName) = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override { Destroy(); }

 private:
  engine::Routine StartRoutine();
  void Apply(const std::string& bannerName, bool isOpponent);

  engine::RoutineHandle _updateBannerRoutine;

  BOOST_DESCRIBE_CLASS(BannerManagerBase, (engine::Behaviour), (), (),
                       (_leagueBannersImagesOnScene, _opponentBannersImagesOnScene, _insigniaImagesOnScene,
                        _opponentInsigniaImagesOnScene, _leagueColorImagesOnScene,
                        _opponetLeagueColorImagesOnScene, _leagueNameToBanners, _insigniaNameToInsignias,
                        _leagueNameToProgressBarColors))
};

}  // namespace Corvane::Scripts
