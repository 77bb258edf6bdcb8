#include "platform_sdk/Orrin/Orrin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform_sdk/AuthManagement/TicketAuth.h"
#include "platform_sdk/SdkTestSupport.h"

namespace Brennic::Platform::Sdk::Orrin {
namespace {

using Testing::What;

// A local stand-in for the launcher's service: a Unix socket in a private
// folder that answers each request with one scripted reply frame and keeps
// what it received.
class LocalPeer {
 public:
  explicit LocalPeer(std::string reply, mode_t folderMode = 0700) : reply_(std::move(reply)) {
    char pattern[] = "/tmp/orrin-test-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    ::chmod(folder_.c_str(), folderMode);
    path_ = folder_ + "/orrin";
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd_, 4), 0);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalPeer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
    std::filesystem::remove_all(folder_);
  }
  const std::string& path() const { return path_; }
  std::vector<std::vector<uint8_t>> Received() {
    std::lock_guard lock(mu_);
    return received_;
  }

  // A reply frame: the 3-byte header, the text, zero padding to 64 bytes.
  static std::string Reply(const std::string& text) {
    std::string frame = {'\0', static_cast<char>(text.size() & 0xFF), static_cast<char>(text.size() >> 8)};
    frame += text;
    frame.resize(std::max<std::size_t>(frame.size(), 64), '\0');
    return frame;
  }

 private:
  void Serve() {
    while (!stop_) {
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      std::vector<uint8_t> buffer(1024);
      const ssize_t n = ::recv(client, buffer.data(), buffer.size(), 0);
      if (n > 0) {
        buffer.resize(static_cast<std::size_t>(n));
        std::lock_guard lock(mu_);
        received_.push_back(buffer);
        ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
      }
      ::close(client);
    }
  }

  std::string reply_, folder_, path_;
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mu_;
  std::vector<std::vector<uint8_t>> received_;
};

class OrrinTest : public Testing::SdkTest {};

