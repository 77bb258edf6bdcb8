#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "ui/StandardDialogs.h"

// A message dialog with an error text and the kind of the reply that failed.
class ErrorMessageDialog : public MessageDialog {
 public:
  engine::Ref<engine::TextGraphic> _errorMessage, _responseType;

  // On the template: shows it with background and sets every text (unchanged)
  // and the confirm action.
  engine::Ref<ErrorMessageDialog> ShowMessageDialog(const std::string& title, const std::string& message,
                                                    const std::string& errorMessage,
                                                    const std::string& responseType, Action onPress) const;

  BOOST_DESCRIBE_CLASS(ErrorMessageDialog, (MessageDialog), (), (), (_errorMessage, _responseType))
};
