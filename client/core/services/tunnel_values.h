#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/utils/json_reader.h"
#include "data/models/brelm_x_server.h"

namespace brelmx {

// Form checks for the tunnel values a control plane hands out before they reach the root
// service: a server that answers nonsense must not get it into routes, resolvers or devices.
// Each check throws PlainException("Server sent an invalid " + what + ": " + the value).
class TunnelValues {
 public:
  // An IPv4 or IPv6 address, with a prefix length when `withPrefix` allows one.
  static QString address(const QString& value, const char* what, bool withPrefix = true);
  // Plain addresses only.
  static QStringList dnsServers(const QStringList& values);
  // 576 to 9000.
  static int mtu(qint64 value);
  // 1 to 65535.
  static int port(qint64 value, const char* what);
  // An absolute URL path of visible ASCII characters.
  static QString path(const QString& value, const char* what);
  // A host name (letters, digits, '-', '.', '_') or an address.
  static QString host(const QString& value, const char* what);

  // A visible-ASCII name without '/' (a gRPC service name).
  static QString name(const QString& value, const char* what);

  // A value the answer must hold; throws PlainException("Server response is missing \"key\"").
  template <typename T>
  static T required(const std::optional<T>& value, const char* key) {
    if (!value) missing(key);
    return *value;
  }
  // The number at `key` checked as a port.
  static std::optional<int> portAt(const JsonReader& reader, const char* key, const char* what);

  // The two Iranian resolvers for a server in Iran (country code "IR" in any case, or a
  // country name containing "iran"); nothing elsewhere.
  static std::optional<QStringList> iranianDns(const BrelmXServer& server);

  // The kind of a decoded answer as the failure texts name it: "null", "String", "List",
  // "int", "double", "bool" or "Map".
  static QString kindName(const nlohmann::ordered_json& value);

 private:
  [[noreturn]] static void missing(const char* key);
};

}  // namespace brelmx
