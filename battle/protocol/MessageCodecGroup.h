/*
 * Fills one message class's entry in the codec table with its name, its direction flags and the
 * functions that make, read and write it. Those functions see only the NetMessage base, so each
 * reader or writer first gets back to the concrete class C and then hands it to the JSON code. A
 * reader throws when given another class, while the writer answers false.
 */
#pragma once

// Included only by the units under codecs/: the entry of one message class.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/MessageCodec.h"
#include "platform/json/Json.h"
#include "platform/json/JsonTapeRead.h"

namespace Corvane::detail {

// The exact class is checked, which costs less than a cast that searches the
// class's bases.
template <class C>
C& AsExactly(NetMessage& into) {
  // Through a reference, typeid gives the object's runtime class, so even a class derived from C
  // is refused. The cast below relies on this check.
  if (typeid(into) != typeid(C))
    throw std::logic_error(std::string(NetMessage::IdName(into.ID)) + " is not a " + typeid(C).name());
  return static_cast<C&>(into);
}

template <class C>
void AddCodec(MessageCodecTable& table, NetMessage::IDs id, std::string_view name) {
  static_assert(std::is_base_of_v<NetMessage, C>);
  // The id is the index, so a second class added under the same id would replace the first.
  MessageCodec& codec = table[static_cast<std::size_t>(id)];
  codec.name = name;
  codec.isClient = std::is_base_of_v<IClientMessage, C>;
  codec.isServer = std::is_base_of_v<IServerMessage, C>;
  codec.make = []() -> std::shared_ptr<NetMessage> { return std::make_shared<C>(); };
  codec.read = [](const boost::json::value& frame, NetMessage& into,
                  const platform::json::ReadOptions& options) {
    platform::json::ReadInto(frame, AsExactly<C>(into), options);
  };
  codec.readTape = [](const platform::json::TapeValue& frame, NetMessage& into,
                      const platform::json::ReadOptions& options) {
    platform::json::ReadTapeInto(frame, AsExactly<C>(into), options);
  };
  codec.write = [](const NetMessage& message, boost::json::object& out) {
    const auto* typed = dynamic_cast<const C*>(&message);
    if (typed == nullptr) return false;
    boost::json::value members = platform::json::ToValue(*typed);
    // emplace leaves an existing key alone, so a member already in out keeps its value.
    for (auto& entry : members.as_object()) out.emplace(entry.key(), std::move(entry.value()));
    return true;
  };
}

}  // namespace Corvane::detail

// One class of a group: CORVANE_ADD_MESSAGE_CODEC(table, MoveCard)
#define CORVANE_ADD_MESSAGE_CODEC(table, Name) \
  ::Corvane::detail::AddCodec<Name>(table, ::Corvane::NetMessage::IDs::Name, #Name)
