#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QUrl>
#include <functional>

#include "core/utils/lifetime.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class AppNavigator;

// The legal hub: version, build and this device's identifier, the four documents, the
// trade-mark register and the support bar's tabs. The identifier is the app-specific keyed
// hash the telemetry sends, never the machine id itself.
class LegalHubController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SettingsFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString appVersion READ appVersion NOTIFY changed)
  Q_PROPERTY(QString versionWithBuild READ versionWithBuild NOTIFY changed)
  Q_PROPERTY(QString deviceId READ deviceId NOTIFY changed)
  Q_PROPERTY(QString trademarkNumber READ trademarkNumber CONSTANT)

 public:
  // The identifier as the telemetry knows it; empty when the system has no machine id.
  using DeviceId = std::function<QCoro::Task<QString>()>;
  using Clipboard = std::function<void(const QString&)>;
  using UrlOpener = std::function<bool(const QUrl&)>;

  struct Host {
    QString version;
    QString buildNumber;
    DeviceId deviceId;
    Clipboard clipboard;
    UrlOpener openUrl;
  };

  LegalHubController(AppNavigator& navigator, Host host, QObject* parent = nullptr);
  ~LegalHubController() override;

  // The build's version and number, the client metadata's device id, the system clipboard
  // and the desktop's URL handler.
  static Host systemHost();
  // The register's owner-search page for the trade-mark owner (both are build settings).
  static QUrl trademarkRegisterUrl();

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString appVersion() const { return m_version; }
  QString versionWithBuild() const;
  QString deviceId() const { return m_deviceId; }
  QString trademarkNumber() const;

  // Reads the version and the device id; until both are read the texts stay "Loading...".
  QCoro::Task<void> load();

  Q_INVOKABLE void start() { load(); }
  Q_INVOKABLE void copyDeviceId();
  Q_INVOKABLE void openDocument(const QString& route);
  Q_INVOKABLE void openTrademarkRegister();
  Q_INVOKABLE void back();
  // The support bar: "help" replaces this page by the support hub; the others stay here.
  Q_INVOKABLE void chooseSupportTab(const QString& tab);

 signals:
  void changed();
  void snackbar(const QString& message, const QString& type, int durationMs);
  // The support bar's debug tab: the debug-log sheet opens over the page.
  void debugLogsRequested();

 private:
  AppNavigator& m_navigator;
  Host m_host;
  ScreenLanguage m_language;
  QString m_version = QStringLiteral("Loading...");
  QString m_buildNumber;
  QString m_deviceId = QStringLiteral("Loading...");
  Lifetime m_lifetime;
};

}  // namespace brelmx
