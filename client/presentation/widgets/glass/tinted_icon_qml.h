#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace brelmx::ui {

// The address of an icon of assets/icons in one colour, drawn by the "tinted" image provider.
class TintedIconQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TintedIcon)
  QML_SINGLETON

 public:
  explicit TintedIconQml(QObject* parent = nullptr);

  // Empty for a path that cannot name an icon ("", ".", "..").
  Q_INVOKABLE QUrl url(const QColor& colour, const QString& path) const;
  // The path of the icon of that name in assets/icons; empty for no name.
  Q_INVOKABLE QString path(const QString& name) const;
};

}  // namespace brelmx::ui
