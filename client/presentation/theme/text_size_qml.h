/*
 * Publishes a fixed ladder of pixel sizes to QML as read-only properties of one singleton, each
 * backed by a static constexpr getter. The object holds no state, so C++ code can call the same
 * getters without an instance, even in constant expressions, and gets the numbers QML sees. The
 * getters are declared in ascending order, from 9 up to 40.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace brelmx::ui {

// The named text sizes, in pixels, that screens give their text. Constant, so a binding that
// reads one never re-evaluates when the language or theme changes.
class TextSizeQml : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TextSize)
  QML_SINGLETON
  Q_PROPERTY(int micro READ micro CONSTANT)
  Q_PROPERTY(int tiny READ tiny CONSTANT)
  Q_PROPERTY(int caption READ caption CONSTANT)
  Q_PROPERTY(int small READ small CONSTANT)
  Q_PROPERTY(int footnote READ footnote CONSTANT)
  Q_PROPERTY(int body READ body CONSTANT)
  Q_PROPERTY(int callout READ callout CONSTANT)
  Q_PROPERTY(int bodyLarge READ bodyLarge CONSTANT)
  Q_PROPERTY(int subtitle READ subtitle CONSTANT)
  Q_PROPERTY(int titleLarge READ titleLarge CONSTANT)
  Q_PROPERTY(int sheetTitle READ sheetTitle CONSTANT)
  Q_PROPERTY(int headline READ headline CONSTANT)
  Q_PROPERTY(int articleTitle READ articleTitle CONSTANT)
  Q_PROPERTY(int headlineLarge READ headlineLarge CONSTANT)
  Q_PROPERTY(int displaySmall READ displaySmall CONSTANT)
  Q_PROPERTY(int figure READ figure CONSTANT)
  Q_PROPERTY(int displayMedium READ displayMedium CONSTANT)
  Q_PROPERTY(int figureLarge READ figureLarge CONSTANT)
  Q_PROPERTY(int displayLarge READ displayLarge CONSTANT)
  Q_PROPERTY(int figureHuge READ figureHuge CONSTANT)
  Q_PROPERTY(int figureGiant READ figureGiant CONSTANT)

 public:
  using QObject::QObject;

  // From here to headlineLarge the ladder climbs one pixel at a time, 9 to 22, so neighbouring
  // names differ by a single pixel.
  static constexpr int micro() { return 9; }
  static constexpr int tiny() { return 10; }
  static constexpr int caption() { return 11; }
  static constexpr int small() { return 12; }
  static constexpr int footnote() { return 13; }
  static constexpr int body() { return 14; }
  static constexpr int callout() { return 15; }
  static constexpr int bodyLarge() { return 16; }
  static constexpr int subtitle() { return 17; }
  static constexpr int titleLarge() { return 18; }
  static constexpr int sheetTitle() { return 19; }
  static constexpr int headline() { return 20; }
  static constexpr int articleTitle() { return 21; }
  static constexpr int headlineLarge() { return 22; }
  // Above 22 the steps widen to two pixels, and the display and figure sizes alternate: 24, 26,
  // 28, 30, 32, 34.
  static constexpr int displaySmall() { return 24; }
  static constexpr int figure() { return 26; }
  static constexpr int displayMedium() { return 28; }
  static constexpr int figureLarge() { return 30; }
  static constexpr int displayLarge() { return 32; }
  static constexpr int figureHuge() { return 34; }
  // The top size leaves the two-pixel rhythm, six pixels above figureHuge.
  static constexpr int figureGiant() { return 40; }
};

}  // namespace brelmx::ui
