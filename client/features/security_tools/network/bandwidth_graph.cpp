/*
 * Turns two lists of rates into overlaid area charts. A setter stores its list, announces the
 * change and schedules a repaint; painting then derives one scale from the largest value of both
 * lists, so the heights of the two curves can be compared. Upload is painted second and covers
 * download where they overlap.
 */
#include "features/security_tools/network/bandwidth_graph.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace brelmx::security_tools {

namespace {

const QColor kDownloadColour(0xC6, 0xFF, 0x3D);
const QColor kUploadColour(0xFF, 0x3D, 0xA6);

void drawOne(QPainter& painter, const QSizeF& size, const QList<qreal>& values, const QColor& colour, qreal scale) {
  // One point cannot be spread across the width (and would divide by zero).
  if (values.size() < 2) return;
  // n values leave n - 1 gaps, which puts the last one on the right edge: 60 values over 590 px
  // stand 10 px apart.
  const qreal step = size.width() / static_cast<qreal>(values.size() - 1);
  QPainterPath line;
  // Starts in the bottom-left corner and ends in the bottom-right one, so closing it encloses the
  // area under the line.
  QPainterPath fill(QPointF(0, size.height()));
  for (qsizetype i = 0; i < values.size(); ++i) {
    const QPointF p(step * static_cast<qreal>(i), size.height() - values[i] * scale);
    if (i == 0) line.moveTo(p);
    else line.lineTo(p);
    fill.lineTo(p);
  }
  fill.lineTo(size.width(), size.height());
  fill.closeSubpath();

  QLinearGradient gradient(0, 0, 0, size.height());
  QColor top = colour;
  top.setAlphaF(0.3F);
  QColor bottom = colour;
  bottom.setAlphaF(0);
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  painter.fillPath(fill, gradient);
  painter.strokePath(line, QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
}

}  // namespace

BandwidthGraph::BandwidthGraph(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void BandwidthGraph::setDownloadData(const QList<qreal>& data) {
  m_download = data;
  emit dataChanged();
  update();
}

void BandwidthGraph::setUploadData(const QList<qreal>& data) {
  m_upload = data;
  emit dataChanged();
  update();
}

void BandwidthGraph::paint(QPainter* painter) { paintSeries(*painter, size(), m_download, m_upload); }

void BandwidthGraph::paintSeries(QPainter& painter, const QSizeF& size, const QList<qreal>& download,
                                 const QList<qreal>& upload) {
  qreal largest = 0;
  for (const QList<qreal>* series : {&download, &upload})
    for (const qreal v : *series) largest = std::max(largest, v);
  // At height 120 and a peak of 100 the scale is 120 / 120 = 1, so the peak is drawn at y = 20.
  // When no value is above zero, a scale of 1 avoids dividing by zero and zeros lie flat on the
  // bottom edge.
  const qreal scale = largest > 0 ? size.height() / (largest * 1.2) : 1;
  painter.setRenderHint(QPainter::Antialiasing);
  drawOne(painter, size, download, kDownloadColour, scale);
  drawOne(painter, size, upload, kUploadColour, scale);
}

}  // namespace brelmx::security_tools
