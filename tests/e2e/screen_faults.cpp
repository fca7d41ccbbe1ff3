#include "screen_faults.h"

#include <QMetaProperty>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <functional>

#include "floating_bars.h"

namespace brelmx::testing::e2e {
namespace {

// Items the user can see: visible, not transparent, and at least partly inside the window.
bool onScreen(QQuickItem* item) {
  if (!item->isVisible() || item->opacity() <= 0.0 || item->width() <= 0 || item->height() <= 0) return false;
  for (QQuickItem* up = item; up; up = up->parentItem()) {
    if (up->opacity() <= 0.0) return false;
  }
  const QRectF inScene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  const QQuickWindow* window = item->window();
  return window && inScene.intersects(QRectF(0, 0, window->width(), window->height()));
}

void forEachShown(QQuickItem* item, const std::function<void(QQuickItem*)>& visit) {
  if (!item || !onScreen(item)) return;
  visit(item);
  for (QQuickItem* child : item->childItems()) forEachShown(child, visit);
}

QString describe(QQuickItem* item) {
  QString name = item->objectName();
  for (QQuickItem* up = item->parentItem(); name.isEmpty() && up; up = up->parentItem()) name = up->objectName();
  return QStringLiteral("%1 in %2").arg(QString::fromLatin1(item->metaObject()->className()),
                                        name.isEmpty() ? QStringLiteral("?") : name);
}

// Texts of Text, TextEdit and the like: what the user reads.
QString shownText(QQuickItem* item) {
  const int index = item->metaObject()->indexOfProperty("text");
  const bool text = item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput");
  if (index < 0 || !text) {
    return {};
  }
  return item->metaObject()->property(index).read(item).toString();
}

// The dash stands for a value the screen did not get: alone, or as the value after a label.
bool isMissingValue(const QString& text) {
  static const QRegularExpression missing(QStringLiteral(R"(^\s*—\s*$|:\s*—\s*$|^—\s+\S{1,6}$)"));
  return missing.match(text).hasMatch();
}

// A message key or a wire word shown alone for its text: "quickScanButton", "not_configured",
// "NOT_CONFIGURED", and on a screen in another script a lone lower-case Latin word ("unconfigured",
// "phishing"): English words of a sentence's own labels ("credits" after a figure) pass in English.
// Words of people's own data (a user name, a tag) are the caller's to name.
bool isLoneRawKey(const QString& text, bool latinScreen, const QStringList& shownAsGiven) {
  static const QRegularExpression key(QStringLiteral(R"(^[a-z][a-z0-9]*(?:_[a-z0-9]+|[A-Z][a-z0-9]+)+$)"));
  static const QRegularExpression wireWord(QStringLiteral(R"(^[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+$)"));
  static const QRegularExpression lowerWord(QStringLiteral(R"(^[a-z]{4,}(?:-[a-z]+)*$)"));
  const QString trimmed = text.trimmed();
  if (shownAsGiven.contains(trimmed)) return false;
  return key.match(trimmed).hasMatch() || wireWord.match(trimmed).hasMatch() ||
         (!latinScreen && lowerWord.match(trimmed).hasMatch());
}

// The scrolling pages with bars over them whose first item at the top or last at the end lies
// under a bar: scrolled there and back.
QStringList contentUnderBars(QQuickItem* root) {
  QList<QQuickItem*> pages;
  QList<QQuickItem*> pending{root};
  while (!pending.isEmpty()) {
    QQuickItem* at = pending.takeLast();
    if (!onScreen(at)) continue;
    pending << at->childItems();
    // Pages that scroll down, not pagers or rows that scroll across.
    const bool across = at->property("contentWidth").toReal() > at->width() + 1 ||
                        (at->inherits("QQuickListView") && at->property("orientation").toInt() == Qt::Horizontal);
    if (at->inherits("QQuickFlickable") && !across && at->height() >= 200 && !barsOver(at).isEmpty()) pages << at;
  }
  QStringList faults;
  for (QQuickItem* page : pages) {
    const QString name = describe(page);
    const qreal was = page->property("contentY").toReal();
    for (const bool atEnd : {false, true}) {
      // A list that loads more near its end grows once there: its end is asked again.
      for (int step = 0; step < (atEnd ? 3 : 1); ++step) {
        page->setProperty("contentY", atEnd ? endOf(page) : topOf(page));
        QTest::qWait(150);
      }
      const QString fault = edgeOutOfSight(name, page, atEnd);
      if (!fault.isEmpty()) faults << fault;
    }
    page->setProperty("contentY", was);
  }
  return faults;
}

// A controller's error (error, errorText, loadError, …) that the screen shows, an error key (its
// text is the translation) or a failure flag that is set. An error text the screen keeps as a
// fallback but does not show is no fault.
QStringList controllerErrors(QObject* controller, const std::function<bool(const QString&)>& shown) {
  QStringList found;
  const QMetaObject* meta = controller->metaObject();
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    const QString name = QString::fromLatin1(property.name());
    const bool errorName = name.startsWith(QLatin1String("error")) || name.endsWith(QLatin1String("Error")) ||
                           name.endsWith(QLatin1String("ErrorText")) || name.endsWith(QLatin1String("ErrorKey"));
    const QVariant value = property.read(controller);
    if (errorName && value.typeId() == QMetaType::QString && !value.toString().isEmpty() &&
        (name.endsWith(QLatin1String("Key")) || shown(value.toString()))) {
      found << QStringLiteral("%1 = \"%2\"").arg(name, value.toString());
    } else if ((name == QLatin1String("failed") || name == QLatin1String("hasError") || name == QLatin1String("loadFailed")) &&
               value.typeId() == QMetaType::Bool && value.toBool()) {
      found << name;
    }
  }
  return found;
}

}  // namespace

