#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "battle/protocol/BBVariables.h"
#include "common/BattleEnums.h"
#include "platform/graph/ValueType.h"

namespace Corvane {

// A list of buffs of one kind, as variable maps and blackboards hold it.
template <class T>
using BuffList = std::vector<std::shared_ptr<T>>;
template <class T>
using BuffListRef = platform::graph::ListRef<std::shared_ptr<T>>;

// The list algorithms shared by every buff kind (T: StatBuff, ManaBuff,
// KeywordModel): reading from maps, copies in the three modes, permanent and
// temporary additions, ticking timers. Lists hold the buffs themselves;
// copies are made only where said.
struct BuffExtensions {
  // The list under key, a new empty one stored first when the map has none
  // or its value is no list. No map: a new empty list. A map read from JSON
  // gives a converted copy that the caller stores back when it changes it.
  template <class T>
  static BuffListRef<T> GetBuffList(BBVariables* map, std::string_view key) {
    if (!map) return std::make_shared<BuffList<T>>();
    BuffListRef<T> list;
    if (map->ContainsKey(key)) list = map->GetValue<BuffListRef<T>>(key);
    if (!list) {
      list = std::make_shared<BuffList<T>>();
      map->SetValue(key, list);
    }
    return list;
  }
  // The read-only form: never stores.
  template <class T>
  static BuffListRef<T> GetBuffList(const ImmutableBBVariables* map, std::string_view key) {
    BuffListRef<T> list;
    if (map && map->ContainsKey(key)) list = map->GetValue<BuffListRef<T>>(key);
    return list ? list : std::make_shared<BuffList<T>>();
  }

  // Exact copies (Copy() of each), in order.
  template <class T>
  static BuffList<T> Copy(const BuffList<T>& list) {
    BuffList<T> out;
    out.reserve(list.size());
    for (const auto& b : list) out.push_back(b->template Copy<T>());
    return out;
  }
  // Exact, Shallow or MigratePermanentAdditions (destination: none means an
  // empty list); no unique buff keeps its source in the result. Another mode
  // throws std::out_of_range.
  template <class T>
  static BuffList<T> Copy(const BuffList<T>& list, SharedConstants::BuffCopyMode mode,
                          const std::type_identity_t<BuffList<T>>* destination) {
    BuffList<T> out;
    switch (mode) {
      case SharedConstants::BuffCopyMode::Exact: out = Copy(list); break;
      case SharedConstants::BuffCopyMode::Shallow: out = ShallowCopy(list); break;
      case SharedConstants::BuffCopyMode::MigratePermanentAdditions:
        out = MigratePermanentAdditions(list, destination ? *destination : BuffList<T>{});
        break;
      default:
        throw std::out_of_range("copyMode: " + std::to_string(static_cast<int32_t>(mode)) + " is no copy mode");
    }
    RemoveUniqueSourceReferences(out);
    return out;
  }
  // Copies of the buffs that transfer, all made temporary.
  template <class T>
  static BuffList<T> ShallowCopy(const BuffList<T>& list) {
    BuffList<T> out;
    for (const auto& b : list) {
      if (!b->ShouldTransferOnShallowCopy()) continue;
      auto copy = b->template Copy<T>();
      copy->IsPermanent = false;
      out.push_back(std::move(copy));
    }
    return out;
  }
  // Copies of the destination's buffs, then of the permanent additions of
  // list; every result buff hears OnMigratePermanentAddition.
  template <class T>
  static BuffList<T> MigratePermanentAdditions(const BuffList<T>& list, const BuffList<T>& destination) {
    BuffList<T> out = Copy(destination);
    for (const auto& b : list)
      if (b->IsPermanent) out.push_back(b->template Copy<T>());
    for (auto& b : out) b->OnMigratePermanentAddition();
    return out;
  }
  template <class T>
  static void RemoveUniqueSourceReferences(BuffList<T>& list) {
    for (auto& b : list)
      if (b->IsUnique) b->Source = -1;
  }
  template <class T>
  static BuffList<T> GetPermanentAdditions(const BuffList<T>& list) {
    BuffList<T> out;
    for (const auto& b : list)
      if (b->IsPermanent) out.push_back(b);
    return out;
  }
  template <class T>
  static BuffList<T> GetTemporaryAdditions(const BuffList<T>& list) {
    BuffList<T> out;
    for (const auto& b : list)
      if (!b->IsPermanent) out.push_back(b);
    return out;
  }
  // One turn boundary: every buff ticks (tickType with Current added); the
  // buffs whose timer reached 0 are taken out and returned in order.
  template <class T>
  static BuffList<T> Tick(BuffList<T>& list, SharedConstants::PlayerType tickType,
                          SharedConstants::TurnBoundary tickTiming) {
    const auto withCurrent = WithCurrent(tickType);
    BuffList<T> expired;
    BuffList<T> kept;
    kept.reserve(list.size());
    for (auto& b : list) {
      b->Tick(withCurrent, tickTiming);
      (b->Timer == 0 ? expired : kept).push_back(b);
    }
    list = std::move(kept);
    return expired;
  }
  // The buff at index alone (std::out_of_range outside the list).
  template <class T>
  static BuffList<T> Tick(BuffList<T>& list, SharedConstants::PlayerType tickType,
                          SharedConstants::TurnBoundary tickTiming, std::size_t index) {
    if (index >= list.size())
      throw std::out_of_range("index " + std::to_string(index) + " is outside the list of " +
                              std::to_string(list.size()));
    auto b = list[index];
    b->Tick(WithCurrent(tickType), tickTiming);
    if (b->Timer != 0) return {};
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return {b};
  }

  // The list a blackboard variable holds, or a new empty one.
  template <class T, class Board>
  static BuffListRef<T> FromBlackboard(const Board& bb, std::string_view name) {
    if (const auto* list = bb.template GetValue<BuffListRef<T>>(name); list && *list) return *list;
    return std::make_shared<BuffList<T>>();
  }
  // Sums wrap as the rules' 32-bit arithmetic does, without undefined
  // behaviour.
  static int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
  }

 private:
  static SharedConstants::PlayerType WithCurrent(SharedConstants::PlayerType t) {
    return static_cast<SharedConstants::PlayerType>(static_cast<int32_t>(t) |
                                                    static_cast<int32_t>(SharedConstants::PlayerType::Current));
  }
};

}  // namespace Corvane
