#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/state/export/ContentTemplate.h"
#include "common/CardColors.h"
#include "common/CardEnums.h"

namespace Corvane {

// The SQL text that writes one content template's rows: the server's
// PostgreSQL-style upserts (ToInsertString) and a plain SQLite insert
// (ToSqliteInsertString). Statement texts are fixed; every text between
// single quotes, the JSON included, goes through SqlLiteral (so a NUL in a
// template is refused with an error naming the field). Unquoted slots take
// only numbers, booleans, NULL and enumeration names.
//
// JsonData is the template's blackboard variables with "graphs": one entry
// per owner that has a graph, {"graph", "ownerTrigger", "graphIndex"}, the
// index counting owners of the same trigger from 0. The PostgreSQL forms
// write it indented, the SQLite forms as it is.
//
// Construction fails (std::runtime_error, after the logger's assertion)
// when a variable the kind needs is missing. No shared state; any thread.
class DataSchema {
 public:
  static constexpr std::string_view NullValue = "NULL";

  virtual ~DataSchema() = default;
  const ContentTemplate& Template() const { return _template; }
  std::string ID;
  std::string JsonData;

  virtual std::string ToInsertString() const = 0;
  virtual std::string ToSqliteInsertString() const = 0;

  // Each backslash doubled, then each single quote doubled. The export does
  // not use it (SqlLiteral quotes); kept for authoring tools.
  static std::string PrepJsonForSqlInsert(const std::string& json);
  // The JSON text read and written again, indented by two blanks.
  static std::string ToPrettyJson(const std::string& json);

 protected:
  explicit DataSchema(ContentTemplate t);
  // The PostgreSQL and SQLite JSON literals.
  std::string PostgresJson() const;
  std::string SqliteJson() const;
  // The variable, or the assertion (format {0}: the template's design id)
  // and std::runtime_error.
  const boost::json::value& Require(std::string_view name, std::string_view assertFormat) const;
  const boost::json::value* Find(std::string_view name) const;

  ContentTemplate _template;
};

class CardsDataSchema final : public DataSchema {
 public:
  explicit CardsDataSchema(ContentTemplate t);
  SharedConstants::CardType CardType = SharedConstants::CardType::Creature;
  int32_t Cost = 0;
  int32_t Power = 0;
  int32_t Health = 0;
  // Keyword names joined by ","; "NULL" without keywords.
  std::string Keywords;
  std::vector<SharedConstants::SubType> SubType;
  // Localisation ids of the tooltips.
  std::vector<std::string> Tooltips;
  std::string ToInsertString() const override;
  std::string ToSqliteInsertString() const override;
};

class PawnsDataSchema final : public DataSchema {
 public:
  explicit PawnsDataSchema(ContentTemplate t) : DataSchema(std::move(t)) {}
  std::string ToInsertString() const override;
  std::string ToSqliteInsertString() const override;
};

class WayriderDataSchema final : public DataSchema {
 public:
  explicit WayriderDataSchema(ContentTemplate t);
  std::string Name;
  std::string FullName;
  SharedConstants::Color Color = SharedConstants::Color::Colorless;
  bool Visible = false;
  int32_t SortOrder = 0;
  std::string ToInsertString() const override;
  std::string ToSqliteInsertString() const override;
};

class EnchantmentDataSchema final : public DataSchema {
 public:
  explicit EnchantmentDataSchema(ContentTemplate t);
  std::string Name;
  std::string ToInsertString() const override;
  std::string ToSqliteInsertString() const override;
};

// The card-set row of the local database.
std::string CardSetSqliteInsertString(GameConstants::CardSet set, bool visible);

}  // namespace Corvane
