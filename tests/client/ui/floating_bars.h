#pragma once

// The bars that float over a scrolling page, found as they are drawn: whatever visible item is
// painted over the page and overlaps it without covering it. A page keeps its content clear of
// them at rest: its first item below the header at its top, its last above the bar at its end.
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <algorithm>

namespace brelmx::testing {

inline QRectF sceneRectOf(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

inline bool shownWithSize(const QQuickItem* item) {
  for (const QQuickItem* at = item; at; at = at->parentItem()) {
    if (!at->isVisible() || at->opacity() <= 0.01) return false;
  }
  return item->width() > 0 && item->height() > 0;
}

// The items the page scrolls, in their order down the page: the children of its content, or
// of the one column that holds them.
inline QList<QQuickItem*> scrolledItems(QQuickItem* scroller) {
  QQuickItem* content = scroller->property("contentItem").value<QQuickItem*>();
  QList<QQuickItem*> items;
  for (int depth = 0; content && depth < 4; ++depth) {
    items.clear();
    for (QQuickItem* child : content->childItems()) {
      if (shownWithSize(child) && child->height() >= 8) items << child;
    }
    if (items.size() != 1 || items.first()->childItems().isEmpty()) break;
    content = items.first();
  }
  std::sort(items.begin(), items.end(),
            [](QQuickItem* a, QQuickItem* b) { return sceneRectOf(a).top() < sceneRectOf(b).top(); });
  return items;
}

// What floats over the page: the visible items painted after it, at every level up to the
// window, that overlap it without covering it (layers such as the sheet host cover it all).
inline QList<QQuickItem*> barsOver(QQuickItem* scroller) {
  const QRectF page = sceneRectOf(scroller);
  QList<QQuickItem*> bars;
  for (QQuickItem* at = scroller; at && at->parentItem(); at = at->parentItem()) {
    const QList<QQuickItem*> siblings = at->parentItem()->childItems();
    for (qsizetype i = siblings.indexOf(at) + 1; i < siblings.size(); ++i) {
      QQuickItem* over = siblings.at(i);
      const QRectF rect = sceneRectOf(over);
      if (!shownWithSize(over) || !rect.intersects(page)) continue;
      if (rect.height() >= page.height() * 0.6) continue;
      bars << over;
    }
  }
  return bars;
}

// How much of an item's leading or trailing edge must lie clear: its title or its buttons.
constexpr qreal kClearEdge = 24;

// Why the leading edge of the first item of `scroller` (or the trailing edge of its last, with
// `atEnd`) is not in sight as the page now stands: outside the window or under a bar. Empty when
// it is in sight. An item taller than the page passes under the other bar.
inline QString edgeOutOfSight(const QString& page, QQuickItem* scroller, bool atEnd) {
  const QList<QQuickItem*> items = scrolledItems(scroller);
  if (items.isEmpty()) return page + QStringLiteral(": no content");
  QQuickItem* item = atEnd ? items.last() : items.first();
  const QRectF whole = sceneRectOf(item);
  const qreal edge = std::min<qreal>(whole.height(), kClearEdge);
  const QRectF rect = atEnd ? QRectF(whole.left(), whole.bottom() - edge, whole.width(), edge)
                            : QRectF(whole.left(), whole.top(), whole.width(), edge);
  const QRectF window(QPointF(0, 0), QSizeF(scroller->window()->width(), scroller->window()->height()));
  const QString where = QStringLiteral("%1 %2 (%3, %4 to %5)")
                            .arg(page, atEnd ? QStringLiteral("last item at the end") : QStringLiteral("first item at the top"),
                                 QString::fromLatin1(item->metaObject()->className()))
                            .arg(whole.top())
                            .arg(whole.bottom());
  if (!window.contains(rect.adjusted(1, 1, -1, -1))) return where + QStringLiteral(" leaves the window");
  for (QQuickItem* bar : barsOver(scroller)) {
    const QRectF barRect = sceneRectOf(bar);
    if (barRect.intersects(rect.adjusted(1, 1, -1, -1)))
      return QStringLiteral("%1 lies under %2 \"%3\" (%4 to %5)")
          .arg(where, QString::fromLatin1(bar->metaObject()->className()), bar->objectName())
          .arg(barRect.top())
          .arg(barRect.bottom());
  }
  return {};
}

// The scroll position of a page at its top, and at its end.
inline qreal topOf(const QQuickItem* scroller) {
  return scroller->property("originY").toReal() - scroller->property("topMargin").toReal();
}
inline qreal endOf(const QQuickItem* scroller) {
  const qreal end = scroller->property("originY").toReal() + scroller->property("contentHeight").toReal() +
                    scroller->property("bottomMargin").toReal() - scroller->height();
  return std::max(end, -scroller->property("topMargin").toReal());
}

}  // namespace brelmx::testing
