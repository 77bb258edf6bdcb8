#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "Scripts/Account/AccountRecords.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class Image;
class TextGraphic;
}  // namespace engine

namespace Corvane {

// One side of an account conflict ("cloud" or "device"): the game account's
// name, dates, currencies, purchases, league and level, and whether the
// player chose to keep it. Main thread only.
class AccountConflictOption : public engine::Behaviour {
 public:
  static constexpr const char* ToSaveAnimationTrigger = "ToSave";
  static constexpr const char* ToDeleteAnimationTrigger = "ToDelete";
  static constexpr const char* LocAccountConflictCloud = "accountConflictCloud";
  static constexpr const char* LocAccountConflictDevice = "accountConflictDevice";
  static constexpr const char* LocAccountConflictCurrentlyPlaying = "accountConflictCurrentlyPlaying";
  static constexpr const char* LocAccountConflictDateCreated = "accountConflictDateCreated";
  static constexpr const char* LocAccountConflictLastPlayed = "accountConflictLastPlayed";

  bool _isCloud = false;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::TextGraphic> _optionTypeText, _userNameText, _createdAtText, _lastMatchAtText,
      _coinsText, _gemsText, _lifetimePurchasesText, _leagueText, _lvlText;
  engine::Ref<engine::Image> _playerAvatar, _leagueTrophyIcon;

  void Initialize(const Net::PlayerConflictData& data);
  void SetSelected(bool selected);
  Account::PersonaType PersonaType() const;
  void ResolveLocalizations(const std::string& leagueName);
  // The instant t seconds after the epoch, or t milliseconds when t seconds
  // lie past the last representable date (9999-12-31); in Unix seconds.
  static int64_t UnixTimeStampToDateTime(int64_t unixTimeStamp);
  // The short date (M/d/yyyy) of a Unix time in local time; "--" for none.
  static std::string ShortDate(const std::optional<int64_t>& unixTimeStamp);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartRoutine();
  std::optional<Net::PlayerConflictData> _conflictData;

  BOOST_DESCRIBE_CLASS(AccountConflictOption, (engine::Behaviour), (), (),
                       (_isCloud, _animator, _optionTypeText, _userNameText, _createdAtText, _lastMatchAtText,
                        _coinsText, _gemsText, _lifetimePurchasesText, _leagueText, _lvlText, _playerAvatar,
                        _leagueTrophyIcon))
};

}  // namespace Corvane
