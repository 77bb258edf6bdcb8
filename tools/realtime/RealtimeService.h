#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "tools/realtime/RealtimeServer.h"

namespace realtime {

// One open connection as the service sees it. Send and Cut return at once
// (the transport queues them on its own thread).
class Link {
 public:
  virtual ~Link() = default;
  virtual void Send(std::string frame) = 0;
  virtual void Cut() = 0;
};

// The service's state and rules, apart from the transport (RealtimeServer.h
// has the wire). One lock guards everything; links are told what to send
// while it is held, which only queues.
class Service {
 public:
  int32_t Open(std::shared_ptr<Link> link);
  void Close(int32_t connection);
  void OnFrame(int32_t connection, const std::string& text);
  // Times out users whose presence time-out has passed.
  void Sweep();

  void AddChannelToGroup(const std::string& group, const std::string& channel);
  void Refuse(const std::string& op, int32_t status, int32_t count);
  int64_t Publish(const std::string& channel, const boost::json::value& message, const std::string& publisher);
  void Presence(const std::string& action, const std::string& channel, const std::string& userId);
  void CutAll();
  void SendStatus(const std::string& operation, int32_t status);
  void SendFrame(const std::string& frame);

  std::vector<RecordedFrame> Frames() const;
  int32_t ConnectionCount() const;
  int32_t OpenConnections() const;
  std::vector<std::string> Present(const std::string& channel) const;
  bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds timeout) const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Connection {
    std::shared_ptr<Link> link;
    std::string userId;
    int32_t presenceTimeout = 300;
    std::set<std::string> groups, presenceGroups;
  };
  struct Stored {
    int64_t timetoken;
    std::string publisher;
    boost::json::value message;
  };

  int64_t NextTimetoken();
  std::set<std::string> ChannelsOf(const std::set<std::string>& groups) const;
  // The group through which the connection hears channel ("" when none).
  std::string GroupOf(const Connection& c, const std::string& channel, bool presence) const;
  void Deliver(const std::string& channel, const Stored& stored);
  void Announce(const std::string& action, const std::string& channel, const std::string& userId);
  void MarkPresent(const std::string& channel, const std::string& userId, int32_t timeout);
  void Reply(Connection& c, const boost::json::value& id, int32_t status, boost::json::object extra = {});
  bool Refused(const std::string& op, int32_t& status);
  void Handle(int32_t number, Connection& c, const std::string& op, const boost::json::object& frame);

  mutable std::mutex mu_;
  mutable std::condition_variable changed_;
  std::map<int32_t, Connection> connections_;
  int32_t opened_ = 0;
  std::vector<RecordedFrame> frames_;
  std::map<std::string, std::set<std::string>> groups_;
  std::map<std::string, std::vector<Stored>> history_;
  // presence channel -> user -> when it times out
  std::map<std::string, std::map<std::string, Clock::time_point>> present_;
  std::map<std::string, std::deque<int32_t>> refusals_;
  int64_t lastTimetoken_ = 0;
};

}  // namespace realtime
