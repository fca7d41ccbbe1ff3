#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/scanner/screens/internet_tab_view.h"
#include "features/scanner/screens/scanner_snackbar.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class ScannerProvider;

// The internet tab's state and actions over the provider: its four measurements, each control
// waiting only for its own, the traceroute's host and the address card's copy and lookup. What
// each card shows is InternetTabView's, one typed value per card.
class InternetTabController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ScannerScreenController")
  Q_PROPERTY(brelmx::InternetHeroCard hero READ hero NOTIFY changed)
  Q_PROPERTY(QVariantList stats READ stats NOTIFY changed)
  Q_PROPERTY(brelmx::InternetSection speedSection READ speedSection NOTIFY changed)
  Q_PROPERTY(brelmx::InternetSection connectivitySection READ connectivitySection NOTIFY changed)
  Q_PROPERTY(brelmx::InternetSection diagnosticsSection READ diagnosticsSection NOTIFY changed)
  Q_PROPERTY(brelmx::InternetSection quickSection READ quickSection NOTIFY changed)
  Q_PROPERTY(brelmx::InternetSpeedCard speed READ speed NOTIFY changed)
  Q_PROPERTY(brelmx::InternetConnectivityCard connectivity READ connectivity NOTIFY changed)
  Q_PROPERTY(brelmx::InternetTraceCard trace READ trace NOTIFY changed)
  Q_PROPERTY(QVariantList quickActions READ quickActions NOTIFY changed)
  Q_PROPERTY(QString traceHost READ traceHost WRITE setTraceHost NOTIFY changed)

 public:
  struct Actions {
    ScannerSnackbar message;
    std::function<void(const QString& text)> copy;
    // False when no application opens the address.
    std::function<bool(const QUrl& url)> openUrl;
  };

  InternetTabController(ScannerProvider& provider, const ScreenLanguage& language, Actions actions,
                        QObject* parent = nullptr);

  InternetHeroCard hero() const { return view().hero(); }
  QVariantList stats() const { return view().stats(); }
  InternetSection speedSection() const { return view().speedSection(); }
  InternetSection connectivitySection() const { return view().connectivitySection(); }
  InternetSection diagnosticsSection() const { return view().diagnosticsSection(); }
  InternetSection quickSection() const { return view().quickSection(); }
  InternetSpeedCard speed() const { return view().speed(); }
  InternetConnectivityCard connectivity() const { return view().connectivity(); }
  InternetTraceCard trace() const { return view().trace(); }
  QVariantList quickActions() const { return view().quickActions(); }
  QString traceHost() const { return m_traceHost; }
  void setTraceHost(const QString& host);

  // Information loaded once stays until the user reloads it: a first look loads it.
  void shown();
  Q_INVOKABLE void refreshInternet() { refreshInternetNow(); }
  QCoro::Task<void> refreshInternetNow();
  Q_INVOKABLE void runSpeedTest() { runSpeedTestNow(); }
  QCoro::Task<void> runSpeedTestNow();
  Q_INVOKABLE void runConnectivityTest() { runConnectivityTestNow(); }
  QCoro::Task<void> runConnectivityTestNow();
  Q_INVOKABLE void runTraceroute() { runTracerouteNow(); }
  QCoro::Task<void> runTracerouteNow();
  // "copy", "refresh" or "ipInfo".
  Q_INVOKABLE void internetAction(const QString& action);

  // The IP-information page for an address literal, one encoded path segment after the base.
  static std::optional<QUrl> ipInfoUrl(const QString& base, const QString& address);
  static QString defaultIpInfoBase();

 signals:
  void changed();

 private:
  // The tab over the provider and its flags, as they are now.
  InternetTabView view() const;
  template <typename Work>
  QCoro::Task<void> whileBusy(bool InternetTabView::Busy::*flag, Work work);

  ScannerProvider& m_provider;
  const ScreenLanguage& m_language;
  Actions m_actions;
  InternetTabView::Busy m_busy;
  QString m_traceHost;
  Lifetime m_lifetime;
};

}  // namespace brelmx
