#pragma once

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ObjectCell.h"

namespace engine {

namespace detail {
// The shared record of an engine object (defined with Object).
std::shared_ptr<const ObjectCell> CellOf(const Object* object);
// Writes a handler's exception that no caller will see to the engine console.
void ReportHandlerFault(const std::exception_ptr& fault) noexcept;
}  // namespace detail

// Identifies a handler added without an owner, for removal.
struct EventToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const EventToken&, const EventToken&) = default;
};

template <class Signature>
class Multicast;

// A list of handlers called in the order they were added.
// - Handlers are added under an identity: (owner, member function), an owner
//   alone (remove with RemoveAll(owner)), or a returned token.
// - Removing a handler that is not there does nothing.
// - A raise calls the list as it was when the raise began, so handlers may
//   add and remove handlers (themselves included) while it runs.
// - Add and remove are safe from any thread.
// - Handlers whose owner is an engine object that has been destroyed are
//   skipped and dropped.
// - When handlers return a value, a raise returns the last handler's value
//   (empty when the list is empty).
// - A handler that throws does not stop the raise: every other handler still
//   runs, then the first exception reaches the raiser; a further one from the
//   same raise goes to the engine console. RaiseReporting hands every
//   exception to the raiser's own sink instead and never throws.
template <class R, class... A>
class Multicast<R(A...)> {
 public:
  using Handler = std::function<R(A...)>;
  using Result = std::conditional_t<std::is_void_v<R>, void, std::optional<R>>;

  Multicast() = default;
  Multicast(const Multicast&) = delete;
  Multicast& operator=(const Multicast&) = delete;

  template <class O, class M>
    requires std::is_member_function_pointer_v<M>
  void Add(O* owner, M method) {
    Insert(owner, MemberKey(method), Cell(owner),
           [owner, method](A... a) -> R { return (owner->*method)(std::forward<A>(a)...); });
  }
  // A handler owned by `owner`, removed with RemoveAll(owner).
  template <class O, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>>)
  void Add(O* owner, F&& fn) {
    Insert(owner, {}, Cell(owner), Handler(std::forward<F>(fn)));
  }
  EventToken Add(Handler fn) {
    std::lock_guard lock(mutex_);
    EventToken token{++nextToken_};
    auto next = std::make_shared<std::vector<Slot>>(*slots_);
    next->push_back(Slot{nullptr, {}, token.id, nullptr, std::move(fn), token.id});
    slots_ = std::move(next);
    return token;
  }

  // Removes the first handler added as (owner, method).
  template <class O, class M>
    requires std::is_member_function_pointer_v<M>
  void Remove(O* owner, M method) {
    const std::string key = MemberKey(method);
    const void* id = static_cast<const void*>(owner);
    EraseFirst([&](const Slot& s) { return s.owner == id && s.member == key; });
  }
  void Remove(EventToken token) {
    if (!token) return;
    EraseFirst([&](const Slot& s) { return s.token == token.id; });
  }
  // Removes every handler added under `owner`.
  void RemoveAll(const void* owner) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<std::vector<Slot>>();
    for (const auto& s : *slots_)
      if (s.owner != owner) next->push_back(s);
    slots_ = std::move(next);
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    slots_ = std::make_shared<const std::vector<Slot>>();
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return slots_->size();
  }
  bool empty() const { return size() == 0; }

  Result operator()(A... a) const {
    std::exception_ptr first;
    auto onFault = [&first](std::uint64_t, std::exception_ptr fault) {
      if (!first)
        first = std::move(fault);
      else
        detail::ReportHandlerFault(fault);
    };
    if constexpr (std::is_void_v<R>) {
      Each(onFault, [&](const Handler& fn) { fn(a...); });
      if (first) std::rethrow_exception(first);
    } else {
      std::optional<R> last;
      Each(onFault, [&](const Handler& fn) {
        last.reset();
        last.emplace(fn(a...));
      });
      if (first) std::rethrow_exception(first);
      return last;
    }
  }

  // Raises without throwing: a handler's exception goes to
  // onFault(handlerId, exception) and the raise goes on. handlerId tells the
  // handlers of this list apart (one id per Add), so a sink can report each
  // failing handler once.
  template <class F>
  void RaiseReporting(F&& onFault, A... a) const {
    Each(onFault, [&](const Handler& fn) { (void)fn(a...); });
  }

 private:
  struct Slot {
    const void* owner;
    std::string member;
    std::uint64_t token;
    std::shared_ptr<const detail::ObjectCell> cell;
    Handler fn;
    std::uint64_t id = 0;  // one per Add
  };

  template <class Fault, class Call>
  void Each(Fault& onFault, const Call& call) const {
    std::shared_ptr<const std::vector<Slot>> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = slots_;
    }
    bool dead = false;
    for (const auto& s : *snapshot) {
      if (s.cell && !s.cell->alive.load()) {
        dead = true;
        continue;
      }
      try {
        call(s.fn);
      } catch (...) {
        onFault(s.id, std::current_exception());
      }
    }
    if (dead) DropDead();
  }

  template <class M>
  static std::string MemberKey(M method) {
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  template <class O>
  static std::shared_ptr<const detail::ObjectCell> Cell(O* owner) {
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<O>>) {
      return detail::CellOf(owner);
    } else {
      return nullptr;
    }
  }
  void Insert(const void* owner, std::string member, std::shared_ptr<const detail::ObjectCell> cell,
              Handler fn) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<std::vector<Slot>>(*slots_);
    next->push_back(Slot{owner, std::move(member), 0, std::move(cell), std::move(fn), ++nextToken_});
    slots_ = std::move(next);
  }
  template <class P>
  void EraseFirst(P pred) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<std::vector<Slot>>(*slots_);
    for (auto it = next->begin(); it != next->end(); ++it) {
      if (pred(*it)) {
        next->erase(it);
        slots_ = std::move(next);
        return;
      }
    }
  }
  void DropDead() const {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<std::vector<Slot>>();
    for (const auto& s : *slots_)
      if (!s.cell || s.cell->alive.load()) next->push_back(s);
    slots_ = std::move(next);
  }

  mutable std::mutex mutex_;
  mutable std::shared_ptr<const std::vector<Slot>> slots_ = std::make_shared<const std::vector<Slot>>();
  std::uint64_t nextToken_ = 0;  // tokens and handler ids, under mutex_
};

// An event whose handlers return nothing.
template <class... A>
class Event : public Multicast<void(A...)> {};

}  // namespace engine
