#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

// The game's part of the crash reports' attributes, on the application
// object. When it starts it hooks the client's before-send (reports go
// without the process's environment variables), tags reports with the backend
// environment ("quarn.environment") and clears "device.name" and "hostname".
// Other code sets attributes with SetAttribute from any thread: pairs are
// queued and written into the client's set each frame, in order, on the main
// thread; an absent value clears the attribute. The battle's attributes have
// their own setters. Breadcrumbs go to the client at once.
class CrashReportManager : public engine::Behaviour {
 public:
  enum class BreadcrumbLevel { Debug, Info, Warning, Error };
  struct Breadcrumb {
    std::string Message;
    std::vector<std::pair<std::string, std::string>> Attributes;  // in the order given
    BreadcrumbLevel Level = BreadcrumbLevel::Info;
  };

  void AddBreadcrumb(std::string message, std::vector<std::pair<std::string, std::string>> attributes,
                     BreadcrumbLevel level = BreadcrumbLevel::Info);
  // Any thread.
  void SetAttribute(const std::string& key, std::optional<std::string> value);

  void SetGameId(std::optional<std::string> value) { SetAttribute("quarn.gameId", std::move(value)); }
  void SetArenaId(std::optional<std::string> value) { SetAttribute("quarn.arenaId", std::move(value)); }
  void SetLocalWayrider(std::optional<std::string> value) {
    SetAttribute("quarn.localWayrider", std::move(value));
  }
  void SetRemoteWayrider(std::optional<std::string> value) {
    SetAttribute("quarn.remoteWayrider", std::move(value));
  }
  // The four battle attributes cleared: game id, arena id, local and remote hero.
  void ClearGameAttributes();

  // Writes the queued pairs into the client (done each frame).
  void ApplyQueued();

  const std::vector<Breadcrumb>& Breadcrumbs() const { return _breadcrumbs; }
  // The attributes the client will carry once the queue is applied.
  std::map<std::string, std::string> Attributes() const;

 protected:
  void Start() override;
  void Update() override { ApplyQueued(); }

 private:
  std::vector<Breadcrumb> _breadcrumbs;
  mutable std::mutex _queueMutex;
  std::deque<std::pair<std::string, std::optional<std::string>>> _queue;
};

BOOST_DESCRIBE_STRUCT(CrashReportManager, (engine::Behaviour), ())

}  // namespace Corvane
