#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// The system clipboard's text. Headless builds keep it in the process: copy
// sets the text, paste reads it, and tests read and set it the same way.
// Any thread may call; each call sees a whole text.
class Clipboard {
 public:
  static void SetText(std::string_view text);
  static std::string GetText();

 private:
  static std::mutex& Mutex();
  static std::string& Text();
};

}  // namespace platform
