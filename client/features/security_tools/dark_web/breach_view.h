/*
 * Carries one breach to QML as ready-made display text, so the views need no formatting of their
 * own. DarkWebMonitorController::breaches() fills it by position, so the order of the data members
 * must match that call.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx::security_tools {

// A breach as its card and its details sheet show it.
struct BreachView {
  Q_GADGET
  QML_VALUE_TYPE(breachView)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString date MEMBER date CONSTANT)
  Q_PROPERTY(QString dateLine MEMBER dateLine CONSTANT)
  Q_PROPERTY(QString severity MEMBER severity CONSTANT)
  Q_PROPERTY(QString tone MEMBER tone CONSTANT)
  Q_PROPERTY(QStringList dataTypes MEMBER dataTypes CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)

 public:
  QString name;
  QString date;
  QString dateLine;
  // Upper-cased for display; tone is worked out from the original word.
  QString severity;
  QString tone;
  QStringList dataTypes;
  QString description;

  bool operator==(const BreachView&) const = default;
};

}  // namespace brelmx::security_tools
