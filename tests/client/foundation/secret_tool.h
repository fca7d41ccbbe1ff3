#pragma once

#include <QProcess>
#include <QString>

namespace brelmx::testing {

// What `secret-tool` (an independent Secret Service client) finds under a key of `service`.
inline QString secretToolLookup(const QString& service, const QString& key) {
  QProcess lookup;
  lookup.start(QStringLiteral("secret-tool"),
               {QStringLiteral("lookup"), QStringLiteral("server"), service, QStringLiteral("user"), key});
  if (!lookup.waitForFinished(10000)) return QStringLiteral("<secret-tool did not finish>");
  return QString::fromUtf8(lookup.readAllStandardOutput());
}

}  // namespace brelmx::testing
