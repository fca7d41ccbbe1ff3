#pragma once

#include <QColor>
#include <QQuickPaintedItem>

class QPainter;

namespace brelmx::security_tools {

// A progress arc (the persistence scanner's scan, the footprint's exposure): a round-capped
// stroke along the circle inscribed in the item, clockwise from the top over the share done,
// over an optional full circle in the track colour.
class ScanArc : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(qreal stroke READ stroke WRITE setStroke NOTIFY strokeChanged)
  Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY trackColorChanged)

 public:
  explicit ScanArc(QQuickItem* parent = nullptr);

  qreal progress() const { return m_progress; }
  void setProgress(qreal progress);
  QColor color() const { return m_color; }
  void setColor(const QColor& color);
  qreal stroke() const { return m_stroke; }
  void setStroke(qreal stroke);
  QColor trackColor() const { return m_track; }
  void setTrackColor(const QColor& color);

  void paint(QPainter* painter) override;
  static void paintArc(QPainter& painter, const QSizeF& size, qreal progress, const QColor& color,
                       qreal stroke = 3, const QColor& track = Qt::transparent);

 signals:
  void progressChanged();
  void colorChanged();
  void strokeChanged();
  void trackColorChanged();

 private:
  qreal m_progress = 0;
  QColor m_color;
  qreal m_stroke = 3;
  QColor m_track = Qt::transparent;
};

}  // namespace brelmx::security_tools
