#include "platform_sdk/Orrin/Orrin.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <stdexcept>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <boost/json.hpp>

#include "engine/Debug.h"
#include "platform_sdk/Exceptions/ErrorText.h"
#include "platform_sdk/Orrin/OrrinLog.h"
#include "platform_sdk/Tasks/Background.h"

namespace Brennic::Platform::Sdk::Orrin {
namespace {

constexpr std::size_t kReplyBytes = 256;
constexpr int kTimeoutSeconds = 10;

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Why a peer at path may not be trusted ("" when it may): the folder must be
// ours and writable by nobody else.
std::string CheckFolder(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return SystemError("the socket's folder cannot be read");
  if (st.st_uid != ::getuid()) return "the socket's folder belongs to another user";
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return "the socket's folder is writable by others";
  return {};
}

}  // namespace

// One open socket to the service; one exchange at a time.
struct Orrin::Connection {
  int fd = -1;
  std::mutex mu;
  ~Connection() {
    if (fd >= 0) ::close(fd);
  }
};

Orrin::Orrin() : expectedPeerUid(::getuid()) {}
Orrin::~Orrin() = default;

void Orrin::set_udsPipe(const std::string& v) {
  udsPipe_ = v.empty() ? kDefaultUdsPipe : v;
  isPipeSet = !v.empty();
}
void Orrin::set_namedPipe(const std::string& v) {
  namedPipe_ = v.empty() ? kDefaultNamedPipe : v;
  isPipeSet = !v.empty();
}
void Orrin::set_pipeChannelGameID(const std::string& v) {
  pipeChannelGameID_ = v;
  isPipeChannelNameSet = !v.empty();
}

std::string Orrin::Path() const { return socketKind_ ? namedPipe_ : udsPipe_; }

bool Orrin::isOrrinLaunch(const std::vector<std::string>& commandLine) {
  for (std::size_t i = 0; i + 1 < commandLine.size(); ++i) {
    if (commandLine[i] != "-zhet") continue;
    const std::string& connection = commandLine[i + 1];
    const auto first = connection.find(':');
    const auto second = first == std::string::npos ? std::string::npos : connection.find(':', first + 1);
    const std::string type = connection.substr(0, first);
    const std::string pipe =
        first == std::string::npos ? "" : connection.substr(first + 1, second - first - 1);
    const std::string channel = second == std::string::npos ? "" : connection.substr(second + 1);
    set_pipeChannelGameID(channel);
    OrrinLog("isOrrinLaunch connectionString: '" + connection + "' type: '" + type + "' pipe: '" + pipe +
             "' channel: '" + channel + "'");
    if (type == "pipe") {
      set_udsPipe(pipe);
      socketKind_ = false;
    } else if (type == "socket") {
      set_namedPipe(pipe);
      socketKind_ = true;
    } else {
      break;
    }
    if (channel == "development") isPipeChannelNameSet = true;
  }
  if (isPipeSet && isPipeChannelNameSet) return true;
  OrrinLog(std::string("Can't not connect isPipeSet: ") + (isPipeSet ? "true" : "false") +
           " isPipeChannelNameSet: " + (isPipeChannelNameSet ? "true" : "false") + " channel: '" +
           pipeChannelGameID_ + "' udsPipe: '" + udsPipe_ + "' namedPipe: '" + namedPipe_ + "'");
  return false;
}

std::vector<uint8_t> Orrin::Frame(const std::string& text) {
  // The characters go straight after the three header bytes, whose length is
  // filled in last: no second buffer to copy in behind them.
  std::vector<uint8_t> frame(3, 0);
  frame.reserve(3 + text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    uint32_t cp;
    std::size_t length;
    if (b < 0x80) {
      cp = b, length = 1;
    } else if ((b & 0xE0) == 0xC0 && i + 1 < text.size() &&
               (static_cast<uint8_t>(text[i + 1]) & 0xC0) == 0x80) {
      cp = ((b & 0x1F) << 6) | (static_cast<uint8_t>(text[i + 1]) & 0x3F), length = 2;
      if (cp < 0x80) throw std::invalid_argument("message is not valid UTF-8");
    } else if ((b & 0xF0) == 0xE0 || (b & 0xF8) == 0xF0) {
      throw std::invalid_argument("message holds a character above 255");
    } else {
      throw std::invalid_argument("message is not valid UTF-8");
    }
    if (cp > 255) throw std::invalid_argument("message holds a character above 255");
    frame.push_back(static_cast<uint8_t>(cp));
    i += length;
  }
  const std::size_t characters = frame.size() - 3;
  if (characters > 65535) throw std::invalid_argument("message longer than 65535 characters");
  frame[1] = static_cast<uint8_t>(characters & 0xFF);
  frame[2] = static_cast<uint8_t>(characters >> 8);
  return frame;
}

std::vector<uint8_t> Orrin::createIPCMessageString(const std::string& action,
                                                   const std::string& target) const {
  boost::json::object message;
  message["msgType"] = "game";
  message["action"] = action;
  message["target"] = target;
  message["processID"] = pipeChannelGameID_;
  auto frame = Frame(boost::json::serialize(message));
  OrrinLog("createIPCMessageString action " + action + " target " + target + " channel " +
           pipeChannelGameID_ + " length " + std::to_string(frame.size()));
  return frame;
}

std::string Orrin::GetTimestamp(std::chrono::system_clock::time_point time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  ::localtime_r(&t, &local);
  char out[32];
  std::strftime(out, sizeof out, "%Y%m%d%H%M%S", &local);
  const auto tenths =
      std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count() % 1000000 / 100;
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, "%04d", static_cast<int>(tenths));
  return std::string(out) + fraction;
}

