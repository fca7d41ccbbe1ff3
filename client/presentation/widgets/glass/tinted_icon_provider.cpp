/*
 * Turns an id into a picture of the icon in the asked colour: render parses the id, reads the
 * icon's own size, decodes it scaled and recolours it, stopping at the first failure with an error
 * text. requestImage logs that text and hands back the null image.
 */
#include "tinted_icon_provider.h"

#include <QImageReader>
#include <QPainter>
#include <QQmlEngine>
#include <climits>

#include "tinted_icon_id.h"

namespace brelmx::ui {

namespace {

// Fits the icon into the request without distorting it; INT_MAX leaves the open side unbounded. A
// 24 by 12 icon asked for at width 48 and height 0 becomes 48 by 24.
QSize scaledSize(const QSize& own, const QSize& requested) {
  if (requested.width() > 0 && requested.height() > 0) return own.scaled(requested, Qt::KeepAspectRatio);
  if (requested.width() > 0) return own.scaled(requested.width(), INT_MAX, Qt::KeepAspectRatio);
  if (requested.height() > 0) return own.scaled(INT_MAX, requested.height(), Qt::KeepAspectRatio);
  return own;
}

}  // namespace

TintedIconProvider::TintedIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

void TintedIconProvider::install(QQmlEngine& engine) {
  // The engine takes ownership of the provider.
  engine.addImageProvider(QStringLiteral("tinted"), new TintedIconProvider);
}

TintedIconProvider::Result TintedIconProvider::render(const QString& id, const QSize& requestedSize) {
  TintedIconRequest request;
  QString error;
  if (!parseTintedIconId(id, &request, &error)) return {{}, error};
  QImageReader reader(QStringLiteral(":/") + request.path);
  const QSize own = reader.size();
  if (!own.isValid()) return {{}, QStringLiteral("cannot read icon %1: %2").arg(request.path, reader.errorString())};
  // Set before read, so that an SVG is drawn at the final size instead of being resampled from its
  // own.
  reader.setScaledSize(scaledSize(own, requestedSize));
  QImage image = reader.read();
  if (image.isNull()) return {{}, QStringLiteral("cannot decode icon %1: %2").arg(request.path, reader.errorString())};
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The colour where the icon draws, at the icon's own coverage times the colour's alpha.
  QPainter painter(&image);
  // SourceIn multiplies the fill by the alpha already there: half coverage under a half
  // transparent colour leaves a quarter.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(image.rect(), request.colour);
  painter.end();
  return {image, {}};
}

QImage TintedIconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  Result result = render(id, requestedSize);
  if (!result.error.isEmpty()) qWarning("tinted icon: %s", qPrintable(result.error));
  if (size) *size = result.image.size();
  return result.image;
}

}  // namespace brelmx::ui
