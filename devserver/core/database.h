#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace brelmvpn::devserver {

// SQLite wrapper: every statement is prepared and takes its values as bound parameters.
class Database {
 public:
  using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;
  using Row = std::vector<Value>;

  // Opens (or creates) the file; throws std::runtime_error on failure.
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Applies the migrations the file has not seen yet; step i brings the schema to version i + 1.
  void migrate(const std::vector<std::string_view>& steps);
  int schemaVersion();

  // Runs one statement; returns the number of rows changed.
  std::int64_t execute(std::string_view sql, const std::vector<Value>& params = {});
  std::vector<Row> query(std::string_view sql, const std::vector<Value>& params = {});
  std::int64_t lastInsertId() const;

  static std::string text(const Value& v);
  static std::int64_t integer(const Value& v);
  static bool isNull(const Value& v) { return std::holds_alternative<std::nullptr_t>(v); }

 private:
  void runScript(std::string_view script);

  sqlite3* m_db = nullptr;
};

}  // namespace brelmvpn::devserver
