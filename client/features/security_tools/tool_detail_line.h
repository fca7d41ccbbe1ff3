#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx::security_tools {

// A labelled value of a details panel: the network monitor's sections, a finding's details.
struct ToolDetailLine {
  Q_GADGET
  QML_VALUE_TYPE(toolDetailLine)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString value MEMBER value CONSTANT)

 public:
  QString label;
  QString value;

  bool operator==(const ToolDetailLine&) const = default;
};

}  // namespace brelmx::security_tools
