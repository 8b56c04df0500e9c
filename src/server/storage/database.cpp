#include "server/storage/database.h"

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "base/files.h"
#include "base/lists.h"
#include "server/storage/schema.h"

namespace tharn::server {
namespace {

// How long a request waits for another program's write lock. Every request waits while one does,
// so a database that another program holds for longer is soon given up on.
constexpr int kLockWaitMilliseconds = 250;

// Commits reach the operating system before they are answered, which is what outliving a killed
// process takes.
constexpr const char* kSettings =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON; PRAGMA "
    "cache_size = -65536;";

struct TextHash : std::hash<std::string_view> {
  using is_transparent = void;
};

template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

StorageError Explain(int code, std::string_view detail) {
  using Kind = StorageError::Kind;
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Kind::Locked, "The database is locked by another program."};
    case SQLITE_FULL:
      return {Kind::Full, "The server's disk is full."};
    default:
      return {Kind::Other, fmt::format("Database error: {}", detail)};
  }
}

[[noreturn]] void Fail(sqlite3* connection, std::string_view sql) {
  throw Explain(sqlite3_errcode(connection),
                fmt::format("{} in: {}", sqlite3_errmsg(connection), sql));
}

struct Binder {
  sqlite3_stmt* handle;
  int index;

  int operator()(std::monostate) const { return sqlite3_bind_null(handle, index); }
  int operator()(std::int64_t number) const { return sqlite3_bind_int64(handle, index, number); }
  int operator()(double number) const { return sqlite3_bind_double(handle, index, number); }
  int operator()(std::string_view text) const {
    // An empty view may have no address, which would bind NULL.
    return sqlite3_bind_text(handle, index, text.empty() ? "" : text.data(), text.size(),
                             SQLITE_STATIC);
  }
};

template <class Value>
void ReadAs(sqlite3_stmt* handle, int column, void* target) {
  Value& value = *static_cast<Value*>(target);
  sqlite3_value* cell = sqlite3_column_value(handle, column);
  if constexpr (std::is_integral_v<Value>) {
    value = static_cast<Value>(sqlite3_value_int64(cell));
  } else if constexpr (std::is_floating_point_v<Value>) {
    value = static_cast<Value>(sqlite3_value_double(cell));
  } else if (const int size = sqlite3_value_bytes(cell); size > 0) {
    value.assign(static_cast<const char*>(sqlite3_value_blob(cell)), size);
  } else {
    value.clear();
  }
}

// A type of field that a column can hold.
struct ColumnType {
  const FieldType* fieldType;
  void (*read)(sqlite3_stmt*, int column, void* field);
  SqlValue (*value)(const void* field);
};

template <class Value>
constexpr ColumnType kColumnType = {&kFieldType<Value>, ReadAs<Value>, [](const void* field) {
                                      return SqlValue(*static_cast<const Value*>(field));
                                    }};

// Null for lists and nested records.
const ColumnType* ColumnTypeOf(const RecordLayout::Field& field) {
  static constexpr ColumnType kTypes[] = {kColumnType<int>,          kColumnType<std::string>,
                                          kColumnType<float>,        kColumnType<bool>,
                                          kColumnType<std::int64_t>, kColumnType<double>};
  return FindIf(kTypes, [&](const ColumnType& type) { return type.fieldType == field.type; });
}

}  // namespace

// SQLiteCpp's statements hand out every column as a reference-counted object, too slow for a record
// of 2,000 values.
struct Cursor::Prepared {
  struct Match {
    int column;
    const RecordLayout::Field* field;
    const ColumnType* type;
  };

  void MatchColumnsTo(const RecordLayout& wanted) {
    layout = &wanted;
    matches.clear();
    for (const RecordLayout::Field& field : wanted.Fields()) {
      const auto column = columns.find(field.name);
      const ColumnType* type = ColumnTypeOf(field);
      if (column != columns.end() && type) matches.push_back({column->second, &field, type});
    }
  }

  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> handle{nullptr, sqlite3_finalize};
  TextMap<int> columns;
  const RecordLayout* layout = nullptr;  // of the record that was last read
  std::vector<Match> matches;
  size_t rowsLastTime = 0;
};

