#include "qr_code_image.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

namespace brelmx::ui {

QrCodeImage::QrCodeImage(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(false); }

void QrCodeImage::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  m_modules = QrCodeEncoder::encode(text);
  emit textChanged();
  update();
}

void QrCodeImage::setColor(const QColor& color) {
  if (color == m_color) return;
  m_color = color;
  emit colorChanged();
  update();
}

void QrCodeImage::paint(QPainter* painter) {
  if (m_modules.size == 0) return;
  // Whole device pixels per module keep the edges sharp for a camera; the rest is centred.
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  const qreal side = std::min(width(), height()) * dpr;
  const int module = std::max(1, static_cast<int>(std::floor(side / m_modules.size)));
  const qreal drawn = static_cast<qreal>(module) * m_modules.size / dpr;
  const qreal left = std::round((width() - drawn) / 2 * dpr) / dpr;
  const qreal top = std::round((height() - drawn) / 2 * dpr) / dpr;
  const qreal step = module / dpr;
  painter->setPen(Qt::NoPen);
  painter->setBrush(m_color);
  for (int y = 0; y < m_modules.size; ++y) {
    for (int x = 0; x < m_modules.size; ++x) {
      if (m_modules.at(x, y)) painter->drawRect(QRectF(left + x * step, top + y * step, step, step));
    }
  }
}

}  // namespace brelmx::ui
