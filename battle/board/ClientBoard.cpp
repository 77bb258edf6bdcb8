/*
 * Drives the messages shown over the arena and works out where presented cards sit in front of the
 * camera. Short messages go to a local panel, while battle start and reconnection notices go to a
 * banner that may be absent. Connection trouble arrives as a state in ShowReconnectionUi, which
 * switches the banner notice and the failure dialog so that at most one of them is asked for. The
 * location methods share Toward, which needs the main camera and a marker for the distance.
 */
#include "battle/board/ClientBoard.h"

#include <stdexcept>

#include "app/Localization.h"
#include "battle/board/DeckInspect.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/link/ClientStateBehaviour.h"
#include "common/App.h"
#include "common/GameConstants.h"
#include "common/Log.h"
#include "common/UIPreferences.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

void ClientBoard::Setup(engine::Ref<ClientStateBehaviour> state) { _state = std::move(state); }

engine::Ref<VezovavaraBannerRefs> ClientBoard::Banner() const {
  return ArenaMessageManager ? ArenaMessageManager->Value() : engine::Ref<VezovavaraBannerRefs>();
}

bool ClientBoard::IsMessageDisplayed() const {
  engine::Ref<VezovavaraBannerRefs> banner = Banner();
  return banner && banner->IsMessageDisplayed();
}

bool ClientBoard::IsPanelShown() const {
  return _startingGameMessageObj && _startingGameMessageObj->gameObject().activeSelf();
}

void ClientBoard::SetPanel(bool shown) {
  if (_startingGameMessageObj) _startingGameMessageObj->gameObject().SetActive(shown);
}

void ClientBoard::StopAllMessages() {
  engine::Ref<VezovavaraBannerRefs> banner = Banner();
  if (!banner) return;
  banner->StopAllMessages();
  if (IsPanelShown()) SetPanel(false);
}

// The text is a localization key, not display text. An empty key leaves the previous text in place
// and only switches the panel.
void ClientBoard::ToggleMessage(bool enable, const std::string& showText) {
  if (!showText.empty() && _startingGameMessagingText)
    _startingGameMessagingText->SetText(Localization::GetLocalizedString(showText));
  SetPanel(enable);
}

void ClientBoard::ToggleWaitingOnOpponent(bool waiting) { ToggleMessage(waiting, "waitingOnOpponent"); }

// Asking to show an empty message hides the panel, so old text does not reappear.
void ClientBoard::ShowToolTipMessage(bool show, const std::string& msg) {
  if (show && !msg.empty()) {
    ToggleMessage(true, msg);
  } else {
    SetPanel(false);
  }
}

// The message is taken by value because the routine outlives the caller's statement. The time is
// in seconds.
engine::Routine ClientBoard::ShowToolTipMessageRoutine(std::string msg, float time) {
  ShowToolTipMessage(true, msg);
  co_await engine::Seconds{time};
  SetPanel(false);
}

void ClientBoard::RemoveToolTipMessage() { SetPanel(false); }

void ClientBoard::ShowBattleMessage() {
  SetPanel(false);
  if (engine::Ref<VezovavaraBannerRefs> banner = Banner())
    banner->DisplayMessage(DeckInspect::Prefs().TextDisplayTimeBattleMode,
                           GameConstants::TurnMessage::StartGame, "", true);
}

engine::Routine ClientBoard::ShowCoinTossResult(bool wonCoinToss,
                                                SharedConstants::MulliganType mulliganType) {
  using MT = SharedConstants::MulliganType;
  // Other mulligan types end the routine at once, without a message or a wait.
  if (mulliganType != MT::PickOutOf6 && mulliganType != MT::RejectNGetNRandomCards) co_return;
  engine::Routine shown = ShowToolTipMessageRoutine(wonCoinToss ? "youGoFirst" : "extraCard",
                                                    DeckInspect::Prefs().CoinFlipMessageAdditionalDuration);
  co_await shown;
}

