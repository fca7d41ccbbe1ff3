#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/services/preferences_store.h"
#include "core/smart_connect/connection_memory.h"
#include "manual_clock.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using namespace std::chrono_literals;

namespace {

class ConnectionMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override { m_store.load(); }
  QString stored(const QString& key) const { return m_store.getString(key).value_or(QString()); }
  qint64 nowMs() const { return m_clock.now().toMSecsSinceEpoch(); }

  QTemporaryDir m_dir;
  PreferencesStore m_store{m_dir.filePath("prefs.json")};
  brelmx::testing::ManualClock m_clock;
  ConnectionMemory m_memory{&m_store, m_clock};
};

}  // namespace

TEST_F(ConnectionMemoryTest, FirstSuccessWritesTheRecord) {
  m_memory.recordSuccess(QStringLiteral("IR"), QStringLiteral("VLESS:TCP + Reality:Microsoft Teams"), 2);
  const QString t = QString::number(nowMs());
  EXPECT_EQ(stored("conn_memory_v2_r:ir"),
            "{\"v\":2,\"lastGood\":\"VLESS:TCP + Reality:Microsoft Teams\",\"lastGoodTs\":" + t +
                ",\"arms\":{\"VLESS:TCP + Reality:Microsoft Teams\":{\"k\":\"VLESS:TCP + Reality:Microsoft Teams\","
                "\"c\":2,\"a\":2.0,\"b\":1.0,\"ss\":1,\"fs\":0,\"t\":" +
                t + "}}}");
  m_memory.recordSuccess(std::nullopt, QStringLiteral("K"), 0);
  EXPECT_TRUE(m_store.containsKey("conn_memory_v2_r:unknown"));
  m_memory.recordSuccess(QStringLiteral("DE"), QString(), 0);
  EXPECT_FALSE(m_store.containsKey("conn_memory_v2_r:de"));
}

TEST_F(ConnectionMemoryTest, CountsAreCappedAtFifty) {
  for (int i = 0; i < 60; ++i) m_memory.recordSuccess(QStringLiteral("ru"), QStringLiteral("K"), 0);
  const auto json = nlohmann::json::parse(stored("conn_memory_v2_r:ru").toStdString());
  const auto& armJson = json["arms"]["K"];
  EXPECT_NEAR(armJson["a"].get<double>() + armJson["b"].get<double>(), 50.0, 1e-9);
  EXPECT_LT(armJson["b"].get<double>(), 1.0);
  EXPECT_EQ(armJson["ss"], 60);
}

TEST_F(ConnectionMemoryTest, TwentyFifthArmEvictsTheOldest) {
  for (int i = 0; i < 24; ++i) {
    m_memory.recordSuccess(QStringLiteral("cn"), QStringLiteral("arm%1").arg(i), 0);
    m_clock.advance(1ms);
  }
  // Arm 0 succeeded first but is renewed, so arm 1 is now the oldest.
  m_clock.advance(1ms);
  m_memory.recordSuccess(QStringLiteral("cn"), QStringLiteral("arm0"), 0);
  m_memory.recordSuccess(QStringLiteral("cn"), QStringLiteral("arm24"), 0);
  const auto arms = nlohmann::json::parse(stored("conn_memory_v2_r:cn").toStdString())["arms"];
  EXPECT_EQ(arms.size(), 24u);
  EXPECT_TRUE(arms.contains("arm0"));
  EXPECT_FALSE(arms.contains("arm1"));
  EXPECT_TRUE(arms.contains("arm24"));
  EXPECT_TRUE(arms.contains("arm2"));
}

TEST_F(ConnectionMemoryTest, LastGoodExpiresAfterFourteenDays) {
  m_memory.recordSuccess(QStringLiteral("IR"), QStringLiteral("K"), 1);
  m_clock.advance(std::chrono::days(14));
  EXPECT_EQ(m_memory.getLastGood(QStringLiteral("ir")), "K");
  m_clock.advance(1ms);
  EXPECT_EQ(m_memory.getLastGood(QStringLiteral("ir")), std::nullopt);
  EXPECT_EQ(m_memory.getLastGood(QStringLiteral("de")), std::nullopt);
}

TEST_F(ConnectionMemoryTest, UnreadableRecordsAreEmptyAndOverwritten) {
  const char* bad[] = {"not json", R"({"lastGood":5})", R"({"arms":[1]})", R"({"arms":{"K":{"a":"x"}}})"};
  for (const char* text : bad) {
    m_store.setString("conn_memory_v2_r:by", text);
    EXPECT_EQ(m_memory.getLastGood(QStringLiteral("BY")), std::nullopt) << text;
    m_memory.recordSuccess(QStringLiteral("BY"), QStringLiteral("N"), 0);
    const auto json = nlohmann::json::parse(stored("conn_memory_v2_r:by").toStdString());
    EXPECT_EQ(json["arms"].size(), 1u) << text;
    EXPECT_EQ(json["arms"]["N"]["a"], 2.0) << text;
  }
  // Lenient members: doubles where whole numbers are kept, entries that are not objects skipped.
  m_store.setString("conn_memory_v2_r:tr",
                    QStringLiteral(R"({"lastGood":"K","lastGoodTs":%1.7,"arms":{"K":{"ss":3.9,"a":4},"x":7}})")
                        .arg(nowMs()));
  EXPECT_EQ(m_memory.getLastGood(QStringLiteral("TR")), "K");
  m_memory.recordSuccess(QStringLiteral("TR"), QStringLiteral("K"), 0);
  const auto json = nlohmann::json::parse(stored("conn_memory_v2_r:tr").toStdString());
  EXPECT_EQ(json["arms"]["K"]["ss"], 4);
  EXPECT_EQ(json["arms"]["K"]["a"], 5.0);
  EXPECT_FALSE(json["arms"].contains("x"));
}

TEST_F(ConnectionMemoryTest, ReorderedIndices) {
  const QStringList keys = {"x", "y", "x", "z"};
  EXPECT_EQ(ConnectionMemory::reorderedIndices(keys, "x"), (QList<int>{0, 2, 1, 3}));
  EXPECT_EQ(ConnectionMemory::reorderedIndices(keys, ""), (QList<int>{0, 1, 2, 3}));
  EXPECT_EQ(ConnectionMemory::reorderedIndices(keys, "z"), (QList<int>{3, 0, 1, 2}));
}

}  // namespace BRELM_TEST_FILE
