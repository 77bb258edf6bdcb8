#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/routine/RoutineHandle.h"
#include "net/FeatureConfigs.h"
#include "social/TeamRequests.h"
#include "social/TeamsBadgeSettings.h"
#include "ui/CanvasDialog.h"
#include "ui/RequestGate.h"

namespace engine {
class Button;
class Animator;
class Dropdown;
class GameObject;
class Image;
class TextGraphic;
class Toggle;
class TouchScreenKeyboard;
}  // namespace engine
class WaitDialog;

namespace Corvane {
class MirelleInputFieldHandler;
struct ApiError;
}  // namespace Corvane

namespace Corvane::UI::Teams {

class TeamsBadgeSelectionMenu;

// The create and edit team dialog. Its limits come from the server's teams
// configuration only: while a field has focus its text is filtered every
// frame, leading blanks go and the name is cut to the configured length;
// trailing blanks leave only the request. Lengths are counted in UTF-16
// units, as the server counts them; a cut never splits a character, and
// bytes that are not UTF-8 count as one unit each. A request runs under a
// wait dialog; a failed one closes the wait dialog (the view model has shown
// the error) and then the dialog, without the success sound. A membership
// change closes the edit dialog, and the create dialog unless its own
// request is running. One press, one request: a press while the dialog's
// create or save runs starts nothing. Without a readable configuration the fields keep the
// template's limits and the first badge comes from the badge asset.
// Main thread only.
class CreateATeamView : public CanvasDialog {
 public:
  static constexpr const char* ANIM_TRIGGER_IS_LOADING_COMPLETE = "IsLoadingComplete";

  engine::Ref<MirelleInputFieldHandler> TeamNameHandler, TeamDescriptionHandler;
  engine::Ref<engine::Toggle> _privacyOpen, _privacyClosed, _privacyPrivate;
  engine::Ref<engine::TextGraphic> _createCostValue, _editModeTeamName;
  // True for the edit template.
  bool _isEditTeamPanel = false;
  std::shared_ptr<const TeamsBadgeSettings> _teamsBadgeSettings;
  engine::Ref<engine::Image> _badgeImage;
  engine::Ref<::WaitDialog> _waitDialog;
  engine::Ref<engine::Dropdown> _leagueDropdown;
  engine::Ref<engine::Animator> _animController;
  engine::Ref<engine::GameObject> _inValidPanel;
  engine::Ref<engine::TextGraphic> _inValidMsg;
  // The create (or, editing, save) control.
  engine::Ref<engine::Button> _createButton;
  // Posted on the dialog's object once a team has been created.
  std::string _joinTeamValidSFX;

  engine::Ref<CreateATeamView> Show() const;
  void CreateTeam();
  void SaveTeamInfo();
  void Dismiss() override;
  void OnBadgeChanged(const TeamsBadgeSettings::EntryPtr& entry);
  const TeamsBadgeSettings::EntryPtr& CurrentBadgeEntry() const { return _currentBadgeEntry; }
  void SetCurrentBadgeEntry(TeamsBadgeSettings::EntryPtr entry);
  void PopUpInValidPanel(const std::string& msg, bool isRed);
  void DismissPanel();
  void DismissWaitDialogInstance();
  void OnErrorResponse(const ApiError& error);
  void OnTeamConfigChanged();
  void OnMyTeamMembershipChanged();

  // The picker built for this dialog (none before it starts or without a badge asset).
  TeamsBadgeSelectionMenu* BadgeMenu() const { return _badgeSelectionMenu.get(); }
  const std::vector<std::string>& LeagueKeys() const { return _leagueKeys; }
  bool Loaded() const { return _loaded; }
  bool ConfigReloadQueued() const { return _queueConfigReload; }
  const std::optional<TeamsConfig>& TeamsConfigInUse() const { return _teamsConfig; }

