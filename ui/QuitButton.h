/*
 * A component without state of its own, whose one method asks the engine to quit.
 */
#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

// Quits the application.
class QuitButton : public engine::Behaviour {
 public:
  void QuitApplication();

 private:
  BOOST_DESCRIBE_CLASS(QuitButton, (engine::Behaviour), (), (), ())
};
