#pragma once

#include <cstdint>

namespace Corvane {

// A player's mana pool: standard mana of the turn, temporary mana, the part
// reserved by armed tricks, and the maximum. Standard, temporary and
// reserved are never negative (a negative write stores 0); the maximum is
// stored as given. Every derived value reads through the virtual readers,
// so a derived pool that keeps its own numbers stays consistent. Main thread
// only.
class NetMana {
 public:
  NetMana();
  virtual ~NetMana() = default;
  NetMana(const NetMana&) = delete;
  NetMana& operator=(const NetMana&) = delete;

  virtual int32_t Standard() const { return _standardMana; }
  virtual void SetStandard(int32_t v) { _standardMana = v < 0 ? 0 : v; }
  virtual int32_t Temporary() const { return _temporaryMana; }
  virtual void SetTemporary(int32_t v) { _temporaryMana = v < 0 ? 0 : v; }
  virtual int32_t Reserved() const { return _reservedMana; }
  virtual void SetReserved(int32_t v) { _reservedMana = v < 0 ? 0 : v; }
  virtual int32_t Max() const { return _maxMana; }
  virtual void SetMax(int32_t v) { _maxMana = v; }
  // The gems the widgets show: Max + Temporary.
  virtual int32_t Gems() const;

  // The reservation covered by standard mana, and the rest.
  int32_t ReservedStandard() const;
  int32_t ReservedTemporary() const;
  // All mana, reservation included (never negative).
  int32_t Unreserved() const;
  // What a card may cost to be playable now (never negative).
  int32_t Available() const;
  int32_t AvailableStandard() const;
  int32_t AvailableTemporary() const;

  // Standard mana first, then temporary; more than the pool holds empties it.
  // The reservation is left alone.
  void Spend(int32_t amount);

 private:
  int32_t _standardMana = 0;
  int32_t _temporaryMana = 0;
  int32_t _reservedMana = 0;
  int32_t _maxMana = 0;
};

}  // namespace Corvane
