/*
 * Fills the player panel from the inventory view model and leaves for the auth scene when the
 * session cannot go on. A fetch runs only while _shouldUpdate is set: it starts out set, a wallet
 * change sets it again, and GetPlayerData clears it, whether started by OnEnable or by the change.
 * Start subscribes to the view model once that is available, and OnDestroy undoes it. _leaving is
 * shared by Start and Update and keeps the scene change from being asked for again.
 */
#include "ui/PlayerData.h"

#include "Scripts/Account/SessionService.h"
#include "Scripts/User/IsDeveloperSettings.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/MatchmakingClient.h"
#include "net/MirelleWebHandler.h"
#include "net/UserData.h"
#include "rewards/InventoryViewModel.h"

ENGINE_TYPE(Corvane::PlayerData, engine::Behaviour);

namespace Corvane {

namespace {

// The session token of the live gateway client; empty without one.
std::string SessionToken() {
  auto session = DynamicRef<>::FindShared<Mirelle::Session::SessionService>();
  return session ? session->SessionToken() : std::string();
}

// Without a handler there is nothing that could ask for it, so the answer is false.
bool ReAuthRequired() {
  std::shared_ptr<MirelleWebHandler> handler = DynamicRef<>::FindShared<MirelleWebHandler>();
  return handler && handler->ReAuthRequired.load();
}

}  // namespace

PlayerData::PlayerData() : _inventoryModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

PlayerData::~PlayerData() = default;

std::string PlayerData::DisplayName() const { return _displayName ? _displayName->text() : std::string(); }

void PlayerData::Start() { StartCoroutine(StartRoutine()); }

engine::Routine PlayerData::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _inventoryModel->Wait();
  if (engine::Ref<InventoryViewModel> inventory = _inventoryModel->Value()) {
    inventory->PlayerInventoryUpdated.Add(this, &PlayerData::UpdatePlayerData);
    inventory->OnCraftingDonationMade.Add(this, &PlayerData::PlayDonationRewardFX);
    // Set only after both handlers were added, so that a panel destroyed during the waits above
    // skips the removal.
    _subscribed = true;
  }
  if (SessionToken().empty()) {
    // Set before the load, because Update may still run until the scene changes and would
    // otherwise ask for it again.
    _leaving = true;
    engine::SceneManager::LoadScene(AuthScene);
  }
}

void PlayerData::OnEnable() { StartCoroutine(GetPlayerData()); }

void PlayerData::UpdatePlayerData() {
  // The flag is set even while the panel is inactive. No routine starts then, and the next
  // OnEnable does the fetch.
  _shouldUpdate = true;
  if (isActiveAndEnabled()) StartCoroutine(GetPlayerData());
}

engine::Routine PlayerData::GetPlayerData() {
  if (!_shouldUpdate) co_return;
  // Cleared before the first wait, so a second start during the request returns at once, while a
  // wallet change in that time sets it again and gets its own fetch.
  _shouldUpdate = false;
  co_await _inventoryModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryModel->Value();
  if (!inventory) co_return;
  InventoryViewModel::RequestPtr<UserData> request = inventory->GetUserData();
  co_await engine::EnumPtr(request);
  if (!request || request->IsFaulted()) co_return;
  ShowUserData(request->Result());
}

void PlayerData::ShowUserData(const UserData& data) {
  if (_displayName)
    IsDeveloperSettings::ShowStyledName(*_displayName, data.DisplayName, data.IsDeveloper, data.IsBetaUser);
  if (_coinsCount) _coinsCount->SetText(std::to_string(data.CurrencyCoins));
  if (_gemsCount) _gemsCount->SetText(std::to_string(data.CurrencyGems));
  UniquePlayerName = data.UniqueName;
  PlayerId = data.ExternalPlayerId;
  // The matchmaker's tables name players by this id.
  if (auto matchmaking = DynamicRef<>::FindByType<Mirelle::Matchmaking::MatchmakingClient>())
    matchmaking->LocalPlayerId = data.ExternalPlayerId;
  // Raised last, so listeners find the texts, the ids and the matchmaker's player id already up to
  // date.
  OnReceivedUserData(data);
}

void PlayerData::UpdateDisplayName(const std::string& newName) {
  if (_displayName) _displayName->SetText(newName);
}

void PlayerData::PlayDonationRewardFX() {
  if (_donationRewardFX) _donationRewardFX->Play();
}

void PlayerData::Update() {
  if (_leaving) return;
  // A missing application is tested first, so the handler is looked up only while there is one.
  if (!Tolvar::App::Instance() || ReAuthRequired()) {
    _leaving = true;
    engine::SceneManager::LoadScene(AuthScene);
  }
}

void PlayerData::OnDestroy() {
  if (!_subscribed) return;
  if (engine::Ref<InventoryViewModel> inventory = _inventoryModel->Value()) {
    inventory->PlayerInventoryUpdated.Remove(this, &PlayerData::UpdatePlayerData);
    inventory->OnCraftingDonationMade.Remove(this, &PlayerData::PlayDonationRewardFX);
  }
}

}  // namespace Corvane
