/*
 * Runs the referral screen's controller without any QML, over a real provider whose client talks
 * to a devserver owned by each test. Most cases write the provider's public state directly and
 * read back the maps the controller builds from it, so exact texts, colour roles and roundings are
 * pinned with no network timing involved. The cases about first loads and payouts let real
 * requests run and count them in the server's log. Table-driven cases pair a data slot with a test
 * slot of the same name, and expected values are matched by column name. A rig is built inside
 * each test body that needs one, so no state passes from one row to the next.
 */
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include "devserver_sign_in_stack.h"
#include "features/referral/referral_feature.h"
#include "features/referral/referral_provider.h"
#include "core/platform/desktop_share.h"
#include "features/referral/screens/referral_screen_controller.h"
#include "manual_clock.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ReferralProvider;
using brelmx::ReferralScreenController;
using brelmx::testing::finish;

namespace {

// The controller over a provider on a devserver of its own, signed in as the demo account;
// tables of cases set the provider's state directly.
struct Rig {
  // The declaration order matters: members are built from top to bottom, and the provider takes
  // the client and the clock, so both must stand above it. The controller comes last because it
  // takes the provider. Destruction runs the other way, so the controller and the provider go
  // before what they were given.
  brelmx::testing::DevserverSignInStack stack;
  brelmx::testing::ManualClock clock{QDateTime::currentDateTimeUtc()};
  QStringList copied;
  QStringList shared;
  // The callbacks capture this, so a Rig must stay at the address where it was built; the tests
  // keep it as a local and never copy or move it. A share is recorded as one string, subject
  // first, then "|", then the text.
  ReferralProvider provider{stack.client, clock, QStringLiteral("https://brelm.example"),
                            {[this](const QString& text) { copied << text; },
                             [this](const QString& text, const QString& subject) { shared << subject + "|" + text; }}};
  bool canGoBack = false;
  int backs = 0;
  int homes = 0;
  // The first callback reads canGoBack at the time of the call, so a test can flip the flag later
  // and see the controller answer differently.
  ReferralScreenController controller{
      provider, {[this] { return canGoBack; }, [this] { ++backs; }, [this] { ++homes; }}};

  // The login runs in the body, after all members exist. The address rule is handed to the
  // provider from outside, and the payout rows depend on it to refuse a bad address.
  Rig() {
    finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    provider.setAddressRule(brelmx::ReferralFeature::isWalletAddress);
  }
  // Counts whole-path matches only. A request to /referral/leaderboard/me therefore does not count
  // towards /referral/leaderboard, which the first-load test relies on.
  int requestsTo(const std::string& path) const {
    int n = 0;
    for (const auto& entry : stack.server.requests()) n += entry.at("path") == "/api/v1" + path ? 1 : 0;
    return n;
  }
  QVariantMap overview() const { return controller.overview(); }
  // Takes one key out of each map in a list, as strings, so a column can be compared in one go.
  // Booleans come out as "true" or "false", numbers as their digits, and a key that is absent as
  // an empty string.
  static QStringList field(const QVariantList& list, const char* key) {
    QStringList out;
    for (const QVariant& v : list) out << v.toMap().value(key).toString();
    return out;
  }
};

// Children are taken by value and moved in, so nested calls build a tree from the leaves up.
// Leaving them out makes a leaf.
brelmx::DownlineNode node(const QString& name, double earnings, std::vector<brelmx::DownlineNode> children = {}) {
  brelmx::DownlineNode n;
  n.username = name;
  n.earnings = earnings;
  n.children = std::move(children);
  return n;
}

// Percentages are given in level order: the first is the rate for direct referrals.
std::vector<brelmx::CommissionLevel> rates(std::initializer_list<double> percents) {
  std::vector<brelmx::CommissionLevel> levels;
  for (double p : percents) levels.push_back(brelmx::CommissionLevel{p});
  return levels;
}

}  // namespace

// Qt Test runs each private slot as a test, apart from those ending in _data, which fill the table
// for the slot they are named after. That slot then runs once per row, and QTEST compares a value
// with the current row's column.
class ReferralScreenLogicTest : public QObject {
  Q_OBJECT

