/*
 * Rebuilds the tail Boost appends to a system error's message from the error code itself, and cuts
 * it from the text if it is there.
 */
#include "engine/ErrorText.h"

#include <boost/system/system_error.hpp>

namespace engine {

std::string ErrorText(const std::exception& e) {
  std::string text = e.what();
  const auto* system = dynamic_cast<const boost::system::system_error*>(&e);
  if (system == nullptr) return text;
  // what() is "[prefix: ]message [category:value[ at location]]".
  const boost::system::error_code& ec = system->code();
  const std::string full = ec.what();
  const std::string message = ec.message();
  if (full.size() <= message.size()) return text;
  const std::size_t suffix = full.size() - message.size();  // " [category:value at location]"
  // Cuts only an exact match at the end, so a what() built differently is returned whole.
  if (text.size() >= suffix &&
      text.compare(text.size() - suffix, std::string::npos, full, message.size()) == 0) {
    text.erase(text.size() - suffix);
  }
  return text;
}

}  // namespace engine
