/*
 * Downloads, replaces and deletes models against a local devserver and checks the files left on
 * disk, the results returned and the status shown to the user. ModelRig joins the server, a
 * temporary directory, the ModelManager and the MLProvider above it. A test scripts the server
 * through its "/__dev" endpoints, runs a download on the manager or the provider, then reads the
 * folder back. A scripted answer serves one GET, so it must be set before the download it is meant
 * for.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "devserver_process.h"
#include "features/security/ml/ml_provider.h"
#include "features/security/ml/tflite_runtime.h"
#include "features/security/screens/model_settings_controller.h"
#include "task_runner.h"
#include "temp_dir.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::DownloadResult;
using brelmx::MLProvider;
using brelmx::ModelManager;
using brelmx::testing::finish;

namespace {

// A model manager over a devserver of its own and a fresh storage directory.
struct ModelRig {
  // The order of these members matters. They are built from top to bottom, and later ones use
  // earlier ones: models needs dir and the server's port, provider needs models, service and
  // runtime. Destruction runs the other way, so the server goes last.
  brelmvpn::devtest::DevserverProcess server;
  brelm::testing::TempDir home{"brelmx-models-"};
  // Only the path is formed here; the rig does not make the folder itself.
  QString dir = QString::fromStdString((home.path() / "ml_models").string());
  ModelManager models{dir, QStringLiteral("http://127.0.0.1:%1/v1/ml/models").arg(server.port())};
  brelmx::TfliteRuntime runtime;
  brelmx::MLService service{runtime};
  MLProvider provider{models, service, runtime};

  void serveChunked(bool chunked) const {
    const auto reply = server.request("POST", "/__dev/models", nlohmann::json{{"chunked", chunked}}.dump());
    QCOMPARE(reply.status, 200);
  }
  // The path is appended to "/v1/ml/models", so "/url_classifier/checksum" matches a GET of
  // "/v1/ml/models/url_classifier/checksum". After that one answer the server replies as usual
  // again.
  void script(const std::string& path, int status, const std::string& body, int delayMs = 0) const {
    const nlohmann::json rule{{"method", "GET"}, {"path", "/v1/ml/models" + path}, {"status", status},
                              {"body", body},    {"count", 1},                     {"delay_ms", delayMs}};
    QCOMPARE(server.request("POST", "/__dev/fail", rule.dump()).status, 200);
  }
  // QDir sorts by name unless told otherwise, so the result can be compared with a fixed list. A
  // folder that does not exist gives an empty one.
  QStringList files() const { return QDir(dir).entryList(QDir::Files); }
  QByteArray read(const QString& name) const {
    QFile file(dir + QLatin1Char('/') + name);
    // A file that cannot be opened reads as empty bytes, not as a failure of the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

// A runtime that is there or not, as the test says; its interpreters hold nothing.
class SwitchedRuntime final : public brelmx::IInferenceRuntime {
 public:
  explicit SwitchedRuntime(bool available) : m_available(available) {}
  bool isAvailable() const override { return m_available; }
  QString unavailableReason() const override { return m_available ? QString() : QStringLiteral("unavailable (test)"); }
  // Ignores the bytes, so a result depends on the switch alone and not on what the server sent as
  // a model.
  std::unique_ptr<brelmx::InferenceInterpreter> createInterpreter(const QByteArray&) override {
    if (!m_available) throw std::runtime_error("no runtime");
    return std::make_unique<brelmx::InferenceInterpreter>();
  }

 private:
  bool m_available;
};

}  // namespace

class ModelDownloadsDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  // Progress is reported only when the answer announced its length; both install the model
  // with the server's version in its metadata.
  void downloadsWithAndWithoutLength() {
    ModelRig rig;
    finish(rig.provider.initialize());
    QCOMPARE(rig.provider.downloadedCount(), 0);
    for (const bool chunked : {false, true}) {
      // The plain answer comes first and the chunked one second, both for the same model, so the
      // second round also downloads over an installed copy.
      rig.serveChunked(chunked);
      std::vector<double> fractions;
      const DownloadResult result = finish(rig.models.downloadModel(QStringLiteral("scam_classifier"),
                                                                    [&](double f) { fractions.push_back(f); }));
      QVERIFY2(result.success, qPrintable(result.error.value_or(QString())));
      QCOMPARE(result.version.value_or(QString()), QStringLiteral("1.2.0"));
      // Not chunked means at least one progress report, chunked means none, so emptiness must
      // equal the flag.
      QCOMPARE(fractions.empty(), chunked);
      if (!chunked) QCOMPARE(fractions.back(), 1.0);
    }
    QCOMPARE(rig.models.getLocalVersion(QStringLiteral("scam_classifier")).value_or(QString()), QStringLiteral("1.2.0"));
    QCOMPARE(rig.files(), QStringList({QStringLiteral("scam_classifier.tflite"), QStringLiteral("scam_classifier_metadata.json")}));
    const QByteArray metadata = rig.read(QStringLiteral("scam_classifier_metadata.json"));
    // Only the start is compared because the value of "downloadedAt" changes with each run.
    const QByteArray expectedStart = "{\"modelId\":\"scam_classifier\",\"version\":\"1.2.0\",\"downloadedAt\":\"";
    QVERIFY(metadata.startsWith(expectedStart));
  }

  // A wrong checksum keeps the copy installed before and leaves no ".tmp"; so does a file
  // without the TFLite identifier, refused before any hash or runtime sees it.
  void badDownloadsKeepThePreviousFile() {
    ModelRig rig;
    finish(rig.models.initialize());
    QVERIFY(finish(rig.models.downloadModel(QStringLiteral("url_classifier"))).success);
    const QByteArray installed = rig.read(QStringLiteral("url_classifier.tflite"));

    // A SHA-256 digest has 64 hexadecimal digits, so this one is well formed and fails only by not
    // matching the file.
    const std::string wrongSum = nlohmann::json{{"sha256", std::string(64, 'a')}}.dump();
    rig.script("/url_classifier/checksum", 200, wrongSum);
    DownloadResult result = finish(rig.models.downloadModel(QStringLiteral("url_classifier")));
    QVERIFY(!result.success);
    QCOMPARE(result.error.value_or(QString()), QStringLiteral("Checksum verification failed"));

    // The scripted checksum was used up by the download before, so this time only the file is
    // replaced. Its bytes at offset 4 read "n by", not the identifier.
    rig.script("/url_classifier.tflite", 200, "plain bytes, no model here");
    result = finish(rig.models.downloadModel(QStringLiteral("url_classifier")));
    QVERIFY(!result.success);
    QCOMPARE(result.error.value_or(QString()), QStringLiteral("Not a TensorFlow Lite model"));

    // Compared after both failures with the bytes read before them, so neither attempt may have
    // touched the installed file.
    QCOMPARE(rig.read(QStringLiteral("url_classifier.tflite")), installed);
    QCOMPARE(rig.files().filter(QStringLiteral(".tmp")), QStringList());
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, rig.models.getModelPath(QStringLiteral("nope")));
  }

  void oneDownloadAtATimeAndDeleteAllMidDownload() {
    ModelRig rig;
    finish(rig.provider.initialize());
    // The length 8 keeps the zero bytes of the header in the string. The delay of 1500 ms holds
    // this download open while the rest of the test acts on it.
    rig.script("/app_risk.tflite", 200, std::string("\x1c\x00\x00\x00TFL3", 8) + "slow", 1500);
    // Started but not waited for. The checks follow directly, so the provider has to mark itself
    // busy as soon as the download starts.
    brelmx::testing::Running<DownloadResult> first(rig.provider.downloadModel(QStringLiteral("app_risk")));
    QVERIFY(rig.provider.isDownloading());
    QCOMPARE(rig.provider.currentDownload().value_or(QString()), QStringLiteral("app_risk"));
    // The second request is turned down with an error result; it is neither queued nor thrown, and
    // the first one goes on.
    const DownloadResult second = finish(rig.provider.downloadModel(QStringLiteral("scam_classifier")));
    QCOMPARE(second.error.value_or(QString()), QStringLiteral("Another download is in progress"));

    rig.provider.deleteAllModels();
    // The wait has to come before value(), as the result exists only once the download has ended.
    QVERIFY(first.wait(10000));
    QVERIFY(!first.value().success);
    QVERIFY(!rig.provider.isDownloading());
    QVERIFY(!rig.provider.currentDownload());
    // Nothing may be left although the answer was still on its way when the models were deleted.
    // The folder itself stays.
    QCOMPARE(rig.files(), QStringList());
    QVERIFY(QDir(rig.dir).exists());
  }

  // A models folder that cannot be made (its parent is a file) holds nothing to delete: both
  // deletions leave the state as it is instead of failing.
  void deletingWithoutAModelsFolderChangesNothing() {
    QTemporaryDir home;
    QFile blocker(home.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // "file" is a regular file, so no folder can be created beneath it, and initialize has to get
    // through that without throwing.
    brelmx::ModelManager models(home.filePath(QStringLiteral("file/ml_models")), QStringLiteral("http://127.0.0.1:9"));
    brelmx::testing::finish(models.initialize());
    const auto before = models.getDownloadStatus();
    models.deleteAllModels();
    models.deleteModel(brelmx::ModelInfo::availableModels().front().id);
    QCOMPARE(models.getDownloadStatus(), before);
  }

  // A stored model reads "ML Ready" only where a runtime can run it; without one the settings
  // say the models are only stored.
  void theStatusSaysWhatTheRuntimeAllows_data() {
    // Qt Test calls this function first and then runs the test once per row. The column names must
    // match those used by QFETCH and QTEST.
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("title");
    QTest::newRow("with a runtime") << true << "ML Ready";
    QTest::newRow("without a runtime") << false << "Models Stored";
  }
  void theStatusSaysWhatTheRuntimeAllows() {
    QFETCH(bool, available);
    ModelRig rig;
    // Takes the place of the rig's runtime, with a service and a provider of its own on top; the
    // rig still supplies the server and the model manager.
    SwitchedRuntime runtime(available);
    brelmx::MLService service{runtime};
    MLProvider provider{rig.models, service, runtime};
    brelmx::ModelSettingsController settings(provider);
    finish(provider.initialize());
    // With no model stored the title is the same in both rows, whether a runtime is there or not.
    QCOMPARE(settings.statusTitle(), QStringLiteral("Setup Required"));
    QVERIFY(!settings.ready());
    QCOMPARE(settings.runtimeAvailable(), available);
    const DownloadResult result = finish(provider.downloadModel(QStringLiteral("scam_classifier")));
    QVERIFY2(result.success, qPrintable(result.error.value_or(QString())));
    QTEST(settings.statusTitle(), "title");
    QCOMPARE(settings.ready(), available);
    // The same controller is asked again, so the title has to follow the language at the time of
    // the call.
    settings.setLanguage(QStringLiteral("fa"));
    QCOMPARE(settings.statusTitle(), available ? QStringLiteral("یادگیری ماشین آماده است") : QStringLiteral("مدل‌ها ذخیره شده‌اند"));
  }

  void runtimeIsUnavailableHere() {
    brelmx::TfliteRuntime runtime;
    QVERIFY(!runtime.isAvailable());
    QVERIFY(runtime.unavailableReason().startsWith(QStringLiteral("unavailable")));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, runtime.createInterpreter(QByteArray("no identifier at all")));
    // The identifier check is static and works without a runtime. The 12 bytes are the 8 of the
    // header and the 4 of "rest".
    QVERIFY(brelmx::TfliteRuntime::hasTfliteIdentifier(QByteArray("\x1c\x00\x00\x00TFL3rest", 12)));
  }

  void formattedSizes() {
    QStringList sizes;
    for (const brelmx::ModelInfo& model : brelmx::ModelInfo::availableModels()) sizes << model.formattedSize();
    QCOMPARE(sizes, QStringList({"5.0 MB", "3.0 MB", "10.0 MB", "15.0 MB", "20.0 MB"}));
    // The outer parentheses are needed because the preprocessor would split the macro's arguments
    // at the commas inside the braces. A size of 900 stays in bytes, while 4096 / 1024 gives "4
    // KB" without a decimal.
    QCOMPARE((brelmx::ModelInfo{{}, {}, {}, {}, 900, {}}).formattedSize(), QStringLiteral("900 bytes"));
    QCOMPARE((brelmx::ModelInfo{{}, {}, {}, {}, 4096, {}}).formattedSize(), QStringLiteral("4 KB"));
  }
};

BRELM_QTEST_GUILESS_MAIN(ModelDownloadsDevserverTest)

#include "model_downloads_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
