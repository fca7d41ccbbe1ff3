#include "presentation/providers/language_provider.h"

#include "core/services/preferences_store.h"

namespace brelmx {

namespace {
const QString kModeKey = QStringLiteral("language_mode");
const QString kCodeKey = QStringLiteral("app_language_code");
}  // namespace

LanguageProvider::LanguageProvider(QObject* parent) : QObject(parent) {
  if (!PreferencesStore::hasInstance()) return;
  const std::optional<QString> stored = PreferencesStore::instance().getString(kCodeKey);
  if (!stored) return;
  if (const auto language = SupportedLanguages::fromCode(*stored)) m_appLanguage = *language;
}

QVariantList LanguageProvider::languages() const {
  QVariantList list;
  for (const SupportedLanguage& language : SupportedLanguages::all()) list.append(language.toVariant());
  return list;
}

void LanguageProvider::setAppLanguage(const QString& code) {
  if (const auto language = SupportedLanguages::fromCode(code)) setAppLanguage(*language);
}

void LanguageProvider::setAppLanguage(const SupportedLanguage& language) {
  const bool differs = !(language == m_appLanguage);
  if (differs) m_appLanguage = language;
  emit changed();
  if (!PreferencesStore::hasInstance()) return;
  try {
    PreferencesStore::instance().setString(kModeKey, QStringLiteral("manual"));
    if (differs) PreferencesStore::instance().setString(kCodeKey, language.code);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not store the app language: %1").arg(QString::fromUtf8(e.what())));
  }
}

}  // namespace brelmx
