#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Mirelle::Session {

// The saved refresh token, kept apart from the plain preference store: one
// file per environment in the store's folder, named after the
// environment-prefixed key ("<environment>_RefreshToken"), readable and
// writable by its owner only (created 0600) and replaced whole on each write
// (a temporary file, synced, then renamed over the old one), so a crash
// leaves the old token or the new one. Main thread only. Nothing here ever
// logs the token.
class RefreshTokenFile {
 public:
  static constexpr std::string_view kKey = "RefreshToken";
  // A longer file is not a token of ours and reads as none.
  static constexpr std::uintmax_t kMaxBytes = 64 * 1024;

  // The file of the current environment; empty when the preference store
  // keeps no folder.
  static std::filesystem::path Path();
  // The saved token; empty when there is none, or (with an error line) when
  // the path holds anything but a regular file of at most kMaxBytes. A link
  // there is not followed, and a FIFO or a device is never waited on.
  static std::string Load();
  // False (with an error line) when it could not be written; an empty token
  // deletes the file.
  static bool Save(std::string_view token);
  static void Delete();
  // Deletes the token files of every environment (the logout wipe).
  static void DeleteAll();
};

}  // namespace Mirelle::Session
