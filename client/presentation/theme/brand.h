#pragma once

#include <QColor>
#include <QString>
#include <QVector>
#include <optional>

#include "theme_values.h"

namespace brelmx::ui {

enum class BrandScript { latin, arabic, persian };

// Design tokens of the current writing script and interface brightness. Every token is
// computed when read, so a view built after a language or theme switch gets the new values.
class Brand {
 public:
  static BrandScript script();
  static void setScript(BrandScript script);
  // "fa" gives persian, "ar" arabic, every other language latin.
  static BrandScript scriptForLanguage(const QString& languageCode);
  static QString scriptName(BrandScript script);

  static QString fontSans();
  static QString fontDisplay();
  static QString fontMono();

  static int weight(int weight);
  static qreal track(qreal value);
  // The letter spacing for this text: track(value), and none for text in the Arabic script
  // (Persian, Arabic, Urdu, whatever the interface script), whose joined letters it pulls apart.
  static qreal track(qreal value, const QString& text);
  static bool arabicScript(const QString& text);
  static qreal bodyHeight();
  static qreal displayHeight(qreal value);
  static std::optional<qreal> uiLineHeight();

  static QColor text();
  static QColor text2();
  static QColor text3();
  static QColor bg();
  static QColor surface();
  static QColor surface2();
  static QColor border();
  static QColor navActive();
  static QColor navActivePill();
  static QColor limeHover();
  static QColor limePressed();
  static QColor pinkInk();
  static QColor onPink();
  static QColor danger();
  static QColor onDanger();

  static QColor glassFill();
  static QColor glassBorder();
  static QColor topEdge();
  static QColor bottomEdge();
  static qreal glassBlur();
  static QVector<BoxShadow> shadow();
  static BackdropFilter blur();
  static BackdropFilter blurSm();

  // The saturate colour matrix (feColorMatrix type saturate), row by row.
  static std::array<qreal, 20> saturate(qreal s);
  static bool dark();
  static bool rtlScript();

  // A colour with its opacity set to the fraction.
  static QColor withOpacity(QColor color, qreal opacity);
};

}  // namespace brelmx::ui
