#pragma once

// Texts drawn where they cannot be read whole or hide what is beside them: past the card they sit
// in, or over a small control (a switch, a round button, a vote arrow) that is not their own.
#include <QQuickItem>
#include <QRectF>
#include <QStringList>

#include "ui_kit_qml_case.h"

namespace brelmx::testing {

namespace text_placement {

inline bool typeIs(const QQuickItem* item, const char* type) {
  return QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String(type));
}

inline bool drawnOnScreen(const QQuickItem* item) {
  for (const QQuickItem* up = item; up; up = up->parentItem()) {
    if (!up->isVisible() || up->opacity() <= 0) return false;
  }
  return item->width() > 0 && item->height() > 0;
}

// The card a text sits in: the kit's cards and glass boxes.
inline const QQuickItem* cardAround(const QQuickItem* text) {
  for (const QQuickItem* up = text->parentItem(); up; up = up->parentItem()) {
    if (typeIs(up, "GlassCard") || typeIs(up, "BrandGlass") || typeIs(up, "GlassContainer")) return up;
  }
  return nullptr;
}

// A small thing to press: the kit's switches and round buttons, and any item of at most 64 × 64
// that answers taps through an ink well or a mouse area.
inline bool isSmallControl(const QQuickItem* item) {
  if (typeIs(item, "GlassSwitch") || typeIs(item, "GlassCircleButton")) return true;
  if (item->width() > 64 || item->height() > 64) return false;
  for (const QQuickItem* child : item->childItems()) {
    if (typeIs(child, "InkWell") || child->inherits("QQuickMouseArea")) return child->isEnabled() && child->isVisible();
  }
  return false;
}

inline bool isWithin(const QQuickItem* item, const QQuickItem* ancestor) {
  for (const QQuickItem* up = item; up; up = up->parentItem()) {
    if (up == ancestor) return true;
  }
  return false;
}

inline QString nameOf(QQuickItem* item) {
  if (!item->objectName().isEmpty()) return item->objectName();
  const QString text = item->property("text").toString();
  return text.isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : QLatin1Char('"') + text.left(40) + QLatin1Char('"');
}

}  // namespace text_placement

// One line per text out of place, "<text>: <what>", under `root`.
inline QStringList textsOutOfPlace(QQuickItem* root) {
  using namespace text_placement;
  QList<QQuickItem*> texts;
  QList<QQuickItem*> controls;
  QList<QQuickItem*> pending{root};
  while (!pending.isEmpty()) {
    QQuickItem* at = pending.takeLast();
    if (!drawnOnScreen(at)) continue;
    pending << at->childItems();
    if (at->inherits("QQuickText") && !at->property("text").toString().trimmed().isEmpty()) texts << at;
    if (isSmallControl(at)) controls << at;
  }
  QStringList faults;
  for (QQuickItem* text : texts) {
    const QRectF drawn = paintedInScene(text);
    if (const QQuickItem* card = cardAround(text)) {
      const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
      if (drawn.left() < box.left() - 1 || drawn.right() > box.right() + 1)
        faults << QStringLiteral("%1: drawn from x %2 to %3, past its card's %4 to %5")
                      .arg(nameOf(text))
                      .arg(qRound(drawn.left()))
                      .arg(qRound(drawn.right()))
                      .arg(qRound(box.left()))
                      .arg(qRound(box.right()));
    }
    for (QQuickItem* control : controls) {
      if (isWithin(text, control)) continue;
      const QRectF both = drawn.intersected(control->mapRectToScene(QRectF(0, 0, control->width(), control->height())));
      if (both.width() > 2 && both.height() > 2) faults << QStringLiteral("%1: drawn over %2").arg(nameOf(text), nameOf(control));
    }
  }
  return faults;
}

}  // namespace brelmx::testing
