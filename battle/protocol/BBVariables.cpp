#include "battle/protocol/BBVariables.h"

#include <algorithm>
#include <typeindex>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "common/Log.h"
#include "platform/json/Json.h"
#include "platform/json/JsonTape.h"

namespace Corvane {
namespace {

using platform::graph::JsonArrayRef;
using platform::graph::JsonObjectRef;
using platform::graph::ListRef;
using platform::graph::ValueType;
using platform::graph::ValueTypes;

// A value of the map as the JSON reader gives it: numbers as 64-bit
// integers or doubles, texts, booleans, nothing for null. A map holding no
// list or record is read this way; `v` is never an array or an object.
VariableValue FromJson(const boost::json::value& v) {
  switch (v.kind()) {
    case boost::json::kind::null: return {};
    case boost::json::kind::bool_: return v.get_bool();
    case boost::json::kind::int64: return v.get_int64();
    case boost::json::kind::uint64: return v.get_uint64();
    case boost::json::kind::double_: return v.get_double();
    case boost::json::kind::string: return std::string(v.get_string());
    case boost::json::kind::array:
    case boost::json::kind::object:
      break;
  }
  return {};
}

// The lists and records of one map are kept unconverted in one copy of the
// map's tokens, made where the reader keeps untyped parts when the first of
// them is read (its holders share the reader's keeper).
class KeptMap {
 public:
  KeptMap(const platform::json::TapeValue& map, const platform::json::ReadOptions& options)
      : _map(map), _options(options) {}
  // Of a map whose tokens are kept already (`map` is the kept tape's root).
  KeptMap(std::shared_ptr<const platform::json::Tape> kept, const platform::json::ReadOptions& options)
      : _map(kept->Root()), _options(options), _kept(std::move(kept)) {}

  const platform::json::TapeValue& Map() const { return _map; }
  // Member `v` of the map, kept.
  platform::json::KeptValue At(const platform::json::TapeValue& v) {
    if (!_kept) _kept = platform::json::Tape::Keep(_map, _options.KeptStorage(), _options.keeper);
    return platform::json::KeptValue(_kept, v.Position() - _map.Position() + 1);
  }