Cursor::Cursor(Prepared& prepared, std::span<const SqlValue> arguments)
    : prepared_(prepared), handle_(prepared.handle.get()) {
  if (sqlite3_bind_parameter_count(handle_) != std::ssize(arguments)) {
    throw std::logic_error(
        fmt::format("{} arguments do not fit: {}", arguments.size(), sqlite3_sql(handle_)));
  }
  int index = 0;
  for (const SqlValue& argument : arguments) {
    if (std::visit(Binder{handle_, ++index}, argument.value) != SQLITE_OK) {
      Fail(sqlite3_db_handle(handle_), sqlite3_sql(handle_));
    }
  }
}

Cursor::~Cursor() { sqlite3_reset(handle_); }

bool Cursor::Next() {
  const int result = sqlite3_step(handle_);
  if (result == SQLITE_ROW) {
    ++rows_;
    return true;
  }
  if (result != SQLITE_DONE) Fail(sqlite3_db_handle(handle_), sqlite3_sql(handle_));
  prepared_.rowsLastTime = rows_;
  return false;
}

size_t Cursor::RowsLastTime() const { return prepared_.rowsLastTime; }

template <class Value>
void Cursor::ReadColumn(int column, Value& value) const {
  ReadAs<Value>(handle_, column, &value);
}
template void Cursor::ReadColumn(int, bool&) const;
template void Cursor::ReadColumn(int, int&) const;
template void Cursor::ReadColumn(int, std::int64_t&) const;
template void Cursor::ReadColumn(int, float&) const;
template void Cursor::ReadColumn(int, double&) const;
template void Cursor::ReadColumn(int, std::string&) const;

void Cursor::ReadRecord(const RecordLayout& layout, void* record) {
  if (prepared_.layout != &layout) prepared_.MatchColumnsTo(layout);
  for (const auto& [column, field, type] : prepared_.matches)
    type->read(handle_, column, field->In(record));
}

// How a record of one layout goes into one table, worked out on its first write: which fields have
// columns, in the order of the statement's marks, and the statement.
struct Database::Writing {
  struct Mark {
    const RecordLayout::Field* field;  // null for one of the extra values
    const ColumnType* type;
    size_t extra;
  };

  std::vector<Mark> marks;
  Cursor::Prepared* statement = nullptr;
};

struct Database::State {
  explicit State(const std::filesystem::path& file)
      : connection(file.empty() ? ":memory:" : file.string(),
                   SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX,
                   kLockWaitMilliseconds) {}

  SQLite::Database connection;
  TextMap<Cursor::Prepared> statements;  // a node map, so that a Writing may point into it
  // By table, layout and the names of the extra columns.
  std::map<std::tuple<std::string_view, const RecordLayout*, std::string, bool>, Writing> writings;
};

Database::Database(const std::filesystem::path& file) {
  // SQLite would let every user of the machine read a file that it creates itself.
  if (!file.empty() && !std::filesystem::exists(file)) WriteFileAtomically(file, "");
  try {
    state_ = std::make_unique<State>(file);
    DefineFunctions(state_->connection.getHandle());
    state_->connection.exec(kSettings);
    Migrate();
  } catch (const SQLite::Exception& error) {
    throw Explain(error.getErrorCode(), fmt::format("{} ({})", error.what(), file.string()));
  }
}

Database::~Database() = default;

void Database::Migrate() {
  const std::vector<Migration> migrations = Migrations();
  int version = *One<int>("PRAGMA user_version");
  if (version > std::ssize(migrations)) {
    throw StorageError(
        StorageError::Kind::Other,
        fmt::format("The database was written by a newer server (version {}; this one knows {}).",
                    version, migrations.size()));
  }
  while (version < std::ssize(migrations)) {
    Transaction transaction(*this);
    for (const char* script : migrations[version]) state_->connection.exec(script);
    state_->connection.exec(fmt::format("PRAGMA user_version = {}", ++version));
    transaction.Commit();
  }
}

Cursor::Prepared& Database::Prepare(std::string_view sql) {
  if (const auto found = state_->statements.find(sql); found != state_->statements.end())
    return found->second;

  sqlite3* connection = state_->connection.getHandle();
  sqlite3_stmt* handle = nullptr;
  if (sqlite3_prepare_v3(connection, sql.data(), sql.size(), SQLITE_PREPARE_PERSISTENT, &handle,
                         nullptr) != SQLITE_OK) {
    Fail(connection, sql);
  }
  Cursor::Prepared& prepared = state_->statements[std::string(sql)];
  prepared.handle.reset(handle);
  for (int column = 0; column < sqlite3_column_count(handle); ++column) {
    prepared.columns[sqlite3_column_name(handle, column)] =
        column;  // of two with one name, the later counts
  }
  return prepared;
}

