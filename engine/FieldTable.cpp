/*
 * Writes and copies fields of untyped objects through the accessors a FieldTable holds, and gives
 * the outcome of writes as FieldResult values. A path is split into a name and an optional element
 * index, the name picks a field by member name or by key, and that field's accessor converts and
 * stores the value. SetKeys fills in the keys while a table is built, so lookups by key depend on
 * it having run. The static overloads find the table and pointer through the object's registered
 * type and notify the object after the writes.
 */
#include "engine/FieldTable.h"

#include <algorithm>
#include <charconv>

#include "engine/TypeInfo.h"

namespace engine {

namespace {

struct Path {
  std::string_view name;
  std::optional<std::size_t> index;
  bool valid = true;
};

// "name", "name[i]" or "name.Array.data[i]".
Path ParsePath(std::string_view path) {
  Path p;
  const auto open = path.find('[');
  if (open == std::string_view::npos) {
    p.name = path;
    return p;
  }
  // Whichever of "[" and "." comes first ends the name: "_levels.Array.data[2]" gives "_levels"
  // with index 2.
  p.name = path.substr(0, std::min(open, path.find('.')));
  const auto close = path.find(']', open);
  if (close == std::string_view::npos) {
    p.valid = false;
    return p;
  }
  const std::string_view digits = path.substr(open + 1, close - open - 1);
  std::size_t i = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), i);
  // The number must fill the brackets: "1x" stops early, "-1" does not parse as unsigned, and a
  // value too large for size_t sets ec.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    p.valid = false;
    return p;
  }
  p.index = i;
  return p;
}

}  // namespace

std::string_view FieldKey(std::string_view memberName) {
  // One mark goes at most, the leading one first, so "_a_" becomes "a_"; a lone "_" stays, as its
  // key would be empty.
  if (memberName.size() > 1 && memberName.front() == '_') return memberName.substr(1);
  if (memberName.size() > 1 && memberName.back() == '_') return memberName.substr(0, memberName.size() - 1);
  return memberName;
}

void FieldTable::SetKeys(std::span<const FieldKeyName> named) {
  // Default keys come first, then the class's own, then the clash check, so an explicit key can
  // settle a clash between two defaults.
  for (Field& f : fields_) f.key = std::string(FieldKey(f.name));
  for (const FieldKeyName& n : named) {
    auto it =
        std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.name == n.member; });
    if (it == fields_.end())
      keyErrors_.push_back("the key '" + std::string(n.key) + "' is given for '" + n.member +
                           "', which is no member");
    else
      it->key = n.key;
  }
  for (std::size_t i = 0; i < fields_.size(); ++i)
    for (std::size_t j = i + 1; j < fields_.size(); ++j)
      if (fields_[i].key == fields_[j].key)
        keyErrors_.push_back("members '" + fields_[i].name + "' and '" + fields_[j].name +
                             "' both have the key '" + fields_[i].key + "'");
}

const FieldTable::Field* FieldTable::find(std::string_view name, Names names) const {
  for (const Field& f : fields_)
    if ((names == Names::Key ? f.key : f.name) == name) return &f;
  return nullptr;
}

FieldResult FieldTable::Set(void* self, std::string_view path, const boost::json::value& v,
                            Names names) const {
  FieldResult r;
  r.field = std::string(path);
  const Path p = ParsePath(path);
  const Field* f = find(p.name, names);
  // An unknown name is reported ahead of a bad index, so "nothing[x]" is Unknown and SetAll skips
  // it.
  if (!f) {
    r.kind = FieldResult::Kind::Unknown;
    return r;
  }
  std::string error;
  if (!p.valid) {
    error = "field '" + r.field + "': bad element index";
  } else if (p.index) {
    error = f->setElement ? f->setElement(self, *p.index, v) : "field '" + f->name + "' is not a list";
  } else {
    error = f->set(self, v);
  }
  // The field's messages name its member; found by key, they name the key.
  const std::string memberPrefix = "field '" + f->name;
  // The prefix has no closing quote, so it matches element errors too: "field '_levels[9]'"
  // becomes "field 'levels[9]'".
  if (names == Names::Key && f->key != f->name && error.starts_with(memberPrefix))
    error.replace(0, memberPrefix.size(), "field '" + f->key);
  if (!error.empty()) {
    r.kind = FieldResult::Kind::BadValue;
    r.error = std::move(error);
  }
  return r;
}

std::vector<FieldResult> FieldTable::SetAll(void* self, const boost::json::object& members) const {
  std::vector<FieldResult> errors;
  for (const auto& kv : members) {
    FieldResult r = Set(self, kv.key(), kv.value());
    if (r.kind == FieldResult::Kind::BadValue) errors.push_back(std::move(r));
  }
  return errors;
}

void FieldTable::Remap(void* self, const RefMap& map) const {
  for (const Field& f : fields_)
    if (f.remap) f.remap(self, map);
}

void FieldTable::CopyFields(void* to, const void* from) const {
  for (const Field& f : fields_)
    if (f.copy) f.copy(to, from);
}

namespace {
FieldResult NoTable(Object& obj, std::string_view path) {
  FieldResult r;
  r.field = std::string(path);
  // BadValue rather than Unknown, since callers of SetAll expect unknown names to be dropped
  // silently.
  r.kind = FieldResult::Kind::BadValue;
  r.error = "class '" + obj.type().name + "' has no described fields";
  return r;
}
}  // namespace

FieldResult FieldTable::Set(Object& obj, std::string_view path, const boost::json::value& v) {
  const FieldTable* t = obj.type().fields;
  void* self = t && t->fromObject ? t->fromObject(&obj) : nullptr;
  if (!self) return NoTable(obj, path);
  FieldResult r = t->Set(self, path, v);
  obj.OnFieldsSet();
  return r;
}

std::vector<FieldResult> FieldTable::SetAll(Object& obj, const boost::json::object& members) {
  const FieldTable* t = obj.type().fields;
  void* self = t && t->fromObject ? t->fromObject(&obj) : nullptr;
  if (!self) return {NoTable(obj, "")};
  std::vector<FieldResult> r = t->SetAll(self, members);
  // Called once for the whole batch, even when some members failed.
  obj.OnFieldsSet();
  return r;
}

}  // namespace engine
