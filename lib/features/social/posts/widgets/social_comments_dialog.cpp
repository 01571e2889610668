#include "features/social/posts/widgets/social_comments_dialog.h"

#include "core/api_client/newest_answer.h"
#include "core/translation/tr.h"
#include "features/social/common/social_http.h"
#include "features/social/common/social_icon_button.h"
#include "features/social/posts/service/social_posts_service.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::social {

namespace {

QString commentStamp(const std::optional<QDateTime>& time) {
    return time && time->isValid() ? time->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QWidget* commentHeader(const SocialCommentItem& comment, bool isReply, QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = flushRow(header);
    const QString user = comment.username.value_or(QString()).isEmpty() ? QStringLiteral("User") : *comment.username;
    auto* name = new QLabel((isReply ? QStringLiteral("↳ ") : QString()) + user, header);
    name->setObjectName(QStringLiteral("socialCommentUser"));
    name->setTextFormat(Qt::PlainText);
    name->setProperty("reply", isReply);
    row->addWidget(name);
    const QString when = commentStamp(comment.createdTime);
    if (!when.isEmpty()) {
        auto* date = new QLabel(when, header);
        date->setObjectName(QStringLiteral("socialCommentDate"));
        row->addWidget(date);
    }
    row->addStretch(1);
    return header;
}

void commentNotice(QWidget* context, const QString& title, const QString& text, bool error, const QString& name) {
    NoticeBar::show(context, title, text, error ? NoticeBar::kRed : NoticeBar::kGreen, NoticeBar::Edge::Top,
                    std::chrono::seconds(3), name);
}

}  // namespace

SocialCommentsDialog::SocialCommentsDialog(SocialPostsService& service, const Tr& tr, QString postId, QWidget* parent)
    : AppDialog(QString(), parent), m_service(service), m_tr(tr), m_postId(std::move(postId)) {
    setObjectName(QStringLiteral("socialCommentsDialog"));
    setTitle(t(QStringLiteral("Kommentlar")));
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    QToolButton* reload = socialIconButton(this, m_tr, QStringLiteral("socialCommentsRefresh"),
                                           QStringLiteral("refresh"), QStringLiteral("Yangilash"));
    connect(reload, &QToolButton::clicked, this, &SocialCommentsDialog::refresh);
    top->addWidget(reload);
    content()->addLayout(top);
    auto* scroll = framelessScroll(this);
    scroll->setMinimumSize(620, 520);
    m_body = new QWidget(scroll);
    m_list = new QVBoxLayout(m_body);
    m_list->setSpacing(10);
    scroll->setWidget(m_body);
    content()->addWidget(scroll, 1);
    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton(t(QStringLiteral("Yopish")), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("socialCommentsClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    content()->addWidget(buttons);
    refresh();
}

QString SocialCommentsDialog::t(const QString& text) const {
    return m_tr.text(text);
}

void SocialCommentsDialog::refresh() {
    load();
}

QCoro::Task<void> SocialCommentsDialog::load() {
    m_loading = true;
    render();
    auto reading = newestAnswer(this, m_loads, m_service.fetchComments(m_postId));
    std::optional<LoadAnswer<QList<SocialCommentItem>>> answer = co_await reading;
    if (!answer)
        co_return;
    if (answer->failed()) {
        m_comments.clear();
        m_error = SocialHttp::describe(answer->failure(), m_tr);
    } else {
        m_comments = std::move(answer->value());
        m_error.clear();
    }
    m_loading = false;
    render();
    Q_EMIT loaded();
}

void SocialCommentsDialog::render() {
    // The reply fields outlive a refresh: taken out of the old boxes before they go.
    for (QPlainTextEdit* field : std::as_const(m_replyFields))
        field->setParent(nullptr);
    deleteLayoutItems(*m_list);
    auto centred = [this](const QString& name, const QString& text) {
        auto* label = new QLabel(text, m_body);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        m_list->addWidget(label, 1);
    };
    if (m_loading) {
        centred(QStringLiteral("socialCommentsLoading"), t(QStringLiteral("Yuklanmoqda...")));
        return;
    }
    if (!m_error.isEmpty()) {
        centred(QStringLiteral("socialCommentsError"),
                t(QStringLiteral("Kommentlarni yuklab bo‘lmadi:")) + "\n" + m_error);
        return;
    }
    if (m_comments.isEmpty()) {
        centred(QStringLiteral("socialCommentsEmpty"), t(QStringLiteral("Kommentlar yo‘q")));
        return;
    }
    for (const SocialCommentItem& comment : std::as_const(m_comments)) {
        auto* box = new QFrame(m_body);
        box->setObjectName(QStringLiteral("socialCommentBox"));
        box->setProperty("commentId", comment.id);
        auto* column = new QVBoxLayout(box);
        column->addWidget(commentHeader(comment, false, box));
        auto* text = new QLabel(comment.text.value_or(QString()), box);
        text->setObjectName(QStringLiteral("socialCommentText"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        column->addWidget(text);
        if (!comment.replies.isEmpty()) {
            auto* replies = new QWidget(box);
            auto* replyColumn = insetColumn(replies, QMargins(18, 0, 0, 0), 8);
            auto* count =
                new QLabel(t(QStringLiteral("Javoblar (")) + QString::number(comment.replies.size()) + ")", replies);
            count->setObjectName(QStringLiteral("socialReplyCount"));
            replyColumn->addWidget(count);
            for (const SocialCommentItem& reply : comment.replies) {
                auto* replyBox = new QFrame(replies);
                replyBox->setObjectName(QStringLiteral("socialReplyBox"));
                replyBox->setProperty("replyId", reply.id);
                auto* replyLines = new QVBoxLayout(replyBox);
                auto* head = new QHBoxLayout;
                head->addWidget(commentHeader(reply, true, replyBox), 1);
                auto* edit = new QToolButton(replyBox);
                edit->setObjectName(QStringLiteral("socialReplyEdit"));
                edit->setText(QStringLiteral("✎"));
                connect(edit, &QToolButton::clicked, this, [this, comment, reply] { editReply(comment, reply); });
                head->addWidget(edit);
                replyLines->addLayout(head);
                auto* replyText = plainLabel(reply.text.value_or(QString()), replyBox, LabelWrap::Words);
                replyLines->addWidget(replyText);
                replyColumn->addWidget(replyBox);
            }
            column->addWidget(replies);
        }
        QPlainTextEdit*& field = m_replyFields[comment.id];
        if (!field) {
            field = new QPlainTextEdit;
            field->setObjectName(QStringLiteral("socialReplyField"));
            field->setPlaceholderText(t(QStringLiteral("Javob yozing...")));
            field->setMaximumHeight(72);
            connect(this, &QObject::destroyed, field, &QObject::deleteLater);
        }
        field->setParent(box);
        column->addWidget(field);
        auto* send =
            new QPushButton(m_sending.contains(comment.id) ? QStringLiteral("…") : t(QStringLiteral("Reply")), box);
        send->setObjectName(QStringLiteral("socialReplyButton"));
        send->setEnabled(!m_sending.contains(comment.id));
        const QString id = comment.id;
        connect(send, &QPushButton::clicked, this, [this, id] { sendReply(id); });
        column->addWidget(send, 0, Qt::AlignRight);
        m_list->addWidget(box);
    }
    m_list->addStretch(1);
}

QCoro::Task<void> SocialCommentsDialog::sendReply(QString commentId) {
    const QPointer<SocialCommentsDialog> self(this);
    QPlainTextEdit* field = m_replyFields.value(commentId);
    const QString text = field ? field->toPlainText().trimmed() : QString();
    if (text.isEmpty() || m_sending.contains(commentId))
        co_return;
    m_sending.insert(commentId);
    render();
    try {
        auto replying = m_service.replyToComment(commentId, text, m_postId);
        co_await std::move(replying);
        if (!self)
            co_return;
        if (QPlainTextEdit* kept = m_replyFields.value(commentId))
            kept->clear();
        m_sending.remove(commentId);
        refresh();
        commentNotice(this, t(QStringLiteral("Reply yuborildi")), QString(), false, QStringLiteral("socialReplySent"));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_sending.remove(commentId);
        render();
        commentNotice(this, t(QStringLiteral("Reply yuborilmadi")), SocialHttp::describe(error, m_tr), true,
                      QStringLiteral("socialReplyFailed"));
    }
}

QCoro::Task<void> SocialCommentsDialog::editReply(SocialCommentItem parent, SocialCommentItem reply) {
    auto* dialog = new AppDialog(t(QStringLiteral("Javobni edit qilish")), this);
    dialog->setObjectName(QStringLiteral("socialEditReplyDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* field = new QPlainTextEdit(reply.text.value_or(QString()), dialog);
    field->setObjectName(QStringLiteral("socialEditReplyField"));
    field->setPlaceholderText(t(QStringLiteral("Yangi matn...")));
    field->setMinimumWidth(480);
    field->setMaximumHeight(130);
    dialog->content()->addWidget(field);
    auto* buttons = new QDialogButtonBox(dialog);
    auto* cancel = buttons->addButton(t(QStringLiteral("Bekor qilish")), QDialogButtonBox::RejectRole);
    auto* save = buttons->addButton(t(QStringLiteral("Saqlash")), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("socialEditReplySave"));
    dialog->content()->addWidget(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    const QPointer<AppDialog> shown(dialog);
    const QString parentId = parent.id;
    const QString replyId = reply.id;
    connect(save, &QPushButton::clicked, dialog,
            [this, shown, field, parentId, replyId] { saveEdit(shown, field, parentId, replyId); });
    dialog->open();
    co_return;
}

QCoro::Task<void> SocialCommentsDialog::saveEdit(QPointer<AppDialog> shown, QPointer<QPlainTextEdit> field,
                                                 QString parentId, QString replyId) {
    const QPointer<SocialCommentsDialog> self(this);
    if (!shown || !field || shown->property("saving").toBool())
        co_return;
    const QString text = field->toPlainText().trimmed();
    if (text.isEmpty())
        co_return;
    const auto buttons = shown->findChildren<QPushButton*>();
    shown->setProperty("saving", true);
    for (QPushButton* button : buttons)
        button->setEnabled(false);
    try {
        auto replacing = m_service.replaceReply(text, parentId, m_postId, replyId);
        co_await std::move(replacing);
        if (!self)
            co_return;
        refresh();
        if (shown)
            shown->accept();
        commentNotice(this, t(QStringLiteral("Edit qilindi")), QString(), false, QStringLiteral("socialReplyEdited"));
    } catch (const std::exception& error) {
        if (!self || !shown)
            co_return;
        shown->setProperty("saving", false);
        for (QPushButton* button : shown->findChildren<QPushButton*>())
            button->setEnabled(true);
        commentNotice(shown, t(QStringLiteral("Edit xatosi")), SocialHttp::describe(error, m_tr), true,
                      QStringLiteral("socialEditFailed"));
    }
}

}  // namespace kavsar::social
