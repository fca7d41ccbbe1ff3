#include "core/services/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/utils/json_reader.h"
#include "core/utils/value_text.h"

namespace brelmx {

namespace {

std::unique_ptr<PreferencesStore>& sharedStore() {
  static std::unique_ptr<PreferencesStore> store;
  return store;
}

}  // namespace

PreferencesStore::PreferencesStore(QString filePath) : m_filePath(std::move(filePath)) {}

void PreferencesStore::load() {
  QFile file(m_filePath);
  if (!file.exists()) {
    m_values = nlohmann::ordered_json::object();
    return;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    throw CorruptPreferencesError("cannot open " + utf8(m_filePath) + ": " + utf8(file.errorString()));
  }
  const QByteArray bytes = file.readAll();
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    throw CorruptPreferencesError("preferences file is not a JSON object: " + utf8(m_filePath));
  }
  m_values = std::move(parsed);
}

bool PreferencesStore::containsKey(const QString& key) const { return find(key) != nullptr; }

QStringList PreferencesStore::keys() const {
  QStringList out;
  for (const auto& item : m_values.items()) out << QString::fromStdString(item.key());
  return out;
}

const nlohmann::ordered_json* PreferencesStore::find(const QString& key) const {
  const auto it = m_values.find(utf8(key));
  return it == m_values.end() ? nullptr : &*it;
}

std::optional<QString> PreferencesStore::getString(const QString& key) const {
  const auto* v = find(key);
  if (!v || !v->is_string()) return std::nullopt;
  return QString::fromStdString(v->get<std::string>());
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const {
  const auto* v = find(key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::optional<qint64> PreferencesStore::getInt(const QString& key) const {
  const auto* v = find(key);
  return v ? JsonReader::signedInteger(*v) : std::nullopt;
}

std::optional<double> PreferencesStore::getDouble(const QString& key) const {
  const auto* v = find(key);
  if (!v || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

std::optional<QStringList> PreferencesStore::getStringList(const QString& key) const {
  const auto* v = find(key);
  if (!v || !v->is_array()) return std::nullopt;
  QStringList out;
  for (const auto& element : *v) {
    if (!element.is_string()) return std::nullopt;
    out << QString::fromStdString(element.get<std::string>());
  }
  return out;
}

void PreferencesStore::setString(const QString& key, const QString& value) { put(key, utf8(value)); }
void PreferencesStore::setBool(const QString& key, bool value) { put(key, value); }
void PreferencesStore::setInt(const QString& key, qint64 value) { put(key, value); }
void PreferencesStore::setDouble(const QString& key, double value) { put(key, value); }

void PreferencesStore::setStringList(const QString& key, const QStringList& value) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const QString& s : value) list.push_back(utf8(s));
  put(key, std::move(list));
}

void PreferencesStore::remove(const QString& key) {
  if (!containsKey(key)) return;
  nlohmann::ordered_json next = m_values;
  next.erase(utf8(key));
  save(next);
  m_values = std::move(next);
}

void PreferencesStore::clear() {
  const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
  save(empty);
  m_values = empty;
}

void PreferencesStore::put(const QString& key, nlohmann::ordered_json value) {
  nlohmann::ordered_json next = m_values;
  next[utf8(key)] = std::move(value);
  save(next);
  m_values = std::move(next);
}

void PreferencesStore::save(const nlohmann::ordered_json& values) const {
  const QFileInfo info(m_filePath);
  if (!QDir().mkpath(info.absolutePath())) {
    throw PreferencesWriteError("cannot create " + utf8(info.absolutePath()));
  }
  QSaveFile file(m_filePath);
  if (!file.open(QIODevice::WriteOnly)) {
    throw PreferencesWriteError("cannot write " + utf8(m_filePath) + ": " + utf8(file.errorString()));
  }
  const std::string text = values.dump();
  if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.commit()) {
    throw PreferencesWriteError("cannot write " + utf8(m_filePath) + ": " + utf8(file.errorString()));
  }
}

QString PreferencesStore::fileName() { return QStringLiteral("shared_preferences.json"); }

QString PreferencesStore::defaultFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + fileName();
}

PreferencesStore& PreferencesStore::instance() {
  auto& store = sharedStore();
  if (!store) {
    auto opened = std::make_unique<PreferencesStore>(defaultFilePath());
    opened->load();
    store = std::move(opened);
  }
  return *store;
}

void PreferencesStore::setInstance(std::unique_ptr<PreferencesStore> store) { sharedStore() = std::move(store); }

bool PreferencesStore::hasInstance() { return sharedStore() != nullptr; }

}  // namespace brelmx
