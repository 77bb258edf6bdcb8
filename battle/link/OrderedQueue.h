#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/Format.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace Corvane::DediShared {

// Result of a content check.
enum class Situation : int32_t { NoContent = 0, HasContent = 1, LooksLikeSkip = 2 };

// Receives the queue's diagnostic lines: (caller, message text).
using LogProc = std::function<void(std::string_view caller, const std::string& message)>;

// Restores the stream order of indexed items: items are offered in any order
// and handed out only when the next expected index is at the head; items
// already handed out are dropped, ranges of indices can be declared as never
// coming, urgent items can jump the line, and a gap is noticed once so that
// the owner can ask the sender to send again.
//
// The queue holds no lock of its own operations: every caller holds Lock()
// around each operation (the receive thread while offering, the main thread
// while taking and checking).
template <class T>
class OrderedQueue {
 public:
  // The largest index cannot be queued: handing it out would need the index
  // after it. Frames are refused at that index before they get here.
  static constexpr int32_t kNoNextIndex = std::numeric_limits<int32_t>::max();

  explicit OrderedQueue(LogProc log = {}) : _log(std::move(log)) {}
  virtual ~OrderedQueue() = default;

  // The queue's monitor.
  std::mutex& Lock() { return _lock; }

  // The item's stream index; negative means the item has no index.
  virtual int32_t GetIndexOf(const T& content) const = 0;

  // An item with an index sorts after one without; indexed items by index.
  virtual int32_t Compare(const T& x, const T& y) const {
    const int32_t a = GetIndexOf(x);
    const int32_t b = GetIndexOf(y);
    if (a < 0 && b < 0) return 0;
    if (a < 0) return -1;
    if (b < 0) return 1;
    return a < b ? -1 : (a > b ? 1 : 0);
  }

  bool HasContent() const { return _hasContent; }
  int32_t Count() const { return static_cast<int32_t>(_queue.size()); }
  std::vector<T> ToArray() const { return std::vector<T>(_queue.begin(), _queue.end()); }
  bool NeedsResend() const { return _needResendAt >= 0; }
  int32_t EarliestResendNeeded() const { return _needResendAt; }
  void ResendSent() { _needResendAt = -1; }
  // A gap was noticed and has not closed yet (its resend may have been sent).
  bool WaitingOnGap() const { return _waitingOnGap; }
  // The index handed out next; -1 until playback starts.
  int32_t NextDesired() const { return _nextDesired; }

  // The head of the list (frontloaded items are not visible here).
  std::optional<T> Peek() const {
    if (_queue.empty()) return std::nullopt;
    return _queue.front();
  }

  // An item at the largest index is refused (dropped and traced): the index
  // after it could not be held.
  void Enqueue(T content) {
    const int32_t i = GetIndexOf(content);
    if (i == kNoNextIndex) {
      Trace("Enqueue", "Refusing message {0} {1}: no index can follow it", i, Named(content));
      return;
    }
    if (i < 0) {
      _queue.push_back(std::move(content));
      ++_unindexed;
      return;
    }
    if (_startAtFirstIndexed) {
      _nextDesired = std::max(i, *_startAtFirstIndexed);
      _startAtFirstIndexed.reset();
      Trace("Enqueue", "Baseline index now set from message {0} {1} to {2}", i, Named(content), _nextDesired);
    }
    if (i <= LastConsumed()) {
      Trace("Enqueue", "Dropping message {0} {1} we've already processed {2}", i, Named(content),
            LastConsumed());
      return;
    }
    std::size_t at = _queue.size();
    bool searched = false;
    if (i < _largestIndex) {
      searched = true;
      const int32_t found = _unindexed > 0 ? IndexedSearch(i) : BinarySearch(content);
      if (found >= 0) {
        Trace("Enqueue", "Dropping duplicate message {0} {1} via search", i, Named(content));
        return;
      }
      at = static_cast<std::size_t>(~found);
      if (at == _queue.size()) _largestIndex = i;
    } else {
      _largestIndex = i;
    }
    if (at == _queue.size()) {
      Trace("Enqueue", "Adding message {0} {1} to end of list. searched? {2}", i, Named(content), searched);
    } else {
      Trace("Enqueue", "Inserting message {0} {1} at {2}. searched? {3}. largestIndex {4}", i, Named(content),
            static_cast<int64_t>(at), searched, _largestIndex);
    }
    _queue.insert(_queue.begin() + static_cast<std::ptrdiff_t>(at), std::move(content));
  }