 private:
  platform::json::TapeValue _map;
  const platform::json::ReadOptions& _options;
  std::shared_ptr<const platform::json::Tape> _kept;
};

// The same from a tape, for member `v` of the map.
VariableValue FromTape(const platform::json::TapeValue& v, KeptMap& kept) {
  using Kind = platform::json::TapeValue::Kind;
  switch (v.kind()) {
    case Kind::Null:
      return {};
    case Kind::Bool:
      return v.get_bool();
    case Kind::Int64:
      return v.get_int64();
    case Kind::Uint64:
      return v.get_uint64();
    case Kind::Double:
      return v.get_double();
    case Kind::String:
      return std::string(v.get_string());
    case Kind::Array:
      return JsonArrayRef(kept.At(v));
    case Kind::Object:
      return JsonObjectRef(kept.At(v));
  }
  return {};
}

boost::json::value ToJson(std::string_view name, const VariableValue& v) {
  if (!v.has_value()) return nullptr;
  if (const auto* i = v.get_if<int64_t>()) return *i;
  if (const auto* i = v.get_if<int32_t>()) return *i;
  if (const auto* s = v.get_if<std::string>()) return boost::json::string(*s);
  if (const auto* b = v.get_if<bool>()) return *b;
  if (const auto* d = v.get_if<double>()) return *d;
  const ValueType* t = ValueTypes::Find(std::type_index(v.type()));
  if (!t || !t->toJson) {
    bool cut = false;
    throw platform::json::JsonError("VariablesMap." + platform::json::detail::PathName(name, cut) +
                                    ": the value's type has no JSON form");
  }
  std::any scratch;
  return t->toJson(v.AsAny(scratch));
}

// The copy of a single value: plain values as they are, records through
// their JSON form as their own type.
std::any CopySingle(const std::any& v) {
  if (!v.has_value()) return {};
  const ValueType* t = ValueTypes::Find(std::type_index(v.type()));
  if (!t || t->shape != ValueType::Shape::Record || !t->toJson || !t->fromJson) return v;
  if (v.type() == typeid(JsonObjectRef)) return v;  // shared, never changed in place
  return t->fromJson(t->toJson(v));
}

// Adds `count` entries, which eachEntry(add) hands to add(name, value) in
// order. Names known to be distinct are added to an empty map without a
// search; otherwise each is set, a repeated name keeping its first place.
template <class EachEntry>
void FillMap(ImmutableBBVariables& out, std::size_t count, bool distinct, EachEntry&& eachEntry) {
  const bool fresh = distinct && out.VariablesMap.empty();
  out.VariablesMap.reserve(out.VariablesMap.size() + count);
  eachEntry([&](std::string_view name, VariableValue value) {
    if (fresh) {
      out.VariablesMap.add(name, std::move(value));
    } else {
      out.VariablesMap.set(name, std::move(value));
    }
  });
}

void ReadMap(const boost::json::value& j, ImmutableBBVariables& out,
             const platform::json::ReadOptions& options) {
  const boost::json::object* o = j.if_object();
  if (!o) throw platform::json::JsonError("expected object");
  const boost::json::value* map = o->if_contains("VariablesMap");
  if (!map || map->is_null()) return;
  const boost::json::object* entries = map->if_object();
  if (!entries) {
    platform::json::JsonError e("expected object");
    e.PrefixMember("VariablesMap");
    throw e;
  }
  const bool untyped = std::any_of(entries->begin(), entries->end(), [](const auto& entry) {
    return entry.value().is_array() || entry.value().is_object();
  });
  // The members of one parsed object have distinct names.
  if (!untyped) {
    FillMap(out, entries->size(), true, [&](auto&& add) {
      for (const auto& entry : *entries) add(entry.key(), FromJson(entry.value()));
    });
    return;
  }
  // A map with lists or records is kept as tokens, as one read from a frame's.
  KeptMap kept(platform::json::Tape::Of(*map, options.KeptStorage(), options.keeper), options);
  FillMap(out, entries->size(), true, [&](auto&& add) {
    kept.Map().ForEachMember([&](std::string_view name, const platform::json::TapeValue& value) {
      add(name, FromTape(value, kept));
    });
  });
}

void ReadMapTape(const platform::json::TapeValue& j, ImmutableBBVariables& out,
                 const platform::json::ReadOptions& options) {
  // Whatever the document reader would refuse is left to it, for its error.
  if (!j.is_object()) throw platform::json::TapeMiss();
  platform::json::TapeValue map = j;
  if (!j.FindLast("VariablesMap", map) || map.is_null()) return;
  if (!map.is_object()) throw platform::json::TapeMiss();
  // A document keeps one member of each name, the last value at the first
  // place, as setting each in turn does.
  KeptMap kept(map, options);
  FillMap(out, map.size(), !map.HasRepeatedNames(), [&](auto&& add) {
    map.ForEachMember([&](std::string_view name, const platform::json::TapeValue& value) {
      add(name, FromTape(value, kept));
    });
  });
}

boost::json::value WriteMap(const ImmutableBBVariables& m) {
  boost::json::object out;
  boost::json::object& vars = out["VariablesMap"].emplace_object();
  vars.reserve(m.VariablesMap.size());
  for (const auto& [name, value] : m.VariablesMap) vars.insert_or_assign(name, ToJson(name, value));
  out["SerialNo"] = m.SerialNo();
  out["KeyDescription"] = m.KeyDescription();
  return out;
}

}  // namespace

std::atomic<int32_t> ImmutableBBVariables::_NextSerial{1};

ImmutableBBVariables::ImmutableBBVariables() : _serialNo(_NextSerial.fetch_add(1, std::memory_order_relaxed)) {}

std::string ImmutableBBVariables::KeyDescription() const {
  std::vector<std::string_view> names;
  names.reserve(VariablesMap.size());
  for (const auto& entry : VariablesMap) names.push_back(entry.first);
  std::sort(names.begin(), names.end());
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += ", ";
    text += names[i];
  }
  return text;
}

