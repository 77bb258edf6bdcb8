/*
 * Turns a league name or play mode into a banner name and shows the matching banner, insignia and
 * colour for the local player or the opponent. Awake fills the lookup maps from the template lists
 * and has to run before a banner is set, or the lookups miss and the images are hidden. The direct
 * setters all end in Apply, while UpdateBanner restarts the derived class's SetBanner routine.
 */
#include "progression/leagues/BannerManagerBase.h"

#include <boost/describe/enum_to_string.hpp>

#include "common/Log.h"
#include "engine/GameObject.h"
#include "progression/events/RunBasedEventsViewModel.h"

namespace Corvane::Scripts {

namespace {

// A missing key gives a default value, here an empty Ref, which SetImage takes as the order to
// hide the images.
template <class Map>
auto Lookup(const Map& map, const std::string& key) -> typename Map::mapped_type {
  const auto it = map.find(key);
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

std::string BannerManagerBase::BannerName(const std::string& leagueName, const ::RunBasedEvents::Mode* mode) {
  if (!mode) return leagueName;
  switch (mode->Type()) {
    case ::RunBasedEvents::ModeType::Event: {
      const auto* eventMode = dynamic_cast<const ::RunBasedEvents::RunBasedEvents*>(mode);
      const ::Corvane::Net::EventType type = ::RunBasedEvents::RunBasedEventsViewModel::DeriveEventType(
          eventMode ? eventMode->ActiveEvent : nullptr);
      // enum_to_string returns the nullptr given here for a value that has no described name, and
      // the league name is used then. Enchantment gives "Enchantment"; None has a name to skip,
      // hence the separate test.
      const char* name = boost::describe::enum_to_string(type, nullptr);
      return type != ::Corvane::Net::EventType::None && name ? std::string(name) : leagueName;
    }
    case ::RunBasedEvents::ModeType::Training:
      return "Training";
    case ::RunBasedEvents::ModeType::Standard:
      break;
  }
  return leagueName;
}

void BannerManagerBase::SetBanner(const std::string& leagueName, const ::RunBasedEvents::Mode* mode,
                                  bool isOpponent) {
  Apply(BannerName(leagueName, mode), isOpponent);
}

void BannerManagerBase::SetBannerByLeagueName(const std::string& bannerName) { Apply(bannerName, false); }

void BannerManagerBase::SetOpponentBanner(const std::string& bannerName) { Apply(bannerName, true); }

// The three maps are searched independently with the same name, so a name with a banner but no
// colour shows the banner and hides the colour images.
void BannerManagerBase::Apply(const std::string& bannerName, bool isOpponent) {
  SetImage(isOpponent ? &_opponentBannersImagesOnScene : &_leagueBannersImagesOnScene,
           Lookup(_leagueNameToBannerMap, bannerName));
  SetImage(isOpponent ? &_opponentInsigniaImagesOnScene : &_insigniaImagesOnScene,
           Lookup(_insigniaNameToInsigniaMap, bannerName));
  SetColor(_leagueNameToProgressBarColorMap, bannerName,
           isOpponent ? _opponetLeagueColorImagesOnScene : _leagueColorImagesOnScene);
}

void BannerManagerBase::UpdateBanner(std::optional<std::string> overrideLeague) {
  // Stopping the running routine first keeps an older update from finishing late and overwriting
  // the newer banner.
  if (_updateBannerRoutine.running()) StopCoroutine(_updateBannerRoutine);
  _updateBannerRoutine = StartCoroutine(SetBanner(std::move(overrideLeague)));
}

void BannerManagerBase::SetImage(const std::vector<engine::Ref<engine::Image>>* images,
                                 const engine::Ref<engine::Sprite>& sprite) {
  if (!images) {
    Tolvar::Log::Warn("BannerManagerBase", "Image List is Null, aborting");
    return;
  }
  if (!sprite) {
    DeactivateImages(*images);
    return;
  }
  for (const engine::Ref<engine::Image>& image : *images) {
    if (!image) {
      Tolvar::Log::Warn("BannerManagerBase", "Null Image in array, skipping");
      continue;
    }
    image->SetSprite(sprite);
    image->gameObject().SetActive(true);
  }
}

void BannerManagerBase::SetColor(const LeagueNameToColorMap& colorMap, const std::string& key,
                                 const std::vector<engine::Ref<engine::Image>>& images) {
  // Searched directly instead of through Lookup, because a default Color could not be told from a
  // missing key.
  const auto it = colorMap.find(key);
  if (it == colorMap.end()) {
    DeactivateImages(images);
    return;
  }
  for (const engine::Ref<engine::Image>& image : images) {
    // Null images are skipped without the warning that SetImage logs.
    if (!image) continue;
    image->gameObject().SetActive(true);
    image->SetColor(it->second);
  }
}

void BannerManagerBase::DeactivateImages(const std::vector<engine::Ref<engine::Image>>& images) {
  for (const engine::Ref<engine::Image>& image : images)
    if (image) image->gameObject().SetActive(false);
}

// emplace never overwrites, so an entry already present in a map also wins over the lists.
void BannerManagerBase::Awake() {
  for (const BannerSprite& entry : _leagueNameToBanners)
    _leagueNameToBannerMap.emplace(entry.Name, entry.Sprite);
  for (const BannerSprite& entry : _insigniaNameToInsignias)
    _insigniaNameToInsigniaMap.emplace(entry.Name, entry.Sprite);
  for (const BannerColor& entry : _leagueNameToProgressBarColors)
    _leagueNameToProgressBarColorMap.emplace(entry.Name, entry.Color);
}

void BannerManagerBase::Start() { StartCoroutine(StartRoutine()); }

// Initialize is supplied by the derived class and runs as a coroutine, so Start returns without
// waiting for it to finish.
engine::Routine BannerManagerBase::StartRoutine() { co_await Initialize(); }

}  // namespace Corvane::Scripts
