#pragma once

#include <QImage>
#include <QQuickImageProvider>

class QQmlEngine;

namespace brelmx::ui {

// The "tinted" image provider: an SVG of assets/icons read at the requested size and filled with
// one colour where it is drawn (its alpha kept), so an icon is one plain texture, which every
// scene graph draws, the software one included, instead of a colour-overlay shader.
class TintedIconProvider : public QQuickImageProvider {
 public:
  struct Result {
    QImage image;  // null on failure
    QString error;
  };

  TintedIconProvider();

  // The provider on `engine` as image://tinted/, before the engine loads anything that shows icons.
  static void install(QQmlEngine& engine);

  // The icon an id (tinted_icon_id.h) names, at `requestedSize` (an empty one: the SVG's own size;
  // one side 0: that side follows the aspect ratio).
  static Result render(const QString& id, const QSize& requestedSize);

  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace brelmx::ui
