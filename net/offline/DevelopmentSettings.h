#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "decks/DeckBlock.h"
#include "decks/DeckDisk.h"
#include "engine/Event.h"
#include "net/offline/EndpointError.h"
#include "social/SocialSdkResponse.h"
#include "social/TeamsBadgeSettings.h"
#include "store/items/SkuInfo.h"

// The development settings of the emulated features, one object per
// feature, held by WebManagerPreferences behind a use switch each. Every
// value is read when a call is answered, so an edit takes effect at once.

namespace Corvane {

class TeamsDevelopmentSettings final : public FeatureDevelopmentSettings {
 public:
  std::shared_ptr<TeamsBadgeSettings> BadgeSettings;
  bool FeatureIsUnlockedForPlayer = true;
  // Each user-data arrival appends a fake team the player is in.
  bool PlayerStartsInFakeTeam = false;
  EndpointDevelopmentSettings IsFeatureUnlocked, CreateTeam, GetTeam, UpdateTeam, ChangeRank,
      RespondToJoinRequest, KickMember, LeaveTeam, RequestToJoin, TeamsSearch, GetMutedPlayers, MutePlayer,
      UnmutePlayer;
  bool JoinTeamImmediate = false;
  bool JoinRequestPending = false;
  bool BadBadgeUuid = false;  // search answers teams with an empty badge id

  void InitForTesting() override;
};

class TeamsCraftingDevelopmentSettings final : public FeatureDevelopmentSettings {
 public:
  EndpointDevelopmentSettings GetDonationsSettings, GetDonationSettings, CreateDonationSettings,
      DonateToRequestSettings, ClaimDonationSettings;
  void InitForTesting() override;
};

class FeatureConfigDevelopmentSettings final : public FeatureDevelopmentSettings {
 public:
  std::shared_ptr<TeamsBadgeSettings> BadgeSettings;
  EndpointDevelopmentSettings GetTeamsConfig;
  void InitForTesting() override { GetTeamsConfig = {}; }
};

class ProfilesDevelopmentSettings final : public FeatureDevelopmentSettings {
 public:
  EndpointDevelopmentSettings GetMultipleProfiles;
  void InitForTesting() override { GetMultipleProfiles = {}; }
};

class ForgeDevelopmentSettings final : public FeatureDevelopmentSettings {
 public:
  // Which offered option the scripted run picks by itself; UserChoice waits
  // for a choice call.
  enum class OptionChoice : int32_t { UserChoice = -1, Slot1 = 0, Slot2 = 1, Slot3 = 2 };

  struct ForgeItem {
    std::string ForgeId;  // GUID text
    std::string LocalizedName;
    int32_t Progress = 0;
    int32_t Goal = 0;
    SkuInfo skuInfo;
    std::string skuDetailJSON;  // the SKU's metadata object as JSON text
  };

  OptionChoice Choice = OptionChoice::UserChoice;
  bool WaitForProgress = true;
  bool WaitForCompletion = true;
  EndpointDevelopmentSettings genericEndpoint;
  std::vector<std::string> optionForgeIDs = {"", "", ""};
  std::vector<ForgeItem> availableItems = {ForgeItem{}, ForgeItem{}, ForgeItem{}};

  static constexpr const char* kTestForgeId = "12345678-9012-3456-7890-123456789012";
  void InitForTesting() override;
};

class DeckFeedDevelopmentSettings final : public FeatureDevelopmentSettings {
 public:
  enum class RefreshTimeEnum : int32_t { Tomorrow = 0, Today = 1 };

  EndpointDevelopmentSettings GetDeck, MarkDecksViewed;
  RefreshTimeEnum refreshWhen = RefreshTimeEnum::Tomorrow;
  std::string FeaturedDeckID;
  std::vector<std::string> OtherDeckIDs;
  std::vector<Serialization::DeckBlock_Disk> AvailableDecks;
  bool IsEditorTestMode = false;

  void InitForTesting() override { IsEditorTestMode = true; }

  // The deck of FeaturedDeckID, looked up again on every read while absent.
  std::optional<Net::DeckBlock> FeaturedDeck();
  // The deck of OtherDeckIDs[index]; none outside the ids or when not found.
  std::optional<Net::DeckBlock> GetOtherDeck(int32_t index);
  // Every other deck that was found, in id order.
  std::vector<Net::DeckBlock> AllOtherDecks();
  // An expiry on the server clock (epoch ms): 2 minutes ahead for Today,
  // one day for Tomorrow.
  double RefreshTime() const;

 private:
  std::optional<Net::DeckBlock> LookUp(const std::string& id) const;
  std::optional<Net::DeckBlock> _featuredDeck;
  std::vector<std::optional<Net::DeckBlock>> _otherDecks;
  bool _otherDecksMade = false;
};

class LockerServiceDevelopmentSettings final : public FeatureDevelopmentSettings {
 public:
  EndpointDevelopmentSettings GetLockerItems;
  bool CardPackReward = false, CoinReward = false, GemsReward = false, CardsReward = false,
       CraftingCurrencyReward = false;
  void InitForTesting() override { GetLockerItems = {}; }
};

// Settings that push fake traffic: an edit raises OnSettingChanged, then
// clears every trigger flag, so each trigger acts once per edit.
class TriggeredDevelopmentSettings : public FeatureDevelopmentSettings {
 public:
  engine::Event<> OnSettingChanged;
  void InitForTesting() override {}
  // What the editor does after a value was edited.
  void OnValidate() {
    OnSettingChanged();
    ClearTriggers();
  }

 protected:
  virtual void ClearTriggers() = 0;
};

class ChatDevelopmentSettings final : public TriggeredDevelopmentSettings {
 public:
  bool SendChatMessageIsError = false;
  Net::SocialSdkErrorCode SendChatMessageError = Net::SocialSdkErrorCode::UNKNOWN_ERROR;
  bool GetChannelHistoryIsError = false;
  Net::SocialSdkErrorCode GetChannelHistoryError = Net::SocialSdkErrorCode::UNKNOWN_ERROR;
  bool TriggerSendChatMessage = false, TriggerSendChatFromLocalPlayer = false,
       TriggerPlayerJoinedPublicTeamMessage = false, TriggerPlayerJoinedPrivateTeamMessage = false,
       TriggerPlayerLeftMessage = false, TriggerPlayerKickedMessage = false,
       TriggerPlayerPromotedMessage = false, TriggerPlayerDemotedMessage = false,
       TriggerDonationCreatedMessage = false, TriggerDonationUpdatedMessage = false,
       TriggerDonationFinishedMessage = false;

 protected:
  void ClearTriggers() override;
};

class PresenceDevelopmentSettings final : public TriggeredDevelopmentSettings {
 public:
  // Kept for the editor; no operation reads them.
  bool SetPresenceIsError = false;
  Net::SocialSdkErrorCode SetPresenceError = Net::SocialSdkErrorCode::UNKNOWN_ERROR;
  bool GetPresenceIsError = false;
  Net::SocialSdkErrorCode GetPresenceError = Net::SocialSdkErrorCode::UNKNOWN_ERROR;
  bool TriggerRandomizePresence = false, TriggerOnlinePresence = false, TriggerOfflinePresence = false;

 protected:
  void ClearTriggers() override {
    TriggerRandomizePresence = TriggerOnlinePresence = TriggerOfflinePresence = false;
  }
};

}  // namespace Corvane
