#include "core/services/preferences_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brelmx {
namespace BRELM_TEST_FILE {

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class PreferencesStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path() const { return dir.filePath(QStringLiteral("prefs/shared_preferences.json")); }
};

TEST_F(PreferencesStoreTest, TypedValuesSurviveAReopen) {
  PreferencesStore store(path());
  store.load();
  store.setString(QStringLiteral("s"), QStringLiteral("héllo"));
  store.setBool(QStringLiteral("b"), true);
  store.setInt(QStringLiteral("i"), 1'234'567'890'123);
  store.setDouble(QStringLiteral("d"), 2.5);
  store.setStringList(QStringLiteral("l"), {QStringLiteral("a"), QStringLiteral("b")});

  PreferencesStore reopened(path());
  reopened.load();
  EXPECT_EQ(reopened.getString(QStringLiteral("s")), QStringLiteral("héllo"));
  EXPECT_EQ(reopened.getBool(QStringLiteral("b")), true);
  EXPECT_EQ(reopened.getInt(QStringLiteral("i")), 1'234'567'890'123);
  EXPECT_EQ(reopened.getDouble(QStringLiteral("d")), 2.5);
  EXPECT_EQ(reopened.getStringList(QStringLiteral("l")), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(PreferencesStoreTest, AValueOfAnotherTypeReadsAsNothing) {
  PreferencesStore store(path());
  store.setString(QStringLiteral("k"), QStringLiteral("true"));
  store.setDouble(QStringLiteral("x"), 1.5);
  EXPECT_EQ(store.getBool(QStringLiteral("k")), std::nullopt);
  EXPECT_EQ(store.getInt(QStringLiteral("k")), std::nullopt);
  EXPECT_EQ(store.getInt(QStringLiteral("x")), std::nullopt);
  EXPECT_EQ(store.getString(QStringLiteral("missing")), std::nullopt);
}

TEST_F(PreferencesStoreTest, RemoveAndClearAreWrittenThrough) {
  PreferencesStore store(path());
  store.setBool(QStringLiteral("a"), true);
  store.setBool(QStringLiteral("b"), false);
  store.remove(QStringLiteral("a"));
  PreferencesStore reopened(path());
  reopened.load();
  EXPECT_EQ(reopened.keys(), QStringList({QStringLiteral("b")}));
  reopened.clear();
  PreferencesStore again(path());
  again.load();
  EXPECT_TRUE(again.keys().isEmpty());
}

TEST_F(PreferencesStoreTest, AMissingFileIsAnEmptyStore) {
  PreferencesStore store(path());
  EXPECT_NO_THROW(store.load());
  EXPECT_TRUE(store.keys().isEmpty());
  EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(PreferencesStoreTest, AFileThatIsNotAJsonObjectIsReportedCorrupt) {
  for (const QByteArray& bytes : {QByteArray("{\"a\": tru"), QByteArray("[1,2]"), QByteArray("\"text\""),
                                  QByteArray("\xff\xfe")}) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("prefs"))));
    writeFile(path(), bytes);
    PreferencesStore store(path());
    EXPECT_THROW(store.load(), CorruptPreferencesError) << bytes.constData();
  }
}

TEST_F(PreferencesStoreTest, AWriteThatCannotBeMadeIsReportedAndLeavesTheValue) {
  // A directory where the file should be makes every save fail.
  ASSERT_TRUE(QDir().mkpath(path()));
  PreferencesStore store(path());
  EXPECT_THROW(store.setBool(QStringLiteral("k"), true), PreferencesWriteError);
  EXPECT_FALSE(store.containsKey(QStringLiteral("k")));
}

TEST_F(PreferencesStoreTest, KillingAWriterAtAnyMomentLeavesAReadableFile) {
  int argc = 0;
  QCoreApplication app(argc, nullptr);
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("prefs"))));
  for (int i = 0; i < 200; ++i) {
    QProcess writer;
    writer.start(QStringLiteral(PREFS_WRITER_PATH), {path()});
    ASSERT_TRUE(writer.waitForStarted());
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << "iteration " << i;
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(30000));

    PreferencesStore store(path());
    ASSERT_NO_THROW(store.load()) << "iteration " << i;
    const std::optional<qint64> round = store.getInt(QStringLiteral("round"));
    ASSERT_TRUE(round.has_value()) << "iteration " << i;
    const std::optional<QString> filler = store.getString(QStringLiteral("filler"));
    ASSERT_TRUE(filler.has_value());
    // Each file holds a consistent pair: the filler of the same or the previous round.
    EXPECT_TRUE(filler->endsWith(QString::number(*round)) || filler->endsWith(QString::number(*round - 1)));
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
