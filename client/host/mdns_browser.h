#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace brelmx {

// A DNS-SD service as a browse resolved it. Every part may be missing.
struct MdnsService {
  QString name;
  QString type;
  QString hostName;
  std::optional<quint16> port;
  // Resolved addresses in text form, first the one the resolver gave.
  QStringList addresses;
  // TXT values as bytes; a key without "=" has no value.
  std::map<QString, std::optional<QByteArray>> txt;
};

enum class MdnsServiceStatus { found, lost };

// A running browse for one service type. It reports on the UI loop and keeps the services it
// knows; it stops when stopped or destroyed.
class MdnsBrowse : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual std::vector<MdnsService> knownServices() const = 0;
  // Ends the browse; no report follows.
  virtual QCoro::Task<void> stop() = 0;

 signals:
  // Found after each resolution (again when the service re-announces); lost when its last
  // instance went.
  void serviceUpdated(const brelmx::MdnsService& service, brelmx::MdnsServiceStatus status);
  // The platform ended the browse (its daemon went away); nothing more follows. The handle may
  // be released only after the report returned (deleteLater).
  void failed(const QString& reason);
};

// The platform's DNS-SD browser: a browse by service type with every found service resolved
// for IPv4.
class MdnsBrowser {
 public:
  virtual ~MdnsBrowser() = default;

  // Fails with std::runtime_error, whose text says why, when the platform refuses the browse.
  virtual QCoro::Task<std::unique_ptr<MdnsBrowse>> startBrowse(QString serviceType) = 0;
};

}  // namespace brelmx
