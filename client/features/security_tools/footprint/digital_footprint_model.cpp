/*
 * Runs a timer-driven sequence that ends in canned results. Starting sets the busy flag and enters
 * the first step; a step publishes its progress and message and arms a single-shot timer, whose
 * timeout either enters the next step or fills the result lists and marks the run complete.
 * Listeners learn of both through the one changed signal, so state is written before it is
 * emitted. Step messages and category texts are looked up once and stored as strings, so they keep
 * the wording of that moment.
 */
#include "features/security_tools/footprint/digital_footprint_model.h"

#include <array>
#include <chrono>

#include "core/utils/clock.h"
#include "features/security_tools/random_source.h"
#include "features/security_tools/tool_text.h"

namespace brelmx::security_tools {

namespace {

struct Step {
  double progress;
  const char* messageKey;
  int waitMs;
};

// A run takes 1200 + 1200 + 1200 + 800 = 4400 ms. Progress is what shows while a step waits, so it
// stays at 0.75 through the last one and reaches 1 only in the timeout handler.
constexpr std::array<Step, 4> kSteps{{
    {0, "scanningSocialMedia", 1200},
    {0.25, "checkingDataBrokers", 1200},
    {0.5, "analyzingPublicRecords", 1200},
    {0.75, "calculatingExposure", 800},
}};

}  // namespace

DigitalFootprintModel::DigitalFootprintModel(const MessageLookup& messages, Clock& clock,
                                             std::unique_ptr<RandomSource> random, QObject* parent)
    : QObject(parent), m_messages(messages), m_random(std::move(random)), m_timer(clock.createTimer(this)) {
  m_timer->setSingleShot(true);
  connect(m_timer.get(), &ClockTimer::timeout, this, [this] {
    // Incremented before the test: leaving step 3 gives 4, the table's size, and the run finishes
    // instead of indexing past the end.
    if (++m_stepIndex < static_cast<int>(kSteps.size())) {
      runStep();
      return;
    }
    generateResults();
    m_analyzing = false;
    m_complete = true;
    m_progress = 1;
    emit changed();
  });
}

// Defined here because the header only forward-declares RandomSource and ClockTimer, and
// unique_ptr needs the complete types to delete them.
DigitalFootprintModel::~DigitalFootprintModel() = default;

// The completion flag is not cleared, so during a repeat run the previous score and lists stay
// readable until new ones replace them.
void DigitalFootprintModel::startAnalysis() {
  if (m_analyzing) return;
  m_analyzing = true;
  m_stepIndex = 0;
  runStep();
}

void DigitalFootprintModel::runStep() {
  const Step& step = kSteps.at(static_cast<std::size_t>(m_stepIndex));
  m_progress = step.progress;
  m_step = toolText(m_messages, QString::fromLatin1(step.messageKey));
  emit changed();
  m_timer->start(std::chrono::milliseconds(step.waitMs));
}

void DigitalFootprintModel::generateResults() {
  m_score = m_random->nextInt(kMinScore, kMaxScore);
  const auto text = [this](const char* key) { return toolText(m_messages, QString::fromLatin1(key)); };
  const auto list = [](std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) out.append(QString::fromLatin1(n));
    return out;
  };
  // Each count is written by hand beside its items, so changing a list means changing its count
  // too; summary() adds up the counts, not the items.
  m_categories = {
      {text("socialMedia"), text("yourPresenceOnSocialPlatforms"), QStringLiteral("people"), FootprintRole::Success, 3,
       list({"Facebook", "LinkedIn", "Twitter"})},
      {text("dataBrokers"), text("sitesThatSellYourPersonalInfo"), QStringLiteral("shop"), FootprintRole::Danger, 4,
       list({"Spokeo", "Whitepages", "BeenVerified", "PeopleFinder"})},
      {text("publicRecords"), text("governmentAndPublicDatabases"), QStringLiteral("document"), FootprintRole::Accent,
       2, list({"Property records", "Voter registration"})},
      {text("peopleSearch"), text("peopleSearchEngines"), QStringLiteral("search"), FootprintRole::Accent, 3,
       list({"Pipl", "TruePeopleSearch", "FastPeopleSearch"})},
  };
  m_brokers = {
      {QStringLiteral("Spokeo"), QStringLiteral("High"), list({"Name", "Address", "Phone", "Email"})},
      {QStringLiteral("Whitepages"), QStringLiteral("High"), list({"Name", "Address", "Phone"})},
      {QStringLiteral("BeenVerified"), QStringLiteral("Medium"), list({"Name", "Address"})},
      {QStringLiteral("PeopleFinder"), QStringLiteral("Medium"), list({"Name", "Phone"})},
  };
  m_accounts = {
      {QStringLiteral("Facebook"), true, QStringLiteral("High"), QStringLiteral("facebook")},
      {QStringLiteral("LinkedIn"), true, QStringLiteral("Medium"), QStringLiteral("work")},
      {QStringLiteral("Twitter"), true, QStringLiteral("Low"), QStringLiteral("alternate_email")},
      {QStringLiteral("Instagram"), false, QStringLiteral("N/A"), QStringLiteral("camera")},
  };
}

// With the generated categories this is 3 + 4 + 2 + 3 = 12 over 4; before the first result both
// figures are 0.
QString DigitalFootprintModel::summary() const {
  int exposures = 0;
  for (const FootprintCategory& c : m_categories) exposures += c.count;
  return toolText(m_messages, QStringLiteral("foundExposuresAcrossCategories"),
                  {QString::number(exposures), QString::number(m_categories.size())});
}

// The bounds 29 and 59 are repeated in levelKeyForScore and must change together, or colour and
// wording would disagree.
FootprintRole DigitalFootprintModel::roleForScore(int score) {
  if (score <= 29) return FootprintRole::Success;
  if (score <= 59) return FootprintRole::Accent;
  return FootprintRole::Danger;
}

QString DigitalFootprintModel::levelKeyForScore(int score) {
  if (score <= 29) return QStringLiteral("lowExposure");
  if (score <= 59) return QStringLiteral("moderateExposure");
  return QStringLiteral("highExposure");
}

}  // namespace brelmx::security_tools
