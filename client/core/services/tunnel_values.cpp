#include "core/services/tunnel_values.h"

#include <QHostAddress>

#include "core/error/plain_exception.h"

namespace brelmx {

namespace {

constexpr qsizetype kShownChars = 64;

[[noreturn]] void refuse(const char* what, const QString& value) {
  throw PlainException(QStringLiteral("Server sent an invalid %1: \"%2\"").arg(QLatin1String(what), value.left(kShownChars)));
}

bool isAddress(const QString& text) {
  QHostAddress parsed;
  return !text.isEmpty() && parsed.setAddress(text);
}

bool visibleAscii(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x21 || c.unicode() > 0x7e) return false;
  }
  return true;
}

}  // namespace

QString TunnelValues::address(const QString& value, const char* what, bool withPrefix) {
  const qsizetype slash = value.indexOf(QLatin1Char('/'));
  const QString bare = slash < 0 ? value : value.left(slash);
  if (!isAddress(bare)) refuse(what, value);
  if (slash >= 0) {
    bool ok = false;
    const int prefix = value.mid(slash + 1).toInt(&ok);
    const int widest = QHostAddress(bare).protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128;
    if (!withPrefix || !ok || prefix < 0 || prefix > widest) refuse(what, value);
  }
  return value;
}

QStringList TunnelValues::dnsServers(const QStringList& values) {
  for (const QString& value : values) address(value, "DNS server", false);
  return values;
}

int TunnelValues::mtu(qint64 value) {
  if (value < 576 || value > 9000) refuse("MTU", QString::number(value));
  return static_cast<int>(value);
}

int TunnelValues::port(qint64 value, const char* what) {
  if (value < 1 || value > 65535) refuse(what, QString::number(value));
  return static_cast<int>(value);
}

QString TunnelValues::path(const QString& value, const char* what) {
  if (!value.startsWith(QLatin1Char('/')) || !visibleAscii(value)) refuse(what, value);
  return value;
}

QString TunnelValues::host(const QString& value, const char* what) {
  if (isAddress(value)) return value;
  if (value.isEmpty() || value.size() > 253) refuse(what, value);
  for (const QChar c : value) {
    if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('-') && c != QLatin1Char('.') &&
        c != QLatin1Char('_')) {
      refuse(what, value);
    }
  }
  return value;
}

QString TunnelValues::name(const QString& value, const char* what) {
  if (value.isEmpty() || !visibleAscii(value) || value.contains(QLatin1Char('/'))) refuse(what, value);
  return value;
}

std::optional<int> TunnelValues::portAt(const JsonReader& reader, const char* key, const char* what) {
  const std::optional<qint64> value = reader.wholeNumber({key});
  if (!value) return std::nullopt;
  return port(*value, what);
}

std::optional<QStringList> TunnelValues::iranianDns(const BrelmXServer& server) {
  if (server.countryCode.toUpper() != QLatin1String("IR") && !server.country.toLower().contains(QLatin1String("iran"))) {
    return std::nullopt;
  }
  return QStringList{QStringLiteral("178.22.122.100"), QStringLiteral("185.51.200.2")};
}

void TunnelValues::missing(const char* key) {
  throw PlainException(QStringLiteral("Server response is missing \"%1\"").arg(QLatin1String(key)));
}

QString TunnelValues::kindName(const nlohmann::ordered_json& value) {
  if (value.is_null()) return QStringLiteral("null");
  if (value.is_string()) return QStringLiteral("String");
  if (value.is_array()) return QStringLiteral("List");
  if (value.is_boolean()) return QStringLiteral("bool");
  if (value.is_number_float()) return QStringLiteral("double");
  if (value.is_number()) return QStringLiteral("int");
  return QStringLiteral("Map");
}

}  // namespace brelmx
