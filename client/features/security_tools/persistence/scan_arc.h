#pragma once

#include <QColor>
#include <QQuickPaintedItem>

class QPainter;

namespace brelmx::security_tools {

// The persistence scanner's progress arc: a 3-wide round-capped stroke along the circle
// inscribed in the item, clockwise from the top over the share done.
class ScanArc : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

 public:
  explicit ScanArc(QQuickItem* parent = nullptr);

  qreal progress() const { return m_progress; }
  void setProgress(qreal progress);
  QColor color() const { return m_color; }
  void setColor(const QColor& color);

  void paint(QPainter* painter) override;
  static void paintArc(QPainter& painter, const QSizeF& size, qreal progress, const QColor& color);

 signals:
  void progressChanged();
  void colorChanged();

 private:
  qreal m_progress = 0;
  QColor m_color;
};

}  // namespace brelmx::security_tools
