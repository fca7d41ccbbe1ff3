#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace brelmx::ui {

// Digits, dates, durations and direction-aware arrows for QML.
class RtlHelperQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(RtlHelper)
  QML_SINGLETON

 public:
  explicit RtlHelperQml(QObject* parent = nullptr);

  Q_INVOKABLE QString getBackArrowSvg(bool rtl) const;
  // The glyph name of the iOS-style back arrow; assets/icons holds an SVG of each glyph.
  Q_INVOKABLE QString getArrowBackIos(bool rtl) const;
  Q_INVOKABLE QString formatNumber(const QString& languageCode, const QVariant& value) const;
  Q_INVOKABLE QString formatDouble(const QString& languageCode, double value, int fractionDigits) const;
  Q_INVOKABLE QString formatIntPadded(const QString& languageCode, qint64 n) const;
  Q_INVOKABLE QString formatDate(const QString& languageCode, const QDateTime& date, const QString& pattern = {}) const;
  Q_INVOKABLE QString formatDuration(const QString& localeName, qint64 seconds) const;
  // The four direction icons are mirrored in a right-to-left layout; every other icon never is.
  Q_INVOKABLE bool mirrorsIcon(const QString& assetPath) const;
};

}  // namespace brelmx::ui
