#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane::Net {

// The report of an error pop-up shown to the player. The transaction id is
// the error's GUID in hyphenated form; its close report carries the same id.
struct PopupErrorRequest {
  std::string ScreenName;    // the active scene's name
  std::string ErrorMessage;  // the body the player was shown
  std::string Details;       // the error's technical text
  std::string TransactionId;
};

// The report of an error pop-up closed by the player.
struct PopupErrorCompleteRequest {
  std::string ScreenName;
  std::string ErrorMessage;
  std::string Action;                // the localized label of the button chosen
  std::vector<std::string> Options;  // the localized labels of the buttons offered
  std::string TransactionId;
};

BOOST_DESCRIBE_STRUCT(PopupErrorRequest, (), (ScreenName, ErrorMessage, Details, TransactionId))
CORVANE_JSON(PopupErrorRequest, CamelCase)
BOOST_DESCRIBE_STRUCT(PopupErrorCompleteRequest, (),
                      (ScreenName, ErrorMessage, Action, Options, TransactionId))
CORVANE_JSON(PopupErrorCompleteRequest, CamelCase)

}  // namespace Corvane::Net
