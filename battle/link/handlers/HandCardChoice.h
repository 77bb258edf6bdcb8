#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"

namespace Corvane {

class ClientCard;
class ClientStateBehaviour;
class NetMessage;

// A server choice the local player answers by clicking hand cards (a target
// choice or a discard). It is open from its request until the picks reach
// the count, the server's time-out arrives, or the server ends the choice;
// while open, each click on a listened card toggles its id and sends one
// UserTargetResponse naming that card. Once closed it sends nothing: a late
// click is refused with one log line. Main thread only.
class HandCardChoice : public std::enable_shared_from_this<HandCardChoice> {
 public:
  struct Setup {
    std::string Name;  // the opening message, for log lines
    int32_t NumTargets = 0;
    // The hero reaction raised on each pick (none: empty).
    std::string PickReaction;
    // Runs once as the choice closes, after the listeners are gone.
    std::function<void()> OnClosed;
  };
  HandCardChoice(engine::Ref<ClientStateBehaviour> hub, Setup setup);
  ~HandCardChoice();

  // Puts the card in hand-select mode and listens to its selection.
  void Listen(const std::shared_ptr<ClientCard>& card);
  // Closes the choice when the server's time-out arrives.
  void WatchTimeOut();
  void Close();
  bool IsOpen() const { return _open; }
  const std::set<int32_t>& Selected() const { return _selected; }

 private:
  void OnSelected(ClientCard& card);
  void OnMessage(const NetMessage& message);

  engine::Ref<ClientStateBehaviour> _hub;
  Setup _setup;
  bool _open = true;
  std::set<int32_t> _selected;
  std::vector<std::pair<std::shared_ptr<ClientCard>, engine::EventToken>> _listening;
  engine::EventToken _timeOutToken;
};

}  // namespace Corvane
