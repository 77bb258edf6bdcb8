/*
 * Stores the mana values and raises the events after each store, so a handler that reads the pool
 * already sees the new number.
 */
#include "battle/state/ClientMana.h"

namespace Corvane {

namespace {
int32_t WrappingDelta(int32_t after, int32_t before) {
  return static_cast<int32_t>(static_cast<uint32_t>(after) - static_cast<uint32_t>(before));
}
}  // namespace

void ClientMana::SetStandard(int32_t v) {
  if (v == _standard) return;
  const int32_t old = _standard;
  _standard = v < 0 ? 0 : v;
  OnManaChanged();
  // Measured from the stored value, not the requested one: writing -3 over 2 stores 0 and reports
  // -2.
  OnStandardManaChanged(WrappingDelta(_standard, old));
}

void ClientMana::SetTemporary(int32_t v) {
  if (v == _temporary) return;
  const int32_t old = _temporary;
  _temporary = v < 0 ? 0 : v;
  OnManaChanged();
  OnStandardManaChanged(WrappingDelta(_temporary, old));
}

void ClientMana::SetReserved(int32_t v) {
  if (v == _reserved) return;
  _reserved = v < 0 ? 0 : v;
  OnManaChanged();
}

void ClientMana::SetMax(int32_t v) {
  if (v == _max) return;
  _max = v;
  OnManaChanged();
}

}  // namespace Corvane
