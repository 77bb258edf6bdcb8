/*
 * Runs the preference store on a real temporary folder, made anew for each test, and counts the
 * log lines it produces. Opening the same folder again plays the part of a restart: it drops what
 * is in memory and reads the file, so values seen afterwards came from disk. Tests of damaged or
 * odd files put them at the store path first and then open the store.
 */
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/FifoTestSupport.h"
#include "engine/routine/RoutineTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "prefs-XXXXXX").string();
    // mkdtemp() writes the chosen name over the X characters in place, so it needs a mutable
    // string, and tmpl is the real folder path afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    PlayerPrefs::Open(dir);
  }
  void TearDown() override {
    // The hook is static and Close() may save, so a throwing hook left by a failed test would fire
    // during the next line.
    PlayerPrefs::beforeReplaceHook = nullptr;
    // Comes before the folder is removed, since closing a store with unsaved changes writes into
    // it.
    PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Replaces the store file behind the store's back. The temporary stream is closed at the end of
  // the statement, so the text is on file before the next Open().
  void WriteFile(const std::string& text) {
    std::ofstream(dir / PlayerPrefs::kFileName, std::ios::binary) << text;
  }
  fs::path dir;
  test::LogCapture log;
};

TEST_F(PlayerPrefsTest, TypedValuesWithDefaultsWhenAbsentOrOfAnotherType) {
  EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("count", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), 0.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));

  PlayerPrefs::SetString("name", "Åsa");
  PlayerPrefs::SetInt("count", -3);
  PlayerPrefs::SetFloat("volume", 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Åsa");
  EXPECT_EQ(PlayerPrefs::GetInt("count"), -3);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);

  // A key holds one type: the other typed reads give their default.
  EXPECT_EQ(PlayerPrefs::GetInt("name", 11), 11);
  EXPECT_EQ(PlayerPrefs::GetFloat("count", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("volume", "d"), "d");
  PlayerPrefs::SetInt("name", 4);  // a set replaces the value and its type
  EXPECT_EQ(PlayerPrefs::GetInt("name"), 4);
  EXPECT_EQ(PlayerPrefs::GetString("name", "gone"), "gone");

  PlayerPrefs::DeleteKey("name");
  // Deleting an absent key does nothing.
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  EXPECT_TRUE(PlayerPrefs::HasKey("count"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("count"));
  EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

TEST_F(PlayerPrefsTest, SavedValuesAreReadByANewStoreOnTheSameFolder) {
  PlayerPrefs::SetString("s", "line\n\"quoted\"");
  // The lowest value the range check lets through.
  PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
  PlayerPrefs::SetFloat("pi", 3.14159274f);
  // JSON has no infinity, so this one travels as the text "inf".
  PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
  ASSERT_TRUE(PlayerPrefs::Save());
  // Open() drops unsaved values, where Close() would save them; this key must therefore be gone
  // below.
  PlayerPrefs::SetString("unsaved", "lost");

  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "line\n\"quoted\"");
  EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(PlayerPrefs::GetFloat("pi"), 3.14159274f);
  EXPECT_TRUE(std::isinf(PlayerPrefs::GetFloat("inf")));
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));

  // DeleteAll clears every key, and a save persists the empty store.
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Open(dir);
  EXPECT_FALSE(PlayerPrefs::HasKey("s"));
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(PlayerPrefsTest, ASaveInterruptedBeforeTheReplaceKeepsTheOldValues) {
  PlayerPrefs::SetInt("level", 1);
  ASSERT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::SetInt("level", 2);
  // Throws when the temporary file is complete but the store file is not yet replaced, the last
  // moment at which the old values must still hold.
  PlayerPrefs::beforeReplaceHook = [] { throw std::runtime_error("power cut"); };
  EXPECT_THROW(PlayerPrefs::Save(), std::runtime_error);
  PlayerPrefs::beforeReplaceHook = nullptr;

  PlayerPrefs::Open(dir);  // as after a restart
  // The 2 was only in memory and in the temporary file; the store file still has 1.
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
  EXPECT_EQ(log.Lines().size(), 0u) << "the left-over temporary file is not read";

  PlayerPrefs::SetInt("level", 3);
  // Also shows that the left-over temporary file does not stand in the way of the next save.
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

TEST_F(PlayerPrefsTest, ABrokenFileReadsAsEmptyWithAnErrorLine) {
  PlayerPrefs::SetString("k", "value");
  PlayerPrefs::SetInt("n", 5);
  ASSERT_TRUE(PlayerPrefs::Save());
  std::string good;
  {
    std::ifstream in(dir / PlayerPrefs::kFileName, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The first four fail as whole documents, the last three through their single entry. Both ways
  // must give an empty store and one error line.
  const std::string cases[] = {
      good.substr(0, good.size() / 2),                          // truncated
      "",                                                       // empty
      "\x01\x02 not json",                                      // garbage
      "[1,2,3]",                                                // wrong shape
      R"({"version":1,"values":{"k":{"int":"text"}}})",         // wrong type
      R"({"version":1,"values":{"k":{"int":9999999999}}})",     // out of range
      R"({"version":1,"values":{"k":{"blob":1}}})",             // unknown type
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    WriteFile(text);
    // The log grows over the loop, so each case is measured from its own starting count.
    const std::size_t before = log.Lines().size();
    PlayerPrefs::Open(dir);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_FALSE(PlayerPrefs::HasKey("n"));
    ASSERT_EQ(log.Lines().size(), before + 1);
    // With start position 0, rfind() finds only a match at the very beginning, which makes this a
    // prefix check.
    EXPECT_EQ(log.Lines().back().rfind("Error: ", 0), 0u);
  }
  // The store keeps working after a broken file.
  PlayerPrefs::SetInt("n", 6);
  // The last case left the file marked unreadable, so this save moves it aside and then writes a
  // good one.
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 6);
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsKeptAsideBeforeTheFirstSave) {
  const fs::path file = dir / PlayerPrefs::kFileName;
  const auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The two ways to be unreadable: in the first, "k" is read and only "n" is bad, yet the file
  // must be kept just as the one that fails whole.
  const std::string broken[] = {
      R"({"version":1,"values":{"k":{"string":"kept"},"n":{"int":"text"}}})",  // one bad entry
      "{\"version\":1,\"val",                                                 // truncated
  };
  for (size_t i = 0; i < std::size(broken); ++i) {
    SCOPED_TRACE(broken[i]);
    WriteFile(broken[i]);
    PlayerPrefs::Open(dir);
    // Reading, saving without a change and closing write nothing.
    EXPECT_TRUE(PlayerPrefs::Save());
    // Nothing was changed, so closing does not save and the broken text must still be there.
    PlayerPrefs::Close();
    EXPECT_EQ(read(file), broken[i]);

    PlayerPrefs::Open(dir);
    PlayerPrefs::SetInt("fresh", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The copy from the first round still holds the plain name, so the second round gets "-2".
    const fs::path kept = file.string() + (i == 0 ? ".unreadable" : ".unreadable-2");
    EXPECT_EQ(read(kept), broken[i]);
    EXPECT_EQ(log.Count("Warning: The unreadable preference store was kept as '" + kept.string() + "'"), 1u);
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    PlayerPrefs::SetInt("fresh", 2);
    ASSERT_TRUE(PlayerPrefs::Save());  // a readable file is simply replaced
    // Looks for the next free name, "-2" in round one and "-3" in round two: the second save must
    // not have put another copy aside.
    EXPECT_FALSE(fs::exists(file.string() + ".unreadable-" + std::to_string(i + 2)));
  }
}

TEST_F(PlayerPrefsTest, AFifoOrAFolderAtTheStorePathIsUnreadableAndNeverWaitedOn) {
  const fs::path file = dir / PlayerPrefs::kFileName;
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
    if (fifo)
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else
      fs::create_directory(file);
    log.Clear();
    // Opening a FIFO for reading normally blocks until a writer comes, so a plain open in the
    // store would hang here.
    test::CallNotBlockedBy(file, [this] {
      PlayerPrefs::Open(dir);
      return PlayerPrefs::HasKey("n");
    });
    ASSERT_EQ(
        log.Count("Error: Preference store cannot be read ('" + file.string() + "' is not a regular file)"),
        1u);
    PlayerPrefs::SetInt("n", 1);
    // rename() acts on the name and not the content, so a FIFO or a folder can be moved aside like
    // a file.
    ASSERT_TRUE(PlayerPrefs::Save());  // what stood there is kept aside
    const fs::path kept = file.string() + ".unreadable";
    // Together with the next check, this shows that the very object was moved, with its kind
    // unchanged.
    EXPECT_EQ(fs::is_fifo(kept), fifo);
    EXPECT_EQ(fs::is_directory(kept), !fifo);
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 1);
    // Frees both names, so the folder round also starts from an empty path and gets ".unreadable"
    // without a number.
    fs::remove_all(kept);
    fs::remove(file);
  }
}

TEST_F(PlayerPrefsTest, OneBadEntryLosesOnlyThatEntry) {
  // "b" fails because 1.5 is no integer, "d" because a list is no entry object; "c" passes, as a
  // whole number is accepted for a float.
  WriteFile(R"({"version":1,"values":{"a":{"string":"x"},"b":{"int":1.5},"c":{"float":2},"d":[]}})");
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetString("a"), "x");
  EXPECT_EQ(PlayerPrefs::GetFloat("c"), 2.0f);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("d"));
  // Both bad entries are named in one line, so the count is 1 and not 2.
  ASSERT_EQ(log.Count("Error: "), 1u);
  EXPECT_NE(log.Lines().back().find("has 2 unreadable entries"), std::string::npos) << log.Lines().back();
}

