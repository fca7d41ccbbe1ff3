/*
 * Turns the model's state into the texts, tones and breach cards that QML binds to. Nothing
 * derived is stored: each getter computes its answer from the model and the current language, and
 * one changed() signal makes the bindings read again. Actions go the other way, straight to the
 * model, whose two signals are passed on.
 */
#include "features/security_tools/dark_web/dark_web_monitor_controller.h"

#include "core/utils/clock.h"
#include "features/security_tools/dark_web/breach_view.h"
#include "features/security_tools/tool_text.h"

namespace brelmx::security_tools {

// The model keeps a reference to m_messages, so m_messages must stay declared before m_model: it
// is then built first and destroyed last.
DarkWebMonitorController::DarkWebMonitorController(Clock& clock, QObject* parent)
    : QObject(parent), m_model(m_messages, clock) {
  connect(&m_model, &DarkWebMonitorModel::changed, this, &DarkWebMonitorController::changed);
  connect(&m_model, &DarkWebMonitorModel::checkFinished, this, &DarkWebMonitorController::checkFinished);
}

DarkWebMonitorController::DarkWebMonitorController(QObject* parent)
    : DarkWebMonitorController(Clock::current(), parent) {}

QString DarkWebMonitorController::text(const QString& key, const QStringList& args) const {
  return toolText(m_messages, key, args);
}

QString DarkWebMonitorController::number(qsizetype value) const {
  return m_messages.formatNumberForLocale(language(), QString::number(value));
}

void DarkWebMonitorController::setLanguage(const QString& language) {
  // The texts are looked up on each read, so emitting changed() is enough to bring the bound ones
  // into the new language.
  m_messages.setLanguage(language);
  emit changed();
}

QString DarkWebMonitorController::heroTitle() const {
  // Scanning is tested first because the previous check's breaches stay in the model until the new
  // outcome replaces them.
  if (m_model.scanning()) return m_model.status();
  // Tested before hasSearched(), which is also true once breaches were found and would give the
  // "none detected" title.
  if (showsBreaches()) return sampleResult(m_messages, text(QStringLiteral("nBreachesFound"), {number(m_model.breaches().size())}));
  if (m_model.hasSearched()) return sampleResult(m_messages, text(QStringLiteral("noBreachesDetected")));
  return text(QStringLiteral("monitorYourData"));
}

QString DarkWebMonitorController::heroSubtitle() const {
  if (m_model.scanning()) return text(QStringLiteral("pleaseWait"));
  // The outcome comes from the address's own text, so neither line may speak of the user's data.
  if (showsBreaches()) return text(QStringLiteral("sampleDataMayBeAtRisk"));
  if (m_model.hasSearched()) return text(QStringLiteral("sampleAddressNotChecked"));
  return text(QStringLiteral("checkIfYourInfoIsExposed"));
}

QString DarkWebMonitorController::heroTone() const {
  // While a check runs the title keeps the colour of what the card would show otherwise.
  if (showsBreaches()) return QStringLiteral("danger");
  // Reached only with an empty breach list, so this is a finished check that found nothing. Before
  // any check the tone is pink.
  if (m_model.hasSearched()) return QStringLiteral("success");
  return QStringLiteral("pink");
}

QString DarkWebMonitorController::checkButtonText() const {
  return text(m_model.scanning() ? QStringLiteral("scanning") : QStringLiteral("checkNow"));
}

QString DarkWebMonitorController::resultsTitle() const {
  return sampleResult(m_messages, text(QStringLiteral("breachesFoundCount"), {number(m_model.breaches().size())}));
}

QString DarkWebMonitorController::monthYear(const QDate& date) {
  return QStringLiteral("%1/%2").arg(date.month()).arg(date.year());
}

QString DarkWebMonitorController::severityTone(const QString& severity) {
  // The comparison is case-sensitive and expects lower-case words; "HIGH" would fall through to
  // pink.
  return severity == QLatin1String("critical") || severity == QLatin1String("high") ? QStringLiteral("danger")
                                                                                    : QStringLiteral("pink");
}

QVariantList DarkWebMonitorController::breaches() const {
  QVariantList out;
  for (const BreachResult& b : m_model.breaches()) {
    const QString date = monthYear(b.date);
    // severityTone gets the original word, not the upper-cased one shown on the card, since only
    // lower case matches. The same month and year text serves both the short date and the full
    // date line.
    out.append(QVariant::fromValue(BreachView{b.name, date, text(QStringLiteral("breachDate"), {date}),
                                              b.severity.toUpper(), severityTone(b.severity), b.dataTypes,
                                              b.description}));
  }
  return out;
}

QString DarkWebMonitorController::monitoredTitle() const {
  // Counts distinct addresses, since the model adds each text only once.
  return text(QStringLiteral("monitoredEmailsCount"), {number(m_model.monitoredEmails().size())});
}

}  // namespace brelmx::security_tools
