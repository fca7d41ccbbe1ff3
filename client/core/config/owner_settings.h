#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace brelmx {

// The deployment's addresses and ids (API origins, fallback hosts, CDN fronting domains, the
// OAuth client id): the values the client was built with, overridden key by key by the owner
// settings file the package installs. Lines are "key = value", "#" starts a comment; lists are
// comma-separated.
class OwnerSettings {
 public:
  // The built-in values with the installed file over them, read once.
  static const OwnerSettings& installed();
  static QString installedPath();
  static OwnerSettings builtIn();

  // These settings with the lines of `text` over them. Unknown keys and values that do not
  // fit their key (an origin that is not https, a host with a path, a wrong count) are left
  // out and described in `problems`.
  OwnerSettings overlaid(const QString& text, QStringList* problems) const;
  // The same with the file at `path`; a missing file changes nothing.
  OwnerSettings overlaidWithFile(const QString& path, QStringList* problems) const;

  QString text(const QString& key) const { return m_values.value(key); }
  QStringList list(const QString& key) const;

 private:
  QHash<QString, QString> m_values;
};

}  // namespace brelmx
