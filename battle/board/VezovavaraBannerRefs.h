#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "common/Format.h"
#include "common/GameConstants.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
class MeshRenderer;
class MeshText;
}  // namespace engine

namespace Corvane {

class BannerTimeline;

// The centre banner of the battle board: turn announcements, notices,
// prompts held while the player chooses, the coin-toss result and the
// reconnection notice.
//
// Rules:
// - Queued messages show one at a time, first in first out, each on the long
//   timeline (with the swirl) or the short one; a prompt (PlayAndPauseMessage)
//   shows at once outside the queue and holds until hidden.
// - The queue holds at most kMaxQueued requests: a request beyond that is
//   dropped, and one warning is logged per overflow until the queue drains.
// - Texts are localisation keys; a key without an entry shows itself, an
//   empty key shows nothing.
// Main thread only; the display routine runs on the scaled game clock.
class VezovavaraBannerRefs : public engine::Behaviour {
 public:
  struct MessageContainer {
    engine::Ref<engine::GameObject> SceneObject;
    engine::Ref<engine::MeshText> TextMesh;
    engine::Ref<engine::MeshText> TextMeshShadow;
  };
  struct DisplayMessageRequest {
    GameConstants::TurnMessage TurnMsg = GameConstants::TurnMessage::Custom;
    std::string Msg;
    float Time = 0.0f;  // seconds the banner holds
    bool WithSwirl = false;
  };

  static constexpr std::size_t kMaxQueued = 32;
  // Seconds before the long timeline's end at which a held message pauses,
  // and the short timeline's play before its hold.
  static constexpr float kPauseBeforeEnd = 0.25f;
  static constexpr float kShortLead = 0.5f;

  MessageContainer NetworkIssue;
  MessageContainer CustomMessage;
  engine::Ref<BannerTimeline> Timeline;
  engine::Ref<BannerTimeline> TimelineShort;
  int32_t SortOrder = 0;

  void DisplayMessage(float duration, GameConstants::TurnMessage msg, const std::string& locsKey,
                      bool withSwirl);
  void DisplayMessage(float duration, GameConstants::TurnMessage msg, const std::string& formatLocsKey,
                      bool withSwirl, const std::vector<std::string>& args);
  void PlayAndPauseMessage(float duration, GameConstants::TurnMessage msg, const std::string& formatLocsKey,
                           const std::vector<std::string>& args);
  engine::Routine ShowCoinTossResult(bool wonCoinToss, float addedDuration);
  void ShowReconnectionMessage(bool show);
  void StopAllMessages();
  void HideTimeline();
  bool IsMessageDisplayed() const;

  void SetDisplayMessage(GameConstants::TurnMessage msg, const std::string& customTxt);
  void DeactivateAllMessages();
  void ChangeSortingOrder(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers);

  std::size_t QueuedCount() const { return _displayMessageQueue.size(); }
  // The key shown for a turn message; the custom text for Custom.
  static std::string KeyFor(GameConstants::TurnMessage msg, const std::string& customTxt);

 protected:
  void Awake() override;

 private:
  void Enqueue(DisplayMessageRequest request);
  void StartDisplayIfIdle();
  engine::Routine DisplayQueue();
  engine::Routine HoldPrompt();

  std::deque<DisplayMessageRequest> _displayMessageQueue;
  engine::RoutineHandle _displayCoroutine;
  engine::RoutineHandle _promptCoroutine;
  bool _overflowLogged = false;
};

}  // namespace Corvane