Promise<IPC_Response> Orrin::connectOrrin() {
  OrrinLog("connectOrrin");
  Promise<IPC_Response> result;
  const std::string path = Path();
  const uid_t expected = expectedPeerUid;
  auto connection = std::make_shared<Connection>();
  ipcConnection_ = connection;
  Tasks::RunInBackground([result, path, expected, connection] {
    auto fail = [&](const std::string& why) {
      OrrinLog("connectOrrin failed: " + why);
      result.Resolve(IPC_Response(CONNECT_FAIL, why, ""));
    };
    if (const std::string why = CheckFolder(path); !why.empty()) return fail(why);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return fail("the socket path is too long");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return fail(SystemError("socket"));
    std::lock_guard lock(connection->mu);
    connection->fd = fd;
    timeval timeout{kTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      return fail(SystemError("connect"));
    }
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
      return fail(SystemError("peer credentials"));
    if (peer.uid != expected) return fail("the service runs as another user");
    result.Resolve(IPC_Response(CONNECT_SUCCESS, "", ""));
  });
  return result.Then([this](const IPC_Response& r) {
    isConnected = r.code == CONNECT_SUCCESS;
    return r;
  });
}

Promise<IPC_Response> Orrin::getAuth(const std::string& gameClientID) {
  OrrinLog("orrinSDK getAuth");
  OrrinLog("sendIPCMessage sending action request:nonce target " + gameClientID);
  std::vector<uint8_t> frame;
  try {
    frame = createIPCMessageString("request:nonce", gameClientID);
  } catch (const std::exception& e) {
    OrrinLog(std::string("sendIPCMessage failed: ") + e.what());
    return Promise<IPC_Response>::Rejected(Exceptions::PlatformException(false, e.what()));
  }
  auto connection = ipcConnection_;
  if (!connection) {
    return Promise<IPC_Response>::Rejected(Exceptions::PlatformException(false, "not connected to Orrin"));
  }
  Promise<IPC_Response> reply;
  Tasks::RunInBackground([reply, frame, connection] {
    std::lock_guard lock(connection->mu);
    auto reject = [&](const std::string& why) {
      OrrinLog(why);
      reply.Reject(Exceptions::PlatformException(false, why));
    };
    OrrinLog(GetTimestamp(std::chrono::system_clock::now()) + " sendBySocket sending message");
    std::size_t sent = 0;
    while (sent < frame.size()) {
      const ssize_t n = ::send(connection->fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return reject("sendBySocket error: " + std::string(std::strerror(errno)));
      sent += static_cast<std::size_t>(n);
    }
    OrrinLog(GetTimestamp(std::chrono::system_clock::now()) + " sendBySocket sent message");
    std::vector<uint8_t> buffer(kReplyBytes);
    const ssize_t n = ::recv(connection->fd, buffer.data(), buffer.size(), 0);
    if (n < 0) return reject("socketReadMessage failed: " + std::string(std::strerror(errno)));
    if (n == 0) return reject("socketReadMessage No Bytes Read");
    OrrinLog("socketReadMessage read " + std::to_string(n) + " bytes");
    try {
      IPC_Response r = IPC_Response::parseBruteForceBytes(buffer, static_cast<int32_t>(n));
      OrrinLog("socketReadMessage code " + r.code + " message [redacted] body [redacted]");
      reply.Resolve(std::move(r));
    } catch (const std::exception& e) {
      reject(std::string("socketReadMessage failed: ") + e.what());
    }
  });
  return reply.Then([](const IPC_Response& r) -> IPC_Response {
    if (r.message.empty()) throw Exceptions::PlatformException(false, "No auth ticket provided by source.");
    return r;
  });
}

Promise<IPC_Response> Orrin::GetAuthTicket(const std::string& gameID) {
  return connectOrrin().Then([this, gameID](const IPC_Response& status) {
    if (status.code == CONNECT_SUCCESS) return getAuth(gameID);
    if (status.code == CONNECT_FAIL) {
      return Promise<IPC_Response>::Rejected(
          Exceptions::PlatformException(false, "Failed to make connection to Orrin : " + status.message));
    }
    return Promise<IPC_Response>::Rejected(
        Exceptions::PlatformException(false, "Orrin returned an unknown status code : " + status.message));
  });
}

}  // namespace Brennic::Platform::Sdk::Orrin
