#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "social/IPresenceServiceProvider.h"
#include "social/TeamRecords.h"
#include "social/screens/EntryUIToggler.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Sprite;
class TextGraphic;
class Toggle;
}  // namespace engine
namespace Corvane {
class MythicRankContainer;
}

namespace Corvane::UI::Teams {

class TeamsRoster;

// One player row of the roster: name, level, rank, presence, trophies (or
// the mythic rank), and the actions the roster allows on that player. A
// row that is not interactive (another team's roster) shows no actions and
// cannot expand; the local player's row never offers actions on itself.
// Player names are player-written: shown without markup. Main thread only.
class TeamsUserEntryUI : public engine::Behaviour, public IToggleableEntryUI {
 public:
  static constexpr const char* AnimationSelfSelectedPropertyName = "SelfSelected";
  static constexpr const char* AnimationSelectedPropertyName = "Selected";
  static constexpr const char* AnimationOfflinePropertyName = "Offline";
  static constexpr const char* MythicLeagueName = "league-mythic";

  enum class Action { Promote, Demote, Accept, Deny, Mute, Unmute };

  engine::Ref<engine::TextGraphic> _username, _level, _rank, _presence, _trophies, _rankText;
  engine::Ref<engine::Image> _trophyIcon;
  engine::Ref<engine::GameObject> _rankBadge, _trophyCountGroup;
  engine::Ref<MythicRankContainer> _mythicRankContainer;
  engine::Ref<engine::Button> _promoteButton, _demoteButton, _kickButton, _acceptButton, _denyButton,
      _muteButton, _unmuteButton;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Toggle> _minimizedToggle;
  engine::Ref<engine::Image> _wayriderProfilePortrait;
  // Shown when a league has no trophy picture.
  engine::Ref<engine::Sprite> _imageNotFound;

  // The roster the row shows (its rank rules and the local player); set by
  // whoever binds the row. The buttons go to the roster menu among the
  // row's parents.
  const TeamsRoster* RosterMenu = nullptr;

  void SetRosterEntry(int32_t index, const Net::TeamRosterEntry& entry, bool interactionEnabled,
                      bool isSelected);
  void SetPresence(const std::optional<Net::PresenceStatus>& status,
                   const std::optional<DateTime>& lastActiveAt);
  void SetMuted(bool muted);
  void SetRankText(const std::string& text);
  void BadgeRank(bool on);
  bool IsLocalPlayerEntry() const;
  const std::optional<Net::TeamRosterEntry>& CurrentEntry() const { return _currentEntry; }

  void OnPromoteButton() { Act(Action::Promote); }
  // Also the kick control: demoting a member removes them.
  void OnDemoteButton() { Act(Action::Demote); }
  void OnAcceptButton() { Act(Action::Accept); }
  void OnDenyButton() { Act(Action::Deny); }
  void OnMuteButton() { Act(Action::Mute); }
  void OnUnmuteButton() { Act(Action::Unmute); }

  std::string GetAnimatorToggledPropertyName() const override;
  void SetToggledAnimationState(bool isSelected) override;

 protected:
  void Awake() override;

 private:
  void Act(Action action);
  engine::Routine LoadLeagueArt(Net::TeamRosterEntry entry);

  std::optional<Net::TeamRosterEntry> _currentEntry;
  bool _interactionEnabled = false;

  BOOST_DESCRIBE_CLASS(TeamsUserEntryUI, (engine::Behaviour),
                       (_username, _level, _rank, _presence, _trophies, _rankText, _trophyIcon, _rankBadge,
                        _trophyCountGroup, _mythicRankContainer, _promoteButton, _demoteButton, _kickButton,
                        _acceptButton, _denyButton, _muteButton, _unmuteButton, _animator, _minimizedToggle,
                        _wayriderProfilePortrait, _imageNotFound),
                       (), ())
};

}  // namespace Corvane::UI::Teams

ENGINE_TYPE_EXTERN(Corvane::UI::Teams::TeamsUserEntryUI);
