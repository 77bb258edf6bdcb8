#include "Scripts/Account/RefreshTokenFile.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "common/LogCaptureTestSupport.h"
#include "engine/FifoTestSupport.h"
#include "engine/PlayerPrefs.h"

namespace Corvane::Test {
namespace {

namespace fs = std::filesystem;
using Mirelle::Session::RefreshTokenFile;

class RefreshTokenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "token-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    engine::PlayerPrefs::Open(dir);
  }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  LogCapture log;
};

// Whatever stands at the token's path, the start goes on: only a regular file
// of a token's size is read, and anything else reads as no token, with one
// error line that holds no token.
TEST_F(RefreshTokenFileTest, OnlyARegularFileOfATokensSizeIsReadAndNothingElseBlocksTheStart) {
  const fs::path path = RefreshTokenFile::Path();
  ASSERT_EQ(path.parent_path(), dir);
  const std::string secret = "refresh-secret-1";
  std::ofstream(dir / "elsewhere", std::ios::binary) << secret;
  struct Case {
    const char* name;
    std::function<void()> place;
    std::string token;
  };
  const Case cases[] = {
      {"a token file", [&] { ASSERT_TRUE(RefreshTokenFile::Save(secret)); }, secret},
      {"nothing", [] {}, ""},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, ""},
      {"a link to a token file", [&] { fs::create_symlink(dir / "elsewhere", path); }, ""},
      {"a folder", [&] { fs::create_directory(path); }, ""},
      {"a longer file",
       [&] { std::ofstream(path, std::ios::binary) << std::string(RefreshTokenFile::kMaxBytes + 1, 'x'); },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    fs::remove_all(path, ec);
    c.place();
    const std::size_t before = log.Messages(Tolvar::Log::Level::Error).size();
    const std::string token = engine::test::CallNotBlockedBy(path, [] { return RefreshTokenFile::Load(); });
    Tolvar::Log::ProcessQueue();  // the line logged on the reading thread
    EXPECT_EQ(token, c.token);
    const auto errors = log.Messages(Tolvar::Log::Level::Error);
    EXPECT_EQ(errors.size() - before, c.token.empty() && std::string(c.name) != "nothing" ? 1u : 0u);
    for (const std::string& line : errors) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace Corvane::Test
