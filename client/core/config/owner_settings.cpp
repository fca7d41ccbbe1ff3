/*
 * Lays an owner's settings text over the built-in defaults, key by key. Both texts pass through
 * parseLines; the keys of the defaults decide which keys an overlay may set. misfit picks a check
 * from the key's name and requiredCount adds a list length for two keys, so a refused line affects
 * no other line. installed() does all this once, prints the problems to stderr and then keeps
 * returning the same object.
 */
#include "core/config/owner_settings.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <cstdio>

#include "owner_settings_defaults.h"

#ifndef BRELMX_OWNER_SETTINGS_FILE
#define BRELMX_OWNER_SETTINGS_FILE "/etc/brelmx/owner.conf"
#endif

namespace brelmx {

namespace {

QStringList splitList(const QString& value) {
  QStringList items;
  // Blank items are dropped, so "a, ,b," gives two items and a stray comma does not upset a
  // required count.
  for (const QString& item : value.split(u',')) {
    if (const QString trimmed = item.trimmed(); !trimmed.isEmpty()) items << trimmed;
  }
  return items;
}

// Each dot-separated label starts and ends with a letter or digit: "a-b.example" passes, while
// "-a.example", "example." and an empty text fail.
bool isHostName(const QString& host) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
  return host.size() <= 253 && pattern.match(host).hasMatch();
}

// Why `value` does not fit `key`, or an empty text when it does. The key's ending says its kind.
QString misfit(const QString& key, const QString& value) {
  if (key.endsWith(QLatin1String("_origin"))) {
    const QUrl url(value, QUrl::StrictMode);
    // Callers append paths such as "/api/v1" directly to an origin, so even a lone trailing slash,
    // which makes the path "/", is refused.
    const bool bare = url.path().isEmpty() && !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty();
    if (!url.isValid() || url.scheme() != QLatin1String("https") || !isHostName(url.host()) || !bare) {
      return QStringLiteral("not an https origin (https://host[:port], nothing after it)");
    }
    return {};
  }
  if (key.endsWith(QLatin1String("_hosts")) || key.endsWith(QLatin1String("_domains")) ||
      key.endsWith(QLatin1String("_domain"))) {
    const QStringList hosts = splitList(value);
    if (hosts.isEmpty()) return QStringLiteral("no host name");
    for (const QString& host : hosts) {
      if (!isHostName(host)) return QStringLiteral("'%1' is not a host name").arg(host);
    }
    // A key ending in "_domains" does not end in "_domain", so only the singular form is held to
    // one name.
    if (key.endsWith(QLatin1String("_domain")) && hosts.size() != 1) return QStringLiteral("one host name expected");
    return {};
  }
  if (key.endsWith(QLatin1String("_address"))) {
    // The whole group is optional, so an owner may blank an address; the client id below allows
    // the same.
    static const QRegularExpression address(QStringLiteral("^(0x[0-9A-Fa-f]{40})?$"));
    return address.match(value).hasMatch() ? QString() : QStringLiteral("not an account address (0x and 40 hexadecimal digits)");
  }
  if (key == QLatin1String("google_client_id")) {
    static const QRegularExpression id(QStringLiteral("^([0-9]+-[0-9A-Za-z_]+\\.apps\\.googleusercontent\\.com)?$"));
    return id.match(value).hasMatch() ? QString() : QStringLiteral("not a Google client id (<number>-<name>.apps.googleusercontent.com)");
  }
  // Keys of no other kind end here. The value cannot be empty, so "key =" is refused.
  static const QRegularExpression token(QStringLiteral("^[A-Za-z0-9._-]+$"));
  return token.match(value).hasMatch() ? QString() : QStringLiteral("not a single word of letters, digits, '.', '_' or '-'");
}

// "key = value" lines; comments and blank lines skipped, every other line reported.
QList<std::pair<QString, QString>> parseLines(const QString& text, QStringList* problems) {
  QList<std::pair<QString, QString>> entries;
  const QStringList lines = text.split(u'\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype equals = line.indexOf(u'=');
    // Covers a line without '=' (-1) and one with no key before it (0). Only the first '=' splits,
    // so a value may contain more of them.
    if (equals <= 0) {
      if (problems) *problems << QStringLiteral("line %1: not \"key = value\"").arg(i + 1);
      continue;
    }
    entries.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
  }
  return entries;
}

// Counts a list must have.
qsizetype requiredCount(const QString& key) {
  // 0 means that the list may have any length.
  return key == QLatin1String("cdn_cover_domains") || key == QLatin1String("api_fallback_hosts") ? 3 : 0;
}

}  // namespace

OwnerSettings OwnerSettings::builtIn() {
  OwnerSettings settings;
  for (const auto& [key, value] : parseLines(QString::fromUtf8(kOwnerSettingsDefaults), nullptr)) {
    settings.m_values.insert(key, value);
  }
  return settings;
}

OwnerSettings OwnerSettings::overlaid(const QString& text, QStringList* problems) const {
  OwnerSettings result = *this;
  auto report = [problems](const QString& line) {
    if (problems) *problems << line;
  };
  for (const auto& [key, value] : parseLines(text, problems)) {
    // The inserts below only replace values of known keys, so an overlay never widens the set of
    // keys. If a key is repeated, the last fitting value wins.
    if (!m_values.contains(key)) {
      report(QStringLiteral("%1: not a setting of this client").arg(key));
      continue;
    }
    QString why = misfit(key, value);
    const qsizetype count = requiredCount(key);
    // The count is checked only once each name fits: two good hosts for "api_fallback_hosts" give
    // "3 names expected".
    if (why.isEmpty() && count > 0 && splitList(value).size() != count) {
      why = QStringLiteral("%1 names expected").arg(count);
    }
    if (!why.isEmpty()) {
      report(QStringLiteral("%1: %2; the built-in value stays").arg(key, why));
      continue;
    }
    result.m_values.insert(key, value);
  }
  return result;
}

OwnerSettings OwnerSettings::overlaidWithFile(const QString& path, QStringList* problems) const {
  QFile file(path);
  // A missing file is normal and goes unreported; one that exists but cannot be opened is
  // reported, and the settings stay as they were.
  if (!file.exists()) return *this;
  if (!file.open(QIODevice::ReadOnly)) {
    if (problems) *problems << QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
    return *this;
  }
  return overlaid(QString::fromUtf8(file.readAll()), problems);
}

QString OwnerSettings::installedPath() { return QStringLiteral(BRELMX_OWNER_SETTINGS_FILE); }

const OwnerSettings& OwnerSettings::installed() {
  // A function-local static is initialized once, even with several threads calling, so an edited
  // file takes effect at the next start.
  static const OwnerSettings settings = [] {
    QStringList problems;
    OwnerSettings read = builtIn().overlaidWithFile(installedPath(), &problems);
    for (const QString& problem : problems) {
      std::fprintf(stderr, "Owner settings %s: %s\n", qPrintable(installedPath()), qPrintable(problem));
    }
    return read;
  }();
  return settings;
}

// An unknown key has an empty text and so gives an empty list.
QStringList OwnerSettings::list(const QString& key) const { return splitList(text(key)); }

}  // namespace brelmx
