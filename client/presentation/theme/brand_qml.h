#pragma once

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app_theme_qml.h"
#include "brand_constants.h"
#include "palette.h"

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
  // The colours with a meaning on the feature screens (BrandRoles).
  Q_PROPERTY(QColor ink READ ink NOTIFY changed)
  Q_PROPERTY(QColor paper READ paper NOTIFY changed)
  Q_PROPERTY(QColor muted READ muted NOTIFY changed)
  Q_PROPERTY(QColor mutedStrong READ mutedStrong NOTIFY changed)
  Q_PROPERTY(QColor inactive READ inactive NOTIFY changed)
  Q_PROPERTY(QColor faint READ faint NOTIFY changed)
  Q_PROPERTY(QColor faintStrong READ faintStrong NOTIFY changed)
  Q_PROPERTY(QColor hairline READ hairline NOTIFY changed)
  Q_PROPERTY(QColor recessed READ recessed NOTIFY changed)
  Q_PROPERTY(QColor success READ success NOTIFY changed)
  Q_PROPERTY(QColor neutral READ neutral NOTIFY changed)
  Q_PROPERTY(QColor subtle READ subtle NOTIFY changed)
  Q_PROPERTY(QColor lime READ lime CONSTANT)
  Q_PROPERTY(QColor onLime READ onLime CONSTANT)
  // The brand pink and the two messengers' own colours, the same in both themes.
  Q_PROPERTY(QColor brandPink READ brandPink CONSTANT)
  Q_PROPERTY(QColor telegram READ telegram CONSTANT)
  Q_PROPERTY(QColor whatsApp READ whatsApp CONSTANT)
  // The colours of the feature screens that stay the same in both themes (BrandConstants).
  Q_PROPERTY(QColor dangerFill READ dangerFill CONSTANT)
  Q_PROPERTY(QColor inkOnBright READ inkOnBright CONSTANT)
  Q_PROPERTY(QColor blueGrey READ blueGrey CONSTANT)
  Q_PROPERTY(QColor grey READ grey CONSTANT)
  Q_PROPERTY(QColor silverGrey READ silverGrey CONSTANT)
  Q_PROPERTY(QColor blue READ blue CONSTANT)
  Q_PROPERTY(QColor lightBubble READ lightBubble CONSTANT)
  Q_PROPERTY(QColor limeDeep READ limeDeep CONSTANT)
  Q_PROPERTY(QColor cyan READ cyan CONSTANT)
  Q_PROPERTY(QColor limeInk READ limeInk CONSTANT)
  Q_PROPERTY(QColor ciscoBlue READ ciscoBlue CONSTANT)
  // Secondary text on the glass sheets and on the dialogs over them.
  Q_PROPERTY(QColor sheetSecondaryText READ sheetSecondaryText NOTIFY changed)
  Q_PROPERTY(QColor dialogSecondaryText READ dialogSecondaryText NOTIFY changed)
  // The veils, scrims and tiles of one brightness (palette.h says what each is for).
  Q_PROPERTY(QColor scrim READ scrim CONSTANT)
  Q_PROPERTY(QColor modalScrim READ modalScrim CONSTANT)
  Q_PROPERTY(QColor viewfinderMask READ viewfinderMask CONSTANT)
  Q_PROPERTY(QColor coachmarkScrim READ coachmarkScrim CONSTANT)
  Q_PROPERTY(QColor optionChosenFill READ optionChosenFill CONSTANT)
  Q_PROPERTY(QColor optionChosenBorder READ optionChosenBorder CONSTANT)
  Q_PROPERTY(QColor accentTint READ accentTint CONSTANT)
  Q_PROPERTY(QColor pinkTint READ pinkTint CONSTANT)
  // The veils and quiet texts of the pairing page and the settings screens (palette.h).
  Q_PROPERTY(QColor cameraPanel READ cameraPanel CONSTANT)
  Q_PROPERTY(QColor onCameraText READ onCameraText CONSTANT)
  Q_PROPERTY(QColor onCameraIdle READ onCameraIdle CONSTANT)
  Q_PROPERTY(QColor scanLine READ scanLine CONSTANT)
  Q_PROPERTY(QColor captionOnDark READ captionOnDark CONSTANT)
  Q_PROPERTY(QColor labelOnDark READ labelOnDark CONSTANT)
  Q_PROPERTY(QColor softTextOnDark READ softTextOnDark CONSTANT)
  Q_PROPERTY(QColor dividerOnDark READ dividerOnDark CONSTANT)
  Q_PROPERTY(QColor dividerOnLight READ dividerOnLight CONSTANT)
  Q_PROPERTY(QColor optionEdgeOnDark READ optionEdgeOnDark CONSTANT)
  Q_PROPERTY(QColor optionEdgeOnLight READ optionEdgeOnLight CONSTANT)
  Q_PROPERTY(QColor logWellOnDark READ logWellOnDark CONSTANT)
  Q_PROPERTY(QColor logWellOnLight READ logWellOnLight CONSTANT)
  Q_PROPERTY(QColor panelOnDark READ panelOnDark CONSTANT)
  Q_PROPERTY(QColor panelOnLight READ panelOnLight CONSTANT)
  Q_PROPERTY(brelmx::ui::AppThemeQml* theme READ theme CONSTANT)
  // Over pictures and video, and the tile behind a logo (palette roles of the same names).
  Q_PROPERTY(QColor mediaScrim READ mediaScrim CONSTANT)
  Q_PROPERTY(QColor mediaScrimDeep READ mediaScrimDeep CONSTANT)
  Q_PROPERTY(QColor mediaButton READ mediaButton CONSTANT)
  Q_PROPERTY(QColor mediaButtonEdge READ mediaButtonEdge CONSTANT)
  Q_PROPERTY(QColor mediaTrack READ mediaTrack CONSTANT)
  Q_PROPERTY(QColor mediaPlaceholderMark READ mediaPlaceholderMark CONSTANT)
  Q_PROPERTY(QColor logoTile READ logoTile CONSTANT)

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
  // The readable colour, and the fill, of a tone a controller names (BrandRoles::tone); a name
  // outside the tones gives the fallback, the accent (or the lime fill) when none is given. The
  // caller passes `Brand.dark`, which makes its binding follow a theme switch as the state
  // resolvers' flag does (a call alone is not watched); the colours are those of the theme in force.
  Q_INVOKABLE QColor tone(bool dark, const QString& name) const;
  Q_INVOKABLE QColor tone(bool dark, const QString& name, const QColor& fallback) const;
  Q_INVOKABLE QColor toneFill(bool dark, const QString& name) const;
  Q_INVOKABLE QColor toneFill(bool dark, const QString& name, const QColor& fallback) const;
  // The surface of the given brightness, for a box that takes its theme from its owner.
  Q_INVOKABLE QColor surfaceIn(bool dark) const;
  // The veils and tiles of two brightnesses, at the brightness given: the kit passes its owner's.
  Q_INVOKABLE QColor updateCardIn(bool dark) const;
  Q_INVOKABLE QColor updateBannerIn(bool dark) const;
  Q_INVOKABLE QColor snackVeilIn(bool dark) const;
  Q_INVOKABLE QColor headerFadeTopIn(bool dark) const;
  Q_INVOKABLE QColor headerFadeMiddleIn(bool dark) const;
  Q_INVOKABLE QColor headerFadeBottomIn(bool dark) const;
  Q_INVOKABLE QColor headerRuleIn(bool dark) const;
  Q_INVOKABLE QColor headerButtonIn(bool dark) const;
  Q_INVOKABLE QColor tileFillIn(bool dark) const;
  Q_INVOKABLE QColor tileBorderIn(bool dark) const;
  Q_INVOKABLE QColor stepTrackIn(bool dark) const;
  Q_INVOKABLE QColor optionFillIn(bool dark) const;
  Q_INVOKABLE QColor optionBorderIn(bool dark) const;
  Q_INVOKABLE QColor radioRingIn(bool dark) const;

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
  QColor ink() const;
  QColor paper() const;
  QColor muted() const;
  QColor mutedStrong() const;
  QColor inactive() const;
  QColor faint() const;
  QColor faintStrong() const;
  QColor hairline() const;
  QColor recessed() const;
  QColor success() const;
  QColor neutral() const;
  QColor subtle() const;
  QColor scrim() const;
  QColor modalScrim() const;
  QColor viewfinderMask() const;
  QColor coachmarkScrim() const;
  QColor optionChosenFill() const;
  QColor optionChosenBorder() const;
  QColor accentTint() const;
  QColor pinkTint() const;
  QColor lime() const { return BrandConstants::lime(); }
  QColor onLime() const { return BrandConstants::onLime(); }
  QColor brandPink() const { return BrandConstants::brandPink(); }
  QColor telegram() const { return BrandConstants::telegram(); }
  QColor whatsApp() const { return BrandConstants::whatsApp(); }
  QColor dangerFill() const { return BrandConstants::dangerFill(); }
  QColor inkOnBright() const { return BrandConstants::inkOnBright(); }
  QColor blueGrey() const { return BrandConstants::blueGrey(); }
  QColor grey() const { return BrandConstants::grey(); }
  QColor silverGrey() const { return BrandConstants::silverGrey(); }
  QColor blue() const { return BrandConstants::blue(); }
  QColor lightBubble() const { return BrandConstants::lightBubble(); }
  QColor limeDeep() const { return BrandConstants::limeDeep(); }
  QColor cyan() const { return BrandConstants::cyan(); }
  QColor limeInk() const { return BrandConstants::limeInk(); }
  QColor ciscoBlue() const { return BrandConstants::ciscoBlue(); }
  QColor sheetSecondaryText() const;
  QColor dialogSecondaryText() const;
  QColor cameraPanel() const { return palette::cameraPanel.now(); }
  QColor onCameraText() const { return palette::onCameraText.now(); }
  QColor onCameraIdle() const { return palette::onCameraIdle.now(); }
  QColor scanLine() const { return palette::scanLine.now(); }
  QColor captionOnDark() const { return palette::captionOnDark.now(); }
  QColor labelOnDark() const { return palette::labelOnDark.now(); }
  QColor softTextOnDark() const { return palette::softTextOnDark.now(); }
  QColor dividerOnDark() const { return palette::dividerOnDark.now(); }
  QColor dividerOnLight() const { return palette::dividerOnLight.now(); }
  QColor optionEdgeOnDark() const { return palette::optionEdgeOnDark.now(); }
  QColor optionEdgeOnLight() const { return palette::optionEdgeOnLight.now(); }
  QColor logWellOnDark() const { return palette::logWellOnDark.now(); }
  QColor logWellOnLight() const { return palette::logWellOnLight.now(); }
  QColor panelOnDark() const { return palette::panelOnDark.now(); }
  QColor panelOnLight() const { return palette::panelOnLight.now(); }
  AppThemeQml* theme() { return &m_theme; }
  QColor mediaScrim() const { return palette::mediaScrim.now(); }
  QColor mediaScrimDeep() const { return palette::mediaScrimDeep.now(); }
  QColor mediaButton() const { return palette::mediaButton.now(); }
  QColor mediaButtonEdge() const { return palette::mediaButtonEdge.now(); }
  QColor mediaTrack() const { return palette::mediaTrack.now(); }
  QColor mediaPlaceholderMark() const { return palette::mediaPlaceholderMark.now(); }
  QColor logoTile() const { return palette::logoTile.now(); }

 signals:
  void changed();

 private:
  AppThemeQml m_theme;
};

}  // namespace brelmx::ui
