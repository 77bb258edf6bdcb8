#pragma once

#include <boost/describe/class.hpp>

#include "Scripts/Account/AccountRecords.h"
#include "engine/routine/Routine.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Button;
class TextGraphic;
class Toggle;
}  // namespace engine

namespace Corvane {

class AccountConflictOption;

// Two game accounts met in a link: the player picks the one to keep. The
// first submit only warns (warning texts and the support button); the
// second resolves with the chosen side's persona type and closes. Main
// thread only.
class AccountConflictDialog : public CanvasDialog {
 public:
  static constexpr const char* LocAccountConflictTitle = "accountConflictTitle";
  static constexpr const char* LocAccountConflictSubtitle = "accountConflictSub";
  static constexpr const char* LocAccountConflictWarning = "accountConflictWarning";
  static constexpr const char* LocAccountConflictWarningSub = "accountConflictWarningSub";
  static constexpr const char* LocAccountConflictSubmit = "accountConflictSubmit";
  static constexpr const char* LocAccountConflictSupport = "accountConflictSupport";

  engine::Ref<engine::TextGraphic> _titleText, _subtitleText, _warningTitleText, _warningSubtitleText,
      _submitText, _contactSupportText;
  engine::Ref<engine::Button> _submitButton, _contactSupportButton;
  engine::Ref<AccountConflictOption> _cloudConflictOption, _deviceConflictOption;
  // The choice of the side to keep, one toggle a side; each optional.
  engine::Ref<engine::Toggle> _cloudToggle, _deviceToggle;

  engine::Ref<AccountConflictDialog> Show(const Net::PlayerConflictData& cloudData,
                                          const Net::PlayerConflictData& deviceData) const;
  void ToggleCloudChangedState(bool active);
  void ToggleDeviceChangedState(bool active);
  void Submit();
  void ContactSupport();
  bool Warned() const { return _warningFlag; }

 protected:
  void Awake() override;

 private:
  engine::Routine Resolve(bool cloud);
  bool _cloudSelected = false;
  bool _warningFlag = false;
  bool _resolving = false;

  BOOST_DESCRIBE_CLASS(AccountConflictDialog, (CanvasDialog), (), (),
                       (_titleText, _subtitleText, _warningTitleText, _warningSubtitleText, _submitText,
                        _contactSupportText, _submitButton, _contactSupportButton, _cloudConflictOption,
                        _deviceConflictOption, _cloudToggle, _deviceToggle))
};

}  // namespace Corvane
