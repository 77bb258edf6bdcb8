#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The key/value preference store: typed values (string, int, float) kept in
// memory and written to one file in the data folder by Save(). Main thread only.
//
// Save() replaces the file atomically (temporary file, flush to disk, rename),
// so an interrupted save leaves either the old or the new values. A file that
// cannot be read (broken, truncated, wrong shape) reads as an empty store with
// an engine error line; an entry that cannot be read is skipped (error line)
// and the others are read. Either way the file is kept: the first save renames
// it to "<file>.unreadable" (or "-2", "-3", ... when taken) before writing.
class PlayerPrefs {
 public:
  static constexpr std::string_view kFileName = "playerprefs.json";
  // A longer store file, or anything but a regular file at its path (a FIFO,
  // a device), is unreadable as a whole; it is never waited on.
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

  // Typed reads: the default when the key is absent or holds another type.
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);

  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes every value to the store file when something changed since it was
  // read or last saved (otherwise there is nothing to write). False (with an
  // engine error line) when the file could not be written; the previous file
  // is then intact.
  static bool Save();
  // Values set or deleted and not saved yet.
  static bool HasUnsavedChanges();

  // Opens the store of `folder` (the data folder), dropping unsaved values of
  // the store open before. Until Open is called, the first use opens the
  // store of Application::persistentDataPath(). An empty folder keeps the
  // values in memory only (engine error line; Save then fails).
  static void Open(const std::filesystem::path& folder);
  // Saves values not saved yet (when the store has a file) and closes the
  // store; the next use opens the store of the data folder again. Called
  // when the data folder changes.
  static void Close();
  // The file the store reads and saves.
  static std::filesystem::path filePath();

  // Test hook: called during Save after the temporary file is written and
  // synced, before it replaces the store file. Throwing from it aborts the save.
  static inline std::function<void()> beforeReplaceHook;
};

}  // namespace engine
