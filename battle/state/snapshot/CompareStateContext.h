#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "common/Format.h"

namespace Corvane {

// The mismatch that stops a comparison at its level.
class CompareStateException : public std::runtime_error {
 public:
  explicit CompareStateException(const std::string& message) : std::runtime_error(message) {}
  template <class... A>
    requires(sizeof...(A) > 0)
  CompareStateException(std::string_view format, const A&... args) : std::runtime_error(Format(format, args...)) {}
};

class CompareStateContext;

// A snapshot record that compares itself with another of its kind. A record
// of another kind is an argument error ("passed non-matching type.").
class ICompareState {
 public:
  virtual ~ICompareState() = default;
  virtual bool CompareStateTo(const ICompareState& other, CompareStateContext& context) const = 0;

 protected:
  // The other record as this kind, or std::invalid_argument.
  template <class T>
  static const T& Same(const ICompareState& other) {
    const T* t = dynamic_cast<const T*>(&other);
    if (!t) throw std::invalid_argument("passed non-matching type.");
    return *t;
  }
};

// Compares two battle snapshots at construction, a stored one (a) and a
// current one (b), and keeps every difference it met, in order, as text.
// Warnings never change the verdict; false results and failures do. One
// thread at a time.
class CompareStateContext {
 public:
  CompareStateContext(const ICompareState& a, const ICompareState& b);

  bool Matching = true;
  std::vector<std::string> detailList;

  // The details joined with line feeds.
  std::string Details() const;
  void AddWarning(std::string text) { detailList.push_back(std::move(text)); }
  template <class... A>
    requires(sizeof...(A) > 0)
  void AddWarning(std::string_view format, const A&... args) {
    detailList.push_back(Format(format, args...));
  }

  template <class T>
  bool CompareNamed(const T& valueA, const T& valueB, const std::string& name) {
    if constexpr (std::is_base_of_v<ICompareState, T>) {
      return valueA.CompareStateTo(valueB, *this);
    } else {
      if (valueA == valueB) return true;
      AddWarning("{2} diff {0} vs {1}", valueA, valueB, name);
      return false;
    }
  }

  // listA: current, listB: stored. Entries pair by their own comparison or,
  // for other kinds, by their texts.
  template <class T>
  bool CompareNamedList(const std::vector<T>& listA, const std::vector<T>& listB, const std::string& name) {
    bool result = true;
    if (listA.size() != listB.size()) {
      AddWarning("current {0}.Count {1} vs stored {0}.Count {2}", name, listA.size(), listB.size());
      result = false;
    }
    const auto extrasA = Extras(listA, listB);
    const auto extrasB = Extras(listB, listA);
    if (!extrasA.empty()) {
      AddWarning("current " + name + " has these extras:");
      AddWarning(ExtrasText(extrasA));
      result = false;
    }
    if (!extrasB.empty()) {
      AddWarning("stored " + name + " has these extras:");
      AddWarning(ExtrasText(extrasB));
      result = false;
    }
    if (!result) AddWarning(std::string());
    return result;
  }

  // The entries of srcA without a partner of equal text in srcB, one by one.
  template <class T>
  static std::vector<T> ScanUniques(const std::vector<T>& srcA, const std::vector<T>& srcB) {
    std::vector<T> a = srcA, b = srcB, out;
    for (const auto& it : a) {
      const auto text = TextOf(it);
      auto m = b.begin();
      while (m != b.end() && TextOf(*m) != text) ++m;
      if (m == b.end()) {
        out.push_back(it);
      } else {
        b.erase(m);
      }
    }
    return out;
  }

  // As ScanUniques, pairing by the records' comparison (a comparison that
  // fails counts as no match; its warnings stay in the details).
  template <class T>
  std::vector<T> ScanUniques_CompareState(const std::vector<T>& srcA, const std::vector<T>& srcB) {
    std::vector<T> b = srcB, out;
    for (const auto& it : srcA) {
      auto m = b.begin();
      for (; m != b.end(); ++m) {
        bool same = false;
        try {
          same = m->CompareStateTo(it, *this);
        } catch (const std::exception&) {
          same = false;
        }
        if (same) break;
      }
      if (m == b.end()) {
        out.push_back(it);
      } else {
        b.erase(m);
      }
    }
    return out;
  }

 private:
  template <class T>
  static std::optional<std::string> TextOf(const T& v) {
    if constexpr (requires { v.get(); }) {
      if (!v) return std::nullopt;
      return v->ToString();
    } else {
      return v.ToString();
    }
  }
  template <class T>
  std::vector<T> Extras(const std::vector<T>& a, const std::vector<T>& b) {
    if constexpr (std::is_base_of_v<ICompareState, T>) {
      return ScanUniques_CompareState(a, b);
    } else {
      return ScanUniques(a, b);
    }
  }
  template <class T>
  static std::string ExtrasText(const std::vector<T>& extras) {
    std::string out;
    for (std::size_t i = 0; i < extras.size(); ++i) {
      if (i) out += "\n";
      out += "\t" + TextOf(extras[i]).value_or("null");
    }
    return out;
  }
};

}  // namespace Corvane
