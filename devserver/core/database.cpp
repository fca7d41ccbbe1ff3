#include "core/database.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace brelmvpn::devserver {

namespace {
struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
}  // namespace

Database::Database(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still leaves a handle to close; the message belongs to it and is
    // copied first.
    const std::string why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    sqlite3_close(m_db);
    m_db = nullptr;
    throw std::runtime_error("open database " + file.string() + ": " + why);
  }
  sqlite3_busy_timeout(m_db, 2000);
  // Foreign key enforcement is a per-connection setting, so it is switched on at each open.
  runScript("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
}

Database::~Database() { sqlite3_close(m_db); }

void Database::runScript(std::string_view script) {
  char* err = nullptr;
  // `sqlite3_exec` wants a terminated string, which a view does not promise.
  const std::string sql(script);
  if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    const std::string why = err ? err : "unknown error";
    sqlite3_free(err);
    throw std::runtime_error("database: " + why);
  }
}

int Database::schemaVersion() {
  runScript("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)");
  const auto rows = query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
  return static_cast<int>(integer(rows.at(0).at(0)));
}

void Database::migrate(const std::vector<std::string_view>& steps) {
  // The version equals the number of steps applied: a file at 1 given three steps runs `steps[1]`
  // and `steps[2]` and records 2 and 3. Steps may only be appended, since moving one changes what
  // old files count as done.
  for (int version = schemaVersion(); version < static_cast<int>(steps.size()); ++version) {
    runScript("BEGIN");
    try {
      // Migration steps are fixed texts of this program, never built from input.
      runScript(steps[static_cast<std::size_t>(version)]);
      // In the same transaction as the step, so the schema and its recorded version change
      // together or not at all.
      execute("INSERT INTO schema_migrations (version) VALUES (?)", {std::int64_t{version + 1}});
      runScript("COMMIT");
    } catch (...) {
      runScript("ROLLBACK");
      throw;
    }
  }
}

std::vector<Database::Row> Database::query(std::string_view sql, const std::vector<Value>& params) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("database prepare: ") + sqlite3_errmsg(m_db));
  }
  // Takes ownership before the first bind, so the throws below still finalise the statement.
  Statement stmt(raw);
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    int rc = SQLITE_OK;
    if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
      rc = sqlite3_bind_int64(raw, index, *n);
    } else if (const auto* s = std::get_if<std::string>(&params[i])) {
      rc = sqlite3_bind_text(raw, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    } else {
      rc = sqlite3_bind_null(raw, index);
    }
    if (rc != SQLITE_OK) throw std::runtime_error(std::string("database bind: ") + sqlite3_errmsg(m_db));
  }
  std::vector<Row> rows;
  for (;;) {
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) throw std::runtime_error(std::string("database step: ") + sqlite3_errmsg(m_db));
    Row row;
    const int columns = sqlite3_column_count(raw);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(raw, c)) {
        case SQLITE_NULL:
          row.emplace_back(nullptr);
          break;
        case SQLITE_INTEGER:
          row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(raw, c)));
          break;
        default: {
          // Floats and blobs land here as text too. `sqlite3_column_text` must run before
          // `sqlite3_column_bytes`, because the conversion can change the length.
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
          row.emplace_back(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, c))));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::int64_t Database::execute(std::string_view sql, const std::vector<Value>& params) {
  query(sql, params);
  // Counts the latest INSERT, UPDATE or DELETE; a statement of another kind leaves the earlier
  // number standing.
  return sqlite3_changes64(m_db);
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

std::string Database::text(const Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  return {};
}

std::int64_t Database::integer(const Value& v) {
  if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
  // `stoll` throws on text that does not start with a number; null becomes 0 below.
  if (const auto* s = std::get_if<std::string>(&v)) return std::stoll(*s);
  return 0;
}

}  // namespace brelmvpn::devserver