// Acts only on a change, so repeating a state neither reopens nor dismisses anything. Each case
// sets both notices, which lets the board move from any state to any other.
void ClientBoard::ShowReconnectionUi(ConnectionUiState state) {
  if (state == _currentState) return;
  switch (state) {
    case ConnectionUiState::NoIssue:
      _currentState = state;
      ShowReconnectionMessage(false);
      ShowCouldNotConnectMessage(false);
      return;
    case ConnectionUiState::Reconnecting:
      _currentState = state;
      ShowReconnectionMessage(true);
      ShowCouldNotConnectMessage(false);
      return;
    case ConnectionUiState::DisconnectedIndefinitely:
      _currentState = state;
      ShowReconnectionMessage(false);
      ShowCouldNotConnectMessage(true);
      return;
  }
  // Reached only by a value outside the enum; the stored state is unchanged at this point.
  throw std::invalid_argument("state");
}

void ClientBoard::ShowReconnectionMessage(bool show) {
  if (engine::Ref<VezovavaraBannerRefs> banner = Banner()) banner->ShowReconnectionMessage(show);
}

// Hiding dismisses the open dialog and drops the reference, which is what allows a later failure
// to open a new one.
void ClientBoard::ShowCouldNotConnectMessage(bool show) {
  if (!show) {
    if (_connectionFailureDialogInstance) _connectionFailureDialogInstance->Dismiss();
    _connectionFailureDialogInstance = {};
    return;
  }
  // During a rejoin the HUD scene is started instead of a dialog being shown.
  if (_state && _state->Rejoining()) {
    if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) app->StartScene("HUD", true, false);
    return;
  }
  // One dialog at a time: a second request keeps the one already open.
  if (_connectionFailureDialogInstance) return;
  engine::Ref<Tolvar::DialogStack> stack =
      Dialogs ? Dialogs : DynamicRef<>::FindByType<Tolvar::DialogStack>();
  if (!stack || !_connectionFailureDialog) {
    Tolvar::Log::Warn("ClientBoard", "No dialog stack or dialog to show the connection failure on");
    return;
  }
  _connectionFailureDialogInstance = stack->ShowDialog(*_connectionFailureDialog, true);
}

// Gives the point on the line from the camera to the target that is as far from the camera as the
// marker is. With the camera at the origin, the marker 5 away and the target at (0, 6, 8), the
// direction is (0, 0.6, 0.8) and the result (0, 3, 4). A missing camera, marker or target gives
// zero.
engine::Vector3 ClientBoard::Toward(const engine::Transform* marker, const engine::Transform* target) const {
  const engine::Camera* cam = MainCamera.get();
  if (!cam || !marker || !target) return engine::Vector3::zero();
  const engine::Vector3 c = cam->transform().position();
  const float d = engine::Vector3::Distance(marker->position(), c);
  return c + (target->position() - c).normalized() * d;
}

namespace {
const engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& g) {
  return g ? &g->transform() : nullptr;
}
}  // namespace

engine::Vector3 ClientBoard::CardPlayPresentationLocation() const {
  return Toward(CardPresentationDistance.get(), TransformOf(PawnSpawnLocation));
}

engine::Vector3 ClientBoard::CardPlayCenterPresentationLocation() const {
  const engine::Camera* cam = MainCamera.get();
  // Checked here as well as in Toward, because the camera's axes are read below.
  if (!cam) return engine::Vector3::zero();
  // The offset follows the camera's own axes: 0.08 to its right and 1.2 down, whatever way it is
  // turned.
  return Toward(CardPresentationDistance.get(), ArenaCenter.get()) + cam->transform().right() * 0.08f -
         cam->transform().up() * 1.2f;
}

engine::Vector3 ClientBoard::ArenaCenterPresentationLocation() const {
  return Toward(ArenaCenterPresentationDistance.get(), ArenaCenter.get());
}

engine::Vector3 ClientBoard::LocalUserChoicePresentationLocation() const {
  return Toward(CardPresentationDistance.get(), TransformOf(_localUserChoiceLocation));
}

engine::Vector3 ClientBoard::RemoteUserChoicePresentationLocation() const {
  return Toward(CardPresentationDistance.get(), TransformOf(_remoteUserChoiceLocation));
}

// Taken straight from the distance marker, so turning that marker turns the presented cards;
// without one there is no rotation.
engine::Quaternion ClientBoard::CardPlayPresentationRotation() const {
  return CardPresentationDistance ? CardPresentationDistance->rotation() : engine::Quaternion::identity();
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::ClientBoard, engine::Behaviour);
