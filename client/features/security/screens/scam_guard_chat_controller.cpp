/*
 * Runs the scam chat: it takes a pasted text, has the provider check it as a link, SMS or e-mail,
 * and adds the answer as a chat message. analyze() picks the check, then responseFor() words the
 * provider's verdict, or offlineResponse() scores keywords when there is none. Replies are stored
 * as text with ** marks, which messageList() turns into styled pieces through spans(). The chat
 * lives in this controller, whereas history() reads the provider's own lists, so clearing the chat
 * leaves the history alone. Only one analysis runs at a time, and it checks after its wait that
 * the controller still exists.
 */
#include "features/security/screens/scam_guard_chat_controller.h"

#include <QVariantMap>
#include <algorithm>

#include "app_localizations.h"
#include "core/platform/desktop_share.h"
#include "core/utils/clock.h"
#include "features/security/screens/scam_guard_values.h"
#include "features/security/vozu_zadur_provider.h"
#include "presentation/localization/app_message_lookup.h"
#include "rtl_helper.h"

namespace brelmx {

namespace {

// One hit among the needles is enough, and further hits in the same group add nothing. The needles
// must be lower case because they are looked up in lowered text. A group with `suspicious` false
// is listed and scored but cannot raise the warning alone.
struct KeywordGroup {
  std::vector<const char*> needles;
  const char* indicatorKey;
  bool suspicious;
};

// The list is built on the first call and shared by later ones.
const std::vector<KeywordGroup>& keywordGroups() {
  static const std::vector<KeywordGroup> groups = {
      {{"urgent", "immediately", "act now"}, "createsSenseOfUrgency", true},
      {{"prize", "winner", "lottery", "free money"}, "promisesUnexpectedRewards", true},
      {{"password", "ssn", "social security", "credit card"}, "requestsSensitivePersonalInfo", true},
      {{"bit.ly", "tinyurl", "click here"}, "containsShortenedOrSuspiciousLinks", true},
      {{"bank", "irs", "amazon", "apple"}, "potentialBrandImpersonation", false},
  };
  return groups;
}

// SMS and e-mail checks share this result type; `kind` only changes the wording of the reply's
// heading.
ScamGuardChatController::Verdict smsVerdict(const SMSAnalysisResult& r, const QString& kind) {
  return {kind, r.isScam, r.riskScore(), r.scamIndicators, r.recommendation};
}

}  // namespace

ScamGuardChatController::ScamGuardChatController(VozuZadurProvider& provider, Clock& clock, Translate translate,
                                                 QObject* parent)
    : QObject(parent), m_provider(provider), m_clock(clock), m_translate(std::move(translate)) {}

// An analysis still waiting on the provider sees the ended lifetime when it resumes, and returns
// without touching this object.
ScamGuardChatController::~ScamGuardChatController() { m_lifetime.end(); }

void ScamGuardChatController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString ScamGuardChatController::translate(const QString& key) const {
  // A supplied translator takes precedence over the built-in lookup. A key the lookup does not
  // know is shown as it stands rather than as an empty text.
  if (m_translate) return m_translate(key);
  return AppMessageLookup(m_language.name()).message(key).value_or(key);
}

void ScamGuardChatController::screenShown() {
  // The welcome is added only to an empty chat, so coming back to the screen keeps the
  // conversation.
  if (!m_messages.empty()) return;
  m_messages.push_back({translate(QStringLiteral("vozuZadurWelcomeMessage")), false, m_clock.now(), std::nullopt});
  emit changed();
}

void ScamGuardChatController::clearChat() {
  m_messages.clear();
  // This message also keeps the list from being empty, so the next screenShown() does not add the
  // welcome again.
  m_messages.push_back({translate(QStringLiteral("chatClearedMessage")), false, m_clock.now(), std::nullopt});
  emit changed();
}

QString ScamGuardChatController::clipboardText() const { return pastedClipboardText(); }

void ScamGuardChatController::comingSoon(const QString& messageKey) {
  // Keys without this ending are ignored and show nothing.
  if (messageKey.endsWith(QLatin1String("ComingSoon"))) emit messageShown(translate(messageKey));
}

QVariantList ScamGuardChatController::spans(const QString& text) {
  const QString bold = QStringLiteral("**");
  auto span = [](const char* style, const QString& piece) {
    return QVariantMap{{QStringLiteral("style"), QLatin1String(style)}, {QStringLiteral("text"), piece}};
  };
  QVariantList out;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype l = 0; l < lines.size(); ++l) {
    const QString& line = lines[l];
    // The break goes before each line except the first, and an empty line adds nothing else:
    // "a\n\nb" gives plain, break, break, plain.
    if (l > 0) out << span("break", {});
    // Four characters are the least that can hold separate opening and closing marks; without this
    // test a line of just "**" would match both ends and give a negative length.
    if (line.size() >= 4 && line.startsWith(bold) && line.endsWith(bold)) {
      out << span("bold", line.mid(2, line.size() - 4));
      continue;
    }
    const QStringList pieces = line.split(bold);
    // Splitting at the marks puts bold text at the odd positions. "**Note:** hello" splits into an
    // empty piece, "Note:" and " hello", which gives one bold and one plain span. A mark without a
    // partner makes the rest of its line bold.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      if (!pieces[i].isEmpty()) out << span(i % 2 ? "bold" : "plain", pieces[i]);
    }
  }
  return out;
}

