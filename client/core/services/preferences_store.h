#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace brelmx {

// The file exists but does not hold a JSON object; start-up deletes it and opens again.
class CorruptPreferencesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A write could not be made durable; the in-memory value is left as it was.
class PreferencesWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The key-value preferences of the client: one JSON object in one file, typed reads, and
// every change written whole through QSaveFile so that a crash mid-write leaves either the
// old or the new file, never a torn one.
class PreferencesStore {
 public:
  explicit PreferencesStore(QString filePath);

  // Reads the backing file; a missing file is an empty store.
  // Throws CorruptPreferencesError when the file exists but is not a JSON object.
  void load();

  const QString& filePath() const { return m_filePath; }

  bool containsKey(const QString& key) const;
  QStringList keys() const;

  // Typed reads: nothing when the key is missing or holds another type.
  std::optional<QString> getString(const QString& key) const;
  std::optional<bool> getBool(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;

  // Each write is durable before it returns; throws PreferencesWriteError otherwise.
  void setString(const QString& key, const QString& value);
  void setBool(const QString& key, bool value);
  void setInt(const QString& key, qint64 value);
  void setDouble(const QString& key, double value);
  void setStringList(const QString& key, const QStringList& value);
  void remove(const QString& key);
  void clear();

  // The file name inside the user's application-support directory.
  static QString fileName();
  static QString defaultFilePath();

  // The process-wide store: opened from defaultFilePath() on first use (which throws
  // CorruptPreferencesError for an unreadable file and keeps nothing), or the one installed.
  static PreferencesStore& instance();
  static void setInstance(std::unique_ptr<PreferencesStore> store);
  static bool hasInstance();

 private:
  void put(const QString& key, nlohmann::ordered_json value);
  void save(const nlohmann::ordered_json& values) const;
  const nlohmann::ordered_json* find(const QString& key) const;

  QString m_filePath;
  nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
};

}  // namespace brelmx
