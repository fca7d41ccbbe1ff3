/*
 * Runs the catalogue generator as a separate python3 process, once per data row, and compares its
 * exit code and printed text with the row. Each run works in its own temporary directory, which
 * holds the catalogue, a Persian language file and, for some rows, a QML file to scan. One row
 * must succeed and leave generated sources behind; the others must exit with 1 and name the
 * mistake.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "l10n_generator_fixtures.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

// Runs the catalogue generator as the build does and checks that bad input fails it.
class L10nGeneratorTest : public QObject {
  Q_OBJECT

 private slots:
  void generator_data() {
    QTest::addColumn<QByteArray>("catalogueJson");
    QTest::addColumn<QByteArray>("faJson");
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // The figures match the messages left untranslated: of three, fa.json covers two, leaving 1,
    // while no zh file is written at all, leaving 3.
    QTest::newRow("good") << catalogue(goodMessages()) << QByteArray(fixture0())
                          << QByteArray("Text { text: L10n.ok + L10n.localeName }") << 0 << "fa: 1, zh: 3";
    QTest::newRow("unknown key in a language") << catalogue(goodMessages()) << QByteArray(fixture1())
                                               << QByteArray() << 1 << "key nope is not in the catalogue";
    QTest::newRow("placeholder not a parameter") << catalogue(goodMessages())
                                                 << QByteArray(fixture2()) << QByteArray() << 1
                                                 << "placeholder {count} is not a parameter";
    QTest::newRow("malformed placeholder") << catalogue(goodMessages()) << QByteArray(fixture3()) << QByteArray()
                                           << 1 << "malformed placeholder";
    QTest::newRow("English placeholder without parameter")
        << catalogue(fixture4()) << QByteArray("{}") << QByteArray() << 1
        << "placeholder {x} is not a parameter";
    // The text is one space, so a blank string has to be refused like an empty one.
    QTest::newRow("empty English text") << catalogue(R"({"key": "ok", "params": [], "en": " "})")
                                        << QByteArray("{}") << QByteArray() << 1 << "key ok has no English text";
    QTest::newRow("duplicate key") << catalogue(fixture5())
                                   << QByteArray("{}") << QByteArray() << 1 << "key ok appears twice";
    QTest::newRow("QML reads a missing key") << catalogue(goodMessages()) << QByteArray("{}")
                                             << QByteArray("Text { text: L10n.okay }") << 1
                                             << "reads L10n.okay, which is not in the catalogue";
  }
  void generator() {
    QFETCH(QByteArray, catalogueJson);
    QFETCH(QByteArray, faJson);
    QFETCH(QByteArray, qml);
    QTemporaryDir dir;
    // The lambda must return nothing, because QVERIFY leaves it with a bare return when the file
    // does not open.
    auto write = [&dir](const QString& name, const QByteArray& bytes) {
      QFile f(dir.filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    // QFile::open creates no directories, so lang has to exist before fa.json is written into it.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("lang")));
    write(QStringLiteral("catalogue.json"), catalogueJson);
    write(QStringLiteral("lang/fa.json"), faJson);
    QStringList args = {QStringLiteral(BRELMX_GENERATOR), QStringLiteral("--catalogue"), dir.filePath("catalogue.json"),
                        QStringLiteral("--lang-dir"), dir.filePath("lang"), QStringLiteral("--out"), dir.filePath("out")};
    // Rows with empty QML pass no --scan, so their result depends on the catalogue and the
    // language file alone.
    if (!qml.isEmpty()) {
      write(QStringLiteral("View.qml"), qml);
      args << QStringLiteral("--scan") << dir.filePath("View.qml");
    }
    QProcess process;
    process.start(QStringLiteral("python3"), args);
    // False when python3 does not start or runs past 60 seconds; stopping here keeps a meaningless
    // exit code from being compared.
    QVERIFY(process.waitForFinished(60000));
    // Both channels are joined, so a row need not say which of them carries its message.
    const QString output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    QTEST(process.exitCode(), "exitCode");
    QFETCH(QString, message);
    QVERIFY2(output.contains(message), qPrintable(output));
    // The test never creates "out", so the generator has to. The zh_TW catalogue language gives a
    // file name in lower case, zh_tw.
    if (process.exitCode() == 0) {
      QVERIFY(QFile::exists(dir.filePath("out/app_localizations.h")));
      QVERIFY(QFile::exists(dir.filePath("out/app_localizations_zh_tw.cpp")));
    }
  }
};

BRELM_QTEST_GUILESS_MAIN(L10nGeneratorTest)

#include "l10n_generator_test.moc"

}  // namespace BRELM_TEST_FILE
