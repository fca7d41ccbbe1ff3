#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "qr_code_encoder.h"

namespace brelmx::ui {

// A QR code (error correction L) of `text`, drawn as crisp square modules fitted into the
// item; the quiet zone is the caller's (a light box around it). Nothing is drawn for empty text.
class QrCodeImage : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(int modules READ modules NOTIFY textChanged)

 public:
  explicit QrCodeImage(QQuickItem* parent = nullptr);

  QString text() const { return m_text; }
  void setText(const QString& text);
  QColor color() const { return m_color; }
  void setColor(const QColor& color);
  // Modules per side; 0 without a code.
  int modules() const { return m_modules.size; }

  void paint(QPainter* painter) override;

 signals:
  void textChanged();
  void colorChanged();

 private:
  QString m_text;
  QColor m_color = Qt::black;
  QrCodeEncoder::Modules m_modules;
};

}  // namespace brelmx::ui
