#include "core/services/client_metadata_service.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QTimeZone>
#include <QWindow>

#include "core/config/app_info.h"
#include "core/utils/logger.h"

namespace brelmx {

namespace {

struct State {
  ClientMetadataService::Sources sources;
  std::optional<ClientMetadataInput> cached;
  std::optional<QString> pushToken;
};

State& state() {
  static State s;
  return s;
}

const Logger& log() {
  static const Logger logger(QStringLiteral("ClientMetadataService"));
  return logger;
}

// KEY=value lines; values may be quoted.
std::optional<QString> releaseValue(const QString& path, const QString& key) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  const QString prefix = key + QLatin1Char('=');
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (!line.startsWith(prefix)) continue;
    QString value = line.mid(prefix.size());
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
      value = value.mid(1, value.size() - 2);
    }
    return value;
  }
  return std::nullopt;
}

std::optional<QString> osRelease(const ClientMetadataService::Sources& sources, const QString& key) {
  for (const QString& path : sources.osReleasePaths) {
    if (!QFile::exists(path)) continue;
    return releaseValue(path, key);
  }
  return std::nullopt;
}

std::optional<QString> machineId(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QString id = QString::fromUtf8(file.read(256)).trimmed();
  if (id.isEmpty()) return std::nullopt;
  return id;
}

std::optional<QSize> firstWindowPixels() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
  const auto windows = QGuiApplication::topLevelWindows();
  if (windows.isEmpty()) return std::nullopt;
  const QWindow* window = windows.first();
  return window->size() * window->devicePixelRatio();
}

}  // namespace

QString ClientMetadataService::hashDeviceId(const QString& machineId, const QString& key) {
  const QByteArray mac = QMessageAuthenticationCode::hash(machineId.toUtf8(), key.toUtf8(), QCryptographicHash::Sha256);
  return QString::fromLatin1(mac.toHex()).left(32);
}

ClientMetadataInput ClientMetadataService::doCollect() {
  const Sources& sources = state().sources;
  ClientMetadataInput record;
  record.appVersion = AppInfo::version();
  record.appBuild = AppInfo::buildNumber();
  record.appIdentifier = AppInfo::packageIdentifier();
  const QString zone = sources.timeZoneId ? sources.timeZoneId() : QString::fromUtf8(QTimeZone::systemTimeZoneId());
  record.timezone = zone.isEmpty() ? QStringLiteral("Unknown") : zone;
  record.language = sources.localeName ? sources.localeName() : QLocale::system().name();

  record.platform = QStringLiteral("LINUX");
  record.deviceType = QStringLiteral("DESKTOP");
  record.osName = osRelease(sources, QStringLiteral("NAME")).value_or(QStringLiteral("Linux"));
  record.osVersion = osRelease(sources, QStringLiteral("VERSION"));
  if (!record.osVersion) record.osVersion = releaseValue(sources.lsbReleasePath, QStringLiteral("DISTRIB_RELEASE"));
  if (const auto id = machineId(sources.machineIdPath)) {
    record.deviceId = hashDeviceId(*id, sources.deviceIdKey.isEmpty() ? AppInfo::deviceIdKey() : sources.deviceIdKey);
  } else {
    log().warning(QStringLiteral("No machine id readable - the device id stays empty"));
  }

  const std::optional<QSize> pixels = sources.windowPixels ? sources.windowPixels() : firstWindowPixels();
  if (pixels && pixels->width() > 0 && pixels->height() > 0) {
    record.screenResolution = QStringLiteral("%1x%2").arg(pixels->width()).arg(pixels->height());
  }
  record.fcmToken = state().pushToken;
  return record;
}

QCoro::Task<ClientMetadataInput> ClientMetadataService::collect() {
  if (!state().cached) state().cached = doCollect();
  ClientMetadataInput copy = *state().cached;  // QCoro moves from what co_return is given
  co_return copy;
}

QCoro::Task<void> ClientMetadataService::preCollect() {
  try {
    co_await collect();
  } catch (const std::exception& e) {
    log().warning(QStringLiteral("Client metadata collection failed: %1").arg(QString::fromUtf8(e.what())));
  }
}

void ClientMetadataService::updateFcmToken(const QString& token) {
  state().pushToken = token;
  if (state().cached) state().cached = state().cached->copyWithFcmToken(token);
}

std::optional<ClientMetadataInput> ClientMetadataService::cached() { return state().cached; }

#ifdef BRELM_TEST_HOOKS
void ClientMetadataService::setSourcesForTesting(Sources sources) { state().sources = std::move(sources); }

void ClientMetadataService::resetForTesting() { state() = State{}; }
#endif

}  // namespace brelmx
