/*
 * Checks how ad events are buffered, sent in batches, stored and restored, along with the day's
 * tally. The rig hands the service a preferences file in a temporary directory, a clock moved by
 * hand and a sink that records batches or throws. Tests call initialize() before tracking, then
 * read the sink, the buffer or the stored JSON.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <stdexcept>

#include "core/services/preferences_store.h"
#include "features/ads/ad_analytics_service.h"
#include "manual_clock.h"
#include "temp_dir.h"

using namespace brelmx;
using Json = nlohmann::ordered_json;

namespace {

// The service comes last because its construction uses the store and clock, and its sink writes to
// the members above. It is also destroyed first, while those still exist.
struct Rig {
  brelm::testing::TempDir dir{"ads-analytics"};
  QString file = QString::fromStdString((dir.path() / "prefs.json").string());
  PreferencesStore prefs{file};
  brelmx::testing::ManualClock clock{QDateTime(QDate(2026, 12, 16), QTime(9, 0))};
  std::vector<std::vector<AdAnalyticsEvent>> sent;
  bool failSend = false;
  std::unique_ptr<AdAnalyticsService> service = make();

  std::unique_ptr<AdAnalyticsService> make() {
    return std::make_unique<AdAnalyticsService>(prefs, clock, [this](const std::vector<AdAnalyticsEvent>& batch) {
      // Throws before recording, so a failed batch never shows up in the sent list.
      if (failSend) throw std::runtime_error("sink down");
      sent.push_back(batch);
    });
  }
  // A missing key gives a JSON null, whose size is 0, so size checks fail cleanly when nothing was
  // stored.
  Json stored(const char* key) const {
    const auto text = prefs.getString(QLatin1String(key));
    return text ? Json::parse(text->toStdString()) : Json();
  }
};

}  // namespace

TEST(AdAnalytics, TheTenthEventFlushesNotTheNinth) {
  Rig rig;
  rig.service->initialize();
  for (int i = 0; i < 9; ++i) rig.service->trackAdShown(QStringLiteral("unity_ads"));
  EXPECT_TRUE(rig.sent.empty());
  rig.service->trackAdClicked(QStringLiteral("unity_ads"));
  ASSERT_EQ(rig.sent.size(), 1u);
  EXPECT_EQ(rig.sent[0].size(), 10u);
  EXPECT_TRUE(rig.service->buffer().empty());
}

TEST(AdAnalytics, AFailedFlushPutsItsEventsBackInFront) {
  Rig rig;
  rig.service->initialize();
  rig.service->trackAdLoaded(QStringLiteral("unity_ads"), 120);
  rig.failSend = true;
  // Time moves on while the sink is down, so the timer's flush fails. The sink works again before
  // the next event, but two buffered events are short of the ten that would flush at once.
  rig.clock.advance(std::chrono::seconds(120));
  rig.failSend = false;
  rig.service->trackRewardQueued(5);
  ASSERT_EQ(rig.service->buffer().size(), 2u);
  EXPECT_EQ(rig.service->buffer()[0].eventName(), "ad_adLoaded");
  EXPECT_EQ(rig.service->buffer()[1].eventName(), "ad_rewardQueued");
  // The failed batch was stored for the next start.
  EXPECT_EQ(rig.stored(AdAnalyticsService::kEventsKey).size(), 1u);
}

TEST(AdAnalytics, ARestartRestoresTheBufferAndTodaysTally) {
  Rig rig;
  rig.service->initialize();
  rig.service->setUserId(QStringLiteral("77"));
  rig.service->trackAdShown(QStringLiteral("unity_ads"));
  // 90 seconds count as 1 whole minute, cut and not rounded, while the exact seconds are kept
  // beside it.
  rig.service->trackRewardEarned(QStringLiteral("unity_ads"), 90, 0.3);
  const Json reward = rig.stored(AdAnalyticsService::kEventsKey).at(1).at("parameters");
  EXPECT_EQ(reward.at("reward_minutes"), 1);
  EXPECT_EQ(reward.at("reward_seconds"), 90);
  EXPECT_EQ(reward.at("user_id"), "77");
  EXPECT_TRUE(reward.at("session_id").is_null());

  rig.service.reset();
  // A second store loads from the same file, so what is restored must have come from disk and not
  // from the first store's memory.
  PreferencesStore reopened(rig.file);
  reopened.load();
  AdAnalyticsService again(reopened, rig.clock);
  again.initialize();
  ASSERT_EQ(again.buffer().size(), 2u);
  EXPECT_EQ(again.buffer()[0].type, AdEventType::adShown);
  EXPECT_EQ(again.buffer()[1].type, AdEventType::rewardEarned);
  ASSERT_TRUE(again.todayStats());
  EXPECT_EQ(again.todayStats()->adsWatched, 1);
  EXPECT_EQ(again.todayStats()->rewardMinutes, 1);
}

TEST(AdAnalytics, StoredValuesReadBack) {
  Rig rig;
  rig.prefs.setString(QLatin1String(AdAnalyticsService::kEventsKey),
                      QStringLiteral(R"([{"event":"ad_bannerShown"},{"event":"ad_rewardQueued","parameters":{"x":1}}])"));
  rig.prefs.setString(QLatin1String(AdAnalyticsService::kDailyStatsKey),
                      QStringLiteral(R"({"date":"2026-12-15","ads_watched":4})"));
  rig.service->initialize();
  ASSERT_EQ(rig.service->buffer().size(), 2u);
  // An event name that is not recognised falls back to adRequested instead of being dropped.
  EXPECT_EQ(rig.service->buffer()[0].type, AdEventType::adRequested);
  EXPECT_EQ(rig.service->buffer()[1].type, AdEventType::rewardQueued);
  // The stored tally is dated the 15th and the clock stands at the 16th, so its four ads are not
  // carried over; the reward below starts again at 1.
  EXPECT_FALSE(rig.service->todayStats());
  rig.service->trackRewardEarned(QStringLiteral("unity_ads"), 300, 0);
  EXPECT_EQ(rig.service->todayStats()->rewardMinutes, 5);
  EXPECT_EQ(rig.service->todayStats()->adsWatched, 1);
}

TEST(AdAnalytics, BackgroundModeStopsAndRestartsTheTimer) {
  Rig rig;
  // Leaving background mode before initialize() must not start the timer.
  rig.service->setBackgroundMode(false);
  EXPECT_FALSE(rig.service->flushTimerRunning());
  rig.service->initialize();
  EXPECT_TRUE(rig.service->flushTimerRunning());
  rig.service->setBackgroundMode(true);
  EXPECT_FALSE(rig.service->flushTimerRunning());
  rig.service->setBackgroundMode(false);
  EXPECT_TRUE(rig.service->flushTimerRunning());
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
