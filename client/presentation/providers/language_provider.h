#pragma once

#include <QObject>
#include <QVariantList>

#include "core/utils/logger.h"
#include "presentation/localization/supported_languages.h"

namespace brelmx {

// The interface language: the one stored under "app_language_code", English without one.
// The automatic choice from the device and the country comes with the settings screens.
class LanguageProvider : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString code READ code NOTIFY changed)
  Q_PROPERTY(QString flag READ flag NOTIFY changed)
  Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY changed)
  Q_PROPERTY(QVariantList languages READ languages CONSTANT)

 public:
  explicit LanguageProvider(QObject* parent = nullptr);

  const SupportedLanguage& appLanguage() const { return m_appLanguage; }
  QString code() const { return m_appLanguage.code; }
  QString flag() const { return m_appLanguage.flag; }
  bool rightToLeft() const { return m_appLanguage.rightToLeft; }
  QVariantList languages() const;

  // The user's choice: stores the mode "manual" and, when the language changes, its code.
  void setAppLanguage(const SupportedLanguage& language);
  // By table code; an unknown code is ignored.
  Q_INVOKABLE void setAppLanguage(const QString& code);

 signals:
  void changed();

 private:
  SupportedLanguage m_appLanguage = SupportedLanguages::english();
  Logger m_log{QStringLiteral("LanguageProvider")};
};

}  // namespace brelmx
