/*
 * Keeps one text per process behind a mutex; both are built on first use, so even static
 * initialisers elsewhere can call in.
 */
#include "platform/clipboard/Clipboard.h"

namespace platform {

std::mutex& Clipboard::Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& Clipboard::Text() {
  static std::string text;
  return text;
}

void Clipboard::SetText(std::string_view text) {
  std::lock_guard lock(Mutex());
  Text().assign(text);
}

std::string Clipboard::GetText() {
  std::lock_guard lock(Mutex());
  return Text();
}

}  // namespace platform
