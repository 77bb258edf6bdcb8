#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>

#include "Scripts/Account/AccountInfo.h"
#include "engine/math/Guid.h"
#include "engine/routine/Routine.h"
#include "ui/DialogStack.h"

namespace engine {
class Button;
class Canvas;
class UiMeshText;
}  // namespace engine

namespace Corvane {

class ClientStateBehaviour;

// The in-battle options dialog: the game id, the audio settings, the account
// dialog and conceding. A concession runs once (further presses are ignored)
// and closes the dialog when the hub's quit message has gone. In a tutorial
// battle that may not be quit yet, the concede button only closes the dialog.
// A shown copy binds its concede and close buttons when it wakes (a template
// sleeps, a parked copy keeps its binding). Main thread only.
class BattlesceneOptionsModal : public Tolvar::DialogStack::Dialog {
 public:
  static constexpr std::string_view TitleKey = "zhetOptions";
  static constexpr std::string_view GameIdKey = "gameIdLabel";
  static constexpr std::string_view ConcedeKey = "concedeMatch";
  static constexpr std::string_view CloseKey = "close";

  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::UiMeshText> _titleText;
  engine::Ref<engine::UiMeshText> _gameIdText;
  engine::Ref<Tolvar::DialogStack::Dialog> _audioSettingsDialog;
  // The concede button (PerformAction(true)) and the close button (Dismiss).
  engine::Ref<engine::Button> _concedeButton;
  engine::Ref<engine::Button> _closeButton;
  ClientStateBehaviour* State = nullptr;
  Scripts::User::AccountInfo _accountInfo;
  // Whether the match may be quit (empty: unless in a tutorial battle).
  std::function<bool()> CanQuitMatch;
  // Opens the account dialog for the account (empty: nothing to open).
  std::function<void(const Scripts::User::AccountInfo&)> OpenAccountDialog;

  // Pushes the template on the stack and fills the shown dialog; none without
  // a stack or when the dialog has no title text.
  static engine::Ref<BattlesceneOptionsModal> Show(const BattlesceneOptionsModal& dialogTemplate,
                                                   ClientStateBehaviour* state,
                                                   Scripts::User::AccountInfo accountInfo,
                                                   engine::Guid gameId);

  void SetDialogCamera(const engine::Ref<engine::Camera>& camera) override;
  void AudioSettings();
  void ShowAccountDialog();
  void PerformAction(bool goBack);
  bool Conceding() const { return _isConceding; }

 protected:
  void Awake() override;

 private:
  engine::Routine ConcedeAndQuitMatch();
  void OnConcedePress() { PerformAction(true); }
  void OnClosePress() { Dismiss(); }

  bool _isConceding = false;

  BOOST_DESCRIBE_CLASS(BattlesceneOptionsModal, (Tolvar::DialogStack::Dialog), (), (),
                       (_canvas, _titleText, _gameIdText, _audioSettingsDialog, _concedeButton, _closeButton))
};

}  // namespace Corvane
