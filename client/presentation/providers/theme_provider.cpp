/*
 * Keeps the theme choice and tells whether dark colours are in force. The constructor hooks onto
 * the running application and loads the stored choice; after that a new choice through
 * setThemeMode and a palette change in system mode both end in `changed`, and listeners ask dark()
 * again. The brightness is not cached, so in system mode dark() asks the desktop anew.
 */
#include "presentation/providers/theme_provider.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include "core/services/preferences_store.h"

namespace brelmx {

namespace {
const QString kThemeKey = QStringLiteral("theme_mode");

// qGuiApp casts whatever application runs; a program without a GUI (a test) runs a core one.
QGuiApplication* runningGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }
}  // namespace

// An empty `systemDark` falls back to the palette test, so dark() can call m_systemDark without a
// check.
ThemeProvider::ThemeProvider(SystemDarkness systemDark, QObject* parent)
    : QObject(parent),
      m_systemDark(systemDark ? std::move(systemDark) : SystemDarkness(&ThemeProvider::paletteIsDark)) {
  // A desktop that switches its colours changes the palette; system mode follows it.
  if (QGuiApplication* app = runningGuiApplication()) app->installEventFilter(this);
  load();
}

bool ThemeProvider::dark() const {
  switch (m_mode) {
    case ThemeMode::light:
      return false;
    case ThemeMode::dark:
      return true;
    case ThemeMode::system:
      break;
  }
  return m_systemDark();
}

QString ThemeProvider::textOf(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light:
      return QStringLiteral("ThemeMode.light");
    case ThemeMode::dark:
      return QStringLiteral("ThemeMode.dark");
    case ThemeMode::system:
      break;
  }
  return QStringLiteral("ThemeMode.system");
}

// Compares against textOf, so the stored spelling lives in one place; the match is exact, and
// "light" alone gives nullopt.
std::optional<ThemeProvider::ThemeMode> ThemeProvider::fromText(const QString& text) {
  for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
    if (textOf(mode) == text) return mode;
  }
  return std::nullopt;
}

// Without a GUI application there is no palette to read, and the answer is dark. Otherwise the
// window must be darker than its text: lightness 30 against 220 is dark, equal values are not.
bool ThemeProvider::paletteIsDark() {
  if (!runningGuiApplication()) return true;
  const QPalette palette = QGuiApplication::palette();
  return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void ThemeProvider::load() {
  try {
    // No store, or nothing stored, leaves the default system mode and sends no signal.
    if (!PreferencesStore::hasInstance()) return;
    const std::optional<QString> stored = PreferencesStore::instance().getString(kThemeKey);
    if (!stored) return;
    m_mode = fromText(*stored).value_or(ThemeMode::system);
    emit changed();
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Error loading theme: %1").arg(QString::fromUtf8(e.what())));
    m_mode = ThemeMode::system;
  }
}

void ThemeProvider::setThemeMode(ThemeMode mode) {
  if (mode == m_mode) return;
  m_mode = mode;
  try {
    if (PreferencesStore::hasInstance()) PreferencesStore::instance().setString(kThemeKey, textOf(mode));
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Error saving theme: %1").arg(QString::fromUtf8(e.what())));
  }
  emit changed();
}

bool ThemeProvider::eventFilter(QObject* watched, QEvent* event) {
  // A filter on the application object also sees events meant for other objects, hence the test on
  // `watched`. With a fixed mode the palette has no say in dark(), so nothing is announced.
  if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange &&
      m_mode == ThemeMode::system) {
    emit changed();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace brelmx
