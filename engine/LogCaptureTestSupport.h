#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ConsoleRecorder.h"
#include "engine/Debug.h"

namespace engine::test {

// The engine tests' one way to read the console: records every line while
// alive (installed as the log handler; the default handler is back after it).
// Any thread may log into it. Lines read "<Type>: <text>" ("Error: ..."), an
// exception "Exception [<context>]: <text>".
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  std::size_t Count(LogType type) const;
  // The lines that start with prefix.
  std::size_t Count(std::string_view prefix) const;
  void Clear();

 private:
  std::shared_ptr<ConsoleRecorder> recorder_;
};

}  // namespace engine::test
