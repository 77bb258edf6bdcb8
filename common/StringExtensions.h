#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>

#include "common/Format.h"

namespace Corvane {

// How two texts are compared.
enum class StringComparison {
  CurrentCulture,
  CurrentCultureIgnoreCase,
  InvariantCulture,
  InvariantCultureIgnoreCase,
  Ordinal,
  OrdinalIgnoreCase,
};

// Helpers on texts (UTF-8) and on sequences turned into text.
class StringExtensions {
 public:
  // True when toCheck occurs in source under the comparison mode; an empty
  // toCheck is always found. OrdinalIgnoreCase compares code points
  // upper-cased one by one; the culture ignore-case modes compare full
  // Unicode case folds (so "STRASSE" holds "stra\u00DFe"); the case-sensitive
  // culture modes compare like Ordinal.
  static bool Contains(std::string_view source, std::string_view toCheck, StringComparison comp);

  // True when every character is an ASCII digit 0 to 9 (so also for "").
  static bool IsDigitsOnly(std::string_view str);

  // source padded with pad on both sides to width characters (code points);
  // without biasRight an odd surplus puts the extra character on the right,
  // with it the left side gets one more than half. A source at least width
  // long comes back unchanged.
  static std::string PadCenter(std::string_view source, int32_t width, char pad, bool biasRight);

  // str without emoji (single emoji with their variation selector and skin
  // tone, joined sequences, flags and keycaps), then with each tab replaced
  // by one blank. Invalid UTF-8 is kept as it is.
  static std::string FilterUnsupportedInput(std::string_view str);

  // Byte length of the emoji sequence that starts at `at` in str, or 0 when
  // none starts there.
  static std::size_t EmojiLengthAt(std::string_view str, std::size_t at);

  // The text "{0}" gives for a value: texts as they are, numbers in decimal,
  // enumeration members by name (the number when it names no member), null
  // pointers as "", key/value pairs as [key, value].
  template <class T>
  static std::string ElementText(const T& v);

  // Joins the elements' texts with sep between them, after prepend and
  // before append. Without a transform each element is turned into text as
  // ElementText says. A separator is written only once the builder holds
  // more than prepend, so leading empty texts produce no separator.
  template <class Seq, class F>
    requires std::is_invocable_v<F&, const std::ranges::range_value_t<Seq>&>
  static std::string AggregateString(const Seq& ie, std::string_view sep, F&& xfrm, std::string_view prepend = "",
                                     std::string_view append = "");
  template <class Seq>
  static std::string AggregateString(const Seq& ie, std::string_view sep = "", std::nullptr_t = nullptr,
                                     std::string_view prepend = "", std::string_view append = "") {
    return AggregateString(ie, sep, [](const auto& e) { return ElementText(e); }, prepend, append);
  }
  // Each element formatted with fmt as argument 0; key/value pairs with the
  // key as argument 0 and the value as argument 1.
  template <class Seq>
  static std::string AggregateString(const Seq& ie, std::string_view sep, std::string_view fmt,
                                     std::string_view prepend = "", std::string_view append = "");
  template <class Seq>
  static std::string AggregateString(const Seq& ie, std::string_view sep, const char* fmt,
                                     std::string_view prepend = "", std::string_view append = "") {
    return AggregateString(ie, sep, std::string_view(fmt), prepend, append);
  }

 private:
  template <class T>
  struct IsPair : std::false_type {};
  template <class A, class B>
  struct IsPair<std::pair<A, B>> : std::true_type {};
};

template <class T>
std::string StringExtensions::ElementText(const T& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (IsPair<U>::value) {
    return "[" + ElementText(v.first) + ", " + ElementText(v.second) + "]";
  } else if constexpr (std::is_enum_v<U>) {
    if constexpr (boost::describe::has_describe_enumerators<U>::value) {
      if (const char* name = boost::describe::enum_to_string(v, nullptr)) return name;
    }
    return ToText(FormatArg(static_cast<std::underlying_type_t<U>>(v)));
  } else if constexpr (std::is_pointer_v<U> && !std::is_same_v<U, const char*> && !std::is_same_v<U, char*>) {
    return v ? ElementText(*v) : std::string();
  } else if constexpr (std::is_constructible_v<FormatArg, const U&>) {
    return ToText(FormatArg(v));
  } else {
    static_assert(std::is_constructible_v<FormatArg, const U&>, "no text form for this element type");
  }
}

template <class Seq, class F>
  requires std::is_invocable_v<F&, const std::ranges::range_value_t<Seq>&>
std::string StringExtensions::AggregateString(const Seq& ie, std::string_view sep, F&& xfrm, std::string_view prepend,
                                              std::string_view append) {
  std::string sb(prepend);
  for (const auto& e : ie) {
    if (sb.size() > prepend.size()) sb += sep;
    sb += xfrm(e);
  }
  sb += append;
  return sb;
}

template <class Seq>
std::string StringExtensions::AggregateString(const Seq& ie, std::string_view sep, std::string_view fmt,
                                              std::string_view prepend, std::string_view append) {
  return AggregateString(
      ie, sep,
      [fmt](const auto& e) {
        using E = std::remove_cvref_t<decltype(e)>;
        if constexpr (IsPair<E>::value) {
          return Format(fmt, std::vector<std::string>{ElementText(e.first), ElementText(e.second)});
        } else {
          return Format(fmt, std::vector<std::string>{ElementText(e)});
        }
      },
      prepend, append);
}

}  // namespace Corvane
