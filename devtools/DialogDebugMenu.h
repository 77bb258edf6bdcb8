#pragma once

#include <functional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "audio/AndroidVideoExtractor.h"  // complete for VideoDialog's member
#include "engine/DataAsset.h"
#include "engine/routine/Routine.h"
#include "rewards/LockerItem.h"
#include "rewards/RewardsDialog.h"
#include "ui/CanvasDialog.h"
#include "ui/ContactCustomerSupportDialog.h"
#include "ui/CriticalErrorDialog.h"
#include "ui/StandardDialogs.h"
#include "ui/VideoDialog.h"

namespace engine {
class Button;
class TextGraphic;
class Transform;
}  // namespace engine

namespace Corvane {

class CutCardValidatorDialog;

// A button of the developer menus: its label is ButtonName.
class DebugButton : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> ButtonName;
  engine::Ref<engine::Button> Button;
  BOOST_DESCRIBE_CLASS(DebugButton, (engine::Behaviour), (ButtonName, Button), (), ())
};

// The dialog templates the dialog debug menu opens, and its settings. A
// template left empty makes its button log that no dialog is set.
class DialogDebugMenuReferences : public engine::DataAsset {
 public:
  engine::Ref<Scripts::Video::VideoDialog> VideoDialogTemplate;
  engine::Ref<RewardsDialog> RewardsDialogTemplate;
  engine::Ref<SimpleDialog> NetworkInterruptionDialog;
  engine::Ref<CriticalErrorDialog> CriticalErrorDialogTemplate;
  engine::Ref<InfoMessageDialog> InfoMessageDialogTemplate;
  engine::Ref<MessageDialog> MessageDialogTemplate;
  engine::Ref<CancelConfirmDialog> CancelConfirmDialogTemplate;
  engine::Ref<WaitDialog> WaitDialogTemplate;
  engine::Ref<SimpleDialog> TermsOfServiceDialog;
  engine::Ref<InfoMessageDialog> MessageDialogView;
  engine::Ref<SimpleDialog> ConfirmDownloadDialog;
  engine::Ref<SimpleDialog> GenericSimpleDialog;
  engine::Ref<CutCardValidatorDialog> CutCardValidatorDialogTemplate;
  engine::Ref<ContactCustomerSupportDialog> ContactCustomerSupportDialogTemplate;

  std::string ChestDailogLeague;            // empty: "league-play"
  std::string LeaguePromotionDialogLeague;  // empty: "league-play"
  int32_t LevelUpDialogLevel = 1;           // at least 1 is used
};

BOOST_DESCRIBE_STRUCT(DialogDebugMenuReferences, (engine::DataAsset),
                      (VideoDialogTemplate, RewardsDialogTemplate, NetworkInterruptionDialog,
                       CriticalErrorDialogTemplate, InfoMessageDialogTemplate, MessageDialogTemplate,
                       CancelConfirmDialogTemplate, WaitDialogTemplate, TermsOfServiceDialog,
                       MessageDialogView, ConfirmDownloadDialog, GenericSimpleDialog,
                       CutCardValidatorDialogTemplate, ChestDailogLeague, LeaguePromotionDialogLeague,
                       LevelUpDialogLevel))

// Where the menu's references come from: the built-in resource
// "DialogMenuReferences", or the "DialogDebug" scene, whose DialogDebug
// component carries them; cached for the run once found (a load that finds
// nothing leaves the cache empty, and the next load tries again).
class DialogDebug : public engine::Behaviour {
 public:
  static constexpr const char* DialogDebugSceneName = "DialogDebug";
  static constexpr const char* ReferencesAssetName = "DialogMenuReferences";

  engine::Ref<DialogDebugMenuReferences> References;  // scene data

  // The cached references, else the built-in resource's (none when absent).
  static engine::Ref<DialogDebugMenuReferences> LoadReferences();
  // Loads the "DialogDebug" scene additively and caches the References of
  // the first root object that has a DialogDebug, on itself or below.
  static engine::Routine LoadRefsFromScene();
  // What later loads hand out until cleared (a test's references).
  static void SetCached(engine::Ref<DialogDebugMenuReferences> refs) { _cached = std::move(refs); }
  static void ClearCache() { _cached = {}; }
  static engine::Ref<DialogDebugMenuReferences> Cached() { return _cached; }

 private:
  static inline engine::Ref<DialogDebugMenuReferences> _cached;
  BOOST_DESCRIBE_CLASS(DialogDebug, (engine::Behaviour), (References), (), ())
};

// A development dialog with one button per dialog of the game that opens it
// at once with test data. Every frame, left Shift held with "1" pressed, or a
// fourth finger touching down, clears the whole dialog stack (the menu too).
// Without references the menu closes itself as soon as it starts.
class DialogDebugMenu : public CanvasDialog {
 public:
  static constexpr const char* DefaultLeagueName = "league-play";

  engine::Ref<engine::Transform> Content;
  engine::Ref<DebugButton> ButtonTemplate;
  bool HideDialogUnderOthers = false;

  engine::Ref<DialogDebugMenu> Show() const;
  engine::Ref<DebugButton> AddDebugButton(const std::string& buttonName, std::function<void()> action);
  void HideDebug();
  void Unhide() override;

  // The labels of the buttons, in order.
  [[nodiscard]] std::vector<std::string> ButtonLabels() const;
  // The one made-up locker item the rewards dialog shows: 100 gold.
  [[nodiscard]] static std::vector<LockerItem> FakeLockerItems();
  [[nodiscard]] static int32_t LevelUpLevel(const DialogDebugMenuReferences& refs) {
    return refs.LevelUpDialogLevel < 1 ? 1 : refs.LevelUpDialogLevel;
  }
  [[nodiscard]] static std::string LeagueOrDefault(const std::string& league) {
    return league.empty() ? DefaultLeagueName : league;
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void AddButtons();
  void MissingTemplate(const std::string& label) const;

  engine::Ref<DialogDebugMenuReferences> _menuReferences;
  int32_t _previousTouchCount = 0;
  std::vector<std::string> _labels;
  BOOST_DESCRIBE_CLASS(DialogDebugMenu, (CanvasDialog), (Content, ButtonTemplate, HideDialogUnderOthers), (),
                       ())
};

}  // namespace Corvane
