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
  if (full.size() > message.size() && text.size() >= full.size() - message.size() &&
      text.compare(text.size() - (full.size() - message.size()), std::string::npos, full, message.size()) == 0) {
    text.erase(text.size() - (full.size() - message.size()));
  }
  return text;
}

}  // namespace engine
