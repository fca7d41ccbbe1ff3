#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// What the home page reaches outside itself: the session, the routes, the main shell's pages
// and the window's snackbar. The root view fills it.
class HomeActions {
 public:
  virtual ~HomeActions() = default;

  virtual std::optional<QString> authToken() const = 0;
  virtual std::optional<QString> userId() const = 0;
  virtual void openRoute(const QString& route) = 0;
  // The main shell's mesh page on its server list.
  virtual void goToBrelmMesh() = 0;
  virtual void showError(const QString& message) = 0;
  // The account's state read once the page is up, none awaited: the wallet balance, the backend
  // settings and the credit balance.
  virtual void loadAccountState() = 0;
  // The rewarded ads: the connection, wallet and credit state handed to the ads manager with
  // its statistics load and a preload, once the page is up; and its state refreshed when the
  // app comes back to the front.
  virtual void handOverToAds() = 0;
  virtual void refreshAdState() = 0;
};

}  // namespace brelmx
