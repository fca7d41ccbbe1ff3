/*
 * Drives the wizard screen: it keeps a copy of the chosen flow and the id of the step shown, and
 * derives what the page reads from these two on request. User actions and timed moves end in
 * goToStep, which updates the shown step, tells the service and starts a diagnostic step's check.
 * Checks and fixes run as coroutines that show a result, pause and then move on. After each
 * suspension they test that the controller still exists and that the screen has not left.
 * Resolving, escalating and closing each leave the screen once.
 */
#include "features/support/troubleshooter/troubleshooter_controller.h"

#include <QPointer>
#include <cmath>

#include "app_localizations.h"
#include "features/support/screens/support_screen_values.h"
#include "features/support/troubleshooter/troubleshoot_service.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

// These strings reach the page as the step map's "type", so the page's comparisons depend on their
// spelling.
QString stepTypeName(TroubleshootStepType type) {
  switch (type) {
    case TroubleshootStepType::info:
      return QStringLiteral("info");
    case TroubleshootStepType::choice:
      return QStringLiteral("choice");
    case TroubleshootStepType::diagnostic:
      return QStringLiteral("diagnostic");
    case TroubleshootStepType::autoFix:
      return QStringLiteral("autoFix");
    case TroubleshootStepType::manual:
      return QStringLiteral("manual");
    case TroubleshootStepType::success:
      return QStringLiteral("success");
    case TroubleshootStepType::escalate:
      return QStringLiteral("escalate");
  }
  return {};
}

}  // namespace

// The service, the navigator and the clock are kept by reference and must outlive the controller.
TroubleshooterController::TroubleshooterController(TroubleshootService& service, AppNavigator& navigator,
                                                   std::optional<TroubleshootCategory> category, Clock& clock,
                                                   QObject* parent)
    : QObject(parent), m_service(service), m_navigator(navigator), m_category(category), m_clock(clock) {}

TroubleshooterController::~TroubleshooterController() = default;

void TroubleshooterController::setLanguage(const QString& language) {
  if (!m_texts.set(language)) return;
  // The running flow's texts follow the language; its place in the flow stays.
  if (m_flow) {
    for (TroubleshootFlow& flow : localizedTroubleshootFlows(m_texts.texts())) {
      // Matched by id, because title and texts differ between languages. m_stepId is left alone
      // and is looked up in the new copy; step pointers obtained from current() before this are no
      // longer valid.
      if (flow.id == m_flow->id) m_flow = std::move(flow);
    }
  }
  emit changed();
}

QString TroubleshooterController::title() const {
  return m_flow ? m_flow->title : m_texts.texts().troubleshooter();
}

QVariantList TroubleshooterController::flows() const {
  QVariantList list;
  const QString code = m_texts.code();
  // The cards keep the order of the built-in list, which is also the order startFlow's index
  // refers to.
  for (const TroubleshootFlow& flow : localizedTroubleshootFlows(m_texts.texts())) {
    // The rate is cut down to whole percent. The small addend makes up for binary rounding: 0.29 *
    // 100 comes out just below 29 and would otherwise show as 28.
    list << QVariant::fromValue(TroubleshootFlowCard{
        .title = flow.title,
        .description = flow.description,
        .category = name(flow.category),
        .minutes = ui::RtlHelper::formatNumber(code, m_texts.texts().estimatedMinutes(flow.estimatedMinutes)),
        .rate = ui::RtlHelper::formatNumber(
            code, m_texts.texts().successRate(qint64(std::floor(flow.successRate * 100 + 1e-9))))});
  }
  return list;
}

// The pointer leads into m_flow and lasts only until m_flow is assigned again. It is null without
// a flow or when no step has the current id.
const TroubleshootStep* TroubleshooterController::current() const {
  return m_flow ? m_flow->getStep(m_stepId) : nullptr;
}

QVariantMap TroubleshooterController::step() const {
  const TroubleshootStep* step = current();
  if (!step) return {};
  QVariantMap map{{QStringLiteral("type"), stepTypeName(step->type)},
                  {QStringLiteral("title"), step->title},
                  {QStringLiteral("description"), step->description},
                  {QStringLiteral("hasNext"), step->nextStepId.has_value()}};
  // The two fix keys exist only for a step with a fix, so their absence tells the page that there
  // is none.
  if (step->oneTapFix) {
    map.insert(QStringLiteral("fixTitle"), step->oneTapFix->title);
    map.insert(QStringLiteral("fixType"), name(step->oneTapFix->type));
  }
  return map;
}

