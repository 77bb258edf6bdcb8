#pragma once

#include <cstdint>

#include "battle/state/NetMana.h"
#include "engine/Event.h"

namespace Corvane {

// The client's mana pool: every change raises events, so the player's side
// view and mana widgets follow it. A write of the value already stored
// raises nothing (the comparison comes before the lower bound, so writing
// -3 over 0 still raises). Main thread only.
class ClientMana final : public NetMana {
 public:
  // Any of the four values changed.
  engine::Event<> OnManaChanged;
  // Standard or temporary mana changed, by the delta given.
  engine::Event<int32_t> OnStandardManaChanged;

  int32_t Standard() const override { return _standard; }
  void SetStandard(int32_t v) override;
  int32_t Temporary() const override { return _temporary; }
  void SetTemporary(int32_t v) override;
  int32_t Reserved() const override { return _reserved; }
  void SetReserved(int32_t v) override;
  int32_t Max() const override { return _max; }
  void SetMax(int32_t v) override;

 private:
  int32_t _standard = 0;
  int32_t _temporary = 0;
  int32_t _reserved = 0;
  int32_t _max = 0;
};

}  // namespace Corvane
