#include "qr_code_image.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>
#include <memory>
#include <qrencode.h>

namespace brelmx::ui {

QrCodeImage::QrCodeImage(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(false); }

void QrCodeImage::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  m_size = 0;
  m_dark.clear();
  const QByteArray bytes = text.toUtf8();
  if (!bytes.isEmpty()) {
    // 8-bit mode: the text goes in as its UTF-8 bytes, whatever characters it holds.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          QR_ECLEVEL_L),
        &QRcode_free);
    if (code) {
      m_size = code->width;
      m_dark.resize(static_cast<std::size_t>(m_size) * m_size);
      for (std::size_t i = 0; i < m_dark.size(); ++i) m_dark[i] = (code->data[i] & 1) != 0;
    }
  }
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
  if (m_size == 0) return;
  // Whole device pixels per module keep the edges sharp for a camera; the rest is centred.
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  const qreal side = std::min(width(), height()) * dpr;
  const int module = std::max(1, static_cast<int>(std::floor(side / m_size)));
  const qreal drawn = static_cast<qreal>(module) * m_size / dpr;
  const qreal left = std::round((width() - drawn) / 2 * dpr) / dpr;
  const qreal top = std::round((height() - drawn) / 2 * dpr) / dpr;
  const qreal step = module / dpr;
  painter->setPen(Qt::NoPen);
  painter->setBrush(m_color);
  for (int y = 0; y < m_size; ++y) {
    for (int x = 0; x < m_size; ++x) {
      if (m_dark[static_cast<std::size_t>(y) * m_size + x]) painter->drawRect(QRectF(left + x * step, top + y * step, step, step));
    }
  }
}

}  // namespace brelmx::ui
