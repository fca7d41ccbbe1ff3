#pragma once

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

#include "core/services/preferences_store.h"

namespace brelmx::testing {

// A preferences file of the test's own, installed as the process-wide store; reopen() reads
// it again as a fresh start would.
class PreferencesFixture {
 public:
  PreferencesFixture() { reopen(); }
  ~PreferencesFixture() { PreferencesStore::setInstance(nullptr); }

  QString path() const { return m_dir.filePath(QStringLiteral("shared_preferences.json")); }
  PreferencesStore& store() { return PreferencesStore::instance(); }

  void reopen() {
    auto store = std::make_unique<PreferencesStore>(path());
    store->load();
    PreferencesStore::setInstance(std::move(store));
  }

  // Strings, booleans and integers, by the variant's type.
  void write(const QVariantMap& values) {
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
      switch (it.value().typeId()) {
        case QMetaType::Bool:
          store().setBool(it.key(), it.value().toBool());
          break;
        case QMetaType::Int:
        case QMetaType::LongLong:
          store().setInt(it.key(), it.value().toLongLong());
          break;
        default:
          store().setString(it.key(), it.value().toString());
      }
    }
  }

  // The stored text of a key, or "<absent>".
  QString text(const QString& key) {
    if (!store().containsKey(key)) return QStringLiteral("<absent>");
    if (auto b = store().getBool(key)) return *b ? QStringLiteral("true") : QStringLiteral("false");
    if (auto i = store().getInt(key)) return QString::number(*i);
    return store().getString(key).value_or(QStringLiteral("<other>"));
  }

 private:
  QTemporaryDir m_dir;
};

}  // namespace brelmx::testing
