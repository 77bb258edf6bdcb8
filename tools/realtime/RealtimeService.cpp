#include "tools/realtime/RealtimeService.h"

#include <algorithm>

#include <boost/json.hpp>

namespace realtime {
namespace json = boost::json;

namespace {

std::string Text(const json::object& o, const char* key) {
  const auto* v = o.if_contains(key);
  return v && v->is_string() ? std::string(v->get_string()) : std::string();
}

std::vector<std::string> Texts(const json::object& o, const char* key) {
  std::vector<std::string> out;
  const auto* v = o.if_contains(key);
  if (!v || !v->is_array()) return out;
  for (const auto& item : v->get_array()) {
    if (item.is_string()) out.emplace_back(item.get_string());
  }
  return out;
}

std::optional<int64_t> Number(const json::object& o, const char* key) {
  const auto* v = o.if_contains(key);
  if (!v) return std::nullopt;
  if (v->is_int64()) return v->get_int64();
  if (v->is_uint64()) return static_cast<int64_t>(v->get_uint64());
  return std::nullopt;
}

bool IsPresenceChannel(const std::string& channel) {
  static const std::string suffix = ".presence";
  return channel.size() > suffix.size() && channel.compare(channel.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

int64_t Service::NextTimetoken() {
  using namespace std::chrono;
  const int64_t now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
  lastTimetoken_ = std::max(now, lastTimetoken_ + 1);
  return lastTimetoken_;
}

int32_t Service::Open(std::shared_ptr<Link> link) {
  std::lock_guard lock(mu_);
  const int32_t number = opened_++;
  connections_[number].link = std::move(link);
  changed_.notify_all();
  return number;
}

void Service::Close(int32_t connection) {
  std::lock_guard lock(mu_);
  connections_.erase(connection);
  changed_.notify_all();
}

std::set<std::string> Service::ChannelsOf(const std::set<std::string>& groups) const {
  std::set<std::string> out;
  for (const auto& g : groups) {
    if (auto it = groups_.find(g); it != groups_.end()) out.insert(it->second.begin(), it->second.end());
  }
  return out;
}

std::string Service::GroupOf(const Connection& c, const std::string& channel, bool presence) const {
  for (const auto& g : presence ? c.presenceGroups : c.groups) {
    if (auto it = groups_.find(g); it != groups_.end() && it->second.count(channel)) return g;
  }
  return {};
}

void Service::Deliver(const std::string& channel, const Stored& stored) {
  for (auto& [number, c] : connections_) {
    const std::string group = GroupOf(c, channel, false);
    if (group.empty()) continue;
    json::object frame{{"op", "message"},         {"channel", channel},
                       {"subscription", group},   {"publisher", stored.publisher},
                       {"timetoken", stored.timetoken}, {"message", stored.message}};
    c.link->Send(json::serialize(frame));
  }
}

void Service::Announce(const std::string& action, const std::string& channel, const std::string& userId) {
  const int64_t timetoken = NextTimetoken();
  for (auto& [number, c] : connections_) {
    if (GroupOf(c, channel, true).empty()) continue;
    json::object frame{{"op", "presence"}, {"action", action}, {"uuid", userId}, {"channel", channel},
                       {"timetoken", timetoken}};
    c.link->Send(json::serialize(frame));
  }
}

void Service::MarkPresent(const std::string& channel, const std::string& userId, int32_t timeout) {
  auto& users = present_[channel];
  const bool joined = users.find(userId) == users.end();
  users[userId] = Clock::now() + std::chrono::seconds(timeout);
  if (joined) Announce("join", channel, userId);
}

void Service::Reply(Connection& c, const json::value& id, int32_t status, json::object extra) {
  extra["op"] = "reply";
  extra["id"] = id;
  extra["status"] = status;
  extra["error"] = status >= 400;
  if (status >= 400 && !extra.contains("errorData")) extra["errorData"] = "refused with " + std::to_string(status);
  c.link->Send(json::serialize(extra));
}

bool Service::Refused(const std::string& op, int32_t& status) {
  auto it = refusals_.find(op);
  if (it == refusals_.end() || it->second.empty()) return false;
  status = it->second.front();
  it->second.pop_front();
  return true;
}

void Service::OnFrame(int32_t number, const std::string& text) {
  std::lock_guard lock(mu_);
  RecordedFrame recorded{number, "", text};
  json::object frame;
  try {
    json::value v = json::parse(text);
    if (v.is_object()) frame = std::move(v.get_object());
  } catch (const std::exception&) {
    // Recorded as it came; nothing else.
  }
  recorded.op = Text(frame, "op");
  frames_.push_back(recorded);
  changed_.notify_all();
  auto it = connections_.find(number);
  if (it == connections_.end()) return;
  Handle(number, it->second, recorded.op, frame);
}

void Service::Handle(int32_t, Connection& c, const std::string& op, const json::object& frame) {
  const json::value id = frame.contains("id") ? frame.at("id") : json::value();
  int32_t refusal = 0;
  if (op == "hello") {
    c.userId = Text(frame, "userId");
    c.presenceTimeout = static_cast<int32_t>(std::clamp<int64_t>(Number(frame, "presenceTimeout").value_or(300), 1, 3600));
    return Reply(c, id, 200);
  }
  if (op == "subscribe") {
    if (Refused(op, refusal)) {
      c.link->Send(json::serialize(json::object{{"op", "status"}, {"operation", "subscribe"}, {"status", refusal}}));
      return;
    }
    const auto groups = Texts(frame, "channelGroups");
    const bool withPresence = frame.contains("withPresence") && frame.at("withPresence").is_bool() &&
                              frame.at("withPresence").get_bool();
    c.groups.insert(groups.begin(), groups.end());
    if (withPresence) c.presenceGroups.insert(groups.begin(), groups.end());
    c.link->Send(json::serialize(json::object{
        {"op", "status"}, {"operation", "subscribe"}, {"status", 200}, {"timetoken", NextTimetoken()}}));
    if (withPresence) {
      for (const auto& channel : ChannelsOf(std::set<std::string>(groups.begin(), groups.end()))) {
        if (IsPresenceChannel(channel)) MarkPresent(channel, c.userId, c.presenceTimeout);
      }
    }
    if (auto since = Number(frame, "since")) {
      // Messages of the groups' channels after since, in time-token order.
      std::vector<std::pair<const Stored*, std::string>> missed;
      const std::set<std::string> subscribed(groups.begin(), groups.end());
      for (const auto& channel : ChannelsOf(subscribed)) {
        for (const auto& s : history_[channel]) {
          if (s.timetoken > *since) missed.emplace_back(&s, channel);
        }
      }
      std::sort(missed.begin(), missed.end(),
                [](const auto& a, const auto& b) { return a.first->timetoken < b.first->timetoken; });
      for (const auto& [stored, channel] : missed) {
        json::object m{{"op", "message"},         {"channel", channel},
                       {"subscription", GroupOf(c, channel, false)}, {"publisher", stored->publisher},
                       {"timetoken", stored->timetoken}, {"message", stored->message}};
        c.link->Send(json::serialize(m));
      }
    }
    return;
  }
  if (Refused(op, refusal)) return Reply(c, id, refusal);
  if (op == "unsubscribeAll") {
    for (const auto& channel : ChannelsOf(c.presenceGroups)) {
      auto p = present_.find(channel);
      if (p != present_.end() && p->second.erase(c.userId)) Announce("leave", channel, c.userId);
    }
    c.groups.clear();
    c.presenceGroups.clear();
    return Reply(c, id, 200);
  }
  if (op == "publish") {
    const std::string channel = Text(frame, "channel");
    const json::value message = frame.contains("message") ? frame.at("message") : json::value();
    Stored stored{NextTimetoken(), c.userId, message};
    const bool store = !frame.contains("store") || (frame.at("store").is_bool() && frame.at("store").get_bool());
    if (store) history_[channel].push_back(stored);
    Deliver(channel, stored);
    return Reply(c, id, 200, {{"timetoken", stored.timetoken}});
  }
  if (op == "history") {
    const std::string channel = Text(frame, "channel");
    const int64_t count = std::clamp<int64_t>(Number(frame, "count").value_or(100), 0, 100);
    const auto start = Number(frame, "start");
    const auto& all = history_[channel];
    std::vector<const Stored*> before;
    for (const auto& s : all) {
      if (!start || s.timetoken < *start) before.push_back(&s);
    }
    const std::size_t first = before.size() > static_cast<std::size_t>(count) ? before.size() - count : 0;
    json::array messages;
    for (std::size_t i = first; i < before.size(); ++i) {
      messages.push_back(json::object{{"entry", before[i]->message}, {"timetoken", before[i]->timetoken}});
    }
    const int64_t startToken = first < before.size() ? before[first]->timetoken : 0;
    const int64_t endToken = before.empty() ? 0 : before.back()->timetoken;
    return Reply(c, id, 200, {{"messages", messages}, {"startTimetoken", startToken}, {"endTimetoken", endToken}});
  }
  if (op == "messageCounts") {
    const int64_t since = Number(frame, "timetoken").value_or(0);
    json::object counts;
    for (const auto& channel : Texts(frame, "channels")) {
      const auto& all = history_[channel];
      counts[channel] = std::count_if(all.begin(), all.end(), [&](const Stored& s) { return s.timetoken > since; });
    }
    return Reply(c, id, 200, {{"channels", counts}});
  }
  if (op == "hereNow") {
    json::object channels;
    for (const auto& channel : Texts(frame, "channels")) {
      json::array users;
      if (auto p = present_.find(channel); p != present_.end()) {
        for (const auto& [user, until] : p->second) users.push_back(json::string(user));
      }
      channels[channel] = users;
    }
    return Reply(c, id, 200, {{"channels", channels}});
  }
  if (op == "heartbeat") {
    const auto groups = Texts(frame, "channelGroups");
    for (const auto& channel : ChannelsOf(std::set<std::string>(groups.begin(), groups.end()))) {
      if (IsPresenceChannel(channel)) MarkPresent(channel, c.userId, c.presenceTimeout);
    }
    return Reply(c, id, 200);
  }
  Reply(c, id, 400, {{"errorData", "unknown op"}});
}

void Service::Sweep() {
  std::lock_guard lock(mu_);
  const auto now = Clock::now();
  for (auto& [channel, users] : present_) {
    for (auto it = users.begin(); it != users.end();) {
      if (it->second <= now) {
        const std::string user = it->first;
        it = users.erase(it);
        Announce("timeout", channel, user);
      } else {
        ++it;
      }
    }
  }
}

void Service::AddChannelToGroup(const std::string& group, const std::string& channel) {
  std::lock_guard lock(mu_);
  groups_[group].insert(channel);
}

void Service::Refuse(const std::string& op, int32_t status, int32_t count) {
  std::lock_guard lock(mu_);
  for (int32_t i = 0; i < count; ++i) refusals_[op].push_back(status);
}

int64_t Service::Publish(const std::string& channel, const json::value& message, const std::string& publisher) {
  std::lock_guard lock(mu_);
  Stored stored{NextTimetoken(), publisher, message};
  history_[channel].push_back(stored);
  Deliver(channel, stored);
  return stored.timetoken;
}

void Service::Presence(const std::string& action, const std::string& channel, const std::string& userId) {
  std::lock_guard lock(mu_);
  if (action == "join") return MarkPresent(channel, userId, 3600);
  if (present_[channel].erase(userId)) Announce(action, channel, userId);
}

void Service::CutAll() {
  std::lock_guard lock(mu_);
  for (auto& [number, c] : connections_) c.link->Cut();
}

void Service::SendStatus(const std::string& operation, int32_t status) {
  std::lock_guard lock(mu_);
  for (auto& [number, c] : connections_) {
    c.link->Send(json::serialize(json::object{{"op", "status"}, {"operation", operation}, {"status", status}}));
  }
}

void Service::SendFrame(const std::string& frame) {
  std::lock_guard lock(mu_);
  for (auto& [number, c] : connections_) c.link->Send(frame);
}

std::vector<RecordedFrame> Service::Frames() const {
  std::lock_guard lock(mu_);
  return frames_;
}

int32_t Service::ConnectionCount() const {
  std::lock_guard lock(mu_);
  return opened_;
}

int32_t Service::OpenConnections() const {
  std::lock_guard lock(mu_);
  return static_cast<int32_t>(connections_.size());
}

std::vector<std::string> Service::Present(const std::string& channel) const {
  std::lock_guard lock(mu_);
  std::vector<std::string> out;
  if (auto p = present_.find(channel); p != present_.end()) {
    for (const auto& [user, until] : p->second) out.push_back(user);
  }
  return out;
}

bool Service::WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (ready()) return true;
    std::unique_lock lock(mu_);
    if (changed_.wait_until(lock, std::min(deadline, Clock::now() + std::chrono::milliseconds(50))) ==
            std::cv_status::timeout &&
        Clock::now() >= deadline) {
      lock.unlock();
      return ready();
    }
  }
}

}  // namespace realtime
