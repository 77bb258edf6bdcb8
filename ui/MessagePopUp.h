#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/TextGraphic.h"
#include "ui/DialogStack.h"

// A bare message window: its user shows it on the stack (with or without
// background, as it chooses) and fills both texts.
class MessagePopUp : public Tolvar::DialogStack::Dialog {
 public:
  engine::Ref<engine::TextGraphic> HeadText, BodyText;

  BOOST_DESCRIBE_CLASS(MessagePopUp, (Tolvar::DialogStack::Dialog), (HeadText, BodyText), (), ())
};
