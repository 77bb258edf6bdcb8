#pragma once

#include <map>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
}

namespace Corvane {

class DeckViewModel;
template <class T>
class DynamicRef;

// The portrait of the player's selected hero (the hero of the selected
// deck), following each change of the selection. Each hero's name, the
// portrait's key, is looked up once per component. A failed or empty
// selection leaves the picture as it was. Main thread only.
class PlayerWRAvatar : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _avatarImage;

  PlayerWRAvatar();
  ~PlayerWRAvatar() override;

  void UpdateAvatar();
  engine::Routine UpdateAvatarRoutine();
  // Hero names looked up so far, by hero id.
  const std::map<std::string, std::string>& NamesLookedUp() const { return _wrIdToName; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Subscribe();

  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  std::map<std::string, std::string> _wrIdToName;

  BOOST_DESCRIBE_CLASS(PlayerWRAvatar, (engine::Behaviour), (), (), (_avatarImage))
};

}  // namespace Corvane