TEST_F(OrrinTest, TheCommandLineNamesTheService) {
  struct Case {
    std::vector<std::string> args;
    bool launch;
    std::string udsPipe, namedPipe, channel;
  };
  const Case cases[] = {
      {{"game", "-zhet", "pipe:/tmp/x:game1"}, true, "/tmp/x", "orrin", "game1"},
      {{"-zhet", "socket:p1:development"}, true, "/tmp/com.brennic/orrin", "p1", "development"},
      {{"game", "-zhet"}, false, "/tmp/com.brennic/orrin", "orrin", ""},
      {{"-zhet", "other:p:c"}, false, "/tmp/com.brennic/orrin", "orrin", "c"},
      {{"-zhet", "pipe::game1"}, false, "/tmp/com.brennic/orrin", "orrin", "game1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    Orrin orrin;
    EXPECT_EQ(orrin.isOrrinLaunch(c.args), c.launch);
    EXPECT_EQ(orrin.isConnectable(), c.launch);
    EXPECT_EQ(orrin.udsPipe(), c.udsPipe);
    EXPECT_EQ(orrin.namedPipe(), c.namedPipe);
    EXPECT_EQ(orrin.pipeChannelGameID(), c.channel);
  }
  bool said = false;
  for (const auto& line : log_->Lines()) said |= line.find("Can't not connect isPipeSet: ") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST_F(OrrinTest, MessagesAreFramedOneBytePerCharacterOrRefused) {
  EXPECT_EQ(Orrin::Frame("{\"a\"}"), (std::vector<uint8_t>{0, 5, 0, '{', '"', 'a', '"', '}'}));
  EXPECT_EQ(Orrin::Frame("\xC3\xA9"), (std::vector<uint8_t>{0, 1, 0, 0xE9})) << "U+00E9 is one byte";
  EXPECT_EQ(Orrin::Frame(std::string(65535, 'x')).size(), 65538u);
  for (const std::string& bad : {std::string(65536, 'x'), std::string("\xE2\x82\xAC"), std::string("\xFF")}) {
    EXPECT_THROW(Orrin::Frame(bad), std::invalid_argument);
  }
  Orrin orrin;
  orrin.set_pipeChannelGameID("game1");
  const auto frame = orrin.createIPCMessageString("request:nonce", "client-9");
  const std::string text(frame.begin() + 3, frame.end());
  EXPECT_EQ(text, R"({"msgType":"game","action":"request:nonce","target":"client-9","processID":"game1"})");
  EXPECT_EQ(frame[1] | (frame[2] << 8), static_cast<int>(text.size()));
}

TEST_F(OrrinTest, RepliesAreReadByKey) {
  const std::string frame = LocalPeer::Reply(R"({"code":"c1","message":"abc","jsonBody":"{}"})");
  const std::vector<uint8_t> bytes(frame.begin(), frame.end());
  auto r = IPC_Response::parseBruteForceBytes(bytes, static_cast<int32_t>(bytes.size()));
  EXPECT_EQ(r.code, "c1");
  EXPECT_EQ(r.message, "abc");
  EXPECT_EQ(r.jsonBody, "{}");
  auto j = IPC_Response::CreateFromJSON(bytes, static_cast<int32_t>(bytes.size()));
  EXPECT_EQ(j.message, "abc");
  EXPECT_EQ(IPC_Response::getValueFromKey(R"({"code": 7})", "code"), "") << "no quoted value";
  EXPECT_EQ(IPC_Response::getValueFromKey(R"({"x":"a\"b"})", "x"), "a\\") << "an escaped quote ends it";
  EXPECT_EQ(IPC_Response::parseBruteForceBytes(bytes, 2).code, "") << "a cut reply";

  const std::vector<uint8_t> layout = {0, 0, 0, 2, 0, 'c', '1', 1, 0, 'm', 0, 0};
  auto typed = IPC_Response::FromByteArray(layout, static_cast<int32_t>(layout.size()));
  EXPECT_EQ(typed.code + "/" + typed.message + "/" + typed.jsonBody, "c1/m/");
  const std::vector<uint8_t> lying = {0, 0, 0, 200, 0, 'c'};
  EXPECT_THROW(IPC_Response::FromByteArray(lying, static_cast<int32_t>(lying.size())), std::runtime_error);
}

TEST_F(OrrinTest, ATicketComesFromTheLocalServiceAndIsNeverLogged) {
  LocalPeer peer(LocalPeer::Reply(R"({"code":"ok","message":"launcher-ticket-1","jsonBody":"{\"s\":1}"})"));
  auto orrin = std::make_shared<Orrin>();
  ASSERT_TRUE(orrin->isOrrinLaunch({"-zhet", "pipe:" + peer.path() + ":game1"}));
  auto ticket = orrin->GetAuthTicket("client-9");
  ASSERT_NO_THROW(Await(ticket));
  EXPECT_EQ(ticket.Value().message, "launcher-ticket-1");
  const auto received = peer.Received();
  ASSERT_EQ(received.size(), 1u);
  const auto& sent = received[0];
  EXPECT_EQ(std::string(sent.begin() + 3, sent.end()),
            R"({"msgType":"game","action":"request:nonce","target":"client-9","processID":"game1"})");

  // The ticket is exchanged for credentials.
  AuthManagement::TicketAuth auth("client-9", MakeConfiguration(), orrin);
  EXPECT_EQ(Await(auth.GetUnexpiredJwt()), "access-1");
  EXPECT_EQ(server_->GrantCount("exchange"), 1);

  for (const auto& line : log_->Lines()) {
    EXPECT_EQ(line.find("launcher-ticket-1"), std::string::npos) << line;
  }
}

TEST_F(OrrinTest, UntrustedOrSilentServicesAreRefused) {
  struct Case {
    const char* name;
    std::string reply;
    mode_t folderMode;
    bool otherUser;
    std::string error;
  };
  const Case cases[] = {
      {"empty ticket", LocalPeer::Reply(R"({"code":"ok","message":"","jsonBody":""})"), 0700, false,
       "No auth ticket provided by source."},
      {"no reply", "", 0700, false, "socketReadMessage No Bytes Read"},
      {"folder writable by others", LocalPeer::Reply("{}"), 0777, false,
       "Failed to make connection to Orrin : the socket's folder is writable by others"},
      {"peer of another user", LocalPeer::Reply("{}"), 0700, true,
       "Failed to make connection to Orrin : the service runs as another user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalPeer peer(c.reply, c.folderMode);
    auto orrin = std::make_shared<Orrin>();
    if (c.otherUser) orrin->expectedPeerUid = ::getuid() + 1;
    ASSERT_TRUE(orrin->isOrrinLaunch({"-zhet", "pipe:" + peer.path() + ":game1"}));
    EXPECT_EQ(What(AwaitError(orrin->GetAuthTicket("client-9"))), c.error);
    if (c.folderMode != 0700 || c.otherUser) {
      EXPECT_TRUE(peer.Received().empty()) << "nothing sent to an untrusted peer";
    }
  }
  Orrin nowhere;
  nowhere.set_udsPipe("/nonexistent-folder/orrin");
  const std::string error = What(AwaitError(nowhere.GetAuthTicket("g")));
  EXPECT_EQ(error.rfind("Failed to make connection to Orrin : ", 0), 0u) << error;
}

TEST(OrrinTimestampTest, LocalTimeToTenThousandthsOfASecond) {
  setenv("TZ", "UTC", 1);
  tzset();
  const auto t = std::chrono::system_clock::time_point(std::chrono::microseconds(1700000000123456));
  EXPECT_EQ(Orrin::GetTimestamp(t), "202311142213201234");
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::Orrin
