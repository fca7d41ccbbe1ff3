#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <QVariantList>

namespace brelmx {

// What the scam guard's bubbles and history read field by field.

// A bubble of the chat: its text as the kit's styled-text spans, who wrote it, its time and its
// verdict's tone ("scam", "safe" or "none").
struct ScamGuardMessage {
  Q_GADGET
  QML_VALUE_TYPE(scamGuardMessage)
  Q_PROPERTY(QVariantList spans MEMBER spans CONSTANT)
  Q_PROPERTY(bool fromUser MEMBER fromUser CONSTANT)
  Q_PROPERTY(QString time MEMBER time CONSTANT)
  Q_PROPERTY(QString tone MEMBER tone CONSTANT)

 public:
  QVariantList spans;
  bool fromUser = false;
  QString time;
  QString tone;

  bool operator==(const ScamGuardMessage&) const = default;
};

// A past check of the history sheet: what was checked, whether it was a threat, and when.
struct ScamGuardCheck {
  Q_GADGET
  QML_VALUE_TYPE(scamGuardCheck)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(bool threat MEMBER threat CONSTANT)
  Q_PROPERTY(QString status MEMBER status CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString when MEMBER when CONSTANT)

 public:
  QString title;
  bool threat = false;
  QString status;
  QString icon;
  QString when;

  bool operator==(const ScamGuardCheck&) const = default;
};

}  // namespace brelmx
