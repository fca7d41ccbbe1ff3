#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "host/mdns_browser.h"

namespace brelmx::testing {

// A DNS-SD browser the test drives: it refuses starts while `refusal` is set, and the running
// browse reports what the test announces. A dropped browse goes later (deleteLater), maybe
// after the browser: it then leaves the browser alone.
class FakeMdnsBrowser : public MdnsBrowser {
 public:
  class Browse : public MdnsBrowse {
   public:
    explicit Browse(FakeMdnsBrowser& owner) : m_owner(owner), m_ownerAlive(owner.m_lifetime.watch()) {
      m_owner.m_running = this;
    }
    ~Browse() override {
      if (!m_ownerAlive.alive()) return;
      if (m_owner.m_running == this) m_owner.m_running = nullptr;
      if (m_owner.m_dropped == this) m_owner.m_dropped = nullptr;
    }
    std::vector<MdnsService> knownServices() const override { return m_owner.known; }
    QCoro::Task<void> stop() override {
      if (m_owner.m_running == this) m_owner.m_running = nullptr;
      ++m_owner.stops;
      co_return;
    }
    void report(const MdnsService& service, MdnsServiceStatus status) { emit serviceUpdated(service, status); }
    void fail(const QString& reason) { emit failed(reason); }

   private:
    FakeMdnsBrowser& m_owner;
    Lifetime::Watch m_ownerAlive;
  };

  QCoro::Task<std::unique_ptr<MdnsBrowse>> startBrowse(QString serviceType) override {
    ++starts;
    lastType = serviceType;
    if (refusal) throw std::runtime_error(refusal->toStdString());
    std::unique_ptr<MdnsBrowse> browse = std::make_unique<Browse>(*this);
    co_return browse;
  }

  // Reports to the running browse; false when none runs.
  bool announce(const MdnsService& service, MdnsServiceStatus status = MdnsServiceStatus::found) {
    if (!m_running) return false;
    m_running->report(service, status);
    return true;
  }
  bool running() const { return m_running != nullptr; }
  // The platform drops the running browse, reporting it `reports` times (avahi's client and
  // browser both report a daemon that went away).
  void dropBrowse(const QString& reason, int reports = 1) {
    Browse* running = m_running;
    m_running = nullptr;
    m_dropped = running;
    for (int i = 0; i < reports; ++i) running->fail(reason);
  }
  // The browse dropped last reports its end once more, later (its client after its browser);
  // false when it is gone already.
  bool reportDroppedAgain(const QString& reason) {
    if (!m_dropped) return false;
    m_dropped->fail(reason);
    return true;
  }

  std::optional<QString> refusal;
  std::vector<MdnsService> known;
  int starts = 0;
  int stops = 0;
  QString lastType;

 private:
  Browse* m_running = nullptr;
  Browse* m_dropped = nullptr;
  Lifetime m_lifetime;
};

// A mesh device's announcement, with the TXT keys it sends (a setup code among them).
inline MdnsService meshService(const QString& name, const QString& deviceId,
                               const QString& status = QStringLiteral("UNCLAIMED"),
                               const QString& address = QStringLiteral("192.168.1.20"),
                               const QByteArray& model = QByteArray("BM-1")) {
  MdnsService s;
  s.name = name;
  s.type = QStringLiteral("_brelmmesh._tcp");
  s.hostName = name + QStringLiteral(".local");
  s.port = 8443;
  s.addresses = {address};
  s.txt = {{"device_id", deviceId.toUtf8()}, {"model", model}, {"status", status.toUtf8()},
           {"version", QByteArray("1.4.2")}, {"setup_code", QByteArray("739184")}};
  return s;
}

}  // namespace brelmx::testing
