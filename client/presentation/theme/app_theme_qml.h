/*
 * Exposes one stored ThemeData to QML as read-only properties, together with functions that
 * resolve a control's colour from its state. The properties share a single change signal, so one
 * rebuild refreshes every binding on them. Nothing is computed when a property is read: the
 * getters return what the last rebuild stored, and a change of brightness, script or font shows
 * only after the next one. The state functions work the other way, computing a colour on each call
 * from their arguments.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "theme_data.h"

namespace brelmx::ui {

// The application theme in force, for QML (read as `Brand.theme`): rebuilt from the brand tokens
// whenever the interface brightness or the script changes, so every control of the app's style
// follows both. The state resolvers take the theme's `dark` flag, which makes a binding that
// calls them depend on it, and the control's states as {disabled, selected, pressed, hovered}.
class AppThemeQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(AppTheme)
  QML_UNCREATABLE("read as Brand.theme")
  Q_PROPERTY(bool dark READ dark NOTIFY changed)
  Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY changed)
  Q_PROPERTY(QString displayFamily READ displayFamily NOTIFY changed)
  Q_PROPERTY(QColor primary READ primary NOTIFY changed)
  Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
  Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
  Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY changed)
  Q_PROPERTY(QColor error READ error NOTIFY changed)
  Q_PROPERTY(QColor onError READ onError NOTIFY changed)
  Q_PROPERTY(QColor surface READ surface NOTIFY changed)
  Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
  Q_PROPERTY(QColor background READ background NOTIFY changed)
  Q_PROPERTY(QColor onBackground READ onBackground NOTIFY changed)
  Q_PROPERTY(QColor scaffoldBackground READ scaffoldBackground NOTIFY changed)
  Q_PROPERTY(QColor appBarBackground READ appBarBackground NOTIFY changed)
  Q_PROPERTY(QColor appBarForeground READ appBarForeground NOTIFY changed)
  Q_PROPERTY(QColor card READ card NOTIFY changed)
  Q_PROPERTY(QColor divider READ divider NOTIFY changed)
  Q_PROPERTY(QColor bodyText READ bodyText NOTIFY changed)
  Q_PROPERTY(QColor bodyMediumText READ bodyMediumText NOTIFY changed)
  Q_PROPERTY(QColor inputFill READ inputFill NOTIFY changed)
  Q_PROPERTY(QColor inputBorder READ inputBorder NOTIFY changed)
  Q_PROPERTY(QColor inputFocusedBorder READ inputFocusedBorder NOTIFY changed)
  Q_PROPERTY(QColor inputErrorBorder READ inputErrorBorder NOTIFY changed)
  Q_PROPERTY(QColor inputHint READ inputHint NOTIFY changed)
  Q_PROPERTY(QColor snackBarBackground READ snackBarBackground NOTIFY changed)
  Q_PROPERTY(QColor snackBarAction READ snackBarAction NOTIFY changed)
  Q_PROPERTY(QColor snackBarText READ snackBarText NOTIFY changed)
  Q_PROPERTY(QColor dialogBackground READ dialogBackground NOTIFY changed)
  Q_PROPERTY(QColor bottomSheetBackground READ bottomSheetBackground NOTIFY changed)
  Q_PROPERTY(QColor chipBackground READ chipBackground NOTIFY changed)
  Q_PROPERTY(QColor chipSelected READ chipSelected NOTIFY changed)
  Q_PROPERTY(QColor chipSide READ chipSide NOTIFY changed)
  Q_PROPERTY(QColor tabIndicator READ tabIndicator NOTIFY changed)
  Q_PROPERTY(QColor tabUnselected READ tabUnselected NOTIFY changed)
  Q_PROPERTY(QColor bottomNavBackground READ bottomNavBackground NOTIFY changed)
  Q_PROPERTY(QColor progress READ progress NOTIFY changed)
  Q_PROPERTY(QColor progressTrack READ progressTrack NOTIFY changed)
  Q_PROPERTY(QColor sliderActive READ sliderActive NOTIFY changed)
  Q_PROPERTY(QColor sliderInactive READ sliderInactive NOTIFY changed)
  Q_PROPERTY(QColor sliderOverlay READ sliderOverlay NOTIFY changed)
  Q_PROPERTY(QColor sliderValueIndicator READ sliderValueIndicator NOTIFY changed)
  Q_PROPERTY(QColor text2 READ text2 NOTIFY changed)
  Q_PROPERTY(QColor text3 READ text3 NOTIFY changed)
  Q_PROPERTY(qreal cardRadius READ cardRadius NOTIFY changed)
  Q_PROPERTY(qreal dialogRadius READ dialogRadius NOTIFY changed)
  Q_PROPERTY(qreal bottomSheetRadius READ bottomSheetRadius NOTIFY changed)

 public:
  // Builds the first theme itself, so the brightness and font families should be set beforehand,
  // or rebuild() called once they are.
  explicit AppThemeQml(QObject* parent = nullptr);

  // Builds the dark or the light theme from the tokens as they read now.
  void rebuild();

  // QML tracks the properties a binding reads, not what happens inside a function. Passing the
  // theme's dark property as the first argument is what makes the binding run again after a
  // rebuild; a literal true or false would leave the colour as it was. The states passed in the
  // map are tracked the same way, through the properties read to fill it.
  Q_INVOKABLE QColor elevatedBackground(bool dark, const QVariantMap& states) const;
  Q_INVOKABLE QColor elevatedForeground(bool dark, const QVariantMap& states) const;
  Q_INVOKABLE QColor textButtonForeground(bool dark, const QVariantMap& states) const;
  // The overlays are translucent layers to draw over the control's own background, and fully
  // transparent at rest.
  Q_INVOKABLE QColor textButtonOverlay(bool dark, const QVariantMap& states) const;
  Q_INVOKABLE QColor outlinedForeground(bool dark, const QVariantMap& states) const;
  Q_INVOKABLE QColor outlinedOutline(bool dark, const QVariantMap& states) const;
  Q_INVOKABLE QColor outlinedOverlay(bool dark, const QVariantMap& states) const;
  // The thumb, track and outline are three separate calls and should be given the same states, or
  // the parts of one switch will disagree.
  Q_INVOKABLE QColor switchThumb(bool dark, const QVariantMap& states) const;
  Q_INVOKABLE QColor switchTrack(bool dark, const QVariantMap& states) const;
  Q_INVOKABLE QColor switchTrackOutline(bool dark, const QVariantMap& states) const;
  // Fully transparent when neither disabled nor selected, so an empty box shows what lies behind
  // it.
  Q_INVOKABLE QColor checkboxFill(bool dark, const QVariantMap& states) const;
  Q_INVOKABLE QColor radioFill(bool dark, const QVariantMap& states) const;

  // The flag the stored theme was built with. Between a brightness change and the next rebuild it
  // can differ from AppColors::isDark(), but it agrees with the other stored values, which makes
  // it the right argument for the resolvers.
  bool dark() const { return m_data.dark; }
  // Both families are those AppTheme held at the last rebuild, not a fresh reading of Brand's
  // script.
  QString fontFamily() const { return m_data.fontFamily; }
  QString displayFamily() const { return m_data.displayFamily; }
  // The same lime in both themes, as is the ink drawn on it.
  QColor primary() const { return m_data.primary; }
  QColor onPrimary() const { return m_data.onPrimary; }
  QColor secondary() const { return m_data.secondary; }
  QColor onSecondary() const { return m_data.onSecondary; }
  QColor error() const { return m_data.error; }
  QColor onError() const { return m_data.onError; }
  QColor surface() const { return m_data.surface; }
  QColor onSurface() const { return m_data.onSurface; }
  QColor background() const { return m_data.background; }
  QColor onBackground() const { return m_data.onBackground; }
  QColor scaffoldBackground() const { return m_data.scaffoldBackground; }
  // Equal to scaffoldBackground, so the bar merges with the page beneath it.
  QColor appBarBackground() const { return m_data.appBarBackground; }
  QColor appBarForeground() const { return m_data.appBarForeground; }
  // Equal to surface, as are the input, dialog, bottom sheet, bottom navigation and slider value
  // backgrounds.
  QColor card() const { return m_data.card; }
  QColor divider() const { return m_data.divider; }
  QColor bodyText() const { return m_data.bodyText; }
  QColor bodyMediumText() const { return m_data.bodyMediumText; }
  QColor inputFill() const { return m_data.inputFill; }
  // Equal to divider; the focused and error borders have colours of their own.
  QColor inputBorder() const { return m_data.inputBorder; }
  QColor inputFocusedBorder() const { return m_data.inputFocusedBorder; }
  QColor inputErrorBorder() const { return m_data.inputErrorBorder; }
  QColor inputHint() const { return m_data.inputHint; }
  QColor snackBarBackground() const { return m_data.snackBarBackground; }
  QColor snackBarAction() const { return m_data.snackBarAction; }
  // The dark theme's text colour even in the light theme, so it has to be paired with
  // snackBarBackground rather than with surface.
  QColor snackBarText() const { return m_data.snackBarText; }
  QColor dialogBackground() const { return m_data.dialogBackground; }
  QColor bottomSheetBackground() const { return m_data.bottomSheetBackground; }
  QColor chipBackground() const { return m_data.chipBackground; }
  // A translucent tint, unlike chipBackground: what is drawn under a selected chip shows through.
  QColor chipSelected() const { return m_data.chipSelected; }
  QColor chipSide() const { return m_data.chipSide; }
  QColor tabIndicator() const { return m_data.tabIndicator; }
  QColor tabUnselected() const { return m_data.tabUnselected; }
  QColor bottomNavBackground() const { return m_data.bottomNavBackground; }
  QColor progress() const { return m_data.progress; }
  QColor progressTrack() const { return m_data.progressTrack; }
  QColor sliderActive() const { return m_data.sliderActive; }
  QColor sliderInactive() const { return m_data.sliderInactive; }
  // The active slider's lime at 12 percent opacity.
  QColor sliderOverlay() const { return m_data.sliderOverlay; }
  QColor sliderValueIndicator() const { return m_data.sliderValueIndicator; }
  QColor text2() const { return m_data.text2; }
  QColor text3() const { return m_data.text3; }
  // AppTheme does not assign the three radii when it builds a theme, so switching between dark and
  // light leaves them alike.
  qreal cardRadius() const { return m_data.cardRadius; }
  qreal dialogRadius() const { return m_data.dialogRadius; }
  qreal bottomSheetRadius() const { return m_data.bottomSheetRadius; }

 signals:
  // Carries no detail about what changed. A new property that can change on rebuild needs this as
  // its NOTIFY signal, or its bindings keep the old value.
  void changed();

 private:
  // Replaced as a whole by rebuild() and never edited field by field, so the getters cannot return
  // a mix of two themes.
  ThemeData m_data;
};

}  // namespace brelmx::ui