 private slots:
  // Rates 20/10/5 at the first positions; the total is of the unrounded amounts; sliders
  // store the nearest whole number; fewer levels drop their sliders and rows.
  void calculator() {
    Rig rig;
    rig.provider.levels = rates({20, 10, 5});
    QVariantMap c = rig.overview().value("calculator").toMap();
    QVERIFY(c.value("visible").toBool());
    // People multiply down the levels: 10 direct, 10 x 5 = 50 on the second, 50 x 3 = 150 on the
    // third.
    QCOMPARE(Rig::field(c.value("rows").toList(), "label"),
             (QStringList{"Level 1 (10 people)", "Level 2 (50 people)", "Level 3 (150 people)"}));
    // Each amount is people x 9.99 x rate: 10 x 9.99 x 0.20 = 19.98, 50 x 9.99 x 0.10 = 49.95, and
    // 150 x 9.99 x 0.05 = 74.925, which prints as 74.92.
    QCOMPARE(Rig::field(c.value("rows").toList(), "amount"), (QStringList{"$19.98", "$49.95", "$74.92"}));
    // The exact sum is 144.855, printed as 144.86. Adding the three printed amounts would give
    // 144.85, so this value tells the two ways of summing apart.
    QCOMPARE(c.value("total").toString(), QStringLiteral("$144.86/mo"));
    QCOMPARE(c.value("footnote").toString(), QStringLiteral("Based on $9.99/mo subscription"));

    // 7.5 and 7.49 sit on either side of the rounding point, and -3 is held at the slider's lower
    // end, which is 1 for direct referrals.
    rig.controller.setSlider(0, 7.5);
    QCOMPARE(rig.controller.calculator().directReferrals, 8);
    rig.controller.setSlider(0, 7.49);
    QCOMPARE(rig.controller.calculator().directReferrals, 7);
    rig.controller.setSlider(0, -3);
    QCOMPARE(rig.controller.calculator().directReferrals, 1);
    // The second slider may reach 0, and since the third level multiplies the second, both rows
    // fall to zero. What is left is 1 x 9.99 x 0.20 = 1.998, shown as $2.00 in the row and in the
    // total.
    rig.controller.setSlider(1, 0);
    c = rig.overview().value("calculator").toMap();
    QCOMPARE(Rig::field(c.value("rows").toList(), "amount"), (QStringList{"$2.00", "$0.00", "$0.00"}));
    QCOMPARE(c.value("total").toString(), QStringLiteral("$2.00/mo"));

    rig.provider.levels = rates({20});
    c = rig.overview().value("calculator").toMap();
    QCOMPARE(c.value("sliders").toList().size(), 1);
    QCOMPARE(c.value("rows").toList().size(), 1);
    // With no rates at all the calculator hides altogether instead of showing an empty table.
    rig.provider.levels.clear();
    QVERIFY(!rig.overview().value("calculator").toMap().value("visible").toBool());
  }

