#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
class TextGraphic;
class Transform;
}  // namespace engine

namespace Corvane {

struct UserData;
class InventoryViewModel;
template <class T>
class DynamicRef;

// The player panel of the main-menu HUD: the player's display name and the
// two currencies, refreshed from the inventory view model when the panel is
// enabled and on every wallet change; it keeps the unique name and external
// id for the options menu and announces every record it shows through
// OnReceivedUserData (process-wide, raised on the main thread).
//
// It also guards the menu: a hub started without a session token, and any
// frame in which the application is gone or re-authentication is required,
// loads "AuthScene" in place of the hub. A failed user-data request leaves
// the panel as it was. Main thread only.
class PlayerData : public engine::Behaviour {
 public:
  static constexpr const char* AuthScene = "AuthScene";

  static inline engine::Event<const UserData&> OnReceivedUserData;

  std::string UniquePlayerName;
  std::string PlayerId;
  engine::Ref<engine::TextGraphic> _displayName, _coinsCount, _gemsCount;
  engine::Ref<engine::Transform> _goldIconTransform, _xpIconTransform;
  engine::Ref<engine::ParticleSystem> _donationRewardFX;

  PlayerData();
  ~PlayerData() override;

  std::string DisplayName() const;
  void UpdatePlayerData();
  // The plain name, without developer styling.
  void UpdateDisplayName(const std::string& newName);
  void PlayDonationRewardFX();
  engine::Ref<engine::Transform> GetGoldIconPosition() const { return _goldIconTransform; }
  engine::Ref<engine::Transform> GetXPIconPosition() const { return _xpIconTransform; }
  bool ShouldUpdate() const { return _shouldUpdate; }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine GetPlayerData();
  void ShowUserData(const UserData& data);

  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryModel;
  bool _shouldUpdate = true;
  bool _subscribed = false;
  bool _leaving = false;

  BOOST_DESCRIBE_CLASS(PlayerData, (engine::Behaviour),
                       (_displayName, _coinsCount, _gemsCount, _goldIconTransform, _xpIconTransform,
                        _donationRewardFX),
                       (), ())
};

}  // namespace Corvane
