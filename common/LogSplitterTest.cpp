#include "common/LogSplitter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/LogCaptureTestSupport.h"
#include "engine/SanitizerBuild.h"

namespace Tolvar {
namespace {

using engine::LogType;
using ::testing::ElementsAre;

// Joins texts (kept out of line: g++ 12 warns falsely on inlined concatenations).
[[gnu::noinline]] std::string Cat(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string out;
  out.append(a).append(b).append(c);
  return out;
}

class LogSplitterTest : public ::testing::Test {
 protected:
  void SetUp() override { LogSplitter::ResetForTesting(); }
  void TearDown() override { LogSplitter::ResetForTesting(); }
  Corvane::Test::LogCapture console{
      Corvane::Test::LogCapture::Logger::Keep};  // the handler the splitter wraps
};

TEST_F(LogSplitterTest, CutsOnlyMessagesOverSevenHundred) {
  LogSplitter::Init();
  LogSplitter::Init();  // one instance only
  ASSERT_TRUE(LogSplitter::Instance());
  EXPECT_EQ(engine::Debug::logHandler(), LogSplitter::Instance());

  std::string whole(700, 'a');
  std::string cut = Cat(std::string(512, 'b'), std::string(189, 'c'));
  engine::Debug::Log(whole);
  engine::Debug::LogWarning(cut);
  EXPECT_THAT(console.console(),
              ElementsAre(std::pair{LogType::Log, whole},
                          std::pair{LogType::Warning, Cat(std::string(512, 'b'), "[...v]")},
                          std::pair{LogType::Warning, Cat("[^...]", std::string(189, 'c'))}));
}

TEST_F(LogSplitterTest, LongMessagesBecomeChainedPieces) {
  LogSplitter splitter(engine::Debug::logHandler());
  std::string text;
  for (int i = 0; i < 1200; ++i) text += static_cast<char>('a' + i % 26);
  splitter.LogFormat(LogType::Error, {}, text);
  auto lines = console.Console(LogType::Error);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], Cat(text.substr(0, 512), "[...v]"));
  EXPECT_EQ(lines[1], Cat("[^...]", text.substr(512, 506), "[...v]"));
  EXPECT_EQ(lines[2], Cat("[^...]", text.substr(1018)));
  // Reassembled, the pieces give the message back.
  std::string joined;
  for (auto l : lines) {
    if (l.rfind("[^...]", 0) == 0) l.erase(0, 6);
    if (l.size() >= 6 && l.compare(l.size() - 6, 6, "[...v]") == 0) l.erase(l.size() - 6);
    joined += l;
  }
  EXPECT_EQ(joined, text);
}

TEST_F(LogSplitterTest, CountsUtf16UnitsAndNeverCutsACharacter) {
  LogSplitter splitter(engine::Debug::logHandler());
  // 700 two-byte characters are 700 units: written whole.
  std::string accents;
  for (int i = 0; i < 700; ++i) accents += "\xC3\xA9";
  splitter.LogFormat(LogType::Log, {}, accents);
  EXPECT_EQ(console.Console(LogType::Log).size(), 1u);
  console.ClearConsole();
  // 511 units, then a surrogate pair across the 512 boundary.
  std::string text = Cat(std::string(511, 'x'), "\xF0\x9F\x98\x80", std::string(200, 'y'));
  splitter.LogFormat(LogType::Log, {}, text);
  auto lines = console.Console(LogType::Log);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Cat(std::string(511, 'x'), "[...v]"));
  EXPECT_EQ(lines[1], Cat("[^...]\xF0\x9F\x98\x80", std::string(200, 'y')));
}

// Strips the markers of split pieces and joins them back into the message.
std::string Reassemble(const std::vector<std::string>& lines) {
  std::string joined;
  for (std::string l : lines) {
    if (l.rfind("[^...]", 0) == 0) l.erase(0, 6);
    if (l.size() >= 6 && l.compare(l.size() - 6, 6, "[...v]") == 0) l.erase(l.size() - 6);
    joined += l;
  }
  return joined;
}

TEST_F(LogSplitterTest, InvalidUtf8CountsAsOneCharacterPerBadSequence) {
  // Each filler is one ill-formed sequence: one replacement character, one
  // unit, whatever its length in bytes.
  const struct {
    const char* what;
    std::string filler;
  } cases[] = {
      {"byte never valid", "\xFF"},
      {"stray continuation", "\x80"},
      {"lead without continuation", "\xC3"},
      {"truncated four-byte sequence", "\xF0\x9F\x98"},
      {"truncated three-byte sequence", "\xE2\x82"},
      {"Latin-1 letter", "\xE9"},
  };
  LogSplitter splitter(engine::Debug::logHandler());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    console.ClearConsole();
    std::string message;
    for (int i = 0; i < 1000; ++i) message += c.filler;
    std::string first, rest;
    for (int i = 0; i < 512; ++i) first += c.filler;
    for (int i = 0; i < 488; ++i) rest += c.filler;
    splitter.LogFormat(LogType::Error, {}, message);
    EXPECT_THAT(console.Console(LogType::Error), ElementsAre(Cat(first, "[...v]"), Cat("[^...]", rest)));
  }
}

TEST_F(LogSplitterTest, AMebibyteLineSplitsInLinearTime) {
  // A Latin-1 folder name in an error text, repeated to 1 MiB: invalid UTF-8
  // whose every byte is one character.
  const std::string word = "caf\xE9 ";
  std::string message;
  while (message.size() + word.size() <= 1024 * 1024) message += word;
  const size_t units = message.size();
  LogSplitter splitter(engine::Debug::logHandler());
  const auto start = std::chrono::steady_clock::now();
  splitter.LogFormat(LogType::Warning, {}, message);
  const auto took = std::chrono::steady_clock::now() - start;
  // A few milliseconds in the dev build. The sanitizers slow every memory
  // access many times over on a busy machine, so there the bound only
  // catches work far from linear.
#if CORVANE_SANITIZED
  EXPECT_LT(took, std::chrono::seconds(10));
#else
  EXPECT_LT(took, std::chrono::milliseconds(400));
#endif
  const auto lines = console.Console(LogType::Warning);
  EXPECT_EQ(lines.size(), 1 + (units - 512 + 505) / 506);
  for (const auto& l : lines) ASSERT_LE(l.size(), 518u);
  EXPECT_EQ(Reassemble(lines), message);
}

TEST_F(LogSplitterTest, ExceptionsAreWrittenAsTextWithTheirCauses) {
  LogSplitter splitter(engine::Debug::logHandler());
  std::exception_ptr e;
  try {
    try {
      throw std::runtime_error("disk");
    } catch (...) {
      std::throw_with_nested(std::logic_error("save failed"));
    }
  } catch (...) {
    e = std::current_exception();
  }
  splitter.LogException(e, {});
  auto lines = console.Console(LogType::Exception);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr(": save failed\n"));
  EXPECT_THAT(lines[0], ::testing::EndsWith("std::runtime_error: disk\n"));
}

}  // namespace
}  // namespace Tolvar
