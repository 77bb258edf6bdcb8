#pragma once

#include <boost/describe/class.hpp>

#include "ui/DialogStack.h"

namespace engine {
class Image;
}

// A dialog with one filled bar.
class ProgressBarDialog : public Tolvar::DialogStack::Dialog {
 public:
  engine::Ref<engine::Image> _progressBarImage;

  // Fill amount := progress (0 to 1).
  void SetProgress(float progress);

 private:
  BOOST_DESCRIBE_CLASS(ProgressBarDialog, (Tolvar::DialogStack::Dialog), (_progressBarImage), (), ())
};
