/*
 * Streams one https download into a temporary file and reports its local address. fetch opens the
 * file and starts the request, received appends each chunk under the size limit, and finished
 * checks the outcome before emitting ready. Failures go through fail, which drops the reply and
 * the file; a null m_reply tells finished that the fetch is already over.
 */
#include "features/community/screens/tutorial_clip.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

#include "core/network/demo_ca_trust.h"

namespace brelmx::community {

TutorialClip::TutorialClip(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

TutorialClip::~TutorialClip() {
  if (m_reply) {
    // Disconnected first because abort emits finished at once, which would run a slot on an object
    // being destroyed.
    m_reply->disconnect(this);
    m_reply->abort();
  }
}

void TutorialClip::fetch(const QUrl& url) {
  // This failure is emitted before fetch returns, so callers must connect to failed beforehand.
  if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
    fail(QStringLiteral("not an https address"));
    return;
  }
  m_file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/brelmx-tutorial-XXXXXX"));
  if (!m_file->open()) {
    fail(QStringLiteral("no temporary file: ") + m_file->errorString());
    return;
  }
  QNetworkRequest request(url);
  // Never from https down to http, and no endless hops.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);
  request.setTransferTimeout(kStallTimeoutMs);
  DemoCaTrust::addTo(request);
  m_reply = m_network->get(request);
  connect(m_reply, &QNetworkReply::readyRead, this, &TutorialClip::received);
  connect(m_reply, &QNetworkReply::finished, this, &TutorialClip::finished);
}

void TutorialClip::received() {
  const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
  const QByteArray bytes = m_reply->readAll();
  m_written += bytes.size();
  // The announced length can refuse a clip at its first chunk; the running total covers a length
  // that is absent or too small. Exactly kMaxBytes is still accepted.
  if ((length.isValid() && length.toLongLong() > kMaxBytes) || m_written > kMaxBytes) {
    fail(QStringLiteral("the clip is larger than allowed"));
    return;
  }
  if (m_file->write(bytes) != bytes.size()) fail(QStringLiteral("cannot write the clip: ") + m_file->errorString());
}

void TutorialClip::finished() {
  if (!m_reply) return;
  // Bytes still waiting in the reply are written first, or the end of the clip would be lost.
  if (m_reply->error() == QNetworkReply::NoError && m_reply->bytesAvailable() > 0) received();
  // received() gave up.
  if (!m_reply) return;
  // Clearing m_reply here lets the fail calls below skip the abort of a reply that has ended.
  // deleteLater is needed since this slot runs inside the reply's own signal.
  QNetworkReply* reply = std::exchange(m_reply, nullptr);
  reply->deleteLater();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status != 200 || reply->url().scheme() != QLatin1String("https")) {
    fail(reply->error() != QNetworkReply::NoError ? reply->errorString() : QStringLiteral("status %1").arg(status));
    return;
  }
  // The file will be opened by name, so bytes still in QFile's buffer must reach the disk before
  // ready is emitted.
  if (!m_file->flush()) {
    fail(QStringLiteral("cannot write the clip: ") + m_file->errorString());
    return;
  }
  emit ready(QUrl::fromLocalFile(m_file->fileName()));
}

void TutorialClip::fail(const QString& reason) {
  if (m_reply) {
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    // Without the disconnect, abort would call finished again from inside this method.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
  m_file.reset();
  emit failed(reason);
}

}  // namespace brelmx::community
