#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <functional>
#include <optional>

#include "core/utils/logger.h"

namespace brelmx {

// The theme mode, stored under "theme_mode" as "ThemeMode.system", "ThemeMode.light" or
// "ThemeMode.dark"; a stored text that names no mode counts as system. `dark` is the
// brightness in force: the mode's, or the desktop's in system mode.
class ThemeProvider : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(ThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY changed)
  Q_PROPERTY(bool dark READ dark NOTIFY changed)

 public:
  enum class ThemeMode { system, light, dark };
  Q_ENUM(ThemeMode)

  // Whether the desktop asks for dark colours; by default read from the application palette.
  using SystemDarkness = std::function<bool()>;

  explicit ThemeProvider(SystemDarkness systemDark = {}, QObject* parent = nullptr);

  ThemeMode themeMode() const { return m_mode; }
  bool dark() const;
  // Stores the mode before the change is announced; a failed store is logged and the mode
  // stays in force.
  void setThemeMode(ThemeMode mode);

  static QString textOf(ThemeMode mode);
  static std::optional<ThemeMode> fromText(const QString& text);
  static bool paletteIsDark();

 signals:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void load();

  SystemDarkness m_systemDark;
  ThemeMode m_mode = ThemeMode::system;
  Logger m_log{QStringLiteral("ThemeProvider")};
};

}  // namespace brelmx
