/*
 * Keeps one process-wide map of typed values and mirrors it to a JSON file. Access by key goes
 * through a lazy opener, so the first use loads the file, and changes only mark the map dirty. A
 * save turns the whole map into text, writes and flushes a temporary file, then renames it over
 * the old one. A load that could not take in everything sets a flag that makes the next writing
 * save move the old file aside first.
 */
#include "engine/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <boost/json.hpp>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/ErrorText.h"
#include "engine/RegularFile.h"

namespace engine {

namespace {

using Value = std::variant<std::string, int32_t, float>;

struct Store {
  bool open = false;
  bool fileBacked = false;
  bool dirty = false;  // changes not saved yet
  // The file on disk could not be read whole: it is kept under another name
  // before the first save writes over it.
  bool unreadable = false;
  std::filesystem::path file;
  std::map<std::string, Value, std::less<>> values;  // sorted: stable file content
};

// Built on the first call, so it does not depend on the initialization order of other static
// objects.
Store& store() {
  static Store s;
  return s;
}

std::string ErrnoText(int e) { return std::error_code(e, std::generic_category()).message(); }

// One stored value of the file.
Value ParseEntry(const std::string& key, const boost::json::value& v) {
  // An entry is an object with exactly one member, whose name is the type: {"int":5} gives type
  // "int" and value 5, while {} and {"int":5,"float":1} are refused.
  const auto* entry = v.if_object();
  if (!entry || entry->size() != 1) throw std::runtime_error("entry '" + key + "' is malformed");
  const auto& [type, val] = *entry->begin();
  if (type == "string") {
    if (!val.is_string()) throw std::runtime_error("entry '" + key + "' is not a text");
    return std::string(val.get_string());
  }
  if (type == "int") {
    // The parser makes a double of 1.5 and also of 5.0, so both are refused for an int.
    if (!val.is_int64()) throw std::runtime_error("entry '" + key + "' is not an integer");
    const int64_t i = val.get_int64();
    // Checked in 64 bits before narrowing: 9999999999 is refused here instead of turning into some
    // other 32-bit number.
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
      throw std::runtime_error("entry '" + key + "' is out of range");
    return static_cast<int32_t>(i);
  }
  if (type == "float") {
    if (val.is_double()) return static_cast<float>(val.get_double());
    // A whole number such as 2 parses as an integer, not as a double, and is still a valid float.
    if (val.is_int64()) return static_cast<float>(val.get_int64());
    if (val.is_string() && val.get_string() == "inf") return std::numeric_limits<float>::infinity();
    if (val.is_string() && val.get_string() == "-inf") return -std::numeric_limits<float>::infinity();
    if (val.is_string() && val.get_string() == "nan") return std::numeric_limits<float>::quiet_NaN();
    throw std::runtime_error("entry '" + key + "' is not a number");
  }
  throw std::runtime_error("entry '" + key + "' has an unknown type");
}

struct Parsed {
  std::map<std::string, Value, std::less<>> values;
  std::vector<std::string> badEntries;  // why each skipped entry was skipped
};

// File shape: {"version":1,"values":{"key":{"string":"..."}|{"int":5}|{"float":1.5}}}
// A document of another shape throws; a bad entry is skipped and named, the
// others are read.
Parsed Parse(const std::string& text) {
  boost::json::parse_options opts;
  opts.max_depth = 8;
  boost::json::value doc = boost::json::parse(text, {}, opts);
  const auto& root = doc.as_object();
  // A missing "values" or one that is not an object throws here, outside the loop's try, so the
  // whole document is refused.
  const auto& values = root.at("values").as_object();
  Parsed out;
  for (const auto& [key, v] : values) {
    // Caught inside the loop, so that one bad entry does not end the reading of those after it.
    try {
      out.values.emplace(std::string(key), ParseEntry(std::string(key), v));
    } catch (const std::exception& e) {
      out.badEntries.emplace_back(ErrorText(e));
    }
  }
  return out;
}

std::string Serialize(const std::map<std::string, Value, std::less<>>& values) {
  boost::json::object vals;
  for (const auto& [key, v] : values) {
    boost::json::object entry;
    if (const auto* s = std::get_if<std::string>(&v)) {
      entry["string"] = *s;
    } else if (const auto* i = std::get_if<int32_t>(&v)) {
      entry["int"] = *i;
    } else {
      const float f = std::get<float>(v);
      // A double holds each finite float exactly, so widening loses nothing.
      if (std::isfinite(f))
        entry["float"] = static_cast<double>(f);
      else  // JSON has no infinities or NaN: kept as text
        entry["float"] = std::isnan(f) ? "nan" : (f > 0 ? "inf" : "-inf");
    }
    vals[key] = std::move(entry);
  }
  boost::json::object root;
  root["version"] = 1;
  root["values"] = std::move(vals);
  return boost::json::serialize(root);
}

// Sets the values and the unreadable flag together. The flag goes up before parsing and comes down
// only when no entry was bad, so an exception on the way leaves it set.
void Load(Store& s) {
  s.values.clear();
  s.unreadable = false;
  RegularFile::Error error;
  const std::optional<std::string> text = RegularFile::ReadAll(s.file, {PlayerPrefs::kMaxFileBytes}, &error);
  if (!text && error.kind == RegularFile::Failure::Missing) return;  // a first run has no store yet
  s.unreadable = true;  // until read whole
  if (!text) {
    Debug::LogError("Preference store cannot be read (" + error.text + "); starting empty");
    return;
  }
  try {
    Parsed parsed = Parse(*text);
    // Good entries are taken even when others were bad; the flag then stays set, because a save of
    // this map alone would lose the bad ones.
    s.values = std::move(parsed.values);
    if (parsed.badEntries.empty()) {
      s.unreadable = false;
      return;
    }
    std::string why;
    for (const std::string& e : parsed.badEntries) why += (why.empty() ? "" : "; ") + e;
    Debug::LogError("Preference store '" + s.file.string() + "' has " + std::to_string(parsed.badEntries.size()) +
                    " unreadable entries (" + why + "); the other " + std::to_string(s.values.size()) +
                    " are read");
  } catch (const std::exception& e) {
    s.values.clear();
    Debug::LogError("Preference store '" + s.file.string() + "' is unreadable (" + ErrorText(e) +
                    "); starting empty");
  }
}

// Renames an unreadable store file to a free name beside it, so that no save
// writes over what the player had. False (with an error line) when it cannot.
bool KeepUnreadable(Store& s) {
  std::error_code ec;
  if (!std::filesystem::exists(s.file, ec)) {
    s.unreadable = false;
    return true;
  }
  std::filesystem::path kept;
  // The first name has no number, the next ones run from "-2" to "-999". When all are taken, kept
  // stays empty and the rename is not tried.
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path candidate = s.file.string() + ".unreadable" + (n > 1 ? "-" + std::to_string(n) : "");
    if (!std::filesystem::exists(candidate, ec)) {
      kept = std::move(candidate);
      break;
    }
  }
  if (kept.empty() || ::rename(s.file.c_str(), kept.c_str()) != 0) {
    // Copied at once, since building the message may change errno.
    const int e = errno;
    Debug::LogError("Cannot save preferences: the unreadable store '" + s.file.string() +
                    "' could not be kept aside (" + (kept.empty() ? "no free name" : ErrnoText(e)) + ")");
    return false;
  }
  Debug::LogWarning("The unreadable preference store was kept as '" + kept.string() + "'");
  s.unreadable = false;
  return true;
}

// Open() works on store() directly, not through this function, so there is no recursion.
Store& Ensure() {
  Store& s = store();
  if (!s.open) PlayerPrefs::Open(Application::persistentDataPath());
  return s;
}

// Null when the key is absent or holds another type. The pointer aims into the map and is good
// only until that entry changes, so the getters copy the value at once.
template <class T>
const T* Find(std::string_view key) {
  Store& s = Ensure();
  auto it = s.values.find(key);
  if (it == s.values.end()) return nullptr;
  return std::get_if<T>(&it->second);
}

// Marks the store dirty even when the new value equals the old one. The lookup takes the view as
// it is; a key string is built only for a new entry.
template <class T>
void Put(std::string_view key, T value) {
  Store& s = Ensure();
  s.dirty = true;
  auto it = s.values.find(key);
  if (it == s.values.end())
    s.values.emplace(std::string(key), Value(std::move(value)));
  else
    it->second = Value(std::move(value));
}

// write() may take only a part: of 10 bytes it may accept 4, then p moves on by 4 and 6 are left.
// On false, errno still tells the caller why.
bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A rename survives a power loss only once the folder itself is flushed. This is best effort: a
// failure here is not reported, as the new file is already in place.
void SyncFolder(const std::filesystem::path& folder) {
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& folder) {
  Store& s = store();
  // Set before loading and whatever the outcome, so a bad file or an empty folder logs its error
  // once and not on every later access.
  s.open = true;
  s.dirty = false;
  s.values.clear();
  s.fileBacked = !folder.empty();
  if (!s.fileBacked) {
    s.file.clear();
    Debug::LogError("No data folder is set: preferences are kept in memory only");
    return;
  }
  s.file = folder / kFileName;
  Load(s);
}

std::filesystem::path PlayerPrefs::filePath() { return Ensure().file; }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  const auto* v = Find<int32_t>(key);
  return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const auto* v = Find<float>(key);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }

