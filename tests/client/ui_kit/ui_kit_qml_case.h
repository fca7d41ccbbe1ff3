#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include "brand_fonts.h"
#include "qml_view_harness.h"
#include "released_items_qml.h"

namespace brelmx::testing {

inline QUrl uiKitFixture(const char* name) {
  return QUrl::fromLocalFile(QStringLiteral(BRELMX_UI_KIT_QML_DIR "/") + QLatin1String(name));
}

inline QPoint centre(QQuickItem* item) {
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The visible, enabled items under a scene point, from the window's root to the top-most leaf:
// the road a click there takes first, for failure messages.
inline QString itemsAt(QQuickItem* root, QPoint point) {
  QStringList names;
  for (QQuickItem* at = root; at;) {
    QQuickItem* next = nullptr;
    const QList<QQuickItem*> children = at->childItems();
    for (auto child = children.rbegin(); child != children.rend() && !next; ++child) {
      if ((*child)->isVisible() && (*child)->isEnabled() && (*child)->contains((*child)->mapFromScene(QPointF(point)))) {
        next = *child;
      }
    }
    if (next) names.append(next->objectName().isEmpty() ? QString::fromLatin1(next->metaObject()->className()) : next->objectName());
    at = next;
  }
  return names.join(QStringLiteral(" > "));
}

// Where the item draws in the scene: for a text, its painted text as aligned in the item (a
// label may span the whole row); for any other item, the item.
inline QRectF paintedInScene(QQuickItem* item) {
  if (!item->inherits("QQuickText")) return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  const qreal painted = item->property("contentWidth").toReal();
  const int alignment = item->property("effectiveHorizontalAlignment").toInt();
  const qreal start = alignment == Qt::AlignRight     ? item->width() - painted
                      : alignment == Qt::AlignHCenter ? (item->width() - painted) / 2
                                                      : 0;
  return item->mapRectToScene(QRectF(start, 0, painted, item->property("contentHeight").toReal()));
}

// Whether an icon is drawn flipped left to right: its picture (the icon's first child) maps its
// right edge to the left of its left edge. A direction icon in a right-to-left layout is drawn
// flipped exactly once; twice points it back.
inline bool drawnFlipped(QQuickItem* icon) {
  QQuickItem* picture = icon->childItems().value(0, icon);
  return picture->mapToScene(QPointF(picture->width(), 0)).x() < picture->mapToScene(QPointF(0, 0)).x();
}

// What the UI kit's QML tests share: a fresh view per test function, items by objectName, calls
// into the root item, the token and language singletons, and a wait for a sheet to settle.
class UiKitQmlCase : public QObject {
 protected:
  QmlViewHarness* m_harness = nullptr;

  void registerFonts() { brelmx::ui::BrandFonts::registerBundled(); }
  void createHarness() { m_harness = new QmlViewHarness; }
  // The feedback host the app's shell gives every screen, for its sheets, dialogs and snack bars.
  void giveFeedbackHost() {
    QQmlComponent host(m_harness->view().engine());
    host.setData("import BrelmX.Ui\nGlassFeedbackHost { anchors.fill: parent }", QUrl());
    auto* item = qobject_cast<QQuickItem*>(host.create());
    QVERIFY2(item, qPrintable(host.errorString()));
    item->setParent(m_harness->root());
    item->setParentItem(m_harness->root());
    m_harness->root()->setProperty("feedback", QVariant::fromValue<QObject*>(item));
  }
  void destroyHarness() {
    delete m_harness;
    m_harness = nullptr;
  }

  QQuickItem* find(const char* name) { return m_harness->root()->findChild<QQuickItem*>(QLatin1String(name)); }
  // Delegates and loaded items are visual children only, so this search walks the item tree.
  static QQuickItem* findInTree(QQuickItem* from, const char* name) {
    return findItemInTree(from, QLatin1String(name));
  }
  QQuickItem* item(const char* name) { return findInTree(m_harness->root(), name); }
  QString text(const char* name) {
    QQuickItem* found = item(name);
    return found ? found->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
  }
  // On screen now: visible, not faded out and not collapsed.
  bool showing(const char* name) {
    QQuickItem* found = item(name);
    return found && found->isVisible() && found->opacity() > 0 && found->height() > 0;
  }
  QVariant call(const char* function, QVariant a = {}, QVariant b = {}) {
    QVariant result;
    if (!a.isValid()) {
      QMetaObject::invokeMethod(m_harness->root(), function, Q_RETURN_ARG(QVariant, result));
    } else if (!b.isValid()) {
      QMetaObject::invokeMethod(m_harness->root(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a));
    } else {
      QMetaObject::invokeMethod(m_harness->root(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a),
                                Q_ARG(QVariant, b));
    }
    return result;
  }
  // Waits until the named sheet has laid out its content, so that taps land on its buttons.
  QQuickItem* settledSheet(const char* name) {
    QQuickItem* sheet = find(name);
    if (!sheet) return nullptr;
    QQuickItem* frame = sheet->findChild<QQuickItem*>(QStringLiteral("glassSheetFrame"));
    if (!QTest::qWaitFor([frame] { return frame->height() > 100; })) return nullptr;
    // Before the next frame the two buttons of a dialog lie on top of each other.
    if (!nextFrame()) return nullptr;
    return sheet;
  }
  // Rows place their children when the next frame is polished: a click before it lands where
  // the first child was put.
  bool nextFrame() {
    QSignalSpy swapped(&m_harness->view(), &QQuickWindow::frameSwapped);
    m_harness->view().update();
    return swapped.wait(2000);
  }
  // Scrolls the list that holds the item until its centre lies inside the window: a click
  // outside the window reaches nothing.
  void reveal(QQuickItem* item) {
    const QRectF window(0, 0, m_harness->view().width(), m_harness->view().height());
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
      if (!up->inherits("QQuickFlickable")) continue;
      const QPointF middle = centre(item);
      if (window.contains(middle)) return;
      // A page's margins keep its ends clear of the bars over it: the list scrolls that far too.
      const qreal highest = -up->property("topMargin").toReal();
      const qreal lowest = qMax(highest, up->property("contentHeight").toReal() - up->height() +
                                             up->property("bottomMargin").toReal());
      const qreal shift = middle.y() - up->mapToScene(QPointF(0, up->height() / 2)).y();
      up->setProperty("contentY", qBound(highest, up->property("contentY").toReal() + shift, lowest));
      return;
    }
  }
  // Presses at `from`, moves `dy` pixels vertically in 10-pixel steps and releases, as a finger would.
  void dragBy(QPoint from, int dy) {
    QTest::mousePress(&m_harness->view(), Qt::LeftButton, {}, from);
    const int steps = qMax(1, qAbs(dy) / 10);
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(&m_harness->view(), from + QPoint(0, dy * i / steps));
    QTest::mouseRelease(&m_harness->view(), Qt::LeftButton, {}, from + QPoint(0, dy));
  }
  // A drag upwards that starts in the middle of the named sheet's content grows the sheet to its
  // largest height, then scrolls the content's list (named `list`) when it overflows; the list must
  // not take the drag itself first nor be left unreachable.
  bool contentDragResizesThenScrolls(const char* name, const char* list) {
    QQuickItem* sheet = settledSheet(name);
    QQuickItem* scroller = findInTree(sheet, list);
    if (!sheet || !scroller) return false;
    QQuickItem* frame = sheet->findChild<QQuickItem*>(QStringLiteral("glassSheetFrame"));
    const auto middle = [frame] { return frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2)).toPoint(); };
    const double before = sheet->property("fraction").toDouble();
    dragBy(middle(), -60);
    if (!QTest::qWaitFor([&] { return sheet->property("fraction").toDouble() > before + 0.03; })) return false;
    if (scroller->property("contentY").toDouble() != 0) return false;
    dragBy(middle(), -500);
    const double largest = sheet->property("maxFraction").toDouble();
    if (!QTest::qWaitFor([&] { return qFuzzyCompare(sheet->property("fraction").toDouble(), largest); })) return false;
    // A list that fits needs no scrolling.
    const bool overflows = scroller->property("contentHeight").toDouble() > scroller->height() + 40;
    return !overflows || scroller->property("contentY").toDouble() > 20;
  }
  // Clicks the item's centre once the frame that places it is drawn.
  // False when the item is gone by then (a delegate its model made again).
  bool click(QQuickItem* item) {
    if (!item) return false;
    const QPointer<QQuickItem> target(item);
    reveal(item);
    if (!nextFrame() || !target) return false;
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(target));
    return true;
  }
  // Found in the item tree, and it and every item above it visible.
  bool shownInTree(const char* name) {
    QQuickItem* found = findInTree(m_harness->root(), name);
    for (QQuickItem* up = found; up; up = up->parentItem()) {
      if (!up->isVisible() || up->opacity() <= 0) return false;
    }
    return found != nullptr;
  }
  // Waits until the item shows, then clicks it; a frame already under way may have been laid
  // out before it showed, so one more frame goes first.
  // A delegate remade while the frame was drawn is looked up again by its name.
  bool tapWhenShown(const char* name) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!QTest::qWaitFor([&] { return shownInTree(name); }) || !nextFrame()) return false;
      if (click(findInTree(m_harness->root(), name))) return true;
    }
    return false;
  }
  // Taps a text field and types at the end of its text (the tap puts the cursor where it lands).
  bool typeInto(const char* field, const QString& text) {
    if (!tapWhenShown(field)) return false;
    QQuickItem* input = findInTree(m_harness->root(), field);
    if (!QTest::qWaitFor([input] { return input->hasActiveFocus(); })) return false;
    QTest::keyClick(&m_harness->view(), Qt::Key_End);
    for (const QChar c : text) QTest::keyClick(&m_harness->view(), c.toLatin1());
    return true;
  }
  void tap(const char* name) { QVERIFY2(tapWhenShown(name), name); }
  void type(const char* field, const QString& text) { QVERIFY2(typeInto(field, text), field); }
  // The message of the snackbar on screen; empty when none shows.
  QString shownSnackbar() {
    QString text;
    for (QQuickItem* bar : m_harness->root()->findChildren<QQuickItem*>(QStringLiteral("glassSnackBar"))) {
      if (bar->property("showing").toBool()) text = bar->property("message").toString();
    }
    return text;
  }
  QObject* singleton(const char* uri, const char* name) {
    return m_harness->view().engine()->singletonInstance<QObject*>(qmlTypeId(uri, 1, 0, name));
  }
  QObject* l10n() { return singleton("BrelmX.L10n", "L10n"); }
  // Screenshots of the view as it stands, in the light and in the dark theme, in the brand script
  // of the language shown: <name>-light and <name>-dark. It is left dark and Latin, as cases start.
  // Deletes the delegates a model change released, as the window does before a look change. A
  // case runs outside the event loop, so they would wait for the next qWait, and a theme or
  // script change before that runs their bindings while the collector frees their context.
  static void deleteReleased() { brelmx::ui::ReleasedItemsQml::deleteNow(); }
  void themedScreenshots(const QString& name) {
    deleteReleased();
    QMetaObject::invokeMethod(brand(), "applyLanguage", Q_ARG(QString, l10n()->property("language").toString()));
    for (const bool dark : {false, true}) {
      deleteReleased();
      brand()->setProperty("dark", dark);
      QTest::qWait(350);  // the colour animations settle
      m_harness->screenshot(name + QLatin1String(dark ? "-dark" : "-light"));
    }
    deleteReleased();
    QMetaObject::invokeMethod(brand(), "applyLanguage", Q_ARG(QString, QStringLiteral("en")));
  }
  // themedScreenshots in English and in Persian (right to left): `pattern` takes the language code
  // as %1. It is left in English.
  void themedScreenshotsInEnglishAndPersian(const QString& pattern) {
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      QVERIFY(nextFrame());
      themedScreenshots(pattern.arg(QLatin1String(language)));
    }
    l10n()->setProperty("language", QStringLiteral("en"));
    QVERIFY(nextFrame());
  }
  QObject* brand() { return singleton("BrelmX.Ui", "Brand"); }
  // The colour drawn at the item's point in the frame; negative coordinates count from its right
  // or bottom edge.
  static QRgb pixelOf(const QImage& frame, QQuickItem* item, qreal x, qreal y) {
    const QPointF local(x < 0 ? item->width() + x : x, y < 0 ? item->height() + y : y);
    const QPointF scene = item->mapToScene(local) * frame.devicePixelRatio();
    return frame.pixel(scene.toPoint()) | 0xFF000000;
  }
  QRgb pixelOf(QQuickItem* item, qreal x, qreal y) { return pixelOf(m_harness->view().grabWindow(), item, x, y); }
  QRgb pixelOf(const char* name, qreal x, qreal y) { return pixelOf(item(name), x, y); }
  // The interface language with its brand script and fonts, and the theme, drawn.
  void setLook(const char* language, bool dark) {
    l10n()->setProperty("language", QString::fromLatin1(language));
    deleteReleased();
    QMetaObject::invokeMethod(brand(), "applyLanguage", Q_ARG(QString, QString::fromLatin1(language)));
    deleteReleased();
    brand()->setProperty("dark", dark);
    QVERIFY(nextFrame());
  }
};

}  // namespace brelmx::testing
