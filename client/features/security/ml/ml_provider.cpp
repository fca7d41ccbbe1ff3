/*
 * Keeps the observable state around the model downloads and the on-device service, and emits
 * changed() when a step has altered it. The coroutines take a lifetime watch before they first
 * suspend and check it after the co_await, because the provider may be destroyed while they wait.
 * Both download methods share m_isDownloading, so a single download and a batch exclude each
 * other. The status map is read back from the manager after downloads and deletions instead of
 * being patched here.
 */
#include "features/security/ml/ml_provider.h"

#include <algorithm>

#include "core/utils/console.h"

namespace brelmx {

MLProvider::MLProvider(ModelManager& models, MLService& service, IInferenceRuntime& runtime, QObject* parent)
    : QObject(parent), m_models(models), m_service(service), m_runtime(runtime) {}

MLProvider::~MLProvider() {
  // Ended first, so a coroutine or progress callback still pending finds its watch dead. The
  // service is held by reference and must still exist at this point.
  m_lifetime.end();
  m_service.dispose();
}

int MLProvider::downloadedCount() const {
  return static_cast<int>(
      std::count_if(m_downloadStatus.begin(), m_downloadStatus.end(), [](const auto& entry) { return entry.second; }));
}

QCoro::Task<void> MLProvider::initialize() {
  // A failed run leaves m_isInitialized false, so a later call tries again; a call during loading
  // or after success returns at once.
  if (m_isInitialized || m_isLoading) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isLoading = true;
  emit changed();
  try {
    co_await m_models.initialize();
    alive.ensureAlive();
    m_service.initialize();
    // Read after the manager's set-up, since it reports each model as absent until its folder is
    // ready.
    m_downloadStatus = m_models.getDownloadStatus();
    m_isInitialized = true;
    if (!m_runtime.isAvailable()) {
      printConsoleLine(QStringLiteral("MLProvider: TensorFlow Lite ") + m_runtime.unavailableReason() +
                       QStringLiteral("; classifiers use their heuristic fallback"));
    }
  } catch (const OwnerGone&) {
    throw;
  } catch (const std::exception& e) {
    printConsoleLine(QStringLiteral("❌ MLProvider: Initialization failed: ") + QString::fromUtf8(e.what()));
  }
  m_isLoading = false;
  emit changed();
}

void MLProvider::endDownload() {
  m_isDownloading = false;
  m_currentDownload.reset();
  m_downloadProgress = 0;
  emit changed();
}

QCoro::Task<DownloadResult> MLProvider::downloadModel(QString id) {
  if (m_isDownloading) co_return DownloadResult::failed(QStringLiteral("Another download is in progress"));
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isDownloading = true;
  m_currentDownload = id;
  m_downloadProgress = 0;
  emit changed();
  try {
    // The call stands apart from the co_await: GCC 12 destroys a temporary of a co_await
    // expression twice (here the progress function), which corrupted the heap.
    ModelManager::Progress progress = [this, alive](double fraction) {
      // The callback holds a raw this, so the copied watch is asked before any member is touched.
      if (!alive.alive()) return;
      m_downloadProgress = fraction;
      emit changed();
    };
    QCoro::Task<DownloadResult> download = m_models.downloadModel(id, std::move(progress));
    const DownloadResult result = co_await std::move(download);
    alive.ensureAlive();
    m_downloadStatus = m_models.getDownloadStatus();
    // The map is refreshed before this call, so one changed() signal shows both the new status and
    // the idle state.
    endDownload();
    co_return result;
  } catch (const OwnerGone&) {
    // Handled ahead of the catch-all, whose endDownload() would write to members of a destroyed
    // provider.
    throw;
  } catch (...) {
    // An unknown id arrives here as std::invalid_argument, because the manager resolves the path
    // outside its own try block.
    endDownload();
    throw;
  }
}

QCoro::Task<void> MLProvider::downloadAllModels() {
  if (m_isDownloading) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isDownloading = true;
  emit changed();
  try {
    // Named apart from the co_await, as in downloadModel.
    std::function<void(const QString&, double)> progress = [this, alive](const QString& id, double fraction) {
      if (!alive.alive()) return;
      // In a batch the current id comes only from progress reports, so it stays empty until the
      // first one.
      m_currentDownload = id;
      m_downloadProgress = fraction;
      emit changed();
    };
    co_await m_models.downloadAllModels(
        [](const QString& id, bool ok) {
          printConsoleLine(QStringLiteral("Model %1: %2").arg(id, ok ? QStringLiteral("downloaded") : QStringLiteral("failed")));
        },
        std::move(progress));
    alive.ensureAlive();
    m_downloadStatus = m_models.getDownloadStatus();
  } catch (const OwnerGone&) {
    throw;
  } catch (...) {
    endDownload();
    throw;
  }
  endDownload();
}

void MLProvider::deleteModel(const QString& id) {
  m_models.deleteModel(id);
  m_downloadStatus = m_models.getDownloadStatus();
  emit changed();
}

void MLProvider::deleteAllModels() {
  m_models.deleteAllModels();
  m_downloadStatus = m_models.getDownloadStatus();
  emit changed();
}

}  // namespace brelmx
