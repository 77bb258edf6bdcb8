#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/BattleEnums.h"
#include "common/DynamicRef.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "ui/DialogStack.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Corvane {

class ClientStateBehaviour;
class DeckExhaustion;
class VezovavaraBannerRefs;

// The battle scene's board: its small message panel and the central banner
// for turn and network messages, the connection-trouble display (a banner
// while reconnecting, a dialog, or back to the main menu while rejoining),
// and the points in front of the camera where played and chosen cards are
// presented. Main thread only.
class ClientBoard : public engine::Behaviour {
 public:
  // What the connection display last showed.
  enum class ConnectionUiState : int32_t { NoIssue = 0, Reconnecting = 1, DisconnectedIndefinitely = 2 };

  std::shared_ptr<DynamicRef<VezovavaraBannerRefs>> ArenaMessageManager =
      DynamicRef<>::SearchByType<VezovavaraBannerRefs>();
  engine::Ref<engine::Camera> MainCamera;
  engine::Ref<Corvane::DeckExhaustion> DeckExhaustion;
  engine::Ref<engine::GameObject> PawnSpawnLocation;
  engine::Ref<engine::Transform> ArenaCenter;
  engine::Ref<engine::Transform> CardPresentationDistance;
  engine::Ref<engine::Transform> ArenaCenterPresentationDistance;
  engine::Ref<engine::GameObject> _localUserChoiceLocation, _remoteUserChoiceLocation;
  engine::Ref<engine::Text> _startingGameMessagingText;
  engine::Ref<engine::Image> _startingGameMessageObj;
  engine::Ref<Tolvar::DialogStack::Dialog> _connectionFailureDialog;

  void Setup(engine::Ref<ClientStateBehaviour> state);
  bool IsMessageDisplayed() const;
  void StopAllMessages();
  void ToggleMessage(bool enable, const std::string& showText);
  void ToggleWaitingOnOpponent(bool waiting);
  void ShowToolTipMessage(bool show, const std::string& msg);
  engine::Routine ShowToolTipMessageRoutine(std::string msg, float time);
  void RemoveToolTipMessage();
  void ShowBattleMessage();
  engine::Routine ShowCoinTossResult(bool wonCoinToss, SharedConstants::MulliganType mulliganType);
  // Throws std::invalid_argument naming "state" for a value outside the enum.
  void ShowReconnectionUi(ConnectionUiState state);
  void ShowReconnectionMessage(bool show);
  void ShowCouldNotConnectMessage(bool show);
  ConnectionUiState CurrentConnectionState() const { return _currentState; }
  bool IsPanelShown() const;

  engine::Vector3 CardPlayPresentationLocation() const;
  engine::Vector3 CardPlayCenterPresentationLocation() const;
  engine::Vector3 ArenaCenterPresentationLocation() const;
  engine::Vector3 LocalUserChoicePresentationLocation() const;
  engine::Vector3 RemoteUserChoicePresentationLocation() const;
  engine::Quaternion CardPlayPresentationRotation() const;
  static constexpr engine::Vector3 RemovePawnPosition() { return {0.0f, 500.0f, 0.0f}; }

  // The dialog stack the failure dialog opens on; the live one unless set.
  engine::Ref<Tolvar::DialogStack> Dialogs;

 private:
  engine::Ref<VezovavaraBannerRefs> Banner() const;
  void SetPanel(bool shown);
  engine::Vector3 Toward(const engine::Transform* marker, const engine::Transform* target) const;

  engine::Ref<ClientStateBehaviour> _state;
  engine::Ref<Tolvar::DialogStack::Dialog> _connectionFailureDialogInstance;
  ConnectionUiState _currentState = ConnectionUiState::NoIssue;
};

}  // namespace Corvane
