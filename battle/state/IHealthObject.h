#pragma once

#include <cstdint>

namespace Corvane {

// A client battle object with health: pawns, players and artifacts. Health
// and MaxHealth meet the battle object's own stat members, which a client
// kind overrides once for both; DamageTaken is a plain value the kind keeps
// for its graphs and views. Main thread only.
class IHealthObject {
 public:
  virtual ~IHealthObject() = default;

  virtual int32_t Health() const = 0;
  virtual void SetHealth(int32_t v) = 0;
  virtual int32_t MaxHealth() const = 0;
  virtual int32_t DamageTaken() const = 0;
  virtual void SetDamageTaken(int32_t v) = 0;

 protected:
  IHealthObject() = default;
  IHealthObject(const IHealthObject&) = default;
  IHealthObject& operator=(const IHealthObject&) = default;
};

}  // namespace Corvane
