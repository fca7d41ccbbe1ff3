#pragma once

#include <QObject>
#include <QTemporaryFile>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace brelmx::community {

// A tutorial's clip fetched over https into a private temporary file, which the platform's player
// then reads. The player is never handed the network address: its own https fetch does not check
// the server's certificate, while this one goes through Qt's TLS with the process's trust.
// Redirects stay on https; a clip larger than kMaxBytes is refused. The file goes with the object.
class TutorialClip : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kMaxBytes = 2LL * 1024 * 1024 * 1024;
  static constexpr int kStallTimeoutMs = 30000;

  explicit TutorialClip(QObject* parent = nullptr);
  ~TutorialClip() override;

  // Starts the fetch; `ready` or `failed` follows once.
  void fetch(const QUrl& url);

 signals:
  void ready(const QUrl& file);
  void failed(const QString& reason);

 private:
  void received();
  void finished();
  void fail(const QString& reason);

  QNetworkAccessManager* m_network;
  QNetworkReply* m_reply = nullptr;
  std::unique_ptr<QTemporaryFile> m_file;
  qint64 m_written = 0;
};

}  // namespace brelmx::community
