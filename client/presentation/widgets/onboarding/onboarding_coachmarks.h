#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QRectF>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "core/utils/clock.h"
#include "presentation/localization/screen_language.h"
#include "presentation/widgets/onboarding/onboarding_step.h"


namespace brelmx {

// The first-run coach marks over the whole window: one step at a time, the window darkened but
// for a cut-out around the step's control and a card beside it. This object is the overlay's
// state; the root view draws it while `open` is true. Every way of closing it ends it alike.
class OnboardingCoachmarks : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool open READ isOpen NOTIFY changed)
  Q_PROPERTY(int index READ index NOTIFY changed)
  // Its own signal, so the progress dots are made again only for new steps.
  Q_PROPERTY(int total READ total NOTIFY stepsChanged)
  Q_PROPERTY(bool isLast READ isLast NOTIFY changed)
  Q_PROPERTY(QString targetKey READ targetKey NOTIFY changed)
  Q_PROPERTY(QString stepLabel READ stepLabel NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString body READ body NOTIFY changed)
  Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed)
  // The cut-out: the measured target grown on every side; none while measuring or without one.
  Q_PROPERTY(bool hasHole READ hasHole NOTIFY changed)
  Q_PROPERTY(QRectF hole READ hole NOTIFY changed)
  // Where the card goes: "centre", "below" the hole (its top at cardTop) or "above" it (its
  // bottom edge cardBottom over the window's bottom).
  Q_PROPERTY(QString cardPlacement READ cardPlacement NOTIFY changed)
  Q_PROPERTY(qreal cardTop READ cardTop NOTIFY changed)
  Q_PROPERTY(qreal cardBottom READ cardBottom NOTIFY changed)

 public:
  static constexpr std::chrono::milliseconds kPoll{300};
  static constexpr std::chrono::milliseconds kWaitLimit{60000};
  static constexpr qreal kHoleMargin = 8;
  static constexpr qreal kCardGap = 18;

  enum class Placement { centre, below, above };
  struct CardPlace {
    std::optional<QRectF> hole;
    Placement placement = Placement::centre;
    qreal top = 0;
    qreal bottom = 0;
  };
  // For a target in overlay coordinates and the overlay's height: a target whose hole's centre
  // lies above the middle gets the card below it; one at the middle or lower, above it.
  static CardPlace placeCard(const std::optional<QRectF>& target, qreal height);

  // True once the caller is in front and no passkey offer shows; false when the caller went
  // away or 60 s passed. Asks every 300 ms, so at most 201 times.
  static QCoro::Task<bool> waitUntilCoachmarksCanShow(QPointer<QObject> caller, std::function<bool()> inFront,
                                                      Clock& clock = Clock::current());

  explicit OnboardingCoachmarks(QObject* parent = nullptr);

  // Opens the overlay at the first of `steps` (not empty); completes when it closes. A call
  // while it is open ends the earlier run first.
  QCoro::Task<void> showOnboardingCoachmarks(std::vector<OnboardingStep> steps);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool isOpen() const { return !m_steps.empty(); }
  int index() const { return m_index; }
  int total() const { return static_cast<int>(m_steps.size()); }
  bool isLast() const { return isOpen() && m_index == total() - 1; }
  QString targetKey() const;
  QString stepLabel() const;
  QString title() const;
  QString body() const;
  QString primaryLabel() const;
  bool hasHole() const { return m_place.hole.has_value(); }
  QRectF hole() const { return m_place.hole.value_or(QRectF()); }
  QString cardPlacement() const;
  qreal cardTop() const { return m_place.top; }
  qreal cardBottom() const { return m_place.bottom; }

  // After the frame that shows a step: finds the step's control in the overlay's window (a
  // visible item with that objectName and a size) and places hole and card around it; a step
  // whose control is not on screen keeps its card centred.
  Q_INVOKABLE void measure(QQuickItem* overlay);
  // The scrim and the card's primary button: the next step, or the end after the last.
  Q_INVOKABLE void next();
  // "Skip", and any other way of closing.
  Q_INVOKABLE void finish();

 signals:
  void changed();
  void stepsChanged();
  // A new step is shown without its hole: the view measures after the next frame.
  void stepShown();
  void closed();

 private:
  ScreenLanguage m_language;
  std::vector<OnboardingStep> m_steps;
  int m_index = 0;
  CardPlace m_place;
};

}  // namespace brelmx
