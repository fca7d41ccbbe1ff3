/*
 * Downloads catalogue models into one folder and keeps a small JSON metadata file beside each. A
 * download streams to a ".tmp" file while hashing it, compares the digest with the one the server
 * names, asks for the version, writes the metadata and only then renames the file into place. The
 * folder must be set up first, which a download does on demand. Coroutines check a lifetime watch
 * after network waits, before they use members again.
 */
#include "features/security/ml/model_manager.h"

#include <QCoroSignal>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStandardPaths>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/network/http_client.h"

namespace brelmx {

namespace {

// A TensorFlow Lite flatbuffer carries its file identifier at bytes 4 to 7.
constexpr char kTfliteIdentifier[] = "TFL3";

// A SHA-256 digest is 32 bytes, so 64 hex characters; the caller has already lowered the case.
bool isLowerHex64(const QString& text) {
  if (text.size() != 64) return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || (c >= 'a' && c <= 'f'); });
}

QCoro::Task<nlohmann::json> getJsonObject(const QString& url) {
  HttpClient http(HttpTimeouts{std::chrono::milliseconds(ModelManager::kTransferTimeoutMs),
                               std::chrono::milliseconds(ModelManager::kTransferTimeoutMs),
                               std::chrono::milliseconds(ModelManager::kTransferTimeoutMs)});
  const HttpClient::Result result = co_await http.get(QUrl(url));
  // Only a 2xx answer counts. With a status of 0 the message carries the transport's error text
  // instead of a number.
  if (!result.answered() || result.status < 200 || result.status > 299) {
    throw std::runtime_error(QStringLiteral("GET %1 failed: %2")
                                 .arg(url, result.status ? QString::number(result.status) : result.errorString)
                                 .toStdString());
  }
  // With exceptions turned off, malformed text parses to a discarded value, which is no object
  // either, so both cases end in the same error.
  nlohmann::json body = nlohmann::json::parse(result.body.begin(), result.body.end(), nullptr, false);
  if (!body.is_object()) throw std::runtime_error("the answer of " + url.toStdString() + " is not a JSON object");
  co_return body;
}

void removeIfPresent(const QString& path) {
  if (QFile::exists(path)) QFile::remove(path);
}

}  // namespace

ModelManager::ModelManager(QString modelDir, QString modelsBaseUrl)
    : m_modelDir(std::move(modelDir)), m_baseUrl(std::move(modelsBaseUrl)) {}

ModelManager::~ModelManager() { m_lifetime.end(); }

QString ModelManager::defaultModelDir() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/ml_models");
}

QCoro::Task<void> ModelManager::initialize() {
  if (m_initialized) co_return;
  // mkpath also succeeds when the folder already exists. A failure is logged, not thrown, and
  // m_initialized stays false, so a later call tries again and requireDir() stops a download.
  if (!QDir().mkpath(m_modelDir)) {
    m_log.error(QStringLiteral("❌ ModelManager: Initialization failed: cannot create %1").arg(m_modelDir));
    co_return;
  }
  m_initialized = true;
  m_log.info(QStringLiteral("📦 ModelManager: Initialized at ") + m_modelDir);
}

void ModelManager::requireDir() const {
  if (!m_initialized) throw std::logic_error("the model storage directory is not set up");
}

QString ModelManager::getModelPath(const QString& id) const {
  // The file name comes from the catalogue, not from the id: "app_risk" gives
  // <folder>/app_risk.tflite, and an id outside the catalogue throws.
  const ModelInfo* model = ModelInfo::find(id);
  if (!model) throw std::invalid_argument(QStringLiteral("Unknown model: %1").arg(id).toStdString());
  return m_modelDir + QLatin1Char('/') + model->fileName;
}

// For "app_risk" this is <folder>/app_risk_metadata.json. Downloading and deleting call
// getModelPath() first, so an unknown id has thrown before it reaches this.
QString ModelManager::metadataPath(const QString& id) const {
  return m_modelDir + QLatin1Char('/') + id + QStringLiteral("_metadata.json");
}

bool ModelManager::isModelDownloaded(const QString& id) const {
  if (!m_initialized) return false;  // no folder, no model
  // Only the presence of the final name counts; a partial download carries the ".tmp" suffix and
  // is not seen here.
  return QFile::exists(getModelPath(id));
}

std::optional<QString> ModelManager::getLocalVersion(const QString& id) const {
  QFile file(metadataPath(id));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  const auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  // A metadata file that is unreadable, malformed or without a text version gives no version
  // rather than an error.
  if (!json.is_object() || !json.contains("version") || !json["version"].is_string()) return std::nullopt;
  return QString::fromStdString(json["version"].get<std::string>());
}