  // Handed out before anything in the list, in arrival order.
  void Frontload(T content) {
    _frontload.push_back(std::move(content));
    _hasContent = true;
  }

  // The indices from `from` up to but not including `to` will never come.
  // A range that does not go forward (`to` <= `from`) or has a negative bound
  // would move the stream back or stall it: it is refused (false), leaving
  // the queue unchanged. A valid range is recorded when it reaches past the
  // last consumed index; a later range with the same start replaces it.
  [[nodiscard]] bool AddSkipRange(int32_t from, int32_t to) {
    if (from < 0 || to <= from) {
      Trace("AddSkipRange", "Refusing skip range {0} to {1}", from, to);
      return false;
    }
    if (from > LastConsumed() || to > LastConsumed()) _skipRanges[from] = to;
    return true;
  }

  // Playback starts at the smallest index queued (messageIndex when none is),
  // but never below notBefore: indices under it were handled before.
  void StartPlayback(int32_t messageIndex, int32_t notBefore = 0) {
    _startAtFirstIndexed.reset();
    _nextDesired = messageIndex < 0 ? 0 : messageIndex;
    for (const T& item : _queue) {
      const int32_t i = GetIndexOf(item);
      if (i >= 0) {
        _nextDesired = i;
        break;
      }
    }
    _nextDesired = std::max(_nextDesired, notBefore);
    Trace("StartPlayback", "Baseline index now set from message {0} to {1}", messageIndex, _nextDesired);
  }

  // Playback after a snapshot: the stream goes on where the server took the
  // snapshot, which only the live items tell. It starts at the smallest
  // queued index, or, with none queued yet, at the first indexed item offered
  // from now on; never below notBefore. (A baseline of 0 or notBefore with
  // nothing queued would take the snapshot's own history for a gap.)
  void StartPlaybackAtNextIndexed(int32_t notBefore) {
    const bool indexed =
        std::any_of(_queue.begin(), _queue.end(), [&](const T& item) { return GetIndexOf(item) >= 0; });
    if (indexed) {
      StartPlayback(0, notBefore);
      return;
    }
    _nextDesired = -1;
    _startAtFirstIndexed = std::max(notBefore, 0);
    Trace("StartPlayback", "Baseline index set by the next indexed message, not below {0}", notBefore);
  }

  // Forgets every item, skip range and gap; playback has not started again.
  void Reset() {
    _startAtFirstIndexed.reset();
    _queue.clear();
    _frontload.clear();
    _skipRanges.clear();
    _needResendAt = -1;
    _largestIndex = 0;
    _nextDesired = -1;
    _hasContent = false;
    _waitingOnGap = false;
    _unindexed = 0;
  }

  // Only while HasContent() is true; otherwise throws std::logic_error and
  // leaves the queue as it was.
  T Dequeue() {
    if (!_frontload.empty()) {
      T item = std::move(_frontload.front());
      _frontload.pop_front();
      _hasContent = !_frontload.empty();
      return item;
    }
    if (!_hasContent || _queue.empty()) {
      throw std::logic_error("OrderedQueue::Dequeue: no message is ready (check HasContent first)");
    }
    T item = std::move(_queue.front());
    _queue.erase(_queue.begin());
    const int32_t i = GetIndexOf(item);
    if (i < 0) --_unindexed;
    if (i >= 0) _nextDesired = i + 1;
    _hasContent = false;
    CheckContent();
    Trace("Dequeue", "Returning message {0} {1}. Next desired {2}. Now have {3} in queue.", i, Named(item),
          _nextDesired, Count());
    return item;
  }

