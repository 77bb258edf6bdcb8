#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "battle/board/PlayerDataBinder.h"
#include "social/TeamsBadgeSettings.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Corvane {

// The team badge beside a battle player: hidden while the player has no
// team (an empty badge id), else the badge's picture (the image-not-found
// picture for an id the badge asset does not know). Follows the player's
// badge changes until unbound. Main thread only.
class PlayerTeamBadge : public PlayerDataBinder {
 public:
  engine::Ref<engine::GameObject> TeamBadgeContainer;
  engine::Ref<engine::Image> BadgeImage;
  std::shared_ptr<const Corvane::TeamsBadgeSettings> TeamsBadgeSettings;

  void BindToPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void ChangeBadgeImage(const std::string& badgeId);

  BOOST_DESCRIBE_CLASS(PlayerTeamBadge, (PlayerDataBinder), (TeamBadgeContainer, BadgeImage), (), ())
};

}  // namespace Corvane
