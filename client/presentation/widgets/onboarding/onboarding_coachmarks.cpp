/*
 * Keeps the state of a step-by-step tour, where an empty step list means closed and m_index points
 * at a step only while the list is filled. Opening, next and finish change that state first and
 * announce it afterwards; stepShown asks the view to call measure, which places hole and card.
 * finish emits closed last, which ends the wait in showOnboardingCoachmarks. Texts are looked up
 * at each read, so a language change needs only the changed signal.
 */
#include "presentation/widgets/onboarding/onboarding_coachmarks.h"

#include <QCoroSignal>
#include <QQuickItem>
#include <QQuickWindow>

#include "app_localizations.h"
#include "presentation/widgets/auth/passkey_upgrade_sheet.h"

namespace brelmx {

namespace {

// The first visible item of that name with a size, outside `skip`.
QQuickItem* findShown(QQuickItem* from, const QString& name, const QQuickItem* skip) {
  // An invisible item or the overlay itself ends its branch, so nothing beneath it can match.
  if (!from || from == skip || !from->isVisible()) return nullptr;
  if (from->objectName() == name && from->width() > 0 && from->height() > 0) return from;
  for (QQuickItem* child : from->childItems()) {
    if (QQuickItem* found = findShown(child, name, skip)) return found;
  }
  return nullptr;
}

}  // namespace

OnboardingCoachmarks::CardPlace OnboardingCoachmarks::placeCard(const std::optional<QRectF>& target, qreal height) {
  CardPlace place;
  if (!target) return place;
  // At height 800, a target from y 100 to 140 has its hole from 92 to 148 and the card's top at
  // 166. For one from 700 to 740 the hole starts at 692, and the card's bottom edge lies 800 - 692
  // + 18 = 126 above the window's bottom.
  place.hole = target->adjusted(-kHoleMargin, -kHoleMargin, kHoleMargin, kHoleMargin);
  if (place.hole->center().y() < height / 2) {
    place.placement = Placement::below;
    place.top = place.hole->bottom() + kCardGap;
  } else {
    place.placement = Placement::above;
    place.bottom = height - place.hole->top() + kCardGap;
  }
  return place;
}

QCoro::Task<bool> OnboardingCoachmarks::waitUntilCoachmarksCanShow(QPointer<QObject> caller,
                                                                   std::function<bool()> inFront, Clock& clock) {
  std::chrono::milliseconds waited{0};
  // The caller may be destroyed during a pause, so the pointer is tested again before each call of
  // inFront. Asking comes before the time check, so a caller that is ready after the last pause
  // still gets true.
  while (caller) {
    if (inFront() && !PasskeyUpgradeSheet::instance().nudgeActive()) co_return true;
    if (waited >= kWaitLimit) co_return false;
    co_await clock.sleep(kPoll);
    waited += kPoll;
  }
  co_return false;
}

OnboardingCoachmarks::OnboardingCoachmarks(QObject* parent) : QObject(parent) {}

QCoro::Task<void> OnboardingCoachmarks::showOnboardingCoachmarks(std::vector<OnboardingStep> steps) {
  if (steps.empty()) co_return;
  // Ends the earlier run before its steps are overwritten, so that whoever awaits it gets its
  // closed signal.
  if (isOpen()) finish();
  m_steps = std::move(steps);
  m_index = 0;
  m_place = {};
  emit stepsChanged();
  emit changed();
  emit stepShown();
  co_await qCoro(this, &OnboardingCoachmarks::closed);
}

void OnboardingCoachmarks::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString OnboardingCoachmarks::targetKey() const { return isOpen() ? m_steps[m_index].targetKey : QString(); }

QString OnboardingCoachmarks::stepLabel() const {
  return isOpen() ? m_language.texts().onboardingStepLabel(m_index + 1, total()) : QString();
}

QString OnboardingCoachmarks::title() const {
  return isOpen() && m_steps[m_index].title ? m_steps[m_index].title(m_language.texts()) : QString();
}

QString OnboardingCoachmarks::body() const {
  return isOpen() && m_steps[m_index].body ? m_steps[m_index].body(m_language.texts()) : QString();
}

QString OnboardingCoachmarks::primaryLabel() const {
  return isLast() ? m_language.texts().onboardingGotIt() : m_language.texts().onboardingNext();
}

QString OnboardingCoachmarks::cardPlacement() const {
  switch (m_place.placement) {
    case Placement::below:
      return QStringLiteral("below");
    case Placement::above:
      return QStringLiteral("above");
    case Placement::centre:
      break;
  }
  return QStringLiteral("centre");
}

void OnboardingCoachmarks::measure(QQuickItem* overlay) {
  if (!isOpen() || !overlay || !overlay->window()) return;
  std::optional<QRectF> target;
  if (QQuickItem* item = findShown(overlay->window()->contentItem(), targetKey(), overlay)) {
    // Mapped into the overlay's coordinates, which placeCard expects along with the overlay's
    // height.
    target = QRectF(overlay->mapFromItem(item, QPointF(0, 0)), item->size());
  }
  m_place = placeCard(target, overlay->height());
  emit changed();
}

void OnboardingCoachmarks::next() {
  if (!isOpen()) return;
  if (isLast()) {
    finish();
    return;
  }
  ++m_index;
  // For one frame the card is centred and the scrim has no hole.
  m_place = {};
  emit changed();
  emit stepShown();
}

void OnboardingCoachmarks::finish() {
  if (!isOpen()) return;
  // Cleared before the signals go out, so a listener that reads this object or calls finish again
  // finds it closed.
  m_steps.clear();
  m_index = 0;
  m_place = {};
  emit stepsChanged();
  emit changed();
  emit closed();
}

}  // namespace brelmx