  Situation CheckContent() {
    if (_hasContent) return Situation::HasContent;
    if (_nextDesired < 0 || _queue.empty()) return Situation::NoContent;
    if (auto skip = _skipRanges.find(_nextDesired); skip != _skipRanges.end()) {
      _nextDesired = skip->second;
      _skipRanges.erase(skip);
    }
    while (true) {
      const int32_t i = GetIndexOf(_queue.front());
      if (i < 0 || i == _nextDesired) break;
      if (i > _nextDesired) {
        Trace("CheckContent", "Looks like we've got a skip, have message {0} {1} but waiting on {2}", i,
              Named(_queue.front()), _nextDesired);
        return Situation::LooksLikeSkip;
      }
      Trace("CheckContent", "Eating queued message {0} {1} we've already processed {2}", i,
            Named(_queue.front()), LastConsumed());
      _queue.erase(_queue.begin());
      if (_queue.empty()) return Situation::NoContent;
    }
    _hasContent = true;
    return Situation::HasContent;
  }

  // One frame of the content-check routine; the caller holds Lock(). A gap
  // marks the first missing index as needing a resend, once per gap: the mark
  // is cleared when the head is ready again.
  void TickStep() {
    if (!_waitingOnGap) {
      if (_hasContent) return;
      if (CheckContent() != Situation::LooksLikeSkip) return;
      _needResendAt = _nextDesired;
      _waitingOnGap = true;
      return;
    }
    CheckContent();
    if (_hasContent) {
      _needResendAt = -1;
      _waitingOnGap = false;
      Trace("Tick", "We're good again, nothing to see here.");
    }
  }

  // The content-check routine: started once per queue, runs as long as its
  // host lives, taking the queue's lock for each frame's step.
  static engine::Routine Tick(OrderedQueue* queue) {
    co_await engine::NextFrame{};
    while (true) {
      {
        std::lock_guard<std::mutex> guard(queue->Lock());
        queue->TickStep();
      }
      co_await engine::NextFrame{};
    }
  }

 protected:
  // Text naming an item in diagnostic lines (its class name for messages).
  virtual std::string Describe(const T&) const { return {}; }

 private:
  int32_t LastConsumed() const { return _nextDesired - 1; }

  // With items without an index in the list (appended where they arrived)
  // the list is not sorted, so a binary search could put an indexed item out
  // of order and stall the stream: search the indexed items one by one.
  int32_t IndexedSearch(int32_t index) const {
    for (std::size_t at = 0; at < _queue.size(); ++at) {
      const int32_t other = GetIndexOf(_queue[at]);
      if (other < 0) continue;
      if (other == index) return static_cast<int32_t>(at);
      if (other > index) return ~static_cast<int32_t>(at);
    }
    return ~Count();
  }

  // The list's binary search: the position of an item comparing equal, or the
  // complement of the insertion point.
  int32_t BinarySearch(const T& item) const {
    int32_t lo = 0;
    int32_t hi = Count() - 1;
    while (lo <= hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      const int32_t c = Compare(_queue[static_cast<std::size_t>(mid)], item);
      if (c == 0) return mid;
      if (c < 0) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return ~lo;
  }

  // An item's description in a diagnostic line, made only when the line is
  // logged.
  struct ItemName {
    const OrderedQueue* queue;
    const T* item;
  };
  ItemName Named(const T& item) const { return {this, &item}; }
  template <class A>
  static decltype(auto) Shown(const A& arg) {
    if constexpr (std::is_same_v<A, ItemName>) {
      return arg.queue->Describe(*arg.item);
    } else {
      return (arg);
    }
  }

  template <class... A>
  void Trace(std::string_view caller, std::string_view format, const A&... args) const {
    if (!_log) return;
    if constexpr (sizeof...(A) == 0) {
      _log(caller, std::string(format));
    } else {
      _log(caller, Format(format, Shown(args)...));
    }
  }

  std::mutex _lock;
  std::deque<T> _queue;
  int32_t _needResendAt = -1;
  int32_t _largestIndex = 0;
  int32_t _nextDesired = -1;
  std::optional<int32_t> _startAtFirstIndexed;  // playback starts at the next indexed item offered
  std::deque<T> _frontload;
  std::map<int32_t, int32_t> _skipRanges;
  LogProc _log;
  bool _hasContent = false;
  bool _waitingOnGap = false;
  int32_t _unindexed = 0;  // items without an index in the list
};

}  // namespace Corvane::DediShared
