#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkAccessManager>
#include <QPoint>
#include <QQuickPaintedItem>
#include <QSet>
#include <QString>

namespace brelmx {

// A raster map without interaction: the tiles around a centre at a (fractional) zoom, fetched
// from a tile server whose address is a template ("{s}" a subdomain a–d, "{z}/{x}/{y}", "{r}"
// empty), kept in a bounded cache. A tile that cannot be had leaves its square to the
// background; whatever lies above the map still draws.
class MapTileView : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY viewChanged)
  Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY viewChanged)
  Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY viewChanged)
  Q_PROPERTY(QString tileUrlTemplate READ tileUrlTemplate WRITE setTileUrlTemplate NOTIFY viewChanged)
  Q_PROPERTY(QString userAgent READ userAgent WRITE setUserAgent NOTIFY viewChanged)
  Q_PROPERTY(int loadedTiles READ loadedTiles NOTIFY tilesChanged)

 public:
  static constexpr int kTileSize = 256;
  static constexpr int kCacheTiles = 64;

  struct Tile {
    int z = 0;
    int x = 0;
    int y = 0;
    // Where its top-left corner falls in the view, and its drawn side.
    QPointF at;
    double side = kTileSize;
    bool operator==(const Tile& other) const { return z == other.z && x == other.x && y == other.y; }
  };

  explicit MapTileView(QQuickItem* parent = nullptr);

  double latitude() const { return m_latitude; }
  void setLatitude(double value);
  double longitude() const { return m_longitude; }
  void setLongitude(double value);
  double zoom() const { return m_zoom; }
  void setZoom(double value);
  const QString& tileUrlTemplate() const { return m_template; }
  void setTileUrlTemplate(const QString& value);
  const QString& userAgent() const { return m_userAgent; }
  void setUserAgent(const QString& value);
  int loadedTiles() const { return static_cast<int>(m_cache.size()); }

  // The tiles that cover a view of `size` centred at the coordinates (web Mercator; x wraps,
  // rows beyond the poles are left out).
  static QList<Tile> visibleTiles(double latitude, double longitude, double zoom, QSizeF size);
  // The template filled for one tile.
  static QString tileUrl(const QString& urlTemplate, int z, int x, int y);

  void paint(QPainter* painter) override;

 signals:
  void viewChanged();
  void tilesChanged();

 private:
  static QString key(const Tile& tile);
  void request(const Tile& tile);
  void remember(const QString& key, QImage image);

  double m_latitude = 0;
  double m_longitude = 0;
  double m_zoom = 2;
  QString m_template;
  QString m_userAgent;
  QNetworkAccessManager m_network;
  QHash<QString, QImage> m_cache;
  // Oldest first; the front leaves when the cache is full.
  QList<QString> m_order;
  QSet<QString> m_inFlight;
  // Tiles that failed once are not asked again while the view lives (bounded like the cache).
  QSet<QString> m_failed;
};

}  // namespace brelmx
