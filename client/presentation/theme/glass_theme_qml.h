#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace brelmx::ui {

// The glass look for QML; the flag is the caller's theme brightness.
class GlassThemeQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(GlassTheme)
  QML_SINGLETON

 public:
  explicit GlassThemeQml(QObject* parent = nullptr);

  Q_INVOKABLE QColor glassColor(bool isDark) const;
  Q_INVOKABLE QColor glassBorderColor(bool isDark) const;
  Q_INVOKABLE QColor shadowColor(bool isDark) const;
  Q_INVOKABLE qreal shadowOffsetY(bool isDark) const;
  Q_INVOKABLE qreal shadowBlur(bool isDark) const;
  Q_INVOKABLE qreal blurSigma() const;
  // Colours and stops of a backdrop gradient: "top" or "bottom".
  Q_INVOKABLE QVariantList gradientStops(const QString& position) const;
};

}  // namespace brelmx::ui