QVariantList ScamGuardChatController::messageList() const {
  QVariantList list;
  for (const Message& message : m_messages) {
    // The tone follows the provider's verdict alone. Offline replies carry none, so they get
    // "none" even when their text warns, as do the user's own messages.
    const QString tone = !message.verdict ? QStringLiteral("none")
                         : message.verdict->isScam ? QStringLiteral("scam") : QStringLiteral("safe");
    list.append(QVariant::fromValue(ScamGuardMessage{spans(message.text), message.fromUser,
                                                     ui::RtlHelper::formatTime(m_language.code(), message.time), tone}));
  }
  return list;
}

QVariantList ScamGuardChatController::history() const {
  const auto& l = m_language.texts();
  QVariantList list;
  // Links come first and messages after them; the two lists are not merged by time.
  for (const URLAnalysisResult& url : m_provider.urlHistory()) {
    list.append(QVariant::fromValue(ScamGuardCheck{url.url, url.isMalicious, url.isMalicious ? l.scamDetected() : l.safe(),
                                                   QStringLiteral("link"),
                                                   ui::RtlHelper::formatTime(m_language.code(), url.receivedAt)}));
  }
  for (const SMSAnalysisResult& sms : m_provider.smsHistory()) {
    list.append(QVariant::fromValue(ScamGuardCheck{sms.message, sms.isScam, sms.isScam ? l.scamDetected() : l.safe(),
                                                   QStringLiteral("chat_round"),
                                                   ui::RtlHelper::formatTime(m_language.code(), sms.analyzedAt)}));
  }
  return list;
}

void ScamGuardChatController::setAnalysisType(const QString& type) {
  // Read when an analysis starts: "url" and "sms" force a check, while other values leave the
  // choice to the text.
  m_analysisType = type;
  emit changed();
}

void ScamGuardChatController::analyzeMessage(const QString& input) { analyze(input); }

// The input is taken by value because the coroutine outlives the call that started it, and a
// reference to the caller's string could dangle after the first wait.
QCoro::Task<void> ScamGuardChatController::analyze(QString input) {
  const QString text = input.trimmed();
  // Blank input is dropped, and so is input that arrives while an analysis is running; neither
  // adds a message.
  if (text.isEmpty() || m_isAnalyzing) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_messages.push_back({text, true, m_clock.now(), std::nullopt});
  m_isAnalyzing = true;
  emit changed();
  // The provider outlives the chat; its histories keep a verdict that arrives after the chat went.
  VozuZadurProvider& provider = m_provider;
  // Stays empty when the provider has no result after the check, which selects the offline reply
  // below.
  std::optional<Verdict> verdict;
  if (m_analysisType == QLatin1String("url") || text.contains(QLatin1String("http://")) ||
      text.contains(QLatin1String("https://"))) {
    co_await provider.checkUrl(text);
    if (!alive.alive()) co_return;
    if (const auto& url = provider.urlResult()) {
      verdict = Verdict{QStringLiteral("URL"), url->isMalicious, url->boundedRiskScore(), url->warnings,
                        url->recommendation()};
    }
  } else if (m_analysisType == QLatin1String("sms") || text.size() < kEmailThreshold) {
    co_await provider.checkSms(text);
    if (!alive.alive()) co_return;
    if (const auto& sms = provider.smsResult()) verdict = smsVerdict(*sms, QStringLiteral("SMS"));
  } else {
    // The service judges an e-mail as a message: its verdict is the reply.
    co_await provider.checkEmail(text);
    if (!alive.alive()) co_return;
    if (const auto& sms = provider.smsResult()) verdict = smsVerdict(*sms, QStringLiteral("Email"));
  }
  const QString reply = verdict ? responseFor(*verdict) : offlineResponse(text);
  // The flag is cleared before the one signal below, so the screen sees the reply and the end of
  // the analysis together.
  m_isAnalyzing = false;
  m_messages.push_back({reply, false, m_clock.now(), verdict});
  emit changed();
}

