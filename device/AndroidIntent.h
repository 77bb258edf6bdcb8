#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace Corvane {

// The app's activity intent as the platform shell hands it over: its data
// string (the URL that brought the app to the front), if any. On this
// platform nothing delivers intents: the stand-in holds what a test or the
// command line puts there. Thread-safe.
class AndroidIntent {
 public:
  static std::optional<std::string> DataString();
  static void SetDataString(std::optional<std::string> data);

 private:
  static inline std::mutex _mutex;
  static inline std::optional<std::string> _data;
};

}  // namespace Corvane