QStringList TroubleshooterController::options() const {
  QStringList labels;
  if (const TroubleshootStep* step = current(); step && step->options) {
    for (const TroubleshootOption& option : *step->options) labels << option.label;
  }
  return labels;
}

QString TroubleshooterController::processingMessage() const {
  return m_processingMessage.value_or(m_texts.texts().processing());
}

QVariantMap TroubleshooterController::checkResult() const {
  if (!m_checkResult) return {};
  return {{QStringLiteral("passed"), m_checkResult->passed},
          {QStringLiteral("label"), resultLabel(m_checkResult->checkType)},
          {QStringLiteral("message"), m_checkResult->message}};
}

QVariantMap TroubleshooterController::fixResult() const {
  if (!m_fixResult) return {};
  return {{QStringLiteral("success"), m_fixResult->success}, {QStringLiteral("message"), m_fixResult->message}};
}

QString TroubleshooterController::elapsedText(qint64 seconds) const {
  const QString code = m_texts.code();
  const l10n::AppLocalizations& t = m_texts.texts();
  // Hours are not split off: 59 gives "59s", 60 gives "1m 0s" and 3725 gives "62m 5s" with the
  // English abbreviations.
  if (seconds < 60) return ui::RtlHelper::formatNumber(code, seconds) + t.secondAbbrev();
  return ui::RtlHelper::formatNumber(code, seconds / 60) + t.minuteAbbrev() + QLatin1Char(' ') +
         ui::RtlHelper::formatNumber(code, seconds % 60) + t.secondAbbrev();
}

QVariantMap TroubleshooterController::progress() const {
  const std::optional<TroubleshootSession>& session = m_service.session();
  if (!session || !m_flow || m_flow->steps.isEmpty()) return {};
  // Counts distinct steps, so going back to one adds nothing. The service moves its session as
  // soon as a check or fix ends, so the count can rise while the result is still being shown.
  const qint64 visited = session->visitedStepIds.size();
  const qint64 total = m_flow->steps.size();
  // A clock set back after the start would give a negative time; it is shown as zero.
  const qint64 seconds = std::max<qint64>(0, session->startedAt.secsTo(m_clock.now()));
  return {{QStringLiteral("step"), ui::RtlHelper::formatNumber(m_texts.code(), m_texts.texts().stepOfTotal(visited, total))},
          {QStringLiteral("elapsed"), m_texts.texts().elapsedTime(elapsedText(seconds))},
          {QStringLiteral("fraction"), std::min(1.0, double(visited) / double(total))}};
}

void TroubleshooterController::start() {
  // A running flow is left alone, so a repeated call does not restart it.
  if (!m_category || m_flow) return;
  if (std::optional<TroubleshootFlow> flow = TroubleshootService::getFlowForCategory(*m_category, m_texts.texts())) {
    begin(*flow);
  }
}

void TroubleshooterController::startFlow(int index) {
  const QList<TroubleshootFlow> all = localizedTroubleshootFlows(m_texts.texts());
  // The index comes from the page; one outside the list is ignored.
  if (index < 0 || index >= all.size()) return;
  begin(all.at(index));
}

void TroubleshooterController::restart() {
  // begin receives a reference to m_flow's own content, so begin must not reset m_flow before it
  // has copied from that reference.
  if (m_flow) begin(*m_flow);
}

void TroubleshooterController::begin(const TroubleshootFlow& flow) {
  // Comes first because it throws for a flow without steps; the controller's own state is then
  // still unchanged.
  const TroubleshootSession& session = m_service.startSession(flow);
  m_flow = flow;
  m_stepId = session.currentStepId;
  m_checkResult.reset();
  m_fixResult.reset();
  emit changed();
  const TroubleshootStep* first = current();
  // An entry step that only informs moves on by itself after the pause. Other kinds of entry step
  // wait for the user.
  if (first && first->type == TroubleshootStepType::info && first->nextStepId) moveFirstStepOn();
}

QCoro::Task<void> TroubleshooterController::moveFirstStepOn() {
  QPointer<TroubleshooterController> self(this);
  co_await m_clock.sleep(kFirstStepPause);
  // The pointer is tested first: if the controller was destroyed during the pause, m_left may not
  // be read.
  if (!self || m_left) co_return;
  // Only a step that still has a next one moves: "Continue" may have moved on already.
  if (const TroubleshootStep* step = current(); step && step->nextStepId) goToStep(*step->nextStepId);
}

