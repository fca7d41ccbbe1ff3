#include "features/security_tools/footprint/digital_footprint_controller.h"

#include "core/utils/clock.h"
#include "features/security_tools/footprint/footprint_views.h"
#include "features/security_tools/random_source.h"
#include "features/security_tools/tool_text.h"
#include "presentation/widgets/guide_section_entry.h"

namespace brelmx::security_tools {

namespace {

// The theme's icon standing for a sample entry's icon name.
QString footprintIconAsset(const QString& icon) {
  static const QHash<QString, QString> assets{
      {QStringLiteral("people"), QStringLiteral("users_group")}, {QStringLiteral("shop"), QStringLiteral("bag")},
      {QStringLiteral("document"), QStringLiteral("document")},  {QStringLiteral("search"), QStringLiteral("search")},
      {QStringLiteral("facebook"), QStringLiteral("user_rounded")}, {QStringLiteral("work"), QStringLiteral("briefcase")},
      {QStringLiteral("alternate_email"), QStringLiteral("email")}, {QStringLiteral("camera"), QStringLiteral("camera")}};
  return QStringLiteral("assets/icons/%1.svg").arg(assets.value(icon, QStringLiteral("info_circle")));
}

}  // namespace

DigitalFootprintController::DigitalFootprintController(Clock& clock, std::unique_ptr<RandomSource> random,
                                                       QObject* parent)
    : QObject(parent), m_model(m_messages, clock, std::move(random)) {
  connect(&m_model, &DigitalFootprintModel::changed, this, &DigitalFootprintController::changed);
}

DigitalFootprintController::DigitalFootprintController(QObject* parent)
    : DigitalFootprintController(Clock::current(), RandomSource::unseeded(), parent) {}

QString DigitalFootprintController::text(const QString& key, const QStringList& args) const {
  return toolText(m_messages, key, args);
}

void DigitalFootprintController::setLanguage(const QString& language) {
  m_messages.setLanguage(language);
  emit changed();
}

QString DigitalFootprintController::toneOf(FootprintRole role) {
  switch (role) {
    case FootprintRole::Danger:
      return QStringLiteral("danger");
    case FootprintRole::Accent:
      return QStringLiteral("pink");
    case FootprintRole::Success:
      break;
  }
  return QStringLiteral("success");
}

QString DigitalFootprintController::riskTone(const QString& riskLevel) {
  if (riskLevel == QLatin1String("High")) return QStringLiteral("danger");
  if (riskLevel == QLatin1String("Medium")) return QStringLiteral("pink");
  return QStringLiteral("success");
}

QString DigitalFootprintController::heroTitle() const {
  if (m_model.analyzing()) return m_model.currentStep();
  if (m_model.analysisComplete())
    return sampleResult(m_messages, text(DigitalFootprintModel::levelKeyForScore(m_model.exposureScore())));
  return QStringLiteral("Analyze Your Footprint");
}

QString DigitalFootprintController::heroSubtitle() const {
  if (m_model.analyzing()) return {};  // the progress bar stands there
  if (m_model.analysisComplete()) return m_model.summary();
  return text(QStringLiteral("discoverYourOnlinePresence"));
}

QString DigitalFootprintController::heroTone() const {
  if (!m_model.analysisComplete()) return QStringLiteral("success");
  return toneOf(DigitalFootprintModel::roleForScore(m_model.exposureScore()));
}

QString DigitalFootprintController::scoreText() const {
  return m_model.analysisComplete() ? QString::number(m_model.exposureScore()) : QString();
}

QString DigitalFootprintController::buttonText() const {
  if (m_model.analyzing()) return text(QStringLiteral("analyzing"));
  return text(m_model.analysisComplete() ? QStringLiteral("scanAgain") : QStringLiteral("startAnalysis"));
}

QString DigitalFootprintController::buttonIcon() const {
  return m_model.analyzing() ? QStringLiteral("assets/icons/timer.svg") : QStringLiteral("assets/icons/search.svg");
}

QString DigitalFootprintController::body() const {
  if (m_model.analysisComplete()) return QStringLiteral("results");
  return m_model.analyzing() ? QStringLiteral("none") : QStringLiteral("intro");
}

QVariantList DigitalFootprintController::breakdown() const {
  // Fixed figures: the tiles do not follow the generated lists.
  const auto tile = [this](const char* key, int figure, const char* tone) {
    return QVariant::fromValue(
        FootprintTile{text(QString::fromLatin1(key)), QString::number(figure), QString::fromLatin1(tone)});
  };
  return {tile("dataBrokers", 4, "danger"), tile("socialMedia", 3, "success"), tile("peopleSearch", 3, "pink"),
          tile("publicRecords", 2, "pink")};
}

QVariantList DigitalFootprintController::categories() const {
  QVariantList out;
  for (const FootprintCategory& c : m_model.categories())
    out.append(QVariant::fromValue(FootprintCategoryView{
        c.name, c.description, footprintIconAsset(c.icon), toneOf(c.role),
        m_messages.formatNumberForLocale(language(), QString::number(c.count)), c.items}));
  return out;
}

QVariantList DigitalFootprintController::dataBrokers() const {
  QVariantList out;
  for (const DataBroker& b : m_model.dataBrokers())
    out.append(QVariant::fromValue(FootprintBrokerView{
        b.name, QStringLiteral("Exposes: ") + b.dataTypes.join(QStringLiteral(", ")), b.riskLevel, riskTone(b.riskLevel)}));
  return out;
}

QVariantList DigitalFootprintController::socialAccounts() const {
  QVariantList out;
  for (const SocialMediaAccount& a : m_model.socialAccounts())
    out.append(QVariant::fromValue(FootprintAccountView{
        a.platform, a.isFound, a.isFound ? a.exposureLevel : QStringLiteral("Not Found"), footprintIconAsset(a.icon)}));
  return out;
}

QVariantList DigitalFootprintController::optOutGuide() const {
  const auto section = [this](const char* title, const char* body, const char* icon) {
    return guideSectionEntry(text(QString::fromLatin1(title)), text(QString::fromLatin1(body)), icon);
  };
  return {section("step1FindOptOutPage", "step1Content", "search.svg"),
          section("step2SubmitRequest", "step2Content", "send.svg"),
          section("step3VerifyIdentity", "step3Content", "verified_check.svg"),
          section("step4FollowUp", "step4Content", "clock_circle.svg"),
          section("proTip", "proTipContent", "lightbulb.svg")};
}

}  // namespace brelmx::security_tools
