/*
 * Checks a message class by filling its members, serialising it, reading it back and comparing the
 * two JSON forms. RoundTrip drives this: FillMessage walks the members of the class, and Fill
 * picks a value by type, recursing into containers and described structs. One seed runs through
 * the whole walk, so integers and texts normally differ from member to member and a swapped pair
 * shows up. Client messages come back through the decoder that uses the id map, the others through
 * their codec's read function.
 */
#pragma once

// Reflection-wide checks of the battle message classes, shared by the test
// units that cover the two halves of the class list.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/json.hpp>
#include <boost/mp11/algorithm.hpp>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/MessageCodec.h"
#include "battle/protocol/TaskMessageList.h"

namespace Corvane::Test {

// ---- a filler that gives every described member a value unlike its default ----

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::unordered_map<K, V>> : std::true_type {};

template <class T>
void Fill(T& v, int& seed);

// Keeps the last enumerator visited, since the first is often the zero default. An enumeration
// whose last enumerator is 0 stays at its default.
template <class E>
E LastEnumerator() {
  E last{};
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) { last = D.value; });
  return last;
}

template <class T>
void Fill(T& v, int& seed) {
  // Raised before use, so no value is made from 0: starting at 0, the first integer is 1 * 7 = 7
  // and the next 14.
  ++seed;
  // bool is an integral type too, so it has to be tested before the integral branch.
  if constexpr (std::is_same_v<T, bool>) {
    v = true;
  } else if constexpr (std::is_enum_v<T>) {
    v = LastEnumerator<T>();
  } else if constexpr (std::is_integral_v<T>) {
    v = static_cast<T>(seed * 7);
  } else if constexpr (std::is_floating_point_v<T>) {
    // A quarter is exact in binary, so a value such as 5.25 survives the trip through text
    // unrounded.
    v = static_cast<T>(seed) + 0.25f;
  } else if constexpr (std::is_same_v<T, std::string>) {
    v = "text " + std::to_string(seed);
  } else if constexpr (IsOptional<T>::value) {
    v.emplace();
    Fill(*v, seed);
  } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
    // The elements of this vector are proxies that the auto& loop of the general vector branch
    // cannot bind to, so it is handled first.
    v = {true, false, true};
  } else if constexpr (IsVector<T>::value) {
    v.resize(2);
    for (auto& e : v) Fill(e, seed);
  } else if constexpr (IsMap<T>::value) {
    // Key and value take separate seeds, for example "text 5" mapped to "text 6".
    typename T::key_type key{};
    Fill(key, seed);
    Fill(v[key], seed);
  } else if constexpr (std::is_same_v<T, std::shared_ptr<BBVariables>>) {
    // Covers four kinds of value a map can hold: an integer, a list, a fraction and a text.
    v = std::make_shared<BBVariables>();
    v->SetValue("Power", seed);
    v->SetValue("Target", platform::graph::ListRef<int32_t>(std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{3, 4})));
    v->SetValue("Ratio", 2.5);
    v->SetValue("ID", std::string("c0ffee"));
  } else if constexpr (std::is_same_v<T, boost::json::value>) {
    v = boost::json::object{{"ID", "CoinToss"}, {"CoinTossWinnerID", seed}, {"MessageIndex", seed}};
  } else if constexpr (std::is_same_v<T, boost::json::object>) {
    v = boost::json::object{{"_value", seed}};
  } else if constexpr (std::is_same_v<T, TaskMessageList>) {
    // The two elements get different seeds, so a change of order would be noticed.
    std::vector<boost::json::value> values(2);
    for (auto& e : values) Fill(e, seed);
    v = TaskMessageList(std::move(values));
  } else {
    // Any type left over must be described to Boost.Describe, or this does not compile. Only the
    // struct's own public members are visited, not those of its bases.
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto D) { Fill(v.*D.pointer, seed); });
  }
}

// Fills the members the class itself declares (every class level but the
// message base, whose "ID" and "Timestamp" are fixed by construction).
template <class C>
void FillMessage(C& m, int& seed) {
  boost::mp11::mp_for_each<
      boost::describe::describe_members<C, boost::describe::mod_public | boost::describe::mod_inherited>>(
      [&](auto D) {
        using M = std::remove_cvref_t<decltype(m.*D.pointer)>;
        if constexpr (std::is_member_object_pointer_v<decltype(D.pointer)>) {
          // Keeps the time stamp set at construction, which RoundTrip expects back unchanged.
          if (std::string_view(D.name) == "Timestamp") return;
          if constexpr (std::is_same_v<M, std::optional<std::vector<boost::json::value>>>) {
            // One nested message is an object and the other a string holding JSON text, so both
            // forms are carried through.
            m.*D.pointer =
                std::vector<boost::json::value>{boost::json::object{{"ID", "OnSpawn"}, {"PawnLivingID", 5}},
                                                boost::json::string(R"({"ID":"DebutPawn","LivingID":6})")};
          } else {
            Fill(m.*D.pointer, seed);
          }
        }
      });
}

// Serial numbers are the sender's own; everything else must come back.
inline void DropSerialNumbers(boost::json::value& v) {
  // The key is erased before the loop starts, so the object does not change while it is iterated.
  // Recursion reaches maps at any depth, but JSON text inside a string is left as it is.
  if (auto* o = v.if_object()) {
    o->erase("SerialNo");
    for (auto& e : *o) DropSerialNumbers(e.value());
  } else if (auto* a = v.if_array()) {
    for (auto& e : *a) DropSerialNumbers(e);
  }
}

template <class C>
void RoundTrip(const char* name) {
  SCOPED_TRACE(name);
  C original;
  int seed = 0;
  FillMessage(original, seed);
  original.SetMessageIndex(42);
  const std::string text = original.Serialize();
  boost::json::value written = boost::json::parse(text);
  ASSERT_EQ(written.at("ID"), boost::json::value(name));
  std::shared_ptr<C> back;
  // Only client classes are in the id map, so a request must decode to null and is read through
  // its codec instead.
  if constexpr (std::is_base_of_v<IClientMessage, C>) {
    std::shared_ptr<NetMessage> decoded = NetMessage::DeSerialize(std::string_view(text));
    back = std::dynamic_pointer_cast<C>(decoded);
    ASSERT_TRUE(back) << "decoded to the wrong class: " << text;
  } else {
    EXPECT_EQ(NetMessage::DeSerialize(std::string_view(text)), nullptr) << "a request is never decoded";
    back = std::make_shared<C>();
    detail::MessageCodecs()[static_cast<std::size_t>(original.ID)].read(written, *back,
                                                                        platform::json::ReadOptions{});
    // The codec reads members only, so the index is carried over by hand from the written frame.
    back->SetMessageIndex(static_cast<int32_t>(written.at("MessageIndex").as_int64()));
  }
  EXPECT_EQ(back->MessageIndex(), 42);
  EXPECT_EQ(back->Timestamp, original.Timestamp);
  // Writing the copy again allows a comparison without an equality operator on each class. A
  // member lost in reading returns to its default and so differs from the filled value.
  boost::json::value again = boost::json::parse(back->Serialize());
  DropSerialNumbers(written);
  DropSerialNumbers(again);
  EXPECT_EQ(again, written) << text;
}

}  // namespace Corvane::Test
