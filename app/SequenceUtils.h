#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/math/Rect.h"

namespace Tolvar {

// A lazy sequence: every element of source, then, when the condition holds,
// every element of append. Nothing runs before it is walked; each walk
// starts afresh. Both sequences must outlive it.
template <class S, class A>
class AppendIfSequence {
 public:
  AppendIfSequence(const S& source, bool condition, const A& append)
      : source_(&source), append_(&append), condition_(condition) {}

  class iterator {
   public:
    using value_type = typename S::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = const value_type&;
    using iterator_category = std::input_iterator_tag;

    iterator() = default;
    iterator(const AppendIfSequence* seq, bool atEnd) : seq_(seq) {
      if (atEnd) {
        inSource_ = false;
        a_ = std::end(*seq_->append_);
      } else {
        s_ = std::begin(*seq_->source_);
        a_ = seq_->condition_ ? std::begin(*seq_->append_) : std::end(*seq_->append_);
        Settle();
      }
    }
    reference operator*() const { return inSource_ ? *s_ : *a_; }
    iterator& operator++() {
      if (inSource_) {
        ++s_;
        Settle();
      } else {
        ++a_;
      }
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(const iterator& o) const {
      return inSource_ == o.inSource_ && (inSource_ ? s_ == o.s_ : a_ == o.a_);
    }

   private:
    void Settle() {
      if (inSource_ && s_ == std::end(*seq_->source_)) inSource_ = false;
    }
    const AppendIfSequence* seq_ = nullptr;
    typename S::const_iterator s_{};
    typename A::const_iterator a_{};
    bool inSource_ = true;
  };

  iterator begin() const { return iterator(this, false); }
  iterator end() const { return iterator(this, true); }

 private:
  const S* source_;
  const A* append_;
  bool condition_;
};

class SequenceUtils {
 public:
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return list == nullptr || list->empty();
  }
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>& list) {
    return list.empty();
  }
  template <class S, class A>
  static AppendIfSequence<S, A> AppendIf(const S& source, bool condition, const A& append) {
    return AppendIfSequence<S, A>(source, condition, append);
  }
  // Calls action on each element at once and returns source itself.
  template <class S, class F>
  static S& ForEach(S& source, F&& action) {
    for (auto& e : source) action(e);
    return source;
  }
  // y + padding and height - 2 padding (a negative size when padding is
  // more than half the height).
  static engine::Rect VerticalPadding(engine::Rect rect, float padding) {
    return engine::Rect(rect.x, rect.y + padding, rect.width, rect.height - 2.0f * padding);
  }
  static engine::Rect HorizontalPadding(engine::Rect rect, float padding) {
    return engine::Rect(rect.x + padding, rect.y, rect.width - 2.0f * padding, rect.height);
  }
};

}  // namespace Tolvar
