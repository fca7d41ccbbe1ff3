#include <QtTest>

#include "features/profile/screens/profile_countries.h"
#include "features/profile/screens/profile_edit_sheet.h"
#include "profile_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ProfileCountry;
using brelmx::ProfileEditSheet;
using brelmx::User;
using Json = nlohmann::json;

namespace {

using brelmx::testing::userWith;

// A sheet over the real provider against a devserver, signed in as the demo account.
struct SheetRig {
  brelmx::testing::ProfileDevserver dev;
  int refreshes = 0;
  QStringList messages;

  SheetRig() { dev.signIn(); }
  std::unique_ptr<ProfileEditSheet> open(const QString& kind, const User& user) {
    auto sheet = std::make_unique<ProfileEditSheet>(
        kind, user, QStringLiteral("en"),
        ProfileEditSheet::Actions{[this](brelmx::ProfileUpdate update) { return dev.provider.updateProfile(std::move(update)); },
                                  [this] { ++refreshes; }});
    QObject::connect(sheet.get(), &ProfileEditSheet::snackbar,
                     [this](const QString& message, const QString& type) { messages << type + QStringLiteral(": ") + message; });
    return sheet;
  }
  Json lastBody() const { return dev.stack.bodies("/users/me").back(); }
};

}  // namespace

class ProfileEditSheetTest : public QObject {
  Q_OBJECT

 private slots:
  // The table and the phone split: "+1" is the United States (never Canada), "+7" Russia,
  // digits without a plus the United States with the whole text.
  void countriesAndPhoneSplit() {
    QCOMPARE(ProfileCountry::all().size(), 53u);
    QCOMPARE(ProfileCountry::byCode("CA")->states().size(), 13);
    QCOMPARE(ProfileCountry::byCode("US")->states().size(), 51);
    QVERIFY(ProfileCountry::byCode("FR")->states().isEmpty());
    QCOMPARE(ProfileCountry::byCode("DE")->flag(), QStringLiteral("🇩🇪"));
    const std::tuple<std::optional<QString>, const char*, QString> splits[] = {
        {QStringLiteral("+1 4155550100"), "US", QStringLiteral("4155550100")},
        {QStringLiteral("+79161234567"), "RU", QStringLiteral("9161234567")},
        {QStringLiteral("4155550100"), "US", QStringLiteral("4155550100")},
        {QStringLiteral("+44 20 7946 0958"), "GB", QStringLiteral("20 7946 0958")},
        {std::nullopt, "US", QString()},
        {QStringLiteral("  "), "US", QString()}};
    for (const auto& [text, code, local] : splits) {
      const auto [country, number] = ProfileCountry::splitPhone(text);
      QCOMPARE(QLatin1String(country->code), QLatin1String(code));
      QCOMPARE(number, local);
    }
    QCOMPARE(ProfileCountry::composePhone("+49", "  1701234567 "), QStringLiteral("+49 1701234567"));
    QCOMPARE(ProfileCountry::composePhone("+49", "   "), QString());
    QCOMPARE(ProfileCountry::matching("germany")->code, "DE");
    QCOMPARE(ProfileCountry::matching("de")->code, "DE");
    QVERIFY(!ProfileCountry::matching("Atlantis"));
  }

  // What each sheet sends: the Telegram handle without its leading "@"s, the composed phone,
  // the location's code; a field the user emptied goes as "" and clears the stored value.
  void whatTheSheetsSend() {
    SheetRig rig;
    auto telegram = rig.open("telegram", userWith([](User&) {}));
    telegram->setProperty("telegram", QStringLiteral("  @@dana_b "));
    QCOMPARE(*telegram->pendingUpdate().telegramUsername, QStringLiteral("dana_b"));
    telegram->setProperty("telegram", QStringLiteral("@"));
    QCOMPARE(*telegram->pendingUpdate().telegramUsername, QString());

    // Canada chosen for a "+1" number stores "+1"; the next opening shows the United States.
    auto phone = rig.open("phone", userWith([](User& u) { u.phone = QStringLiteral("+1 4155550100"); }));
    QCOMPARE(phone->dialCountry().value("code").toString(), QStringLiteral("US"));
    phone->chooseDialCountry("CA");
    QCOMPARE(*phone->pendingUpdate().phone, QStringLiteral("+1 4155550100"));
    phone->setProperty("localNumber", QString());
    QCOMPARE(*phone->pendingUpdate().phone, QString());

    auto location = rig.open("location", userWith([](User& u) {
      u.country = QStringLiteral("germany");
      u.city = QStringLiteral("Berlin");
      u.state = QStringLiteral("Berlin");
    }));
    QCOMPARE(location->country().value("code").toString(), QStringLiteral("DE"));
    QVERIFY(location->hasStates());
    location->chooseCountry("CA");
    QCOMPARE(location->stateRows().size(), 13);
    location->chooseState("Ontario");
    location->chooseCountry("CA");
    QCOMPARE(location->state(), QString());
    location->chooseCountry("FR");
    QVERIFY(!location->hasStates());
    location->chooseState("Ontario");
    QCOMPARE(location->state(), QString());
    location->setProperty("city", QString());
    const brelmx::ProfileUpdate sent = location->pendingUpdate();
    QCOMPARE(*sent.country, QStringLiteral("FR"));
    QCOMPARE(*sent.city, QString());
    QCOMPARE(*sent.state, QString());

    // The picker names the rows in the language and marks the choice.
    const QVariantList rows = location->countryRows(false);
    QCOMPARE(rows.size(), 53);
    QCOMPARE(rows.at(4).toMap().value("code").toString(), QStringLiteral("FR"));
    QVERIFY(rows.at(4).toMap().value("selected").toBool());
    QVERIFY(!rows.at(0).toMap().value("selected").toBool());
  }

  // Against devserver: a save sends its fields and, when it works, closes, reloads the account
  // and says so; one that fails keeps the sheet open with the error text and can be tried again.
  void savesAndFailures() {
    SheetRig rig;
    auto sheet = rig.open("profile", userWith([](User& u) {
      u.displayName = QStringLiteral("Dana");
      u.phone = QStringLiteral("+49 1701234567");
    }));
    QSignalSpy closed(sheet.get(), &ProfileEditSheet::closeRequested);
    rig.dev.script("PUT", "/users/me", 500, Json{{"detail", "boom"}});
    sheet->setProperty("displayName", QString());
    sheet->save();
    QVERIFY(sheet->busy());
    sheet->save();
    QTRY_VERIFY(!sheet->busy());
    QCOMPARE(closed.size(), 0);
    QCOMPARE(rig.messages, QStringList{"error: An error occurred. Please try again."});
    QCOMPARE(rig.refreshes, 0);

    sheet->save();
    QTRY_COMPARE(closed.size(), 1);
    QCOMPARE(rig.refreshes, 1);
    QCOMPARE(rig.messages.last(), QStringLiteral("success: Profile updated"));
    QCOMPARE(rig.dev.stack.bodies("/users/me").size(), 2u);
    const Json body = rig.lastBody();
    QCOMPARE(body.at("display_name"), Json(""));
    QCOMPARE(body.at("phone"), Json("+49 1701234567"));
    QCOMPARE(body.at("telegram_username"), Json(""));
  }
};

BRELM_QTEST_GUILESS_MAIN(ProfileEditSheetTest)

#include "profile_edit_sheet_test.moc"

}  // namespace BRELM_TEST_FILE
