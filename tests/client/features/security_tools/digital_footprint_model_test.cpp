/*
 * Steps the footprint model through its analysis with a manual clock, then checks the range and
 * spread of the random score and the limits between exposure levels.
 */
#include "features/security_tools/footprint/digital_footprint_model.h"

#include <gtest/gtest.h>

#include "features/security_tools/random_source.h"
#include "manual_clock.h"
#include "presentation/localization/app_message_lookup.h"
#include "qstring_printer.h"

namespace brelmx::security_tools {
namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;

TEST(DigitalFootprintModel, TimedStepsThenScoreInRange) {
  const AppMessageLookup messages(QStringLiteral("en"));
  testing::ManualClock clock;
  DigitalFootprintModel model(messages, clock, std::make_unique<RandomSource>(3));
  model.startAnalysis();
  EXPECT_EQ(model.currentStep(), QStringLiteral("Scanning social media..."));
  clock.advance(1200ms);
  EXPECT_DOUBLE_EQ(model.progress(), 0.25);
  model.startAnalysis();  // ignored while running
  clock.advance(2400ms);
  // Had the second start restarted the analysis at 1200 ms, only two steps would be done by now
  // and progress would be 0.5.
  EXPECT_DOUBLE_EQ(model.progress(), 0.75);
  // Stops 1 ms short of 1200 + 2400 + 800 = 4400 ms to pin the exact end.
  clock.advance(799ms);
  EXPECT_TRUE(model.analyzing());
  clock.advance(1ms);
  EXPECT_FALSE(model.analyzing());
  EXPECT_TRUE(model.analysisComplete());
  EXPECT_EQ(model.summary(), QStringLiteral("Found 12 exposures across 4 categories"));

  QSet<int> scores;
  for (int run = 0; run < 200; ++run) {
    model.startAnalysis();
    clock.advance(4400ms);
    ASSERT_GE(model.exposureScore(), 35);
    ASSERT_LE(model.exposureScore(), 79);
    scores.insert(model.exposureScore());
  }
  // The range 35 to 79 holds 45 values, so 200 draws from one continuing source should easily
  // reach more than 30 of them.
  EXPECT_GT(scores.size(), 30) << "the score is drawn anew on every run";
}

TEST(DigitalFootprintModel, LevelsByScore) {
  // Each limit belongs to the level above it: 30 is already moderate and 60 already high.
  EXPECT_EQ(DigitalFootprintModel::levelKeyForScore(29), QStringLiteral("lowExposure"));
  EXPECT_EQ(DigitalFootprintModel::levelKeyForScore(30), QStringLiteral("moderateExposure"));
  EXPECT_EQ(DigitalFootprintModel::levelKeyForScore(59), QStringLiteral("moderateExposure"));
  EXPECT_EQ(DigitalFootprintModel::levelKeyForScore(60), QStringLiteral("highExposure"));
  EXPECT_EQ(DigitalFootprintModel::roleForScore(60), FootprintRole::Danger);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx::security_tools