bool PlayerPrefs::HasKey(std::string_view key) {
  Store& s = Ensure();
  return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& s = Ensure();
  auto it = s.values.find(key);
  // An absent key leaves dirty as it was, so that no needless save follows.
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  Store& s = Ensure();
  s.values.clear();
  s.dirty = true;
}

// Uses store() and not Ensure(), so closing a store that was never opened does not open it.
void PlayerPrefs::Close() {
  Store& s = store();
  if (!s.open) return;
  // Must come before the resets: Save() reads the path and the values, and with open already false
  // its Ensure() would load the store again and drop them.
  if (s.fileBacked && s.dirty) Save();
  s.open = false;
  s.fileBacked = false;
  s.dirty = false;
  s.values.clear();
  s.file.clear();
}

bool PlayerPrefs::HasUnsavedChanges() {
  const Store& s = store();
  return s.open && s.dirty;
}

bool PlayerPrefs::Save() {
  Store& s = Ensure();
  if (!s.fileBacked) {
    Debug::LogError("Cannot save preferences: no data folder is set");
    return false;
  }
  if (!s.dirty) return true;  // the file already holds these values
  const std::filesystem::path folder = s.file.parent_path();
  // In the same folder as the store file, because rename() replaces atomically only within one
  // file system.
  const std::filesystem::path temp = s.file.string() + ".tmp";
  const std::string data = Serialize(s.values);

  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);

  // O_TRUNC discards what an interrupted save left under this name; mode 0600 lets only the owner
  // read and write the file.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Debug::LogError("Cannot save preferences to '" + temp.string() + "': " + ErrnoText(errno));
    return false;
  }
  // Flushed before the rename; otherwise a crash could leave the store's name on a file whose data
  // never reached the disk.
  const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
  // Taken before close(), which may overwrite errno.
  const int err = errno;
  ::close(fd);
  if (!written) {
    std::filesystem::remove(temp, ec);
    Debug::LogError("Cannot save preferences to '" + temp.string() + "': " + ErrnoText(err));
    return false;
  }
  if (beforeReplaceHook) beforeReplaceHook();
  // Done only now that the new file is complete, so a failed write leaves the unreadable file
  // under its own name.
  if (s.unreadable && !KeepUnreadable(s)) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  if (::rename(temp.c_str(), s.file.c_str()) != 0) {
    const int e = errno;
    std::filesystem::remove(temp, ec);
    Debug::LogError("Cannot save preferences to '" + s.file.string() + "': " + ErrnoText(e));
    return false;
  }
  SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
  // Cleared only after the replace, so a failed save can be tried again with the same values.
  s.dirty = false;
  return true;
}

}  // namespace engine