QStringList screenFaults(QQuickItem* root, const QStringList& shownAsGiven, bool latinScreen) {
  QStringList faults;
  forEachShown(root, [&](QQuickItem* item) {
    const QString text = shownText(item);
    if (isMissingValue(text)) faults << QStringLiteral("\"%1\" where a value belongs (%2)").arg(text, describe(item));
    if (!item->inherits("QQuickTextInput") && isLoneRawKey(text, latinScreen, shownAsGiven))
      faults << QStringLiteral("\"%1\" shown as it came, not as words (%2)").arg(text, describe(item));
    // A picture that did not load hides itself behind its placeholder: asked of the shown item
    // that holds it, whatever the picture's own visibility.
    for (QQuickItem* child : item->childItems()) {
      if (!child->inherits("QQuickImageBase")) continue;
      const QUrl source = child->property("source").toUrl();
      const int status = child->property("status").toInt();  // Image.Ready is 1
      if ((source.scheme() == QLatin1String("https") || source.scheme() == QLatin1String("http")) && status != 1) {
        faults << QStringLiteral("picture %1 did not load (status %2, %3)").arg(source.toString()).arg(status).arg(describe(child));
      }
    }
    const int controllerIndex = item->metaObject()->indexOfProperty("controller");
    if (controllerIndex >= 0) {
      if (QObject* controller = item->metaObject()->property(controllerIndex).read(item).value<QObject*>()) {
        const auto shown = [root](const QString& value) { return showsText(root, value); };
        for (const QString& error : controllerErrors(controller, shown)) {
          faults << QStringLiteral("error shown: %1 (%2)").arg(error, describe(item));
        }
      }
    }
  });
  faults << contentUnderBars(root);
  faults.removeDuplicates();
  return faults;
}

QStringList zeroByteCounters(QQuickItem* root, const QStringList& zeroTexts) {
  static const QRegularExpression zero(QStringLiteral(R"(^[0۰٠](?:[.,٫][0۰٠]+)?\s*(?:B|KB|MB|GB)$)"));
  QStringList faults;
  forEachShown(root, [&](QQuickItem* item) {
    const QString text = shownText(item).trimmed();
    if (text.isEmpty()) return;
    const bool named = std::any_of(zeroTexts.begin(), zeroTexts.end(),
                                   [&text](const QString& z) { return z.trimmed().simplified() == text.simplified(); });
    if (named || zero.match(text).hasMatch()) {
      faults << QStringLiteral("\"%1\" counts no traffic while traffic flows (%2)").arg(text, describe(item));
    }
  });
  return faults;
}

QStringList comingSoonForBuiltTools(QQuickItem* root, const QString& tilePrefix,
                                    const std::function<QString(const QString& tool)>& comingSoon,
                                    const QStringList& notBuilt, const std::function<void()>& back) {
  QStringList tools;
  forEachShown(root, [&](QQuickItem* item) {
    const QString name = item->objectName();
    if (name.startsWith(tilePrefix) && !tools.contains(name.mid(tilePrefix.size()))) tools << name.mid(tilePrefix.size());
  });
  QStringList faults;
  for (const QString& tool : tools) {
    const QString soon = comingSoon(tool);
    if (soon.isEmpty() || notBuilt.contains(tool)) continue;
    // Found again: an earlier tap may have rebuilt the page.
    QQuickItem* tile = nullptr;
    forEachShown(root, [&](QQuickItem* item) {
      if (!tile && item->objectName() == tilePrefix + tool) tile = item;
    });
    if (!tile || !QMetaObject::invokeMethod(tile, "tapped")) {
      faults << QStringLiteral("the %1 tile takes no tap").arg(tool);
      continue;
    }
    QTest::qWait(700);
    if (showsText(root, soon)) faults << QStringLiteral("the %1 tile answers \"%2\" though the tool is built").arg(tool, soon);
    back();
  }
  return faults;
}

bool showsText(QQuickItem* root, const QString& text) {
  bool found = false;
  forEachShown(root, [&](QQuickItem* item) { found = found || shownText(item).contains(text); });
  return found;
}

}  // namespace brelmx::testing::e2e
