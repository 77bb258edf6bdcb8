#pragma once

#include <memory>
#include <string>

namespace engine {

// What the routine scheduler knows of the behaviour that hosts a routine. Each
// Behaviour owns one and keeps it current; the scheduler holds it shared, so a
// destroyed host is seen as destroyed, never as freed memory.
struct RoutineHost {
  std::string name;               // host object's name, for log lines
  bool destroyed = false;         // set when the behaviour is destroyed
  bool activeAndEnabled = false;  // mirrors Behaviour::isActiveAndEnabled()
};

using RoutineHostPtr = std::shared_ptr<RoutineHost>;

}  // namespace engine