void TroubleshooterController::goToStep(const QString& id) {
  if (!m_flow) return;
  const TroubleshootStep* step = m_flow->getStep(id);
  // An unknown id leaves the shown step, the results and the session as they are.
  if (!step) return;
  m_stepId = id;
  m_checkResult.reset();
  m_fixResult.reset();
  // Told before changed() is emitted, so a page that reads progress in response sees the new step
  // counted.
  m_service.goToStep(id);
  emit changed();
  // The task is not awaited: it runs at once up to its first suspension and then continues on its
  // own, so this call returns while the check is in progress.
  if (step->type == TroubleshootStepType::diagnostic && step->diagnosticCheck) runCheck(*step->diagnosticCheck);
}

void TroubleshooterController::goNext() {
  if (const TroubleshootStep* step = current(); step && step->nextStepId) goToStep(*step->nextStepId);
}

void TroubleshooterController::chooseOption(int index) {
  const TroubleshootStep* step = current();
  // An index outside the options is ignored, as is a call on a step without options.
  if (!step || !step->options || index < 0 || index >= step->options->size()) return;
  goToStep(step->options->at(index).nextStepId);
}

void TroubleshooterController::runFix() {
  // The processing flag keeps a second press from starting another fix while a check or fix is
  // under way.
  if (const TroubleshootStep* step = current(); step && step->oneTapFix && !m_processing) runFixOf(*step->oneTapFix);
}

void TroubleshooterController::skipFix() {
  if (const TroubleshootStep* step = current(); step && step->oneTapFix) goToStep(step->oneTapFix->failureStepId);
}

// The check is taken by value because the step it came from belongs to m_flow, which a language
// change replaces while the check is suspended.
QCoro::Task<void> TroubleshooterController::runCheck(DiagnosticCheck check) {
  QPointer<TroubleshooterController> self(this);
  m_processing = true;
  m_processingMessage = m_texts.texts().checkingDiagnostic(check.name);
  emit changed();
  const DiagnosticResult result = co_await m_service.runDiagnosticCheck(check);
  if (!self || m_left) co_return;
  m_processing = false;
  m_processingMessage.reset();
  m_checkResult = result;
  emit changed();
  // The result stays visible for 1500 ms, until goToStep clears it. The service's session already
  // stands on this same step; the second move does not record it twice.
  co_await moveAfter(kResultPause, result.passed ? check.successStepId : check.failureStepId);
}

QCoro::Task<void> TroubleshooterController::runFixOf(OneTapFix fix) {
  QPointer<TroubleshooterController> self(this);
  m_processing = true;
  m_processingMessage = fix.description;
  emit changed();
  const OneTapFixResult result = co_await m_service.executeOneTapFix(fix);
  if (!self || m_left) co_return;
  m_processing = false;
  m_processingMessage.reset();
  m_fixResult = result;
  emit changed();
  // A success without a successStepId matches neither branch, so the step stays with its result
  // shown until the user acts. A success with one moves on after 1000 ms, a failure after 1500 ms.
  if (result.success && fix.successStepId) {
    co_await moveAfter(kFixedPause, *fix.successStepId);
  } else if (!result.success) {
    co_await moveAfter(kResultPause, fix.failureStepId);
  }
}

// The id is a copy, since the string it came from need not last through the pause.
QCoro::Task<void> TroubleshooterController::moveAfter(std::chrono::milliseconds pause, QString id) {
  QPointer<TroubleshooterController> self(this);
  co_await m_clock.sleep(pause);
  if (!self || m_left) co_return;
  goToStep(id);
}

void TroubleshooterController::resolve() {
  if (m_left) return;
  m_service.completeSession(TroubleshootSessionStatus::resolved);
  // Set before navigating, so a call that arrives while the screen is being removed does nothing,
  // and coroutines that resume later stop at their check.
  m_left = true;
  m_navigator.pop();
}

void TroubleshooterController::escalate() {
  if (m_left) return;
  // The session is kept with its escalated status while the chat route replaces this screen.
  m_service.completeSession(TroubleshootSessionStatus::escalated);
  m_left = true;
  m_navigator.pushReplacementNamed(QStringLiteral("/support/chat"));
}

void TroubleshooterController::close() {
  if (m_left) return;
  // Unlike resolve and escalate, this discards the session, so no status or check results remain
  // in the service.
  m_service.endSession();
  m_left = true;
  m_navigator.pop();
}

}  // namespace brelmx
