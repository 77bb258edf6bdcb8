#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform_sdk/AuthManagement/AuthManager.h"
#include "platform_sdk/Exceptions/PlatformException.h"
#include "platform_sdk/Orrin/IPC_Response.h"

namespace Brennic::Platform::Sdk::Orrin {

using platform::promise::Promise;

// A failure to reach the account-connection service.
class OrrinConnectionException : public Exceptions::PlatformException {
 public:
  explicit OrrinConnectionException(std::exception_ptr cause)
      : PlatformException(false, "PUBSUB NOT YET INITIALIZED", std::move(cause)) {}
};

// The client of the launcher's account-connection service, a local process
// that hands a started game a one-time auth ticket. The launcher names the
// service on the command line (-zhet <type>:<path>:<channel>); here both
// kinds are local (Unix) sockets: "pipe" sets udsPipe, "socket" sets
// namedPipe, and the client connects to the one the command line chose.
//
// The peer is checked before anything is sent: the socket's folder must be
// ours and writable by nobody else, and the process at the other end must
// run as our user (its credentials); otherwise the connection is refused.
// Messages are framed as byte 0, a 16-bit length (low byte first) and the
// JSON text, one byte per character: a text longer than 65535 characters or
// with a character above 255 is refused, never framed.
//
// Threads: each exchange runs on one of the SDK's background threads (with a
// time-out); its promise settles there. The client must outlive the
// exchanges it starts. Log lines go to the engine log; the
// ticket (a reply's message and body) is never written.
class Orrin : public AuthManagement::AuthTicketSource {
 public:
  static constexpr const char* CONNECT_SUCCESS = "sdk:orrin:connected";
  static constexpr const char* CONNECT_FAIL = "sdk:orrin:failedConnection";
  static constexpr const char* kDefaultUdsPipe = "/tmp/com.brennic/orrin";
  static constexpr const char* kDefaultNamedPipe = "orrin";

  Promise<IPC_Response> GetAuthTicket(const std::string& gameID) override;

  bool isOrrinLaunch(const std::vector<std::string>& commandLine);
  bool isConnectable() const { return isPipeChannelNameSet && isPipeSet; }
  // Opens the connection; resolves with code CONNECT_SUCCESS, or CONNECT_FAIL
  // and the reason in message.
  Promise<IPC_Response> connectOrrin();
  Promise<IPC_Response> getAuth(const std::string& gameClientID);
  // The framed message {msgType "game", action, target, processID}; throws
  // std::invalid_argument for a text that cannot be framed.
  std::vector<uint8_t> createIPCMessageString(const std::string& action, const std::string& target) const;
  void disconnectIPC() {}
  // "yyyyMMddHHmmssffff" of a local time.
  static std::string GetTimestamp(std::chrono::system_clock::time_point time);
  // A text as one byte per character, framed; throws std::invalid_argument
  // beyond 65535 characters, for a character above 255 or for invalid UTF-8.
  static std::vector<uint8_t> Frame(const std::string& text);

  const std::string& udsPipe() const { return udsPipe_; }
  void set_udsPipe(const std::string& v);
  const std::string& namedPipe() const { return namedPipe_; }
  void set_namedPipe(const std::string& v);
  const std::string& pipeChannelGameID() const { return pipeChannelGameID_; }
  void set_pipeChannelGameID(const std::string& v);

  bool isConnected = false;
  bool isPipeSet = false;
  bool isPipeChannelNameSet = false;
  // The user the peer must run as (this process's by default).
  uid_t expectedPeerUid;

  Orrin();
  ~Orrin() override;

 private:
  struct Connection;
  // The socket path the command line chose.
  std::string Path() const;

  std::string udsPipe_ = kDefaultUdsPipe;
  std::string namedPipe_ = kDefaultNamedPipe;
  std::string pipeChannelGameID_;
  bool socketKind_ = false;  // "socket" on the command line: namedPipe
  std::shared_ptr<Connection> ipcConnection_;
};

}  // namespace Brennic::Platform::Sdk::Orrin
