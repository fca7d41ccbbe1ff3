#pragma once

#include <QString>
#include <memory>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// The language a screen controller writes its texts in; the view binds it to the current one.
class ScreenLanguage {
 public:
  ScreenLanguage();
  ~ScreenLanguage();

  // As set, e.g. "fa" or "zh_TW".
  const QString& name() const { return m_name; }
  // The language code alone, e.g. "zh".
  QString code() const;
  const l10n::AppLocalizations& texts() const { return *m_texts; }
  // False when nothing changed: the same language, or one that is not supported.
  bool set(const QString& language);

 private:
  QString m_name = QStringLiteral("en");
  std::unique_ptr<l10n::AppLocalizations> m_texts;
};

}  // namespace brelmx
