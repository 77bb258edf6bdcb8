/*
 * Tests the application settings, quit events, link filter and streaming reads against the real
 * file system. Every test starts from Application::Reset and a new temporary folder, because the
 * settings are static and would otherwise leak from one test to the next. The streaming tests
 * write their files first, then read them through the blocking call, through manual polls or
 * through a routine.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/Time.h"
#include "engine/routine/RoutineTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// `base` is the temporary folder and `streaming` the asset root within it, so a file placed
// directly in `base` exists but lies outside the permitted folder.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    std::string tmpl = (fs::temp_directory_path() / "app-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why the template is a writable string
    // and is read back afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    base = tmpl;
    streaming = base / "streaming";
    fs::create_directories(streaming / "Prefs");
    Application::SetStreamingAssetsPath(streaming.string());
  }
  void TearDown() override {
    Application::Reset();
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    fs::remove_all(base, ec);
  }
  void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the test reads it.
    std::ofstream(p, std::ios::binary) << text;
  }
  fs::path base, streaming;
  test::LogCapture log;
};

TEST_F(ApplicationTest, SettingsReadBackAndResetToDefaults) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_FALSE(Application::isEditor());
  EXPECT_FALSE(Application::isDevelopmentBuild());
  EXPECT_EQ(Application::targetFrameRate(), -1);

  Application::SetPlatform(*ParsePlatform("Android"));
  Application::SetVersion("1.2.3");
  Application::SetIdentifier("com.example.game");
  Application::SetPersistentDataPath("/data/x");
  Application::SetCommandLineArgs({"client", "--fps", "30"});
  Application::SetDevelopmentBuild(true);
  EXPECT_EQ(PlatformName(Application::platform()), "Android");
  EXPECT_EQ(Application::version(), "1.2.3");
  EXPECT_EQ(Application::identifier(), "com.example.game");
  EXPECT_EQ(Application::persistentDataPath(), "/data/x");
  EXPECT_EQ(Application::GetCommandLineArgs().size(), 3u);
  EXPECT_TRUE(Application::isDevelopmentBuild());
  // An unknown name gives nullopt, not a fallback platform.
  EXPECT_FALSE(ParsePlatform("Amiga"));

  EXPECT_FALSE(Application::quitRequested());
  Application::Quit(3);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(Application::exitCode(), 3);

  Application::Reset();
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_TRUE(Application::persistentDataPath().empty());
}

TEST_F(ApplicationTest, WantsToQuitCancelsWhenTheLastHandlerSaysNo) {
  EXPECT_TRUE(Application::ConfirmQuit()) << "no handler: quit";
  // The handler captures `allow` by reference, so one subscription can answer no first and yes
  // later.
  bool allow = false;
  EventToken t = Application::wantsToQuit().Add([&] { return allow; });
  EXPECT_FALSE(Application::ConfirmQuit());
  allow = true;
  EXPECT_TRUE(Application::ConfirmQuit());
  Application::wantsToQuit().Remove(t);

  int focus = 0;
  Application::focusChanged().Add([&](bool f) { focus += f ? 1 : -1; });
  Application::focusChanged()(true);
  EXPECT_EQ(focus, 1);
  Application::Reset();  // drops every handler
  // Raised again after Reset: the count stays 1, which shows that the handler is gone.
  Application::focusChanged()(true);
  EXPECT_EQ(focus, 1);
}

TEST_F(ApplicationTest, MainThreadIsTheThreadThatSetIt) {
  Application::SetMainThread();
  EXPECT_TRUE(Application::IsMainThread());
  // Starts true so that the expected false can only come from the other thread's answer.
  bool onOther = true;
  std::thread([&] { onOther = Application::IsMainThread(); }).join();
  EXPECT_FALSE(onOther);
}

TEST_F(ApplicationTest, OpenUrlHandsOnlyHttpAndHttpsLinksToTheHook) {
  std::vector<std::string> opened;
  Application::openURLHook = [&](const std::string& u) { opened.push_back(u); };
  struct Case {
    const char* url;
    bool allowed;
  };
  for (Case c : {Case{"https://example.com/a?b=c", true}, Case{"HTTP://example.com", true},
                 Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                 Case{"intent://scan#Intent;end", false}, Case{"", false},
                 Case{"httpx://example.com", false}}) {
    SCOPED_TRACE(c.url);
    const std::size_t before = opened.size();
    EXPECT_EQ(Application::OpenURL(c.url), c.allowed);
    EXPECT_EQ(opened.size(), before + (c.allowed ? 1 : 0));
  }
  // One error line for each of the five refused links. It is counted before the call without a
  // hook, which logs a line too.
  EXPECT_EQ(log.Count("Error: "), 5u);

  Application::openURLHook = nullptr;
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
}

TEST_F(ApplicationTest, StreamingAssetsReadOnlyInsideTheStreamingFolder) {
  Write(streaming / "Prefs" / "UI.json", "{\"a\":1}");
  Write(base / "secret.txt", "secret");
  // The link sits inside the streaming folder but its target does not, so only a check on the
  // resolved path refuses it.
  fs::create_symlink(base / "secret.txt", streaming / "link.txt");

  struct Case {
    std::string location;
    bool ok;
  };
  const std::string abs = (streaming / "Prefs" / "UI.json").string();
  // "U%49.json" decodes to "UI.json" and must load, while "%2e%2e" decodes to ".." and must be
  // refused. "Prefs/../Prefs" shows that ".." is accepted as long as the result stays inside.
  for (const Case& c : {Case{"Prefs/UI.json", true}, Case{abs, true}, Case{"file://" + abs, true},
                        Case{"file://" + (streaming / "Prefs" / "U%49.json").string(), true},
                        Case{"Prefs/../Prefs/UI.json", true}, Case{"../secret.txt", false},
                        Case{"Prefs/../../secret.txt", false}, Case{(base / "secret.txt").string(), false},
                        Case{"file://" + (base / "secret.txt").string(), false},
                        Case{"file://" + (streaming / "%2e%2e/secret.txt").string(), false},
                        Case{"link.txt", false}, Case{"Prefs/Missing.json", false},
                        Case{"http://example.com/x", false}, Case{"jar:file:///x.apk!/assets/a", false},
                        Case{"file://relative/x", false}, Case{"file://" + abs + "%zz", false}}) {
    SCOPED_TRACE(c.location);
    Application::StreamingAssetFile f = Application::ReadStreamingAsset(c.location);
    EXPECT_EQ(f.ok, c.ok) << f.error;
    if (c.ok) {
      EXPECT_EQ(f.data, "{\"a\":1}");
      EXPECT_TRUE(f.error.empty());
    } else {
      EXPECT_TRUE(f.data.empty());
      // Each error must quote the location as the caller wrote it, not the resolved path.
      EXPECT_NE(f.error.find(c.location), std::string::npos) << f.error;
    }
  }

  Application::SetStreamingAssetsPath("");
  EXPECT_FALSE(Application::ReadStreamingAsset("Prefs/UI.json").ok);
}

TEST_F(ApplicationTest, AsyncStreamingReadDeliversBlocksOfTheReceiveBufferOnePerPoll) {
  using Request = Application::StreamingAssetRequest;
  // Two full blocks and a remainder of 123 bytes, so the third poll is the one that comes up
  // short.
  const std::size_t size = 2 * Request::kReceiveBufferSize + 123;
  std::string content(size, '\0');
  // A varying byte pattern lets the comparison with `joined` notice bytes lost or shifted within a
  // block.
  for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 31 + 7);
  Write(streaming / "big.bin", content);

  std::vector<std::size_t> blocks;
  std::string joined;
  auto req = Application::ReadStreamingAssetAsync("big.bin", [&](std::string_view b) {
    blocks.push_back(b.size());
    joined.append(b);
  });
  EXPECT_FALSE(req->isDone());
  int polls = 0;
  while (req->keepWaiting()) ++polls;
  // The loop counts only the polls that returned true, two here; the last one, which returned
  // false, is added by hand.
  ++polls;
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(req->result(), Application::Result::Success);
  EXPECT_EQ(blocks, (std::vector<std::size_t>{Request::kReceiveBufferSize,
                                              Request::kReceiveBufferSize, 123}));
  EXPECT_EQ(joined, content);
  EXPECT_TRUE(req->data().empty()) << "a receive handler takes the bytes";
  EXPECT_EQ(req->bytesReceived(), size);

  // The name resolves inside the folder, so the request starts out unfinished and fails only when
  // the first poll looks for the file.
  auto missing = Application::ReadStreamingAssetAsync("nope.bin");
  EXPECT_FALSE(missing->keepWaiting());
  EXPECT_TRUE(missing->isDone());
  EXPECT_EQ(missing->result(), Application::Result::ConnectionError);
  EXPECT_FALSE(missing->error().empty());
}

// Takes the shared pointer by value so that the coroutine frame owns a share of the request while
// it is suspended.
Routine AwaitRead(std::shared_ptr<Application::StreamingAssetRequest> req, int* resumedAt) {
  co_await req;
  *resumedAt = Time::frameCount;
}

TEST_F(ApplicationTest, RoutinesAwaitAStreamingReadAsACustomWait) {
  Write(streaming / "small.txt", "hello");
  Scheduler sched;
  test::FrameDriver drive(sched);
  int resumedAt = -1;
  auto req = Application::ReadStreamingAssetAsync("small.txt");
  sched.Start(test::MakeHost("Loader"), AwaitRead(req, &resumedAt));
  // The five bytes get a six-byte buffer, so the first read is already short and ends the request.
  // No frame is driven between Start and this check.
  EXPECT_EQ(resumedAt, Time::frameCount) << "a small file completes at the first poll";
  EXPECT_EQ(req->data(), "hello");
}

}  // namespace
}  // namespace engine
