#pragma once

#include <QCoroTask>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "data/models/client_metadata_input.h"

namespace brelmx {

// Collects the device and app description once per process. The device id is an
// app-specific keyed hash of the machine id (HMAC-SHA256 with the app's key), so the
// machine id itself never leaves the computer and other programs cannot link the two.
class ClientMetadataService {
 public:
  ClientMetadataService() = delete;

  // Where the facts come from; tests replace them.
  struct Sources {
    QStringList osReleasePaths{QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")};
    QString lsbReleasePath = QStringLiteral("/etc/lsb-release");
    QString machineIdPath = QStringLiteral("/etc/machine-id");
    QString deviceIdKey;  // empty: the build's key
    std::function<std::optional<QSize>()> windowPixels;  // empty: the first window
    std::function<QString()> timeZoneId;                 // empty: the system's
    std::function<QString()> localeName;                 // empty: the system's
  };

  // The cached record, collected on first use. Reading local facts never waits, so one
  // call collects and every later one gets the same record.
  static QCoro::Task<ClientMetadataInput> collect();
  static QCoro::Task<void> preCollect();
  static void updateFcmToken(const QString& token);
  static std::optional<ClientMetadataInput> cached();

  // The first 32 lower-case hex digits of HMAC-SHA256(key, machine id).
  static QString hashDeviceId(const QString& machineId, const QString& key);

  // Defined only in builds with test hooks; declared in every build so that the header reads the
  // same to all its users.
  static void setSourcesForTesting(Sources sources);
  static void resetForTesting();

 private:
  static ClientMetadataInput doCollect();
};

}  // namespace brelmx