const VariableValue& ImmutableBBVariables::Lookup(std::string_view varName) const {
  const VariableValue* v = VariablesMap.find(varName);
  Tolvar::Log::Assert(v != nullptr, "{0} variable not there in Blackboard", std::string(varName));
  if (!v) throw MissingVariableError(std::string(varName) + " variable not there in Blackboard");
  return *v;
}

void ImmutableBBVariables::ConversionFailed(std::string_view varName, const std::exception& e) {
  throw VariableConversionError(std::string(varName) + ": " + platform::json::ErrorText(e));
}

std::any ImmutableBBVariables::CloneBBListValue(const std::any& list) {
  if (const auto* ints = std::any_cast<ListRef<int32_t>>(&list))
    return ListRef<int32_t>(*ints ? std::make_shared<std::vector<int32_t>>(**ints) : nullptr);
  if (const auto* texts = std::any_cast<ListRef<std::string>>(&list))
    return ListRef<std::string>(*texts ? std::make_shared<std::vector<std::string>>(**texts) : nullptr);
  if (list.type() == typeid(JsonArrayRef) || list.type() == typeid(JsonObjectRef)) return list;
  const ValueType* t = ValueTypes::Find(std::type_index(list.type()));
  if (t && t->shape == ValueType::Shape::List && t->toJson && t->fromJson) return t->fromJson(t->toJson(list));
  return list;
}

std::shared_ptr<BBVariables> ImmutableBBVariables::CreateDeepCopy(const ImmutableBBVariables& map) {
  auto copy = std::make_shared<BBVariables>();
  copy->VariablesMap.reserve(map.VariablesMap.size());
  for (const auto& [name, stored] : map.VariablesMap) {
    std::any scratch;
    const std::any& value = stored.AsAny(scratch);
    const ValueType* t = value.has_value() ? ValueTypes::Find(std::type_index(value.type())) : nullptr;
    const bool isList = (t && t->shape == ValueType::Shape::List) || value.type() == typeid(JsonObjectRef);
    copy->SetValue(name, isList ? CloneBBListValue(value) : CopySingle(value));
  }
  return copy;
}

std::shared_ptr<BBVariables> BBVariables::DeepClone(const ImmutableBBVariables& other) {
  auto copy = CreateDeepCopy(other);
  (void)other.GetValue<std::string>("ID");
  return copy;
}

std::shared_ptr<BBVariables> BBVariables::CopyNonLists(const BBVariables& map) {
  auto copy = CreateDeepCopy(map);
  for (const auto& [name, value] : map.VariablesMap)
    if (value.type() == typeid(ListRef<int32_t>)) copy->SetValue(name, ListRef<int32_t>(std::make_shared<std::vector<int32_t>>()));
  return copy;
}

}  // namespace Corvane

namespace platform::json {

void JsonTraits<Corvane::ImmutableBBVariables>::Read(const boost::json::value& j,
                                                     Corvane::ImmutableBBVariables& out,
                                                     const ReadOptions& o) {
  Corvane::ReadMap(j, out, o);
}

void JsonTraits<Corvane::ImmutableBBVariables>::ReadTape(const TapeValue& j,
                                                         Corvane::ImmutableBBVariables& out,
                                                         const ReadOptions& o) {
  Corvane::ReadMapTape(j, out, o);
}

boost::json::value JsonTraits<Corvane::ImmutableBBVariables>::Write(const Corvane::ImmutableBBVariables& v,
                                                                    const WriteOptions&) {
  return Corvane::WriteMap(v);
}

void JsonTraits<Corvane::BBVariables>::Read(const boost::json::value& j, Corvane::BBVariables& out,
                                            const ReadOptions& o) {
  Corvane::ReadMap(j, out, o);
}

void JsonTraits<Corvane::BBVariables>::ReadTape(const TapeValue& j, Corvane::BBVariables& out,
                                                const ReadOptions& o) {
  Corvane::ReadMapTape(j, out, o);
}

boost::json::value JsonTraits<Corvane::BBVariables>::Write(const Corvane::BBVariables& v, const WriteOptions&) {
  return Corvane::WriteMap(v);
}

}  // namespace platform::json
