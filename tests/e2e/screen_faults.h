#pragma once

// What a screen that shows the backend's content must not show, found in its item tree: a lone
// "—" where a value belongs, a message key or wire word shown for its text, a controller that
// holds an error, a picture of the backend that did not load (its place then shows a letter or
// nothing), a scrolling page whose first or last item stays under a floating bar.
#include <QQuickItem>
#include <QStringList>

namespace brelmx::testing::e2e {

// One line per fault, naming the item. `shownAsGiven`: texts of the screen's own data that may
// look like keys (lower-case user names, tags). `latinScreen`: the screen's language is written in
// Latin letters, so a lone lower-case word may be one of its own.
QStringList screenFaults(QQuickItem* root, const QStringList& shownAsGiven = {}, bool latinScreen = true);

// Whether some visible text of the tree contains `text`.
bool showsText(QQuickItem* root, const QString& text);

}  // namespace brelmx::testing::e2e
