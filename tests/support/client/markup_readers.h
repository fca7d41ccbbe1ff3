#pragma once

#include <QQuickItem>
#include <QStringList>

namespace brelmx::testing {

// The visible text items under `item` (texts, labels, text edits) whose text holds `marker` and
// which would lay it out as markup (any format but plain), each as "name: text", names from the
// objectName or the class.
inline void collectMarkupReaders(QQuickItem* item, const QString& marker, QStringList& found) {
  if (!item->isVisible()) return;
  const QVariant format = item->property("textFormat");
  const QString text = item->property("text").toString();
  if (format.isValid() && format.toInt() != Qt::PlainText && text.contains(marker)) {
    const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName();
    found << name + QStringLiteral(": ") + text.left(160);
  }
  for (QQuickItem* child : item->childItems()) collectMarkupReaders(child, marker, found);
}

inline QStringList markupReaders(QQuickItem* item, const QString& marker) {
  QStringList found;
  collectMarkupReaders(item, marker, found);
  found.removeDuplicates();
  return found;
}

}  // namespace brelmx::testing
