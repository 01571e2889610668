#pragma once

// The comments of one post: each comment with its direct replies, a reply field kept across
// refreshes, "Reply" to answer it and an edit button on every reply that replaces its text.
// Only the newest comments request fills the content.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/social/posts/models/social_post_models.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>

namespace kavsar::social {

class SocialPostsService;

class SocialCommentsDialog : public AppDialog {
    Q_OBJECT

public:
    SocialCommentsDialog(SocialPostsService& service, const Tr& tr, QString postId, QWidget* parent = nullptr);

    void refresh();
    const QList<SocialCommentItem>& comments() const { return m_comments; }
    QCoro::Task<void> sendReply(QString commentId);
    QCoro::Task<void> editReply(SocialCommentItem parent, SocialCommentItem reply);

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<void> saveEdit(QPointer<AppDialog> shown, QPointer<QPlainTextEdit> field, QString parentId,
                               QString replyId);
    QString t(const QString& text) const;
    QCoro::Task<void> load();
    void render();

    SocialPostsService& m_service;
    const Tr& m_tr;
    QString m_postId;
    QList<SocialCommentItem> m_comments;
    QString m_error;
    bool m_loading = false;
    LatestLoad m_loads;
    QHash<QString, QPlainTextEdit*> m_replyFields;
    QSet<QString> m_sending;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_list = nullptr;
};

}  // namespace kavsar::social
