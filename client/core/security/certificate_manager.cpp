/*
 * Loads a map of certificates from the preferences into one process-wide map and hands that map
 * out by reference. Before initialize() has run a reader sees it empty, and a later load changes
 * what an earlier reference shows. Nothing here writes the list back.
 */
#include "core/security/certificate_manager.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/config/environment_config.h"
#include "core/services/preferences_store.h"

namespace brelmx {

namespace {

const QString kTrustedCertificatesKey = QStringLiteral("trusted_certificates_v1");

QMap<QString, QString> g_trusted;
bool g_verbose = false;

void certificateConsole(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

// Throws for text that is not JSON or not an object. A member that is not a text is kept in its
// JSON form: {"a": 5} gives "a" the text "5".
QMap<QString, QString> parseCertificateText(const QString& text) {
  const nlohmann::json value = nlohmann::json::parse(text.toStdString());
  if (!value.is_object()) throw std::runtime_error("the stored list is not a JSON object");
  QMap<QString, QString> map;
  for (const auto& [key, member] : value.items()) {
    map.insert(QString::fromStdString(key),
               QString::fromStdString(member.is_string() ? member.get<std::string>() : member.dump()));
  }
  return map;
}

}  // namespace

void CertificateManager::setVerbose(bool verbose) { g_verbose = verbose; }

const QMap<QString, QString>& CertificateManager::getAllTrustedCertificates() { return g_trusted; }

QCoro::Task<void> CertificateManager::initialize() {
  PreferencesStore& prefs = PreferencesStore::instance();
  try {
    if (const std::optional<QString> stored = prefs.getString(kTrustedCertificatesKey)) {
      // The map is replaced only after the whole text has parsed. With nothing stored it stays as
      // it was.
      g_trusted = parseCertificateText(*stored);
      if (g_verbose)
        certificateConsole(QStringLiteral("📋 Loaded %1 trusted certificates from storage").arg(g_trusted.size()));
    }
  } catch (const std::exception& e) {
    g_trusted.clear();
    // Printed even when verbose output is off, unlike the other lines.
    certificateConsole(
        QStringLiteral("⚠️  Failed to load trusted certificates: %1").arg(QString::fromUtf8(e.what())));
  }
  if (g_verbose) {
    certificateConsole(QStringLiteral("🔐 Certificate Manager initialized"));
    certificateConsole(QStringLiteral("   Trusted certificates: %1").arg(g_trusted.size()));
    certificateConsole(QStringLiteral("   Environment: %1").arg(EnvironmentConfig::environmentName()));
  }
  co_return;
}

}  // namespace brelmx
