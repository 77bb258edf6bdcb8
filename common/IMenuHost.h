#pragma once

#include "common/App.h"
#include "engine/Object.h"

namespace Corvane::Account {
class IAuthAuthority;
}

namespace Corvane {

class MenuSlide;

// What the menu views ask of the application beyond its services and the
// base application: the main-menu hub's registration and the account
// machine. The game's application object implements it.
class IMenuHost {
 public:
  virtual ~IMenuHost() = default;

  // The live application object as a menu host; none without one (or when
  // it is not one).
  static engine::Ref<IMenuHost> Live() { return Tolvar::App::Instance().as<IMenuHost>(); }

  // The main-menu hub while its scene is loaded (set by the hub itself).
  // Reading asserts that one is set; setting one while one is set asserts,
  // and stores the new value anyway.
  virtual engine::Ref<MenuSlide> MainMenuSlide() const = 0;
  virtual void SetMainMenuSlide(engine::Ref<MenuSlide> slide) = 0;
  virtual bool MainMenuSlideIsReady() const = 0;

  // The account machine, from the end of its start on; none before.
  virtual Account::IAuthAuthority* AuthAuthority() const = 0;
  // Set by the account machine as its start ends; cleared (none) as it goes.
  virtual void SetAuthAuthority(Account::IAuthAuthority* authority) = 0;
};

}  // namespace Corvane
