#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Corvane {

// The app's activity intent as the platform shell hands it over: its data
// string (the URL that brought the app to the front), if any, and its
// boolean extras. On this platform nothing delivers intents: the stand-in
// holds what a test or the command line puts there. A new data string is a
// new intent: it comes without extras. Thread-safe.
class AndroidIntent {
 public:
  static std::optional<std::string> DataString();
  // A new intent carrying this link (or none), without extras.
  static void SetDataString(std::optional<std::string> data);

  // Whether the intent carries an extras bundle at all.
  static bool HasExtras();
  // The bundle's boolean of that name; false when absent.
  static bool GetBooleanExtra(const std::string& name);
  // Puts the boolean on the intent (making its bundle when it has none).
  static void PutExtra(const std::string& name, bool value);

 private:
  static inline std::mutex _mutex;
  static inline std::optional<std::string> _data;
  static inline std::optional<std::map<std::string, bool>> _extras;
};

}  // namespace Corvane
