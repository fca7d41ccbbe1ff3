#pragma once

#include <QObject>
#include <QVariantList>

#include "presentation/localization/screen_language.h"

namespace brelmx {

// The texts of the bridge help page in the current language, section by section: the rows
// of "when to use", the numbered steps, the questions with their answers, the problems with
// their bulleted solutions and the tips. The page holds nothing else.
class BridgeHelpContent : public QObject {
  Q_OBJECT
  // icon, title, description
  Q_PROPERTY(QVariantList useCases READ useCases NOTIFY changed)
  // number, title, description
  Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
  // question, answer
  Q_PROPERTY(QVariantList questions READ questions NOTIFY changed)
  // problem, solutions (each line "• " and the solution)
  Q_PROPERTY(QVariantList problems READ problems NOTIFY changed)
  Q_PROPERTY(QStringList tips READ tips NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)

 public:
  using QObject::QObject;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);

  QVariantList useCases() const;
  QVariantList steps() const;
  QVariantList questions() const;
  QVariantList problems() const;
  QStringList tips() const;

 signals:
  void changed();

 private:
  QString text(const char* key) const;

  ScreenLanguage m_language;
};

}  // namespace brelmx