std::map<QString, bool> ModelManager::getDownloadStatus() const {
  std::map<QString, bool> status;
  for (const ModelInfo& model : ModelInfo::availableModels()) status[model.id] = isModelDownloaded(model.id);
  return status;
}

QCoro::Task<QString> ModelManager::fetchFile(const ModelInfo& model, const QString& tmpPath, Progress onProgress) {
  auto file = std::make_shared<QFile>(tmpPath);
  // Truncating drops what an interrupted earlier attempt may have left under the same name.
  if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    throw std::runtime_error("cannot write " + tmpPath.toStdString() + ": " + file->errorString().toStdString());
  }
  QNetworkRequest request(QUrl(m_baseUrl + QLatin1Char('/') + model.fileName));
  request.setTransferTimeout(kTransferTimeoutMs);
  QNetworkReply* reply = m_http.get(request);
  // This state is shared because the slot below copies the pointers: it stays valid for as long as
  // the reply can signal, independently of the coroutine frame.
  auto hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
  auto received = std::make_shared<qint64>(0);
  auto failure = std::make_shared<QString>();
  auto head = std::make_shared<QByteArray>();
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [=] {
    const QByteArray chunk = reply->readAll();
    *received += chunk.size();
    // Collects the first 8 bytes across chunks: with chunks of 5 and 100 bytes it takes 5, then 3.
    // Until 8 are there the identifier check is skipped.
    if (head->size() < 8) head->append(chunk.left(8 - head->size()));
    // The limit is applied to the bytes received, so it also holds when the server sends no
    // length. The chunk that crosses it is not written.
    if (*received > kMaxModelBytes) {
      *failure = QStringLiteral("Model file exceeds %1 bytes").arg(kMaxModelBytes);
    } else if (head->size() >= 8 && head->mid(4, 4) != kTfliteIdentifier) {
      *failure = QStringLiteral("Not a TensorFlow Lite model");
    } else if (file->write(chunk) != chunk.size()) {
      *failure = QStringLiteral("Cannot write the model file: ") + file->errorString();
    }
    if (!failure->isEmpty()) {
      // Aborting makes the reply finish, which ends the wait below; the reason is already stored
      // by then.
      reply->abort();
      return;
    }
    // Hashed only after a full write, so the digest covers the bytes handed to the file.
    hash->addData(chunk);
    // A missing length reads as 0 and then no progress is reported. With one, 1048576 of 4194304
    // bytes reports 0.25.
    const qint64 total = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (total > 0 && onProgress) onProgress(static_cast<double>(*received) / static_cast<double>(total));
  });
  // Waiting for a finished signal that has already been sent would never end, hence the check.
  if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
  reply->deleteLater();
  // Closing flushes the buffered bytes, so the caller renames or deletes a file that is no longer
  // open.
  file->close();
  // Tested before the reply's own error, which after an abort would only say that the operation
  // was cancelled.
  if (!failure->isEmpty()) throw std::runtime_error(failure->toStdString());
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
    throw std::runtime_error(QStringLiteral("Download of %1 failed: %2")
                                 .arg(model.fileName, status ? QString::number(status) : reply->errorString())
                                 .toStdString());
  }
  // A body shorter than 8 bytes never reached the identifier check in the slot, so it is refused
  // here.
  if (head->size() < 8) throw std::runtime_error("Not a TensorFlow Lite model");
  co_return QString::fromLatin1(hash->result().toHex());
}

QCoro::Task<QString> ModelManager::fetchChecksum(const ModelInfo& model) {
  const nlohmann::json body = co_await getJsonObject(m_baseUrl + QLatin1Char('/') + model.id + QStringLiteral("/checksum"));
  if (!body.contains("sha256") || !body["sha256"].is_string()) throw std::runtime_error("the checksum answer has no sha256 text");
  // Lower case matches the output of toHex() in fetchFile(), and the later comparison is
  // case-sensitive.
  co_return QString::fromStdString(body["sha256"].get<std::string>()).toLower();
}

// The version is best effort: a failed request, a missing id or an empty text falls back to
// "1.0.0" and does not stop the download.
QCoro::Task<QString> ModelManager::fetchVersion(const QString& id) {
  try {
    const nlohmann::json body = co_await getJsonObject(m_baseUrl + QStringLiteral("/versions"));
    const auto found = body.find(id.toStdString());
    if (found != body.end() && found->is_string() && !found->get<std::string>().empty()) {
      co_return QString::fromStdString(found->get<std::string>());
    }
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Model versions unavailable: ") + QString::fromUtf8(e.what()));
  }
  co_return QStringLiteral("1.0.0");
}

