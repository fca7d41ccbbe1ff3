#pragma once

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app_theme_qml.h"

namespace brelmx::ui {

// The brand tokens for QML. Writing `dark` or calling applyLanguage() changes the process-wide
// settings, rebuilds `theme` and re-evaluates every binding that reads a token.
class BrandQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(Brand)
  QML_SINGLETON
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
  Q_PROPERTY(QString script READ script NOTIFY changed)
  Q_PROPERTY(QString fontSans READ fontSans NOTIFY changed)
  Q_PROPERTY(QString fontDisplay READ fontDisplay NOTIFY changed)
  Q_PROPERTY(QString fontMono READ fontMono NOTIFY changed)
  Q_PROPERTY(qreal bodyHeight READ bodyHeight NOTIFY changed)
  Q_PROPERTY(qreal uiLineHeight READ uiLineHeight NOTIFY changed)
  Q_PROPERTY(QColor text READ text NOTIFY changed)
  Q_PROPERTY(QColor text2 READ text2 NOTIFY changed)
  Q_PROPERTY(QColor text3 READ text3 NOTIFY changed)
  Q_PROPERTY(QColor bg READ bg NOTIFY changed)
  Q_PROPERTY(QColor surface READ surface NOTIFY changed)
  Q_PROPERTY(QColor surface2 READ surface2 NOTIFY changed)
  Q_PROPERTY(QColor border READ border NOTIFY changed)
  Q_PROPERTY(QColor navActive READ navActive NOTIFY changed)
  Q_PROPERTY(QColor navActivePill READ navActivePill NOTIFY changed)
  Q_PROPERTY(QColor limeHover READ limeHover NOTIFY changed)
  Q_PROPERTY(QColor limePressed READ limePressed NOTIFY changed)
  Q_PROPERTY(QColor pinkInk READ pinkInk NOTIFY changed)
  Q_PROPERTY(QColor onPink READ onPink NOTIFY changed)
  Q_PROPERTY(QColor danger READ danger NOTIFY changed)
  Q_PROPERTY(QColor onDanger READ onDanger NOTIFY changed)
  Q_PROPERTY(QColor glassFill READ glassFill NOTIFY changed)
  Q_PROPERTY(QColor glassBorder READ glassBorder NOTIFY changed)
  Q_PROPERTY(QColor topEdge READ topEdge NOTIFY changed)
  Q_PROPERTY(QColor bottomEdge READ bottomEdge NOTIFY changed)
  Q_PROPERTY(qreal glassBlur READ glassBlur NOTIFY changed)
  Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY changed)
  Q_PROPERTY(qreal shadowOffsetY READ shadowOffsetY NOTIFY changed)
  Q_PROPERTY(qreal shadowBlur READ shadowBlur NOTIFY changed)
  Q_PROPERTY(qreal saturation READ saturation NOTIFY changed)
  Q_PROPERTY(QColor lime READ lime CONSTANT)
  Q_PROPERTY(QColor onLime READ onLime CONSTANT)
  // The brand pink and the two messengers' own colours, the same in both themes.
  Q_PROPERTY(QColor brandPink READ brandPink CONSTANT)
  Q_PROPERTY(QColor telegram READ telegram CONSTANT)
  Q_PROPERTY(QColor whatsApp READ whatsApp CONSTANT)
  Q_PROPERTY(brelmx::ui::AppThemeQml* theme READ theme CONSTANT)

 public:
  explicit BrandQml(QObject* parent = nullptr);

  bool dark() const;
  void setDark(bool dark);
  QString script() const;
  // Sets the script for the interface language and the theme fonts that follow it.
  Q_INVOKABLE void applyLanguage(const QString& languageCode);

  Q_INVOKABLE int weight(int weight) const;
  Q_INVOKABLE qreal track(qreal value) const;
  // Letter spacing for this text: none for Arabic-script text, whatever the interface script.
  Q_INVOKABLE qreal trackText(const QString& text, qreal value) const;
  // The brand text style ("heading", "h2", "title", "body", "label" or "mono") at the size, as
  // the script in force draws it: family, size, weight, letterSpacing, lineHeight (1 for the
  // font's own) and tabularFigures. Any other name gives the plain interface text: the sans
  // family at weight 400, no letter spacing and the interface line height.
  Q_INVOKABLE QVariantMap textStyle(const QString& name, qreal size) const;
  Q_INVOKABLE qreal displayHeight(qreal value) const;
  Q_INVOKABLE QColor withOpacity(const QColor& color, qreal opacity) const;
  // Black on a colour whose relative luminance is at least 0.5, else white.
  Q_INVOKABLE QColor contentOn(const QColor& fill) const;
  // The colour moved the fraction of the way to black.
  Q_INVOKABLE QColor darken(const QColor& color, qreal fraction) const;

  QString fontSans() const;
  QString fontDisplay() const;
  QString fontMono() const;
  qreal bodyHeight() const;
  qreal uiLineHeight() const;
  QColor text() const;
  QColor text2() const;
  QColor text3() const;
  QColor bg() const;
  QColor surface() const;
  QColor surface2() const;
  QColor border() const;
  QColor navActive() const;
  QColor navActivePill() const;
  QColor limeHover() const;
  QColor limePressed() const;
  QColor pinkInk() const;
  QColor onPink() const;
  QColor danger() const;
  QColor onDanger() const;
  QColor glassFill() const;
  QColor glassBorder() const;
  QColor topEdge() const;
  QColor bottomEdge() const;
  qreal glassBlur() const;
  QColor shadowColor() const;
  qreal shadowOffsetY() const;
  qreal shadowBlur() const;
  qreal saturation() const;
  QColor lime() const { return QColor::fromRgba(0xFFC6FF3D); }
  QColor onLime() const { return QColor::fromRgba(0xFF08080A); }
  QColor brandPink() const { return QColor::fromRgba(0xFFFF3DA6); }
  QColor telegram() const { return QColor::fromRgba(0xFF0088CC); }
  QColor whatsApp() const { return QColor::fromRgba(0xFF25D366); }
  AppThemeQml* theme() { return &m_theme; }

 signals:
  void changed();

 private:
  AppThemeQml m_theme;
};

}  // namespace brelmx::ui