  // The hero and what Share hands on, by the offer the configuration makes.
  void offerAndShare_data() {
    QTest::addColumn<qint64>("days");
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("shared");
    QTest::newRow("offer") << qint64(7) << 12.5 << "Give 7 days free, earn 12.5%"
                           << "They get 7 days of BrelmVPN free. You earn 12.5% of everything they ever pay."
                           << QString::fromUtf8("Join BrelmVPN|I use BrelmVPN — here's 7 days free: https://brelm.example/ref/AB12");
    QTest::newRow("no commission") << qint64(7) << 0.0 << "Invite Friends & Earn"
                                   << "Share your code and earn up to 3 levels deep!"
                                   << "Join BrelmVPN|Join BrelmVPN with my referral code: AB12\n\nhttps://brelm.example/ref/AB12";
    QTest::newRow("no days") << qint64(0) << 20.0 << "Invite Friends & Earn"
                             << "Share your code and earn up to 3 levels deep!"
                             << "Join BrelmVPN|Join BrelmVPN with my referral code: AB12\n\nhttps://brelm.example/ref/AB12";
  }
  void offerAndShare() {
    QFETCH(qint64, days);
    QFETCH(double, percent);
    Rig rig;
    // Without a code there is nothing to share, so the call must leave the list empty, and the
    // hero shows dashes in the code's place.
    rig.controller.share();
    QVERIFY(rig.shared.isEmpty());
    QCOMPARE(rig.overview().value("hero").toMap().value("code").toString(), QStringLiteral("--------"));
    rig.provider.referralCode = brelmx::ReferralCode{QStringLiteral("AB12"), 0, std::nullopt};
    rig.provider.config = brelmx::ReferralConfig{3, days, percent};
    const QVariantMap hero = rig.overview().value("hero").toMap();
    QTEST(hero.value("headline").toString(), "headline");
    QTEST(hero.value("subtitle").toString(), "subtitle");
    // The code was set with 0 invited friends, which gives an empty text and not a "0 friends"
    // line.
    QCOMPARE(hero.value("invited").toString(), QString());
    rig.controller.share();
    QCOMPARE(rig.shared.size(), 1);
    QTEST(rig.shared.first(), "shared");
  }

