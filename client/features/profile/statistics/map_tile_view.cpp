#include "features/profile/statistics/map_tile_view.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPointer>
#include <cmath>
#include <numbers>

namespace brelmx {

namespace {

constexpr qint64 kMaxTileBytes = 512 * 1024;
constexpr double kMaxLatitude = 85.05112878;

}  // namespace

MapTileView::MapTileView(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &MapTileView::viewChanged, this, [this] { update(); });
  connect(this, &MapTileView::tilesChanged, this, [this] { update(); });
}

void MapTileView::setLatitude(double value) {
  if (qFuzzyCompare(m_latitude, value)) return;
  m_latitude = value;
  emit viewChanged();
}

void MapTileView::setLongitude(double value) {
  if (qFuzzyCompare(m_longitude, value)) return;
  m_longitude = value;
  emit viewChanged();
}

void MapTileView::setZoom(double value) {
  if (qFuzzyCompare(m_zoom, value)) return;
  m_zoom = std::clamp(value, 0.0, 19.0);
  emit viewChanged();
}

void MapTileView::setTileUrlTemplate(const QString& value) {
  if (m_template == value) return;
  m_template = value;
  m_cache.clear();
  m_order.clear();
  m_failed.clear();
  emit viewChanged();
}

void MapTileView::setUserAgent(const QString& value) {
  if (m_userAgent == value) return;
  m_userAgent = value;
  emit viewChanged();
}

QList<MapTileView::Tile> MapTileView::visibleTiles(double latitude, double longitude, double zoom, QSizeF size) {
  const int z = static_cast<int>(std::floor(std::clamp(zoom, 0.0, 19.0)));
  const double side = kTileSize * std::pow(2.0, zoom - z);
  const int count = 1 << z;
  const double lat = std::clamp(latitude, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180.0;
  // The centre in tile units of level z.
  const double cx = (std::clamp(longitude, -180.0, 180.0) + 180.0) / 360.0 * count;
  const double cy = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / std::numbers::pi) / 2.0 * count;
  const double left = cx - size.width() / 2.0 / side;
  const double top = cy - size.height() / 2.0 / side;
  QList<Tile> tiles;
  for (int row = static_cast<int>(std::floor(top)); row < top + size.height() / side; ++row) {
    if (row < 0 || row >= count) continue;
    for (int col = static_cast<int>(std::floor(left)); col < left + size.width() / side; ++col) {
      const int wrapped = ((col % count) + count) % count;
      tiles.append({z, wrapped, row, QPointF((col - left) * side, (row - top) * side), side});
    }
  }
  return tiles;
}

QString MapTileView::tileUrl(const QString& urlTemplate, int z, int x, int y) {
  static const QString subdomains = QStringLiteral("abcd");
  QString url = urlTemplate;
  url.replace(QLatin1String("{s}"), subdomains.at((x + y) % subdomains.size()));
  url.replace(QLatin1String("{z}"), QString::number(z));
  url.replace(QLatin1String("{x}"), QString::number(x));
  url.replace(QLatin1String("{y}"), QString::number(y));
  url.replace(QLatin1String("{r}"), QString());
  return url;
}

QString MapTileView::key(const Tile& tile) {
  return QStringLiteral("%1/%2/%3").arg(tile.z).arg(tile.x).arg(tile.y);
}

void MapTileView::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  for (const Tile& tile : visibleTiles(m_latitude, m_longitude, m_zoom, size())) {
    const auto found = m_cache.constFind(key(tile));
    if (found == m_cache.cend()) {
      request(tile);
      continue;
    }
    painter->drawImage(QRectF(tile.at, QSizeF(tile.side, tile.side)), found.value());
  }
}

void MapTileView::request(const Tile& tile) {
  const QString name = key(tile);
  if (m_template.isEmpty() || m_inFlight.contains(name) || m_failed.contains(name)) return;
  QNetworkRequest request{QUrl(tileUrl(m_template, tile.z, tile.x, tile.y))};
  request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
  request.setTransferTimeout(10'000);
  m_inFlight.insert(name);
  QNetworkReply* reply = m_network.get(request);
  const QString forTemplate = m_template;
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    if (received > kMaxTileBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, name, forTemplate] {
    reply->deleteLater();
    m_inFlight.remove(name);
    if (forTemplate != m_template) return;
    QImage image;
    if (reply->error() == QNetworkReply::NoError) image.loadFromData(reply->readAll());
    if (image.isNull()) {
      if (m_failed.size() >= kCacheTiles) m_failed.clear();
      m_failed.insert(name);
      return;
    }
    remember(name, std::move(image));
    emit tilesChanged();
  });
}

void MapTileView::remember(const QString& name, QImage image) {
  while (m_order.size() >= kCacheTiles) m_cache.remove(m_order.takeFirst());
  m_cache.insert(name, std::move(image));
  m_order.append(name);
}

}  // namespace brelmx
