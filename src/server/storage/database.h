// The SQLite database. Statements are prepared once and kept; rows become records by matching
// column names to field names, so a column that the record lacks is skipped and a field without a
// column keeps its value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/record.h"

struct sqlite3_stmt;

namespace tharn::server {

// Only a constant converts to Sql, so nothing that a player sent can become part of a statement.
struct Sql {
  consteval Sql(const char* constant) : text(constant) {}
  std::string_view text;
};

class StorageError : public std::runtime_error {
 public:
  enum class Kind { Locked, Full, Other };

  StorageError(Kind kind, const std::string& text) : std::runtime_error(text), kind(kind) {}

  Kind kind;
};

// One value on its way into a statement.
struct SqlValue {
  SqlValue(std::integral auto number) : value(static_cast<std::int64_t>(number)) {}
  SqlValue(std::floating_point auto number) : value(static_cast<double>(number)) {}
  SqlValue(const std::convertible_to<std::string_view> auto& text)
      : value(std::string_view(text)) {}
  SqlValue(std::nullopt_t) {}

  std::variant<std::monostate, std::int64_t, double, std::string_view> value;
};

struct NamedValue {
  std::string_view column;
  SqlValue value;
};

// Walks the rows of one statement.
class Cursor {
 public:
  struct Prepared;

  Cursor(Prepared& prepared, std::span<const SqlValue> arguments);
  Cursor(const Cursor&) = delete;
  ~Cursor();

  bool Next();
  // How many rows the statement gave the last time that it was read to its end.
  size_t RowsLastTime() const;

  // A record from all the columns, or a number or text from the first.
  template <class T>
  void Read(T& target) {
    if constexpr (Record<T>) {
      ReadRecord(target.Layout(), &target);
    } else {
      ReadColumn(0, target);
    }
  }

 private:
  void ReadRecord(const RecordLayout& layout, void* record);
  template <class Value>
  void ReadColumn(int column, Value& value) const;

  Prepared& prepared_;
  sqlite3_stmt* handle_;
  size_t rows_ = 0;
};

class Database {
 public:
  // Opens or creates the file and brings its tables up to date. An empty path gives a database in
  // memory.
  explicit Database(const std::filesystem::path& file);
  ~Database();

  // Returns how many rows were changed.
  int Run(Sql sql, const auto&... arguments) {
    Query(sql, arguments...).Next();
    return Changes();
  }

  bool Exists(Sql sql, const auto&... arguments) { return Query(sql, arguments...).Next(); }

  // Overwrites the fields of `target` that the first row has; false when there is no row.
  bool ReadInto(auto& target, Sql sql, const auto&... arguments) {
    Cursor rows = Query(sql, arguments...);
    if (!rows.Next()) return false;
    rows.Read(target);
    return true;
  }

  template <class T>
  std::optional<T> One(Sql sql, const auto&... arguments) {
    T value{};
    return ReadInto(value, sql, arguments...) ? std::optional(std::move(value)) : std::nullopt;
  }

  // Room is made at once for as many rows as the statement gave last time, since records are large
  // and a query tends to give as many again.
  template <class T>
  std::vector<T> All(Sql sql, const auto&... arguments) {
    Cursor rows = Query(sql, arguments...);
    std::vector<T> values;
    values.reserve(rows.RowsLastTime());
    while (rows.Next()) rows.Read(values.emplace_back());
    return values;
  }

  // Stores the fields that the table has columns for; `extra` adds or overrides columns. The table
  // chooses the id unless `extra` gives one. Returns the id.
  int Insert(Sql table, const auto& record, std::initializer_list<NamedValue> extra = {}) {
    return InsertRecord(table, record.Layout(), &record, extra);
  }

  // Writes the record over the row that has its id.
  void Update(Sql table, const auto& record) {
    UpdateRecord(table, record.Layout(), &record, record.id);
  }

  int LastId() const;

  size_t StatementCount() const;
  // What SQLite holds on the heap, for every database of the process: pages, caches, statements.
  static size_t MemoryInUse();

 private:
  friend class Transaction;
  struct State;
  struct Writing;

  Cursor Query(Sql sql, const auto&... arguments) {
    const std::initializer_list<SqlValue> values = {SqlValue(arguments)...};
    return {Prepare(sql.text), values};
  }

  Cursor::Prepared& Prepare(std::string_view sql);
  int Changes() const;
  Writing& WritingFor(Sql table, const RecordLayout& layout,
                      std::initializer_list<NamedValue> extra, bool isUpdate);
  int InsertRecord(Sql table, const RecordLayout& layout, const void* record,
                   std::initializer_list<NamedValue> extra);
  void UpdateRecord(Sql table, const RecordLayout& layout, const void* record, int id);
  void Migrate();

  std::unique_ptr<State> state_;
};

// Holds the write lock from the start, and rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db);
  Transaction(const Transaction&) = delete;
  ~Transaction();

  void Commit();

 private:
  Database& db_;
};

}  // namespace tharn::server