TEST_F(PlayerPrefsTest, WithoutADataFolderValuesStayInMemoryAndSaveFails) {
  // The first error line comes from this call; setting and reading add none, and the failed save
  // below adds the second.
  PlayerPrefs::Open("");
  EXPECT_EQ(log.Count("Error: "), 1u);
  PlayerPrefs::SetInt("n", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 1);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(log.Count("Error: "), 2u);
}

TEST_F(PlayerPrefsTest, TheStoreFollowsTheDataFolderOfANewEngine) {
  fs::path other = dir / "other";
  fs::create_directories(other);
  Application::SetPersistentDataPath(dir.string());
  PlayerPrefs::SetString("who", "first");  // not saved by hand
  // The switch closes the first store, which saves "first" into its folder; the next access then
  // opens the store of the new one.
  Application::SetPersistentDataPath(other.string());  // as a new engine on another folder
  EXPECT_FALSE(PlayerPrefs::HasKey("who"));
  EXPECT_EQ(PlayerPrefs::filePath(), other / PlayerPrefs::kFileName);
  PlayerPrefs::SetString("who", "second");
  ASSERT_TRUE(PlayerPrefs::Save());

  Application::SetPersistentDataPath(dir.string());
  // Read back from the first folder's file, since the store in between held only the values of the
  // other folder.
  EXPECT_EQ(PlayerPrefs::GetString("who"), "first") << "unsaved values were saved on the switch";
  Application::SetPersistentDataPath(other.string());
  EXPECT_EQ(PlayerPrefs::GetString("who"), "second");
  Application::Reset();
}

}  // namespace
}  // namespace engine