  // The dialog's form as the player left it.
  // The dialog's form as the player left it.
  struct Form {
    std::string name, description;
    bool privacyOpen = false, privacyClosed = false;
    std::string badgeId;
    std::vector<std::string> leagueKeys;
    int32_t leagueIndex = 0;
  };

  // Unsupported input filtered, leading white space removed, then cut to
  // maxLength units (a negative limit keeps everything).
  static std::string TrimStartAndFilterText(std::string_view input, int32_t maxLength);
  static std::string Trim(std::string_view input);
  // The text cut to its first maxLength UTF-16 units, never inside a character.
  static std::string CutToUnits(std::string_view input, int32_t maxLength);
  // Open when its toggle is on, else Closed when its toggle is on, else Private.
  static GameConstants::TeamPrivacy PrivacyOf(bool open, bool closed);
  static Net::TeamsCreateRequest CreateRequest(const Form& form);
  static Net::TeamsUpdateRequest UpdateRequest(const Form& form);
  // The league key at the drop-down's index; empty for an index outside the list.
  static std::string LeagueAt(const std::vector<std::string>& keys, int32_t index);

  // A random badge the configuration offers, else a random enabled badge of
  // the asset (none when the asset is empty).
  template <class Rng>
  static TeamsBadgeSettings::EntryPtr GetRandomBadge(const TeamsConfig* config,
                                                     const TeamsBadgeSettings& badges, Rng& rng);
  static const std::vector<std::string>* OfferedBadges(const TeamsConfig* config);

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Open();
  engine::Routine ConfigStep();
  // Each holds its pass of _requests until it ends.
  engine::Routine CreateRoutine(RequestGate::Pass pass, engine::Ref<::WaitDialog> wait);
  engine::Routine SaveRoutine(RequestGate::Pass pass, engine::Ref<::WaitDialog> wait);
  engine::Ref<::WaitDialog> ShowWait(const char* status);
  Form ReadForm() const;
  void FilterFocusedFields();
  void Unsubscribe();
  TeamsBadgeSettings::EntryPtr RandomBadge();

  std::shared_ptr<TeamsBadgeSelectionMenu> _badgeSelectionMenu;
  engine::Ref<::WaitDialog> _waitDialogInstance;
  // One create or save at a time, however often the control is pressed.
  RequestGate _requests;
  std::vector<std::string> _leagueKeys;
  engine::RoutineHandle _configRoutine;
  std::optional<TeamsConfig> _teamsConfig;
  bool _queueConfigReload = false;
  bool _subscribed = false;
  bool _loaded = false;
  std::shared_ptr<engine::TouchScreenKeyboard> _touchScreenKeyboard;
  TeamsBadgeSettings::EntryPtr _currentBadgeEntry;
  std::mt19937 _rng{std::random_device{}()};

  BOOST_DESCRIBE_CLASS(CreateATeamView, (CanvasDialog),
                       (TeamNameHandler, TeamDescriptionHandler, _privacyOpen, _privacyClosed,
                        _privacyPrivate, _createCostValue, _editModeTeamName, _isEditTeamPanel, _badgeImage,
                        _waitDialog, _leagueDropdown, _animController, _inValidPanel, _inValidMsg,
                        _joinTeamValidSFX, _createButton),
                       (), ())
};

template <class Rng>
TeamsBadgeSettings::EntryPtr CreateATeamView::GetRandomBadge(const TeamsConfig* config,
                                                             const TeamsBadgeSettings& badges, Rng& rng) {
  if (const auto* offered = OfferedBadges(config); offered && !offered->empty()) {
    std::uniform_int_distribution<std::size_t> pick(0, offered->size() - 1);
    return badges.GetTeamsBadgeEntry((*offered)[pick(rng)]);
  }
  if (badges.TeamsBadgeData.empty()) return nullptr;
  return badges.GetTeamsBadgeEntry(badges.GetRandomBadge(rng).Uuid);
}

}  // namespace Corvane::UI::Teams
