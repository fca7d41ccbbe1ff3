#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <functional>
#include <optional>

#include "core/utils/logger.h"
#include "presentation/localization/supported_languages.h"

namespace brelmx {

class Clock;

// Where the language provider learns the device locale and the user's country; empty members
// give the process's locale or no country.
struct LanguageSources {
  using CountryLookup = std::function<QCoro::Task<std::optional<QString>>()>;

  std::function<DeviceLocale()> deviceLocale;
  // The backend's answer, then the public geo-IP sources.
  CountryLookup backendCountry;
  CountryLookup ipCountry;
  Clock* clock = nullptr;
};

// The interface language and the communication language (e-mails, push messages, support
// replies). In automatic mode the interface follows the device's locale; a device in English
// or in a language outside the table takes the language of the user's country, asked only
// while the tunnel is confirmed down, since through the tunnel the country would be the
// server's. The mode and both languages survive restarts in the preferences.
class LanguageProvider : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(QString code READ code NOTIFY changed)
  Q_PROPERTY(QString flag READ flag NOTIFY changed)
  Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY changed)
  Q_PROPERTY(bool isAutoMode READ isAutoMode NOTIFY changed)
  Q_PROPERTY(QString communicationCode READ communicationCode NOTIFY changed)
  Q_PROPERTY(QVariantList languages READ languages CONSTANT)

 public:
  using CountryLookup = LanguageSources::CountryLookup;
  // Answers whether a tunnel is up.
  using ConnectionChecker = std::function<bool()>;

  using Sources = LanguageSources;

  static constexpr qint64 kCountryCacheMs = 86'400'000;

  // Loads the stored state at once; a pending country refinement waits for the checker.
  explicit LanguageProvider(Sources sources = {}, QObject* parent = nullptr);

  const SupportedLanguage& appLanguage() const { return m_appLanguage; }
  const SupportedLanguage& communicationLanguage() const { return m_communicationLanguage; }
  bool isAutoMode() const { return m_isAutoMode; }
  QString code() const { return m_appLanguage.code; }
  QString flag() const { return m_appLanguage.flag; }
  bool rightToLeft() const { return m_appLanguage.rightToLeft; }
  QString communicationCode() const { return m_communicationLanguage.code; }
  QVariantList languages() const;

  // The user's choice: leaves automatic mode.
  void setAppLanguage(const SupportedLanguage& language);
  // By table code; an unknown code is ignored.
  Q_INVOKABLE void setAppLanguage(const QString& code);
  // Back to the automatic choice; completes after the country refinement.
  QCoro::Task<void> enableAutoMode();
  void setCommunicationLanguage(const SupportedLanguage& language);
  // Runs a refinement that waited for it, once.
  void setConnectionChecker(ConnectionChecker checker);

 signals:
  void changed();

 private:
  void load();
  bool isDisconnected() const;
  SupportedLanguage resolveAutoSync(bool useSaved) const;
  std::optional<SupportedLanguage> localeLanguage() const;
  QCoro::Task<std::optional<QString>> geoCountry();
  QCoro::Task<void> refineFromGeo(bool setsCommunication);
  void saveAppLanguage();
  void saveCommunicationLanguage();
  void persistMode();

  Sources m_sources;
  Clock& m_clock;
  SupportedLanguage m_appLanguage = SupportedLanguages::english();
  SupportedLanguage m_communicationLanguage = SupportedLanguages::english();
  bool m_isAutoMode = false;
  ConnectionChecker m_connectionChecker;
  bool m_geoRefinePending = false;
  bool m_geoRefineSetsCommunication = false;
  Logger m_log{QStringLiteral("LanguageProvider")};
};

}  // namespace brelmx
