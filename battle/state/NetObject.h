#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "common/BattleEnums.h"
#include "common/Format.h"

namespace Corvane {

class BBVariables;
class ImmutableBBVariables;

// Base of every battle object: a player, card, pawn, artifact, land or
// enchantment, under the living id the battle server gave it. The registry
// (NetGameState) creates and owns them for the whole battle and sets the
// living id right after construction; it never changes afterwards.
//
// The object's rule state lives in its variable map (keywords, buffs,
// tooltips, rule values); its own fields hold ids, owner, zone and printed
// stats. Main thread only.
class NetObject : public std::enable_shared_from_this<NetObject> {
 public:
  // One titled member of an object's one-line JSON description.
  class AbstractAttribute {
   public:
    explicit AbstractAttribute(std::string title) : Title(std::move(title)) {}
    virtual ~AbstractAttribute() = default;
    std::string Title;
    // One JSON member: "title": value.
    virtual std::string ToString() const = 0;
  };

  // T: int32_t, bool, std::optional<int32_t>, std::string, an enumeration, a
  // pointer to anything with a text (absent: "N/A"), or a variable map (its
  // dictionary written as a JSON object). Every value but the dictionary is
  // quoted; texts are JSON-escaped.
  template <class T>
  class Attribute final : public AbstractAttribute {
   public:
    Attribute(std::string title, T value) : AbstractAttribute(std::move(title)), Attr(std::move(value)) {}
    T Attr;
    std::string ToString() const override;
  };

  NetObject() = default;
  virtual ~NetObject() = default;
  NetObject(const NetObject&) = delete;
  NetObject& operator=(const NetObject&) = delete;

  // { "LivingID": 7, "Name": "abc" }, the name JSON-escaped; no name: "N/A".
  virtual std::string ToString() const;
  virtual int32_t LivingID() const { return _livingID; }
  // Set once, by the registry.
  void SetLivingID(int32_t id) { _livingID = id; }
  virtual SharedConstants::TargetType TargetType() const { return SharedConstants::TargetType::None; }

  const std::string& Name() const { return _name; }
  const std::string& Definition() const { return _definition; }
  // The card GUID of the definition asset; also becomes the Name.
  void SetDefinition(std::string guid);

  // Absent until the announcing handler or client kind sets it.
  std::shared_ptr<Corvane::BBVariables> BBVariables;

  // The living ids of the objects, in their order.
  template <class Range>
  static std::vector<int32_t> GetLivingIDList(const Range& objects) {
    std::vector<int32_t> ids;
    for (const auto& o : objects) ids.push_back(o->LivingID());
    return ids;
  }
  // "{" + the attributes' texts joined with "," + "}"; absent attributes are
  // left out.
  static std::string JsonAttributes(const std::vector<std::shared_ptr<AbstractAttribute>>& attributes);
  // The unquoted number forms, "title": 3; NaN and infinities: "title": null.
  static std::string AttributeString(const std::string& title, int32_t value);
  static std::string AttributeString(const std::string& title, float value);
  static std::string AttributeString(const std::string& title, double value);

  // The text between the quotes of a JSON string: quote, backslash and
  // control characters escaped, each ill-formed UTF-8 sequence written as
  // U+FFFD; plain text comes out unchanged.
  static std::string JsonEscape(const std::string& text);
  // The variable map's entries as a one-line JSON object (NaN and infinities
  // as null); a map the JSON writer refuses gives a JSON string naming why.
  static std::string DictionaryJson(const ImmutableBBVariables& map);

 private:
  int32_t _livingID = 0;
  std::string _name;
  std::string _definition;
};

namespace detail {
template <class T>
struct IsOptionalAttr : std::false_type {};
template <class T>
struct IsOptionalAttr<std::optional<T>> : std::true_type {};
template <class T>
struct IsPointerAttr : std::false_type {};
template <class T>
struct IsPointerAttr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsPointerAttr<T*> : std::true_type {};
}  // namespace detail

template <class T>
std::string NetObject::Attribute<T>::ToString() const {
  const std::string title = JsonEscape(Title);
  auto quoted = [&](const std::string& v) { return "\"" + title + "\": \"" + JsonEscape(v) + "\""; };
  if constexpr (detail::IsOptionalAttr<T>::value) {
    return Attr ? quoted(ToText(FormatArg(*Attr))) : quoted("N/A");
  } else if constexpr (detail::IsPointerAttr<T>::value) {
    using P = std::remove_cvref_t<decltype(*Attr)>;
    if (!Attr) return quoted("N/A");
    if constexpr (std::is_base_of_v<ImmutableBBVariables, P>) {
      return "\"" + title + "\": " + DictionaryJson(*Attr);
    } else {
      return quoted(Attr->ToString());
    }
  } else if constexpr (std::is_enum_v<T>) {
    const char* n = boost::describe::enum_to_string(Attr, nullptr);
    return quoted(n ? std::string(n) : std::to_string(static_cast<std::underlying_type_t<T>>(Attr)));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return quoted(Attr);
  } else {
    return quoted(ToText(FormatArg(Attr)));
  }
}

}  // namespace Corvane
