#pragma once

#include <QLocale>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>

namespace brelmx {

class LanguageProvider;

// The application frame around the route stack: the window title, the language whose brand
// script and fonts the window hands to the kit's shared look, the process locale, and the
// blend between themes.
class AppFrame : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(QString title READ title CONSTANT)
  // The language part of the interface language's locale: "zh" for "zh_TW".
  Q_PROPERTY(QString languageCode READ languageCode NOTIFY languageChanged)
  Q_PROPERTY(int themeBlendMs READ themeBlendMs CONSTANT)

 public:
  // Makes the interface language's locale the process default now and at each change.
  explicit AppFrame(LanguageProvider& language, QObject* parent = nullptr);

  static QString title() { return QStringLiteral("BrelmVPN"); }
  QString languageCode() const;
  QLocale locale() const;
  // A theme change fades from the old colours to the new over this long.
  static int themeBlendMs() { return 200; }

 signals:
  void languageChanged();

 private:
  void applyLocale();

  LanguageProvider& m_language;
};

}  // namespace brelmx
