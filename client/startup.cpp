#include "startup.h"

#include <QFile>
#include <typeinfo>

#include "core/config/environment_config.h"
#include "core/network/cdn_fronting_config.h"
#include "core/platform/platform_info.h"
#include "core/security/certificate_manager.h"
#include "core/services/preferences_store.h"
#include "core/utils/logger.h"
#include "core/utils/type_name.h"
#include "core/utils/value_text.h"
#include "presentation/tray/linux_tray_service.h"

namespace brelmx {

namespace {

const Logger& mainLog() {
  static const Logger logger(QStringLiteral("Main"));
  return logger;
}

QString trace(const std::exception& e) { return QString::fromStdString(readableTypeName(typeid(e))); }

void openPreferences() { PreferencesStore::instance(); }

// Qt 6.4 picks its GStreamer media backend first, which without GStreamer's plugin packages
// cannot build its pipeline and dereferences the missing element as the first player is made;
// its FFmpeg backend (the same Debian package) plays the tutorials and reads cameras. Chosen
// here, before any screen, so every host of the program has it; a backend named by the user stays.
void chooseMediaBackend() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

// Push messaging has no service on this desktop client.
void setUpPushMessaging() {
  mainLog().warning(QStringLiteral("Push messaging is not available in this client"));
  mainLog().warning(QStringLiteral("Notifications arrive only while the app runs"));
}

QCoro::Task<void> initializeCertificateManager() {
  mainLog().info(QStringLiteral("Initializing certificate manager"));
  try {
    CertificateManager::setVerbose(EnvironmentConfig::enableDebugLogging());
    co_await CertificateManager::initialize();
    mainLog().info(
        QStringLiteral("    Trusted certificates: %1").arg(CertificateManager::getAllTrustedCertificates().size()));
    mainLog().info(QStringLiteral("    Environment: %1").arg(EnvironmentConfig::environmentName()));
    mainLog().info(
        QStringLiteral("    Trust-On-First-Use: %1")
            .arg(EnvironmentConfig::useTrustOnFirstUse() ? QStringLiteral("true") : QStringLiteral("false")));
  } catch (const std::exception& e) {
    mainLog().error(QStringLiteral("❌ Certificate manager initialization failed: %1").arg(exceptionText(e)));
    mainLog().error(QStringLiteral("    Stack trace: %1").arg(trace(e)));
    mainLog().warning(QStringLiteral("Going on without the trusted-certificate list"));
  }
}

QCoro::Task<void> registerDependencies(PlatformParts parts) {
  mainLog().info(QStringLiteral("Setting up dependencies"));
  try {
    co_await setupDependencies(std::move(parts));
    mainLog().info(QStringLiteral("Dependencies ready"));
  } catch (const std::exception& e) {
    mainLog().error(QStringLiteral("❌ Dependency injection setup failed: %1").arg(exceptionText(e)));
    mainLog().error(QStringLiteral("    Stack trace: %1").arg(trace(e)));
    mainLog().warning(QStringLiteral("Going on with the services registered so far"));
  }
}

}  // namespace

void Startup::repairCorruptPreferences() {
  try {
    openPreferences();
    return;
  } catch (const std::exception& e) {
    mainLog().warning(QStringLiteral("Preferences store is unreadable (%1) - repairing").arg(exceptionText(e)));
  }
  try {
    const QString path = PreferencesStore::defaultFilePath();
    if (QFile::exists(path)) {
      QFile file(path);
      if (!file.remove()) throw std::runtime_error(("cannot delete " + path + ": " + file.errorString()).toStdString());
      mainLog().info(QStringLiteral("Removed corrupt prefs file: %1").arg(path));
    }
  } catch (const std::exception& e) {
    mainLog().warning(QStringLiteral("Could not remove corrupt prefs file: %1").arg(exceptionText(e)));
  }
  try {
    openPreferences();
  } catch (const std::exception& e) {
    mainLog().warning(QStringLiteral("Prefs still unreadable after repair: %1").arg(exceptionText(e)));
  }
}

QCoro::Task<void> Startup::run(PlatformParts parts) {
  chooseMediaBackend();
  repairCorruptPreferences();
  mainLog().info(QStringLiteral("Starting BrelmVPN"));
  EnvironmentConfig::printConfig();
  co_await PlatformInfo::initialize();
  setUpPushMessaging();
  co_await initializeCertificateManager();
  co_await registerDependencies(std::move(parts));
  co_await CdnFrontingConfig::loadHealth();
  co_await LinuxTrayService::instance().initialize();
  mainLog().info(QStringLiteral("Start-up steps done"));
  mainLog().info(QStringLiteral("Showing the root view"));
}

}  // namespace brelmx
