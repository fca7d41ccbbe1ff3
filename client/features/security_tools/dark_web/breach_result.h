#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace brelmx::security_tools {

// One sample breach of the dark-web monitor's made-up outcome.
struct BreachResult {
  QString name;
  QDate date;
  QStringList dataTypes;
  QString severity;  // "critical", "high" or another word
  QString description;

  bool operator==(const BreachResult&) const = default;
};

}  // namespace brelmx::security_tools
