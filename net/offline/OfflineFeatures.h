#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/ManualCoroutineRunner.h"
#include "decks/DeckFeedGetResponse.h"
#include "net/offline/OfflineEndpointRegistry.h"
#include "progression/quests/ForgeResponse.h"

namespace Corvane {

// The emulated teams feature configuration: one fixed teams configuration.
class OfflineEndpointRegistry::FeatureConfigsFeature final
    : public DevFeature<FeatureConfigDevelopmentSettings> {
 public:
  FeatureConfigsFeature();
  std::string Name() const override { return "features"; }
};

// The emulated publisher profiles: a fixed own profile and a fixed list of
// profiles that names every player of the fake team roster.
class OfflineEndpointRegistry::ProfilesFeature final : public DevFeature<ProfilesDevelopmentSettings> {
 public:
  ProfilesFeature();
  std::string Name() const override { return "profile"; }
};

// The emulated forge: a scripted run through its states, driven by a step
// per choice call and by its waits (options offered, one chosen and active,
// a third done, finished with a locker item, reset by the next choice).
class OfflineEndpointRegistry::ForgeFeature final : public DevFeature<ForgeDevelopmentSettings> {
 public:
  ForgeFeature();
  ~ForgeFeature() override;
  std::string Name() const override { return "forge"; }

  // The emulated forge; "/forgelocker" answers with it.
  ForgeResponse ForgeState;
  // The running number of forge locker items.
  static inline int32_t _lockerItemIndex = 0;

  // Sets the pending choice and performs one step of the script.
  void SetChoice(const std::string& skuID);
  // A locker item for the SKU, with an endpoint that marks it seen.
  LockerItem AddLockerItem(const SkuDescriptor& item);

 private:
  static engine::Routine RunTest(ForgeFeature* self);
  static ForgeOptionResponse Convert(const ForgeDevelopmentSettings::ForgeItem& item);
  std::unique_ptr<ManualCoroutineRunner> _state;
  std::optional<std::string> _choice;
  bool _restart = false;
};

// The emulated deck feed: one feed made from the settings' decks, its
// refresh time renewed once it has passed.
class OfflineEndpointRegistry::DeckFeedFeature final : public DevFeature<DeckFeedDevelopmentSettings> {
 public:
  DeckFeedFeature();
  std::string Name() const override { return "deckfeed"; }
  std::optional<Net::DeckFeedGetResponse> deckFeed;
};

// The emulated lockers: the fake items the settings switch on.
class OfflineEndpointRegistry::LockerServiceFeature final
    : public DevFeature<LockerServiceDevelopmentSettings> {
 public:
  LockerServiceFeature();
  std::string Name() const override { return "locker"; }
};

}  // namespace Corvane
