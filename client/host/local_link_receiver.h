#pragma once

#include <QLocalServer>
#include <QString>
#include <QUrl>
#include <optional>

#include "core/platform/deep_link_receiver.h"

namespace brelmx {

// The Linux deep-link receiver. The desktop starts `brelmx <link>` for every link it is asked
// to open; the first instance listens on a local socket in the user's runtime directory and
// every later start hands its link over and exits. Only processes of the same user are heard.
class LocalLinkReceiver : public DeepLinkReceiver {
  Q_OBJECT

 public:
  enum class HandOver { noRunningInstance, handedOver, failed };

  static constexpr qsizetype kMaxLinkBytes = 8192;

  // `launchLink` is the link this process was started with, if any.
  explicit LocalLinkReceiver(std::optional<QUrl> launchLink, QString socketPath = defaultSocketPath(),
                             QObject* parent = nullptr);

  // "<runtime dir>/brelmx/links"; the runtime directory is the user's own (XDG_RUNTIME_DIR).
  static QString defaultSocketPath();
  // Gives `link` to the instance listening at `socketPath`; `error` says why it failed.
  static HandOver handOver(const QUrl& link, const QString& socketPath, QString* error);

  // Listens at the socket path; false (with `error`) when its folder is not private to the
  // user or the socket cannot be made.
  bool listen(QString* error);
  const QString& socketPath() const { return m_socketPath; }

  std::optional<QUrl> takeInitialLink() override;

 private:
  void accept();

  std::optional<QUrl> m_launchLink;
  QString m_socketPath;
  QLocalServer m_server;
};

}  // namespace brelmx
