/*
 * Runs RegularFile against real files, folders, links and FIFOs in a temporary folder made anew
 * for each test. One test walks a table of paths with the expected text or failure; the other
 * changes a file after it was opened and then takes away its permissions.
 */
#include "engine/RegularFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/FifoTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Failure = RegularFile::Failure;

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the six X's in place, so it needs a string of its own to
    // modify, and dir can be set only after the call.
    std::string tmpl = (fs::temp_directory_path() / "regular-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    fs::remove_all(dir, ec);
  }
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  // A FIFO opened in blocking mode would wait for a writer that never comes, so the read goes
  // through the FIFO helper instead of being called directly.
  std::optional<std::string> ReadWithin(const fs::path& path, RegularFile::Options options,
                                        RegularFile::Error& error) {
    return test::CallNotBlockedBy(path, [&] { return RegularFile::ReadAll(path, options, &error); });
  }
  fs::path dir;
};

TEST_F(RegularFileTest, OnlyARegularFileWithinTheLimitIsRead) {
  const fs::path text = Write("text", "hello");
  Write("empty", "");
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(text, dir / "link");
  fs::create_symlink(dir / "fifo", dir / "link-to-fifo");
  // The failure is compared only when read is nullopt, so cases that succeed leave it as {}.
  struct Case {
    const char* name;
    RegularFile::Options options;
    std::optional<std::string> read;
    Failure failure;
  };
  const Case cases[] = {
      {"text", {5, true}, "hello", {}},
      {"text", {4, true}, std::nullopt, Failure::TooLarge},
      {"empty", {0, true}, "", {}},
      {"missing", {100, true}, std::nullopt, Failure::Missing},
      {"missing/below", {100, true}, std::nullopt, Failure::Missing},
      {"text/below", {100, true}, std::nullopt, Failure::Missing},
      {"folder", {100, true}, std::nullopt, Failure::NotRegular},
      {"fifo", {100, true}, std::nullopt, Failure::NotRegular},
      {"link-to-fifo", {100, true}, std::nullopt, Failure::NotRegular},
      {"link", {100, true}, "hello", {}},
      {"link", {100, false}, std::nullopt, Failure::NotRegular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.options.followLinks ? "" : " (no links)"));
    RegularFile::Error error;
    EXPECT_EQ(ReadWithin(dir / c.name, c.options, error), c.read);
    if (!c.read) {
      EXPECT_EQ(error.kind, c.failure);
      // The text must name the path that was asked for, so for "link-to-fifo" that is the link and
      // not its target.
      EXPECT_NE(error.text.find((dir / c.name).string()), std::string::npos) << error.text;
    }
  }
  RegularFile::Error error;
  // /dev/zero never ends, so reading it to the end could not finish; it has to be refused by its
  // file type before any read.
  EXPECT_EQ(ReadWithin("/dev/zero", {100, true}, error), std::nullopt) << "a device is no file";
  EXPECT_EQ(error.kind, Failure::NotRegular);
}

TEST_F(RegularFileTest, AnUnreadableFileAndOneThatGrowsPastTheLimitAreRefused) {
  const fs::path path = Write("text", "0123456789");
  // Opening succeeds because 10 bytes are within the limit of 12.
  std::optional<RegularFile> file = RegularFile::Open(path, {12});
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), 10u);
  std::ofstream(path, std::ios::binary | std::ios::app) << "abcdef";  // 16 bytes now
  char buffer[32];
  RegularFile::Error error;
  // The buffer has room for all 16 bytes, so this first read already takes the count past 12.
  EXPECT_EQ(file->Read(buffer, sizeof buffer, &error), std::nullopt);
  EXPECT_EQ(error.kind, Failure::TooLarge);

  if (::geteuid() != 0) {  // permissions bind everyone but root
    ::chmod(path.c_str(), 0);
    // The limit of 100 is well above the 16 bytes, which leaves the permissions as the only cause
    // of failure.
    EXPECT_EQ(RegularFile::ReadAll(path, {100}, &error), std::nullopt);
    EXPECT_EQ(error.kind, Failure::Unreadable);
  }
}

}  // namespace
}  // namespace engine