QString ScamGuardChatController::responseFor(const Verdict& verdict) {
  QString reply;
  // The score is held within 0 to 100 for display, so 130 would read 100/100. Both outcomes show
  // it.
  const QString score = QStringLiteral("Risk Score: %1/100\n\n").arg(std::clamp(verdict.riskScore, 0, 100));
  if (verdict.isScam) {
    reply += QStringLiteral("**Warning: Potential %1 Scam Detected**\n\n").arg(verdict.kind) + score;
    if (!verdict.indicators.isEmpty()) {
      reply += QStringLiteral("**Detected Indicators:**\n");
      for (const QString& indicator : verdict.indicators) reply += QStringLiteral("* ") + indicator + QLatin1Char('\n');
      reply += QLatin1Char('\n');
    }
  } else {
    reply += QStringLiteral("**Analysis Complete: Appears Safe**\n\n") + score;
  }
  if (!verdict.recommendation.isEmpty()) reply += QStringLiteral("**Recommendation:** ") + verdict.recommendation + QLatin1Char('\n');
  return reply;
}

QString ScamGuardChatController::offlineResponse(const QString& text) const {
  const QString lower = text.toLower();
  QStringList indicators;
  bool suspicious = false;
  for (const KeywordGroup& group : keywordGroups()) {
    // Needles match anywhere in the text, not just as whole words.
    const bool hit = std::any_of(group.needles.begin(), group.needles.end(),
                                 [&](const char* needle) { return lower.contains(QLatin1String(needle)); });
    if (!hit) continue;
    indicators << translate(QString::fromLatin1(group.indicatorKey));
    // Once set, the flag stays set, so a later brand match cannot take the warning back.
    suspicious = suspicious || group.suspicious;
  }
  // Counts matched groups, not words. "Urgent: your bank password" hits urgency, personal data and
  // brand, so the count is 3 and the warning score is 60 + 30 = 90. All five groups would make
  // 110, which is capped at 100.
  const int count = static_cast<int>(indicators.size());
  QString reply = QStringLiteral("**") + translate(QStringLiteral("scamGuardOfflineCheck")) + QStringLiteral("**\n\n");
  if (suspicious) {
    reply += QStringLiteral("**Warning: Suspicious Content Detected**\n\nRisk Score: %1/100\n\n**Detected Indicators:**\n")
                 .arg(std::min(60 + 10 * count, 100));
    QStringList lines;
    for (const QString& indicator : indicators) lines << QStringLiteral("* ") + indicator;
    reply += lines.join(QLatin1Char('\n')) +
             QStringLiteral("\n\n**Recommendation:** Do not click any links or provide personal information. This "
                            "message shows multiple signs of being a scam. If you received this from someone claiming "
                            "to be a company, contact them directly through their official website.");
    return reply;
  }
  // Only the brand group can have matched here, so the count is 0 or 1 and the score 10 or 15:
  // "your Amazon parcel" gives 15.
  reply += QStringLiteral(
               "**Analysis Complete: Low Risk**\n\nRisk Score: %1/100\n\nI didn't detect obvious scam indicators in "
               "this message. However, always be cautious with:\n* Messages from unknown senders\n* Requests for "
               "personal information\n* Links in unsolicited messages\n\n")
               .arg(10 + 5 * count);
  // Names the brand match that did not suffice for a warning; with no match the note is left out.
  if (!indicators.isEmpty()) reply += QStringLiteral("**Note:** ") + indicators.join(QStringLiteral(". "));
  reply += QStringLiteral("\n\nStay safe! You can paste more messages for analysis.");
  return reply;
}

}  // namespace brelmx
