#pragma once

#include <QList>
#include <QQuickPaintedItem>

class QPainter;

namespace brelmx::security_tools {

// The network monitor's 60-second rate graph: download and upload as area charts on one
// shared scale, the highest value a sixth of the height below the top.
class BandwidthGraph : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QList<qreal> downloadData READ downloadData WRITE setDownloadData NOTIFY dataChanged)
  Q_PROPERTY(QList<qreal> uploadData READ uploadData WRITE setUploadData NOTIFY dataChanged)

 public:
  explicit BandwidthGraph(QQuickItem* parent = nullptr);

  const QList<qreal>& downloadData() const { return m_download; }
  void setDownloadData(const QList<qreal>& data);
  const QList<qreal>& uploadData() const { return m_upload; }
  void setUploadData(const QList<qreal>& data);

  void paint(QPainter* painter) override;
  // Draws both series into (0, 0)–size; a series of fewer than two values draws nothing.
  static void paintSeries(QPainter& painter, const QSizeF& size, const QList<qreal>& download,
                          const QList<qreal>& upload);

 signals:
  void dataChanged();

 private:
  QList<qreal> m_download;
  QList<qreal> m_upload;
};

}  // namespace brelmx::security_tools