void ModelManager::saveMetadata(const QString& id, const QString& version) const {
  nlohmann::ordered_json json{
      {"modelId", id.toStdString()},
      {"version", version.toStdString()},
      {"downloadedAt", QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString()}};
  // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
  // leaves earlier metadata untouched.
  QSaveFile file(metadataPath(id));
  const QByteArray bytes = QByteArray::fromStdString(json.dump());
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw std::runtime_error("cannot write the metadata of " + id.toStdString() + ": " + file.errorString().toStdString());
  }
}

QCoro::Task<DownloadResult> ModelManager::downloadModel(QString id, Progress onProgress) {
  const Lifetime::Watch alive = m_lifetime.watch();
  if (!m_initialized) co_await initialize();
  // This and the unknown-id check stand outside the try block, so they reach the caller as
  // exceptions; later failures come back as a failed result.
  requireDir();
  const ModelInfo* model = ModelInfo::find(id);
  const QString path = getModelPath(id);  // throws for an unknown id
  const QString tmpPath = path + QStringLiteral(".tmp");
  m_log.info(QStringLiteral("📥 Downloading model: ") + model->name);
  try {
    const QString actual = co_await fetchFile(*model, tmpPath, onProgress);
    alive.ensureAlive();
    const QString expected = co_await fetchChecksum(*model);
    alive.ensureAlive();
    // The bytes are still under the temporary name here, so a mismatch leaves a previously
    // installed model as it was.
    if (!isLowerHex64(expected) || expected != actual) {
      removeIfPresent(tmpPath);
      co_return DownloadResult::failed(QStringLiteral("Checksum verification failed"));
    }
    const QString version = co_await fetchVersion(id);
    alive.ensureAlive();
    // The metadata goes first, so once the file is in place nothing is left that can fail.
    if (!QFile::exists(tmpPath)) throw std::runtime_error("the downloaded file is gone");
    saveMetadata(id, version);
    std::error_code renameError;
    // Replaces an older model file of the same name. The error_code overload reports a failure
    // without throwing, so the metadata can be withdrawn first.
    std::filesystem::rename(tmpPath.toStdString(), path.toStdString(), renameError);
    if (renameError) {
      // Without this the folder would record a version whose file was never installed.
      removeIfPresent(metadataPath(id));
      throw std::runtime_error("cannot install " + path.toStdString() + ": " + renameError.message());
    }
    m_log.info(QStringLiteral("✅ Model downloaded: ") + model->name);
    co_return DownloadResult::installed(path, version);
  } catch (const OwnerGone&) {
    // Caught ahead of the general handler, which logs through m_log, a member that is gone
    // together with the manager.
    throw;
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("❌ Download failed: ") + QString::fromUtf8(e.what()));
    removeIfPresent(tmpPath);
    co_return DownloadResult::failed(QString::fromUtf8(e.what()));
  }
}

QCoro::Task<void> ModelManager::downloadAllModels(std::function<void(const QString&, bool)> onModelComplete,
                                                  std::function<void(const QString&, double)> onProgress) {
  const Lifetime::Watch alive = m_lifetime.watch();
  // Models are fetched one after another in catalogue order. A failed result is passed to
  // onModelComplete and the loop goes on, but an exception, such as a folder that is not set up,
  // ends the batch.
  for (const ModelInfo& model : ModelInfo::availableModels()) {
    const QString id = model.id;
    // Apart from the co_await, as in MLProvider::downloadModel (a GCC 12 fault).
    Progress progress = [&onProgress, id](double fraction) {
      // onProgress is a parameter kept in this coroutine's frame; the reference holds because each
      // download is awaited before the loop moves on.
      if (onProgress) onProgress(id, fraction);
    };
    QCoro::Task<DownloadResult> download = downloadModel(id, std::move(progress));
    const DownloadResult result = co_await std::move(download);
    alive.ensureAlive();
    if (onModelComplete) onModelComplete(id, result.success);
  }
}

void ModelManager::deleteModel(const QString& id) {
  // A folder that could not be made holds no model: nothing to delete.
  if (!m_initialized) {
    m_log.warning(QStringLiteral("No model to delete: the model folder %1 is not set up").arg(m_modelDir));
    return;
  }
  // An unknown id throws here, before anything is removed.
  removeIfPresent(getModelPath(id));
  removeIfPresent(metadataPath(id));
  m_log.info(QStringLiteral("🗑️ Model deleted: ") + id);
}

void ModelManager::deleteAllModels() {
  if (!m_initialized) {
    m_log.warning(QStringLiteral("No model to delete: the model folder %1 is not set up").arg(m_modelDir));
    return;
  }
  QDir dir(m_modelDir);
  // Takes the metadata and leftover ".tmp" files along with the models.
  if (dir.exists()) dir.removeRecursively();
  // The folder is made again at once because m_initialized stays true, so the next download would
  // not create it.
  QDir().mkpath(m_modelDir);
  m_log.info(QStringLiteral("🗑️ All models deleted"));
}

}  // namespace brelmx
