/*
 * Checks what the footprint controller offers for display before, during and after an analysis.
 * Starting one shows step messages until 4400 ms of clock time have passed, when a random score
 * and the result sections appear. A later analysis changes the title at once but leaves the old
 * score, colour and sections standing until it ends. The language can be switched afterwards
 * without running the analysis again.
 */
#include "features/security_tools/footprint/digital_footprint_controller.h"

#include <gtest/gtest.h>

#include "features/security_tools/footprint/footprint_views.h"
#include "features/security_tools/random_source.h"
#include "manual_clock.h"
#include "qstring_printer.h"

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;

class DigitalFootprintControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { controller.setLanguage(QStringLiteral("en")); }
  testing::ManualClock clock;
  // The fixed seed makes runs repeatable, yet the tests expect no particular score, just one
  // within the range.
  DigitalFootprintController controller{clock, std::make_unique<RandomSource>(11)};
};

// Idle, the first analysis, its result, and a second analysis that keeps the old result on screen.
TEST_F(DigitalFootprintControllerTest, HeroAndBodyFollowTheAnalysis) {
  EXPECT_EQ(controller.heroTitle(), QStringLiteral("Analyze Your Footprint"));
  EXPECT_EQ(controller.heroSubtitle(), QStringLiteral("Discover your online presence"));
  EXPECT_EQ(controller.heroTone(), QStringLiteral("success"));
  EXPECT_EQ(controller.buttonText(), QStringLiteral("Start Analysis"));
  EXPECT_EQ(controller.body(), QStringLiteral("intro"));
  EXPECT_EQ(controller.scoreText(), QString());

  controller.startAnalysis();
  EXPECT_EQ(controller.body(), QStringLiteral("none")) << "nothing below the hero during the first analysis";
  EXPECT_EQ(controller.heroTitle(), QStringLiteral("Scanning social media..."));
  EXPECT_EQ(controller.buttonText(), QStringLiteral("Analyzing..."));
  // The full length of an analysis: three steps of 1200 ms and a last one of 800 ms.
  clock.advance(4400ms);
  EXPECT_EQ(controller.body(), QStringLiteral("results"));
  const int score = controller.scoreText().toInt();
  ASSERT_GE(score, 35);
  ASSERT_LE(score, 79);
  EXPECT_DOUBLE_EQ(controller.ringProgress(), score / 100.0);
  // The expected texts follow from the drawn score: 60 gives High Exposure, danger and a ring of
  // 0.6, while 59 gives Moderate Exposure and pink. The low level starts below 30, out of reach
  // for scores from 35 to 79.
  const QString level = score >= 60 ? QStringLiteral("Sample result: High Exposure") : QStringLiteral("Sample result: Moderate Exposure");
  const QString tone = score >= 60 ? QStringLiteral("danger") : QStringLiteral("pink");
  EXPECT_EQ(controller.heroTitle(), level);
  EXPECT_EQ(controller.heroTone(), tone);
  EXPECT_EQ(controller.heroSubtitle(), QStringLiteral("Found 12 exposures across 4 categories"));
  EXPECT_EQ(controller.buttonText(), QStringLiteral("Scan Again"));

  controller.startAnalysis();
  EXPECT_EQ(controller.body(), QStringLiteral("results")) << "the old results stay during a new analysis";
  EXPECT_EQ(controller.scoreText().toInt(), score);
  EXPECT_EQ(controller.heroTone(), tone) << "step messages in the old level's colour";
  EXPECT_EQ(controller.heroTitle(), QStringLiteral("Scanning social media..."));
}

// The result sections: fixed breakdown figures, category counts in the language's digits with a plain
// score, brokers' and accounts' colours and texts, and the five steps of the removal guide.
TEST_F(DigitalFootprintControllerTest, ResultSections) {
  controller.startAnalysis();
  clock.advance(4400ms);
  controller.setLanguage(QStringLiteral("fa"));
  QStringList figures;
  for (const QVariant& tile : controller.breakdown()) figures << tile.value<FootprintTile>().figure;
  // The four figures add up to the 12 exposures of the summary and keep plain digits even in this
  // language, unlike the category count below.
  EXPECT_EQ(figures, (QStringList{"4", "3", "3", "2"}));
  EXPECT_EQ(controller.categories().at(1).value<FootprintCategoryView>().count, QString(QChar(0x06F4)));
  EXPECT_EQ(controller.categories().at(1).value<FootprintCategoryView>().tone, QStringLiteral("danger"));
  // isDigit() also accepts Persian digits, so the comparison with 0x80 is what pins the score to
  // ASCII.
  EXPECT_TRUE(controller.scoreText().at(0).isDigit() && controller.scoreText().at(0).unicode() < 0x80)
      << "the score keeps plain digits";

  const auto spokeo = controller.dataBrokers().at(0).value<FootprintBrokerView>();
  // Still expected in English after the switch to "fa", as are the account levels below.
  EXPECT_EQ(spokeo.exposes, QStringLiteral("Exposes: Name, Address, Phone, Email"));
  EXPECT_EQ(spokeo.tone, QStringLiteral("danger"));
  EXPECT_EQ(controller.dataBrokers().at(2).value<FootprintBrokerView>().tone, QStringLiteral("pink"));
  // Case matters: lower-case "high" gets the calm tone here, while account levels are written
  // "High". The dark web controller's severityTone has it the other way round, with lower-case
  // words as the alarming ones.
  EXPECT_EQ(DigitalFootprintController::riskTone(QStringLiteral("high")), QStringLiteral("success"));

  const auto instagram = controller.socialAccounts().at(3).value<FootprintAccountView>();
  EXPECT_FALSE(instagram.found);
  EXPECT_EQ(instagram.level, QStringLiteral("Not Found"));
  EXPECT_EQ(controller.socialAccounts().at(0).value<FootprintAccountView>().level, QStringLiteral("High"));
  EXPECT_EQ(controller.optOutGuide().size(), 5);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
