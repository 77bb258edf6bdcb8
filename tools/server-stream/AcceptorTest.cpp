#include "tools/server-stream/Acceptor.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/system/system_error.hpp>

#include "engine/SanitizerBuild.h"
#include "tools/gateway/TestCertificate.h"
#include "tools/server-stream/Connections.h"

namespace server_stream {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// What a server is handed: each connection's stream, with the thread it came
// on. The server's own side (its callback and its close) runs on the
// acceptor's thread; the test reads from its own.
class Handed {
 public:
  Acceptor::Connection Callback() {
    return [this](ByteStream stream) {
      std::lock_guard lock(mutex_);
      threads_.push_back(std::this_thread::get_id());
      tls_.push_back(stream.Tls());
      // A byte back once recorded, so the client knows it was handed over.
      asio::write(stream.socket(), asio::buffer("!", 1));
      streams_.push_back(std::move(stream));
    };
  }
  // The server's close: ends what it holds.
  void Close() {
    std::lock_guard lock(mutex_);
    closedOn_ = std::this_thread::get_id();
    streams_.clear();
  }
  std::vector<std::thread::id> Threads() {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  std::vector<bool> Tls() {
    std::lock_guard lock(mutex_);
    return tls_;
  }
  std::thread::id ClosedOn() {
    std::lock_guard lock(mutex_);
    return closedOn_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::thread::id> threads_;
  std::vector<bool> tls_;
  std::vector<ByteStream> streams_;
  std::thread::id closedOn_;
};

// A blocking client that connects and waits for the server's byte.
void ConnectAndWaitForTheServer(uint16_t port) {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  char byte = 0;
  asio::read(socket, asio::buffer(&byte, 1));
  EXPECT_EQ(byte, '!');
}

bool Refused(uint16_t port) {
  asio::io_context io;
  tcp::socket socket(io);
  boost::system::error_code ec;
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
  return ec == asio::error::connection_refused;
}

TEST(AcceptorTest, HandsEachConnectionToTheServerOnItsThreadUntilStopped) {
  Handed handed;
  Acceptor acceptor;
  ASSERT_NE(acceptor.Port(), 0) << "a port the system chose";
  EXPECT_FALSE(acceptor.Tls());
  EXPECT_EQ(acceptor.Url(), "ws://127.0.0.1:" + std::to_string(acceptor.Port()) + "/");
  acceptor.Start(handed.Callback());
  ConnectAndWaitForTheServer(acceptor.Port());
  ConnectAndWaitForTheServer(acceptor.Port());

  const std::vector<std::thread::id> threads = handed.Threads();
  ASSERT_EQ(threads.size(), 2u);
  EXPECT_NE(threads[0], std::this_thread::get_id());
  EXPECT_EQ(threads[0], threads[1]) << "one thread serves every connection";
  EXPECT_EQ(handed.Tls(), (std::vector<bool>{false, false}));

  acceptor.Stop([&] { handed.Close(); });
  EXPECT_EQ(handed.ClosedOn(), threads[0]) << "the server's close runs on the acceptor's thread";
  EXPECT_TRUE(Refused(acceptor.Port())) << "the listening socket is closed";
  int laterCloses = 0;
  acceptor.Stop([&] { ++laterCloses; });
  EXPECT_EQ(laterCloses, 0) << "a second stop does nothing";
}

TEST(AcceptorTest, ListensOnAGivenPortAndRefusesOneTaken) {
  uint16_t port = 0;
  {
    Acceptor first;
    port = first.Port();
  }
  Handed handed;
  Acceptor given(port);
  EXPECT_EQ(given.Port(), port);
  EXPECT_THROW(Acceptor{port}, boost::system::system_error) << "the port is taken";
  given.Start(handed.Callback());
  ConnectAndWaitForTheServer(port);
  given.Stop([&] { handed.Close(); });
}

TEST(AcceptorTest, HandsTlsStreamsWithACertificateAndRefusesABadOne) {
  const gateway::TestCertificate certificate = gateway::MakeSelfSignedCertificate();
  Handed handed;
  Acceptor acceptor(0, {certificate.certificatePem, certificate.privateKeyPem});
  EXPECT_TRUE(acceptor.Tls());
  EXPECT_EQ(acceptor.Url(), "wss://127.0.0.1:" + std::to_string(acceptor.Port()) + "/");
  acceptor.Start(handed.Callback());
  ConnectAndWaitForTheServer(acceptor.Port());
  EXPECT_EQ(handed.Tls(), std::vector<bool>{true});
  acceptor.Stop([&] { handed.Close(); });

  const std::vector<std::pair<const char*, TlsIdentity>> bad = {
      {"not a certificate", {"no PEM here", certificate.privateKeyPem}},
      {"no key", {certificate.certificatePem, ""}},
  };
  for (const auto& [name, identity] : bad) {
    SCOPED_TRACE(name);
    EXPECT_THROW(Acceptor(0, identity), boost::system::system_error);
  }
}

// A failed accept (here: the process has no descriptor left for the new
// connection) is passed over: once descriptors are free again the waiting
// client is served, and so is the next one.
TEST(AcceptorTest, KeepsAcceptingAfterAnAcceptFails) {
#if CORVANE_ADDRESS_SANITIZER
  // The undefined-behaviour checker opens a pipe to test memory it checks
  // a call against; with no descriptor left it reports every virtual call.
  GTEST_SKIP() << "runs without the address and undefined-behaviour checkers";
#endif
  Handed handed;
  Acceptor acceptor;
  acceptor.Start(handed.Callback());

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit lowered = saved;
  lowered.rlim_cur = 256;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  const int client = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(client, 0);
  std::vector<int> filler;
  for (int fd = ::dup(client); fd >= 0; fd = ::dup(client)) filler.push_back(fd);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(acceptor.Port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the accept fails meanwhile
  for (int fd : filler) ::close(fd);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);

  timeval timeout{5, 0};
  ASSERT_EQ(setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout), 0);
  char byte = 0;
  EXPECT_EQ(::recv(client, &byte, 1, 0), 1) << "the waiting client was served";
  EXPECT_EQ(byte, '!');
  ::close(client);
  ConnectAndWaitForTheServer(acceptor.Port());
  EXPECT_EQ(handed.Threads().size(), 2u);
  acceptor.Stop([&] { handed.Close(); });
}

// A server that sees many short connections keeps a list as long as those
// still open, not one entry for every connection it ever had.
TEST(ConnectionsTest, EndedConnectionsLeaveTheList) {
  Connections<int> connections;
  auto kept = std::make_shared<int>(1);
  connections.Add(kept);
  for (int i = 0; i < 1000; ++i) connections.Add(std::make_shared<int>(i));
  EXPECT_EQ(connections.Held(), 2u) << "the kept one and the last one added";
  EXPECT_EQ(connections.Live().size(), 1u);
  EXPECT_EQ(connections.TakeAll(), std::vector<std::shared_ptr<int>>{kept});
  EXPECT_EQ(connections.Held(), 0u);
}

}  // namespace
}  // namespace server_stream
