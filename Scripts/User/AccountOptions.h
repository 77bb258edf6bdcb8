#pragma once

#include <boost/describe/class.hpp>

#include "Scripts/Account/AccountOption.h"
#include "engine/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
}  // namespace engine

namespace Corvane {

// One row of the account-linking dialog: a sign-in kind, its logos, its
// button and its status line.
class AccountOptions : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _logoOn, _logoOff;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::TextGraphic> _statusText, _titleText;

  const engine::Ref<engine::GameObject>& LogoOn() const { return _logoOn; }
  const engine::Ref<engine::GameObject>& LogoOff() const { return _logoOff; }
  const engine::Ref<engine::Button>& Button() const { return _button; }
  const engine::Ref<engine::TextGraphic>& StatusText() const { return _statusText; }
  const engine::Ref<engine::TextGraphic>& TitleText() const { return _titleText; }
  Account::AccountOption Data;

 private:
  BOOST_DESCRIBE_CLASS(AccountOptions, (engine::Behaviour), (), (),
                       (_logoOn, _logoOff, _button, _statusText, _titleText))
};

}  // namespace Corvane
