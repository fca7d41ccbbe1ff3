#pragma once

// What a screen that shows the backend's content must not show, found in its item tree: a lone
// "—" where a value belongs, a message key or wire word shown for its text, a controller that
// holds an error, a picture of the backend that did not load (its place then shows a letter or
// nothing), a scrolling page whose first or last item stays under a floating bar.
#include <QQuickItem>
#include <QStringList>

#include <functional>

namespace brelmx::testing::e2e {

// One line per fault, naming the item. `shownAsGiven`: texts of the screen's own data that may
// look like keys (lower-case user names, tags). `latinScreen`: the screen's language is written in
// Latin letters, so a lone lower-case word may be one of its own.
QStringList screenFaults(QQuickItem* root, const QStringList& shownAsGiven = {}, bool latinScreen = true);

// The shown counters that read zero bytes, for a screen shown while traffic flows: "0 B" and the
// like, or one of `zeroTexts` (zero bytes as the screen's language writes it).
QStringList zeroByteCounters(QQuickItem* root, const QStringList& zeroTexts = {});

// The shown tool tiles, items named `tilePrefix` + the tool's name, that answer a tap with their
// tool's "coming soon" text (`comingSoon(tool)`, empty where the tool has none) though the tool is
// not one of `notBuilt`. Each tile is tapped through its `tapped` signal; `back` then undoes
// whatever the tap opened.
QStringList comingSoonForBuiltTools(QQuickItem* root, const QString& tilePrefix,
                                    const std::function<QString(const QString& tool)>& comingSoon,
                                    const QStringList& notBuilt, const std::function<void()>& back);

// Whether some visible text of the tree contains `text`.
bool showsText(QQuickItem* root, const QString& text);

}  // namespace brelmx::testing::e2e
