#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace brelmx::security_tools {

// One made-up finding of the persistence scanner.
struct PersistenceItem {
  int serial = 0;  // tells findings apart for quarantine; names repeat
  QString name;
  QString categoryId;
  QString path;
  QString description;
  QString riskLevel;  // "low", "medium" or "high"
  bool isSuspicious = false;
  QList<QPair<QString, QString>> details;  // Created, Modified, Publisher, Hash, in that order
};

// One scanned autostart location.
struct ScanCategory {
  QString id;  // also the message key of its name
  QString icon;
  QString path;
};

}  // namespace brelmx::security_tools
