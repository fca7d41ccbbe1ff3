#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <QVariantList>

#include "core/utils/lifetime.h"
#include "features/community/records/community_enums.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {
class AppNavigator;
}

namespace brelmx::community {

class CommunityProvider;

// The new-question form: one category always chosen, up to five lower-case tags without
// repeats, the two validators applied on submit to the trimmed texts, and the preview.
class NewPostController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by CommunityFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // `communityChoice`s, per category in their order.
  Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY changed)
  Q_PROPERTY(QStringList tags READ tags NOTIFY changed)
  Q_PROPERTY(bool canAddTag READ canAddTag NOTIFY changed)
  // Set by a submit; empty while valid or not yet checked.
  Q_PROPERTY(QString titleError READ titleError NOTIFY changed)
  Q_PROPERTY(QString detailsError READ detailsError NOTIFY changed)
  Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
  // {category, title, details, tags}; empty while title and details are both blank.
  Q_PROPERTY(QVariantMap preview READ preview NOTIFY changed)

 public:
  static constexpr int kMaxTags = 5;
  static constexpr int kTitleMaxLength = 150;
  static constexpr int kPreviewLength = 200;

  NewPostController(CommunityProvider& provider, AppNavigator& navigator, QObject* parent = nullptr);
  ~NewPostController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QVariantList categoryChips() const;
  QStringList tags() const { return m_tags; }
  bool canAddTag() const { return m_tags.size() < kMaxTags; }
  QString titleError() const { return m_titleError; }
  QString detailsError() const { return m_detailsError; }
  bool submitting() const { return m_submitting; }
  QVariantMap preview() const;
  CommunityCategory category() const { return m_category; }

  // The validators' messages for the text as typed; empty when valid.
  QString validateTitle(const QString& text) const;
  QString validateDetails(const QString& text) const;

  Q_INVOKABLE void selectCategory(int index);
  Q_INVOKABLE void setTitle(const QString& text);
  Q_INVOKABLE void setDetails(const QString& text);
  // True when the tag was added and the field may be emptied.
  Q_INVOKABLE bool addTag(const QString& text);
  Q_INVOKABLE void removeTag(int index);
  Q_INVOKABLE void submit() { post(); }
  Q_INVOKABLE void back();

  // True when the question was created; the screen then closes.
  QCoro::Task<bool> post();

 signals:
  void changed();
  void message(const QString& text, const QString& type);

 private:
  CommunityProvider& m_provider;
  AppNavigator& m_navigator;
  ScreenLanguage m_language;
  CommunityCategory m_category = CommunityCategory::general;
  QString m_title;
  QString m_details;
  QStringList m_tags;
  QString m_titleError;
  QString m_detailsError;
  bool m_submitting = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx::community
