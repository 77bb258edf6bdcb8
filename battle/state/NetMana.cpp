#include "battle/state/NetMana.h"

#include <algorithm>

namespace Corvane {

namespace {
// The pool's sums wrap as the rules' 32-bit arithmetic does, without
// undefined behaviour.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
}  // namespace

// Both start at 0 through the writers of this class (a derived pool sets its
// own numbers when it is built).
NetMana::NetMana() {
  SetStandard(0);
  SetMax(0);
}

int32_t NetMana::Gems() const { return Add(Max(), Temporary()); }
int32_t NetMana::ReservedStandard() const { return std::min(Reserved(), Standard()); }
int32_t NetMana::ReservedTemporary() const { return std::max(Sub(Reserved(), Standard()), 0); }
int32_t NetMana::Unreserved() const { return std::max(Add(Standard(), Temporary()), 0); }
int32_t NetMana::Available() const { return std::max(Sub(Unreserved(), Reserved()), 0); }
int32_t NetMana::AvailableStandard() const { return Sub(Standard(), ReservedStandard()); }
int32_t NetMana::AvailableTemporary() const { return Sub(Temporary(), ReservedTemporary()); }

void NetMana::Spend(int32_t amount) {
  int32_t fromStandard = amount;
  if (Standard() < amount) {
    SetTemporary(Sub(Add(Standard(), Temporary()), amount));
    fromStandard = Standard();
  }
  SetStandard(Sub(Standard(), fromStandard));
}

}  // namespace Corvane