int Database::Changes() const { return state_->connection.getChanges(); }

size_t Database::StatementCount() const { return state_->statements.size(); }

size_t Database::MemoryInUse() { return static_cast<size_t>(sqlite3_memory_used()); }

int Database::LastId() const { return static_cast<int>(state_->connection.getLastInsertRowid()); }

Database::Writing& Database::WritingFor(Sql table, const RecordLayout& layout,
                                        std::initializer_list<NamedValue> extra, bool isUpdate) {
  std::string extraNames;
  for (const NamedValue& added : extra) extraNames.append(added.column).push_back('\0');
  auto key = std::tuple(table.text, &layout, std::move(extraNames), isUpdate);
  if (const auto found = state_->writings.find(key); found != state_->writings.end())
    return found->second;

  // Fields without a column, and the id, are left to the table; an extra value replaces a field.
  const TextMap<int>& columns = Prepare(fmt::format("SELECT * FROM {}", table.text)).columns;
  Writing writing;
  for (const RecordLayout::Field& field : layout.Fields()) {
    const ColumnType* type = ColumnTypeOf(field);
    if (!type || field.name == "id" || !columns.contains(field.name)) continue;
    writing.marks.push_back({&field, type, 0});
  }
  for (size_t i = 0; const NamedValue& added : extra) {
    std::erase_if(writing.marks, [&](const Writing::Mark& mark) {
      return mark.field ? mark.field->name == added.column
                        : std::data(extra)[mark.extra].column == added.column;
    });
    writing.marks.push_back({nullptr, nullptr, i++});
  }
  const auto nameOf = [&](const Writing::Mark& mark) {
    return mark.field ? std::string_view(mark.field->name) : std::data(extra)[mark.extra].column;
  };
  std::string sql;
  if (isUpdate) {
    std::string assignments;
    for (const Writing::Mark& mark : writing.marks)
      assignments.append(assignments.empty() ? "" : ",").append(nameOf(mark)).append("=?");
    sql = fmt::format("UPDATE {} SET {} WHERE id = ?", table.text, assignments);
  } else {
    std::string names, marks;
    for (const Writing::Mark& mark : writing.marks) {
      names.append(names.empty() ? "" : ",").append(nameOf(mark));
      marks.append(marks.empty() ? "?" : ",?");
    }
    sql = fmt::format("INSERT INTO {} ({}) VALUES ({})", table.text, names, marks);
  }
  writing.statement = &Prepare(sql);
  return state_->writings.emplace(std::move(key), std::move(writing)).first->second;
}

int Database::InsertRecord(Sql table, const RecordLayout& layout, const void* record,
                           std::initializer_list<NamedValue> extra) {
  const Writing& writing = WritingFor(table, layout, extra, false);
  std::vector<SqlValue> arguments;
  arguments.reserve(writing.marks.size());
  for (const auto& [field, type, added] : writing.marks)
    arguments.push_back(field ? type->value(field->In(record)) : std::data(extra)[added].value);
  Cursor(*writing.statement, arguments).Next();
  return LastId();
}

void Database::UpdateRecord(Sql table, const RecordLayout& layout, const void* record, int id) {
  const Writing& writing = WritingFor(table, layout, {}, true);
  std::vector<SqlValue> arguments;
  arguments.reserve(writing.marks.size() + 1);
  for (const auto& [field, type, added] : writing.marks)
    arguments.push_back(type->value(field->In(record)));
  arguments.push_back(id);
  Cursor(*writing.statement, arguments).Next();
}

// A transaction that has read cannot wait for the write lock: SQLite refuses it at once, since
// what it read may be out of date by then. Nearly every request writes, so each takes the lock
// before it reads, which is where waiting works.
Transaction::Transaction(Database& db) : db_(db) { db_.Run("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  // Some errors end the transaction by themselves.
  sqlite3* connection = db_.state_->connection.getHandle();
  if (!sqlite3_get_autocommit(connection))
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() { db_.Run("COMMIT"); }

}  // namespace tharn::server