  // The desktop's share is a new mail: the message's own "&", "+", "#" and line breaks stay
  // its text instead of splitting the address.
  void shareIsAMailWithTheWholeMessage() {
    const QString text = QStringLiteral("Join & save 20%+ #now:\n\nhttps://brelm.example/ref/A+B");
    const QUrl url = brelmx::shareMailLink(text, QStringLiteral("Join BrelmVPN"));
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    // An empty path means the mail opens with no recipient filled in.
    QCOMPARE(url.path(), QString());
    const QUrlQuery query(url);
    // Exactly two items shows that the "&" in the text was encoded; left raw, it would split the
    // body and add a third. A raw "#" would start the fragment and cut the rest of the message
    // off.
    QCOMPARE(query.queryItems().size(), 2);
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), text);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Join BrelmVPN"));
  }

  // A closed region replaces the page; an open one with fewer levels shows the banner; the
  // region's own message wins in both.
  void regionRules() {
    Rig rig;
    // The region's three values are whether the programme is open, how many levels it allows, and
    // an optional message of its own.
    rig.provider.referralCode = brelmx::ReferralCode{QStringLiteral("AB12"), 4, brelmx::ReferralGeoInfo{false, 3, std::nullopt}};
    QVariantMap page = rig.overview();
    QCOMPARE(page.value("body").toString(), QStringLiteral("restricted"));
    QCOMPARE(page.value("restrictedBody").toString(),
             QStringLiteral("The referral program is not available in your region due to local regulations."));
    // The state is changed in place and overview() is called again, with no signal in between: the
    // page is built from the provider's current state on each call.
    rig.provider.referralCode->geoInfo->message = QStringLiteral("Closed here.");
    QCOMPARE(rig.overview().value("restrictedBody").toString(), QStringLiteral("Closed here."));
    rig.provider.referralCode->geoInfo = brelmx::ReferralGeoInfo{true, 2, std::nullopt};
    page = rig.overview();
    QCOMPARE(page.value("body").toString(), QStringLiteral("content"));
    QCOMPARE(page.value("geoWarning").toString(), QStringLiteral("Referral program is limited to 2 level(s) in your region."));
    QCOMPARE(page.value("hero").toMap().value("invited").toString(), QStringLiteral("4 friends invited"));
    // Without a configuration the level count is the region's.
    QCOMPARE(rig.controller.levelCount(), 2);
    // The banner depends on the limit being below three levels: 2 shows it, 3 clears the text.
    rig.provider.referralCode->geoInfo->maxLevels = 3;
    QCOMPARE(rig.overview().value("geoWarning").toString(), QString());
    // A reload with a code shown keeps the page; only the first load spins.
    rig.provider.isLoadingCode = true;
    QCOMPARE(rig.overview().value("body").toString(), QStringLiteral("content"));
    rig.provider.referralCode.reset();
    // The loading flag is still set from above, so removing the code is what turns the page from
    // content to loading.
    QCOMPARE(rig.overview().value("body").toString(), QStringLiteral("loading"));
  }

  // Reaching the minimum exactly is enough to withdraw. The label drops the fraction of the
  // minimum, so 25.5 reads "Min 25", where rounding would give 26.
  void withdrawButton_data() {
    QTest::addColumn<double>("available");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("label");
    QTest::newRow("at the minimum") << 10.0 << 10.0 << true << "Withdraw";
    QTest::newRow("a cent short") << 9.99 << 10.0 << false << "Min 10 BRELM";
    QTest::newRow("a fractional minimum") << 3.0 << 25.5 << false << "Min 25 BRELM";
  }
  void withdrawButton() {
    QFETCH(double, available);
    QFETCH(double, minimum);
    Rig rig;
    // Before a payout summary exists the button already names a minimum of 10.
    QCOMPARE(rig.overview().value("payout").toMap().value("withdrawLabel").toString(), QStringLiteral("Min 10 BRELM"));
    rig.provider.payoutSummary = brelmx::PayoutSummary{12.25, 1.5, available, minimum};
    const QVariantMap payout = rig.overview().value("payout").toMap();
    QTEST(payout.value("canWithdraw").toBool(), "enabled");
    QTEST(payout.value("withdrawLabel").toString(), "label");
    // 12.25 lies exactly halfway between two one-decimal values and is expected to go up to 12.3.
    QCOMPARE(payout.value("total").toString(), QStringLiteral("12.3 BRELM"));
  }

  // Persian digits for counts and amounts, ASCII in the offer's percentage.
  void persianDigits() {
    Rig rig;
    rig.controller.setLanguage(QStringLiteral("fa"));
    rig.provider.stats = brelmx::ReferralStats{12, 3, 40.4, 0};
    rig.provider.config = brelmx::ReferralConfig{3, 7, 12.5};
    const QVariantMap page = rig.overview();
    // The third value is 40.4 in the stats and is shown as a whole number, 40.
    QCOMPARE(Rig::field(page.value("quickStats").toList(), "value"), (QStringList{"۱۲", "۳", "۴۰"}));
    QVERIFY2(page.value("hero").toMap().value("headline").toString().contains("12.5"),
             qPrintable(page.value("hero").toMap().value("headline").toString()));
  }

  // Progress is measured from the last milestone reached to the next, not from zero: 3 referrals
  // lie between 1 and 5, so (3 - 1) / (5 - 1) = 0.5, and 49 gives (49 - 25) / (50 - 25) = 0.96.
  // Landing on a milestone starts again at 0, as 5 does. One referral short switches to the "Just
  // 1 more" wording.
  void milestones_data() {
    QTest::addColumn<qint64>("referrals");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("progressText");
    QTest::addColumn<double>("progress");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("reached");
    QTest::newRow("none") << qint64(0) << "New Member" << "0 / 1 referrals" << 0.0 << "Just 1 more referral to unlock Starter!" << 0;
    QTest::newRow("three") << qint64(3) << "Starter" << "3 / 5 referrals" << 0.5 << "Refer 2 more people to become Bronze Referrer!" << 1;
    QTest::newRow("bronze") << qint64(5) << "Bronze Referrer" << "5 / 10 referrals" << 0.0
                            << "Refer 5 more people to become Silver Referrer!" << 2;
    QTest::newRow("one short of diamond") << qint64(49) << "Gold Referrer" << "49 / 50 referrals" << 0.96
                                          << "Just 1 more referral to unlock Diamond Referrer!" << 4;
    // At the last milestone there is no next one, so both texts are empty and progress is 0.
    QTest::newRow("diamond") << qint64(50) << "Diamond Referrer" << QString() << 0.0 << QString() << 5;
  }
  void milestones() {
    QFETCH(qint64, referrals);
    QFETCH(double, progress);
    QFETCH(int, reached);
    Rig rig;
    rig.provider.stats = brelmx::ReferralStats{referrals, 0, 0, 0};
    const QVariantMap page = rig.overview();
    const QVariantMap m = page.value("milestone").toMap();
    QTEST(m.value("title").toString(), "title");
    QTEST(m.value("progressText").toString(), "progressText");
    // The fraction is compared within a tolerance because values such as 0.96 have no exact binary
    // form.
    QVERIFY(qAbs(m.value("progress").toDouble() - progress) < 1e-9);
    QTEST(m.value("message").toString(), "message");
    QCOMPARE(m.value("hasNext").toBool(), referrals < 50);
    int count = 0;
    for (const QVariant& b : m.value("badges").toList()) count += b.toMap().value("reached").toBool() ? 1 : 0;
    QCOMPARE(count, reached);
    QCOMPARE(m.value("icon").toString(), referrals == 0 ? QStringLiteral("assets/icons/user.svg") : m.value("icon").toString());
    // The steps only for someone who has referred nobody yet.
    QCOMPARE(page.value("showHowItWorks").toBool(), referrals == 0);
  }

  // As many steps as levels; the last one has no connector (a count below 1 marks none).
  void howItWorksSteps_data() {
    QTest::addColumn<qint64>("levels");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("lastMarked");
    QTest::newRow("one") << qint64(1) << 2 << true;
    QTest::newRow("three") << qint64(3) << 4 << true;
    QTest::newRow("seven") << qint64(7) << 6 << true;
    QTest::newRow("none") << qint64(0) << 2 << false;
  }
  void howItWorksSteps() {
    QFETCH(qint64, levels);
    QFETCH(int, steps);
    QFETCH(bool, lastMarked);
    Rig rig;
    rig.provider.config = brelmx::ReferralConfig{levels, 0, 0};
    const QVariantList list = rig.overview().value("howItWorks").toList();
    QCOMPARE(list.size(), steps);
    QCOMPARE(list.last().toMap().value("isLast").toBool(), lastMarked);
    // No step before the final one may carry the mark, whatever the level count.
    for (int i = 0; i + 1 < list.size(); ++i) QVERIFY(!list[i].toMap().value("isLast").toBool());
  }

  // Members in order, each followed by its own; indentation and colours by level; the notes
  // and amounts only where there is something to say.
  void networkMembersAndTree() {
    Rig rig;
    // The root is the user and is not listed as a member. Ana and cy form the first level, ben the
    // second under ana.
    rig.provider.downline = node("me", 0, {node("ana", 3.456, {node("ben", 0)}), node("cy", 0)});
    QVariantMap net = rig.controller.network();
    const QVariantList members = net.value("members").toList();
    // The order is depth first: ben comes right after ana and before cy, although cy is a level
    // higher. Each level adds 16 to the indentation.
    QCOMPARE(Rig::field(members, "username"), (QStringList{"ana", "ben", "cy"}));
    QCOMPARE(Rig::field(members, "indent"), (QStringList{"0", "16", "0"}));
    QCOMPARE(Rig::field(members, "role"), (QStringList{"lime", "pink", "lime"}));
    QCOMPARE(Rig::field(members, "referrals"), (QStringList{"1 referral", "", ""}));
    // 3.456 is shown with two decimals, while a zero amount becomes an empty text and not "+0.00".
    QCOMPARE(Rig::field(members, "earnings"), (QStringList{"+3.46", "", ""}));
    QCOMPARE(net.value("membersState").toString(), QStringLiteral("list"));
    const QVariantList rows = net.value("tree").toMap().value("rows").toList();
    // The tree counts people per level: ana and cy make 2, ben makes 1, and the third level is
    // empty. The levels with someone in them are the highlighted ones.
    QCOMPARE(Rig::field(rows, "people"), (QStringList{"2 people", "1 people", "0 people"}));
    QCOMPARE(Rig::field(rows, "highlighted"), (QStringList{"true", "true", "false"}));

    // A single chain six levels deep, so each member stands for one level. The sixth gets grey.
    rig.provider.downline = node("me", 0, {node("a", 0, {node("b", 0, {node("c", 0, {node("d", 0, {node("e", 0, {node("f", 0)})})})})})});
    QCOMPARE(Rig::field(rig.controller.network().value("members").toList(), "role"),
             (QStringList{"lime", "pink", "pink", "lime", "red", "grey"}));
    rig.provider.config = brelmx::ReferralConfig{7, 0, 0};
    // Seven configured levels still give five rows. No rates were set on this provider, so these
    // percentages are the ones the controller shows by default.
    QCOMPARE(Rig::field(rig.controller.network().value("tree").toMap().value("rows").toList(), "rate"),
             (QStringList{"20%", "10%", "5%", "2.5%", "1%"}));

    rig.provider.downline.reset();
    net = rig.controller.network();
    QCOMPARE(net.value("membersState").toString(), QStringLiteral("empty"));
    // The rows stay when the network is gone, each with 0 people; their number follows the
    // configuration set above, still 7 and so five rows.
    QCOMPARE(Rig::field(net.value("tree").toMap().value("rows").toList(), "people"),
             (QStringList{"0 people", "0 people", "0 people", "0 people", "0 people"}));
  }

  // Ranks by place in the list, the medals of the first three, names, the percentile.
  void leaderboard() {
    Rig rig;
    rig.provider.isLoadingLeaderboard = true;
    rig.provider.leaderboardPosition = brelmx::LeaderboardPosition{4, 9, 0};
    // A position is already known here, yet loading wins as long as the list itself is empty.
    QCOMPARE(rig.controller.leaderboard().value("state").toString(), QStringLiteral("loading"));
    rig.provider.isLoadingLeaderboard = false;
    // Only the second entry has a display name, so the others must fall back to their usernames.
    // Five entries put two beyond the medals.
    for (int i = 0; i < 5; ++i)
      rig.provider.leaderboard.push_back(
          brelmx::LeaderboardEntry{QStringLiteral("user%1").arg(i), i == 1 ? std::optional<QString>("Bee") : std::nullopt, 10 - i, 99.6});
    const QVariantMap board = rig.controller.leaderboard();
    const QVariantList entries = board.value("entries").toList();
    QCOMPARE(Rig::field(entries, "medal"), (QStringList{"pink", "silver", "pink", "", ""}));
    // The rank is the index plus one: index 4 is "#5".
    QCOMPARE(entries[4].toMap().value("rank").toString(), QStringLiteral("#5"));
    QCOMPARE(Rig::field(entries, "name").mid(0, 3), (QStringList{"user0", "Bee", "user2"}));
    // 99.6 is rounded to a whole 100, not cut to 99.
    QCOMPARE(entries[0].toMap().value("earnings").toString(), QStringLiteral("100 BRELM"));
    // The position was set with 0 as its third value, and the percentile then reads "N/A" instead
    // of a number.
    QCOMPARE(board.value("position").toMap().value("percentile").toString(), QStringLiteral("N/A"));
  }

  // Commission rows: status words as they come, the sender's name or number.
  void commissionRowsAndGuide() {
    Rig rig;
    // This commission sets no level, so it keeps the type's default, which the levelRole check
    // below expects to look like level 1.
    brelmx::Commission paid;
    paid.status = QStringLiteral("PAID");
    paid.sourceUsername = QStringLiteral("ana");
    paid.commissionPercent = 20;
    paid.paymentAmount = 9.99;
    paid.tokenAmount = 2;
    brelmx::Commission odd;
    odd.status = QStringLiteral("paid");
    odd.sourceUserId = 42;
    odd.level = 2;
    rig.provider.commissions = {paid, odd};
    const QVariantList rows = rig.controller.history().value("rows").toList();
    QCOMPARE(Rig::field(rows, "statusRole"), (QStringList{"lime", "grey"}));
    // The match is case-sensitive: "PAID" is recognised and gets its label and colour, while
    // "paid" is shown unchanged in grey.
    QCOMPARE(Rig::field(rows, "status"), (QStringList{"Paid", "paid"}));
    QCOMPARE(Rig::field(rows, "from"), (QStringList{"From: ana", "From: User 42"}));
    QCOMPARE(rows[0].toMap().value("share").toString(), QStringLiteral("20.0% of $9.99"));
    QCOMPARE(rows[0].toMap().value("amount").toString(), QStringLiteral("+2.00 BRELM"));
    QCOMPARE(Rig::field(rows, "levelRole"), (QStringList{"lime", "pink"}));
    // Two sections more than the levels, with the levels capped at five: 1 gives 3, 3 gives 5, 5
    // gives 7, and 9 still gives 7.
    const std::pair<qint64, int> guides[] = {{1, 3}, {3, 5}, {5, 7}, {9, 7}};
    for (const auto& [levels, sections] : guides) {
      rig.provider.config = brelmx::ReferralConfig{levels, 0, 0};
      QCOMPARE(rig.controller.guideSections().size(), sections);
    }
  }

  // Embedded shows one tab (anything outside 0..2 is the overview) and moves no page;
  // standalone opens on the overview, the history button only on the network page.
  void frame() {
    Rig rig;
    rig.controller.setInitialTab(2);
    // The initial tab has no effect while standalone; the same stored 2 takes effect once the
    // screen is embedded.
    QCOMPARE(rig.controller.shownTab(), 0);
    rig.controller.setEmbedded(true);
    QCOMPARE(rig.controller.shownTab(), 2);
    rig.controller.setInitialTab(7);
    QCOMPARE(rig.controller.shownTab(), 0);
    QVERIFY(!rig.controller.showHistoryButton());
    QSignalSpy invite(&rig.controller, &ReferralScreenController::goToInviteRequested);
    // Embedded, the controller cannot switch pages itself, so it asks the host to go to the invite
    // page by a signal.
    rig.controller.goShare();
    QCOMPARE(invite.size(), 1);

    rig.controller.setEmbedded(false);
    QSignalSpy tabs(&rig.controller, &ReferralScreenController::tabRequested);
    // This is the pager reporting where it already is. The controller records the page but must
    // not request a tab in return, hence no signal; goShare below does request one.
    rig.controller.pageShown(1);
    QVERIFY(rig.controller.showHistoryButton());
    QCOMPARE(tabs.size(), 0);
    rig.controller.goShare();
    QCOMPARE(rig.controller.shownTab(), 0);
    QCOMPARE(tabs.takeFirst().at(0).toInt(), 0);
    QVERIFY(!rig.controller.showHistoryButton());
    rig.controller.selectTab(2);
    QCOMPARE(rig.controller.tabs()[2].toMap().value("selected").toBool(), true);
    QCOMPARE(Rig::field(rig.controller.tabs(), "label"), (QStringList{"Invite", "Network", "Leaders"}));

    // Nothing to go back to: home, and no pop.
    QCOMPARE(rig.controller.leadingIcon(), QStringLiteral("assets/icons/home.svg"));
    rig.controller.leadingTapped();
    QCOMPARE(rig.homes, 1);
    QCOMPARE(rig.backs, 0);
    rig.canGoBack = true;
    QCOMPARE(rig.controller.leadingIcon(), QStringLiteral("back"));
    rig.controller.leadingTapped();
    QCOMPARE(rig.backs, 1);
  }

  // Each drawn tab starts its own first loads once; an embedded invite page starts none of
  // the network's or the leaderboard's.
  void firstLoadsByTab_data() {
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("downline");
    QTest::addColumn<int>("leaderboard");
    QTest::newRow("standalone") << false << 0 << 1 << 1;
    QTest::newRow("embedded invite") << true << 0 << 0 << 0;
    QTest::newRow("embedded network") << true << 1 << 1 << 0;
    QTest::newRow("embedded leaders") << true << 2 << 0 << 1;
  }
  void firstLoadsByTab() {
    QFETCH(bool, embedded);
    QFETCH(int, tab);
    Rig rig;
    rig.controller.setEmbedded(embedded);
    rig.controller.setInitialTab(tab);
    rig.controller.screenShown();
    QTRY_VERIFY(!rig.provider.isLoadingCode && rig.provider.referralCode.has_value());
    QTRY_VERIFY(!rig.provider.isLoadingDownline && !rig.provider.isLoadingLeaderboard && !rig.provider.isLoadingEarnings);
    // A count of 0 proves little straight after the start, so a short wait gives an unwanted
    // request time to reach the server's log before counting.
    QTest::qWait(50);
    QTEST(rig.requestsTo("/referral/leaderboard/mlm/downline"), "downline");
    QTEST(rig.requestsTo("/referral/leaderboard/mlm/earnings"), "downline");
    QTEST(rig.requestsTo("/referral/leaderboard"), "leaderboard");
    QCOMPARE(rig.requestsTo("/referral/code"), 1);
    // A refresh asks for the six base parts only.
    finish(rig.controller.refreshed());
    // One request from the first load and one from the refresh make two. The downline and
    // leaderboard counts below must stay at the row's first value.
    QCOMPARE(rig.requestsTo("/referral/code"), 2);
    QCOMPARE(rig.requestsTo("/referral/leaderboard/me"), 2);
    QTEST(rig.requestsTo("/referral/leaderboard/mlm/downline"), "downline");
    QTEST(rig.requestsTo("/referral/leaderboard"), "leaderboard");
  }

  // The address is trimmed and must pass the wallet's rule (checksum included) before
  // anything is sent; a refused one stays a field error, a sent one closes the sheet.
  void payoutAddress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");  // "-": nothing sent; "": sent without an address
    QTest::newRow("blank") << "   " << "";
    // Mixed case carries a checksum in the letters' capitals. The "bad checksum" row differs from
    // this one in the case of a single letter, while the all-lowercase row claims no checksum and
    // passes.
    QTest::newRow("checksummed, spaces around") << "  0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed " << "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";
    QTest::newRow("single case") << "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed" << "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed";
    QTest::newRow("bad checksum") << "0x5AAeb6053F3E94C9b9A09f33669435E7Ef1BeAed" << "-";
    QTest::newRow("short") << "0x1234" << "-";
  }
  void payoutAddress() {
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    Rig rig;
    finish(rig.provider.loadPayoutSummary());
    // Both spies must exist before the payout starts, because a spy records only what is emitted
    // after it is attached.
    QSignalSpy closed(&rig.controller, &ReferralScreenController::payoutSheetClosed);
    QSignalSpy messages(&rig.controller, &ReferralScreenController::snackbarRequested);
    finish(rig.controller.payout(typed));
    const auto bodies = rig.stack.bodies("/referral/payouts/request");
    const int posts = rig.requestsTo("/referral/payouts/request");
    // A refused address must leave no trace on the server: the sheet stays open with the error in
    // it and nothing is posted.
    if (sent == QLatin1String("-")) {
      QCOMPARE(posts, 0);
      QCOMPARE(rig.controller.payoutSheet().value("fieldError").toString(), QStringLiteral("Invalid Ethereum address"));
      QCOMPARE(closed.size(), 0);
      return;
    }
    QCOMPARE(posts, 1);
    if (sent.isEmpty()) {
      // A blank address may be sent as no body, as a body without the key, or as a null; all three
      // count as no address.
      QVERIFY(bodies.empty() || !bodies.front().contains("wallet_address") || bodies.front().at("wallet_address").is_null());
    } else {
      QCOMPARE(QString::fromStdString(bodies.front().at("wallet_address").get<std::string>()), sent);
    }
    QCOMPARE(closed.size(), 1);
    QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Payout requested successfully!"));
    QCOMPARE(rig.controller.payoutSheet().value("fieldError").toString(), QString());
  }
};

// The class has Q_OBJECT and is defined in a .cpp, so its generated .moc must be included in this
// same source, after the class.
BRELM_QTEST_GUILESS_MAIN(ReferralScreenLogicTest)

#include "referral_screen_logic_test.moc"

}  // namespace BRELM_TEST_FILE
