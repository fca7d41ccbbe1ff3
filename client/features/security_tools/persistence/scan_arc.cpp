/*
 * Draws a circular progress arc, with an optional full track circle beneath it. Each setter
 * ignores an unchanged value, and otherwise stores it, signals the change and schedules a repaint.
 * paint() passes the stored state to the static paintArc(), which needs no item and can draw on
 * another painter.
 */
#include "features/security_tools/persistence/scan_arc.h"

#include <QPainter>
#include <algorithm>

namespace brelmx::security_tools {

ScanArc::ScanArc(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void ScanArc::setProgress(qreal progress) {
  // qFuzzyCompare() scales its tolerance by the smaller value, which leaves none at 0, where
  // progress starts; adding 1 to both sides avoids that.
  if (qFuzzyCompare(progress + 1, m_progress + 1)) return;
  m_progress = progress;
  emit progressChanged();
  update();
}

void ScanArc::setColor(const QColor& color) {
  if (color == m_color) return;
  m_color = color;
  emit colorChanged();
  update();
}

void ScanArc::setStroke(qreal stroke) {
  if (qFuzzyCompare(stroke, m_stroke)) return;
  m_stroke = stroke;
  emit strokeChanged();
  update();
}

void ScanArc::setTrackColor(const QColor& color) {
  if (color == m_track) return;
  m_track = color;
  emit trackColorChanged();
  update();
}

void ScanArc::paint(QPainter* painter) { paintArc(*painter, size(), m_progress, m_color, m_stroke, m_track); }

void ScanArc::paintArc(QPainter& painter, const QSizeF& size, qreal progress, const QColor& color, qreal stroke,
                       const QColor& track) {
  // The pen straddles the circle's line, so one stroke width is taken off: a 100 by 80 item with
  // stroke 4 gets a 76 circle at (12, 2), whose outer edge just touches top and bottom.
  const qreal side = std::min(size.width(), size.height()) - stroke;
  if (side <= 0) return;
  const QRectF circle((size.width() - side) / 2, (size.height() - side) / 2, side, side);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  if (track.alpha() > 0) {
    painter.setPen(QPen(track, stroke));
    painter.drawEllipse(circle);
  }
  const qreal share = std::clamp(progress, 0.0, 1.0);
  if (share <= 0) return;
  // A share of 0.25 gives a span of -1440, a quarter turn, and the minus sign makes it run
  // clockwise.
  painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
  // Qt counts sixteenths of a degree anticlockwise from three o'clock.
  painter.drawArc(circle, 90 * 16, -static_cast<int>(share * 360 * 16));
}

}  // namespace brelmx::security_tools
