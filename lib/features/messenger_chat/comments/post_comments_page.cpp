#include "features/messenger_chat/comments/post_comments_page.h"

#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/chat/widgets/busy_page.h"
#include "features/messenger_chat/service/paged_answer.h"
#include "features/messenger_chat/service/telegram_gc_list_service.h"
#include "features/messenger_chat/service/tg_telegram_chat_service.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/text_lines.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::messenger_chat {

namespace {

Q_LOGGING_CATEGORY(lcPostComments, "kavsar.messenger.comments")

constexpr int kBubbleLeast = 180;
constexpr int kBubbleMost = 560;
constexpr int kReplyGap = 40;
constexpr int kIndentStep = 12;
constexpr int kDeepestIndent = 3;
constexpr int kQuoteLines = 3;

enum CommentsBody { kCommentsProgress = 0, kCommentsList = 1 };

QLabel* commentLabel(const QString& text, QWidget* parent, const QString& name) {
    QLabel* label = plainLabel(text, parent, name, LabelWrap::Words);
    return label;
}

}  // namespace

ReplyCountBadge::ReplyCountBadge(const Tr& tr, int count, bool expanded, QWidget* parent)
    : QFrame(parent),
      m_tr(tr),
      m_count(count),
      m_expanded(expanded),
      m_icon(new QLabel(this)),
      m_text(new QLabel(this)) {
    setObjectName(QStringLiteral("replyCountBadge"));
    auto* row = insetRow(this, QMargins(8, 2, 10, 2), 4);
    m_text->setObjectName(QStringLiteral("replyCountText"));
    m_text->setTextFormat(Qt::PlainText);
    QFont font = m_text->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setWeight(QFont::DemiBold);
    m_text->setFont(font);
    followLanguage(*m_text, tr, [this] { m_text->setText(text()); });
    row->addWidget(m_icon);
    row->addWidget(m_text);
    setVisible(count >= 1);
    setExpanded(expanded);
}

QString ReplyCountBadge::text() const {
    return m_tr.text(QStringLiteral("messenger_chat.replies")) + QString::number(m_count);
}

void ReplyCountBadge::setExpanded(bool expanded) {
    m_expanded = expanded;
    setProperty("expanded", expanded);
    repolish(*this);
    AppStyle::setIcon(*m_icon, iconName(), QColor(0x42, 0x42, 0x42), 16);
}

int CommentBubble::bubbleWidth(int available) {
    return std::clamp(available * 82 / 100, kBubbleLeast, kBubbleMost);
}

CommentBubble::CommentBubble(const Tr& tr, CommentBubbleContent content, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_content(std::move(content)), m_onTap(std::move(onTap)), m_bubble(new QFrame(this)) {
    setObjectName(QStringLiteral("commentBubbleRow"));
    setProperty("bot", m_content.bot);
    auto* row = flushRow(this);
    row->setSpacing(8);

    m_bubble->setObjectName(QStringLiteral("commentBubble"));
    auto* column = insetColumn(m_bubble, 12, 8, 4);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    QLabel* name = plainLabel(QString(), m_bubble, QStringLiteral("commentName"));
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(name, 1);
    if (!m_content.time.isEmpty()) {
        QLabel* time = plainLabel(m_content.time, m_bubble, QStringLiteral("commentTime"));
        header->addWidget(time);
    }
    column->addLayout(header);
    if (m_content.quoted && !m_content.quoted->isEmpty()) {
        QLabel* quote = commentLabel(*m_content.quoted, m_bubble, QStringLiteral("commentQuote"));
        quote->setWordWrap(false);
        quote->setToolTip(*m_content.quoted);
        column->addWidget(quote);
    }
    QLabel* text = commentLabel(QString(), m_bubble, QStringLiteral("commentText"));
    column->addWidget(text);
    followLanguage(*this, tr, [this, name, text] {
        name->setText(shownName());
        text->setText(shownText());
        if (width() > 0)
            fitWidth();
    });

    QLabel* avatar = nullptr;
    if (m_content.withAvatar) {
        avatar = new QLabel(m_content.bot ? tr.text(QStringLiteral("B")) : tr.text(QStringLiteral("U")), this);
        avatar->setObjectName(QStringLiteral("commentAvatar"));
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setFixedSize(32, 32);
    }
    if (m_content.bot) {
        row->addStretch();
        row->addWidget(m_bubble);
        if (avatar)
            row->addWidget(avatar, 0, Qt::AlignTop);
    } else {
        if (avatar)
            row->addWidget(avatar, 0, Qt::AlignTop);
        row->addWidget(m_bubble);
        row->addStretch();
    }
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
}

QString CommentBubble::shownName() const {
    if (!m_content.name.isEmpty())
        return m_content.name;
    return m_tr.text(m_content.bot ? QStringLiteral("messenger_chat.bot") : QStringLiteral("messenger_chat.user"));
}

QString CommentBubble::shownText() const {
    return m_content.text.isEmpty() ? m_tr.text(QStringLiteral("messenger_chat.media")) : m_content.text;
}

void CommentBubble::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitWidth();
}

void CommentBubble::fitWidth() {
    const int most = bubbleWidth(width());
    // As wide as the longest line needs, up to the most.
    const QFontMetrics metrics(font());
    int natural = metrics.horizontalAdvance(shownName()) + metrics.horizontalAdvance(m_content.time) + 40;
    for (const QString& line : shownText().split(u'\n'))
        natural = std::max(natural, metrics.horizontalAdvance(line) + 30);
    const int shown = std::clamp(natural, kBubbleLeast, most);
    if (m_bubble->width() != shown)
        m_bubble->setFixedWidth(shown);
    if (auto* quote = m_bubble->findChild<QLabel*>(QStringLiteral("commentQuote")); quote && m_content.quoted)
        quote->setText(elidedLines(*m_content.quoted, quote->font(), shown - 48, kQuoteLines).join(u'\n'));
}

void CommentBubble::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onTap();
}

CommentThreadCard::CommentThreadCard(const Tr& tr, const QList<TgComment>& comments, const CommentForest& forest,
                                     int root, QWidget* parent)
    : QFrame(parent), m_replies(new QWidget(this)) {
    setObjectName(QStringLiteral("commentThreadCard"));
    castShadow(*this, 12, 2, QColor(0, 0, 0, 28));
    auto* column = paddedColumn(this, 12, 6);

    const TgComment& top = comments[forest.nodes[std::size_t(root)].comment];
    const QPointer<CommentThreadCard> self(this);
    column->addWidget(new CommentBubble(
        tr,
        {top.isBot(), top.displayName(), top.commentText, shownCommentTime(top.createdAt.value_or(QString())),
         std::nullopt, true},
        [self] {
            if (self)
                self->toggle();
        },
        this));
    const int botReplies = forest.botDirectRepliesCount(comments, root);
    if (!top.isBot() && botReplies > 0) {
        m_badge = new ReplyCountBadge(tr, botReplies, m_expanded, this);
        column->addWidget(m_badge, 0, Qt::AlignLeft);
    }
    auto* replies = flushColumn(m_replies);
    replies->setSpacing(0);
    for (const CommentForest::Row& row : forest.repliesOf(root)) {
        const TgComment& reply = comments[forest.nodes[std::size_t(row.node)].comment];
        const TgComment& parentComment = comments[forest.nodes[std::size_t(row.parent)].comment];
        const int indent = std::clamp(row.depth, 1, kDeepestIndent) * kIndentStep;
        auto* holder = new QWidget(m_replies);
        holder->setObjectName(QStringLiteral("commentReply"));
        holder->setProperty("indent", indent);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(reply.isBot() ? kReplyGap : indent, 6, reply.isBot() ? indent : kReplyGap, 6);
        const std::optional<QString> quoted =
            parentComment.commentText.isEmpty() ? std::nullopt : std::optional<QString>(parentComment.commentText);
        line->addWidget(new CommentBubble(tr,
                                          {reply.isBot(), reply.displayName(), reply.commentText,
                                           shownCommentTime(reply.createdAt.value_or(QString())), quoted, false},
                                          {}, holder));
        replies->addWidget(holder);
    }
    column->addWidget(m_replies);
}

void CommentThreadCard::toggle() {
    m_expanded = !m_expanded;
    m_replies->setVisible(m_expanded);
    if (m_badge)
        m_badge->setExpanded(m_expanded);
}

PostCommentsPage::PostCommentsPage(ApiClient& client, const Tr& tr, QString postId, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_postId(std::move(postId)),
      m_service(std::make_unique<TelegramGcListService>(client)),
      m_body(new QStackedWidget(this)),
      m_scroll(framelessScroll(this, QStringLiteral("postCommentsList"))),
      m_listHost(new QWidget),
      m_list(new QVBoxLayout(m_listHost)),
      m_pagingEntry(new QWidget(m_listHost)),
      m_pagingProgress(busyBar(m_pagingEntry)),
      m_failureRow(new QWidget(m_pagingEntry)),
      m_failureText(new QLabel(m_failureRow)),
      m_emptyText(new QLabel(m_listHost)) {
    setObjectName(QStringLiteral("postCommentsPage"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = flushColumn(this);
    layout->setSpacing(0);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("postCommentsAppBar"));
    auto* barRow = insetRow(bar, 16, 10);
    auto* title = new QLabel(bar);
    title->setObjectName(QStringLiteral("postCommentsTitle"));
    scaleFont(*title, 1.25, true);
    bindText(*title, tr, QStringLiteral("Post kommentlari"));
    barRow->addWidget(title, 1);
    layout->addWidget(bar);

    m_body->addWidget(chat::busyPage(m_body, QStringLiteral("postCommentsProgress")));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listHost->setObjectName(QStringLiteral("postCommentsListHost"));
    m_list->setContentsMargins(12, 12, 12, 12);
    m_list->setSpacing(12);
    m_pagingEntry->setObjectName(QStringLiteral("postCommentsPaging"));
    auto* pagingRow = new QVBoxLayout(m_pagingEntry);
    auto* more = m_pagingProgress;
    more->setMaximumWidth(120);
    pagingRow->addWidget(more, 0, Qt::AlignCenter);
    // A failed page says so where the next comments would come, with a way to ask again now
    // rather than after the pause.
    m_failureRow->setObjectName(QStringLiteral("postCommentsFailure"));
    auto* failureColumn = new QVBoxLayout(m_failureRow);
    failureColumn->setSpacing(8);
    m_failureText->setObjectName(QStringLiteral("postCommentsFailureText"));
    m_failureText->setTextFormat(Qt::PlainText);
    m_failureText->setWordWrap(true);
    m_failureText->setAlignment(Qt::AlignCenter);
    failureColumn->addWidget(m_failureText);
    QPushButton* retry = translatedButton(tr, QStringLiteral("messenger_chat.comments_retry"), m_failureRow,
                                          QStringLiteral("postCommentsRetry"));
    failureColumn->addWidget(retry, 0, Qt::AlignCenter);
    connect(retry, &QPushButton::clicked, this, [this] {
        m_retryTimer.stop();
        _load();
    });
    m_failureRow->hide();
    pagingRow->addWidget(m_failureRow);
    m_list->addWidget(m_pagingEntry);
    m_emptyText->setObjectName(QStringLiteral("postCommentsEmpty"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    // Opened without a post (from the menu) there is nothing to ask the server for: the page
    // says where a post is chosen instead of failing on a request for no post.
    const bool withoutPost = m_postId.trimmed().isEmpty();
    if (withoutPost)
        m_hasMore = false;
    bindText(*m_emptyText, tr,
             withoutPost ? QStringLiteral("messenger_chat.comments_no_post")
                         : QStringLiteral("messenger_chat.comments_empty"));
    m_emptyText->hide();
    m_list->addWidget(m_emptyText);
    m_list->addStretch();
    m_scroll->setWidget(m_listHost);
    m_body->addWidget(m_scroll);
    layout->addWidget(m_body, 1);

    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        if (pagingEntryShown())
            _load();
    });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scheduleNextPage(); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { scheduleNextPage(); });
    followLanguage(*m_failureText, tr, [this] { showFailure(); });
    render();
    if (!withoutPost)
        _load(true);
}

PostCommentsPage::~PostCommentsPage() {
    m_leaving = true;
    m_retryTimer.stop();
}

QList<CommentThreadCard*> PostCommentsPage::cards() const {
    return m_cards;
}

QCoro::Task<void> PostCommentsPage::_load(bool reset) {
    if (m_loading)
        co_return;
    const QPointer<PostCommentsPage> self(this);
    m_loading = true;
    if (reset) {
        m_page = 0;
        m_comments.clear();
        m_hasMore = true;
    }
    render();
    try {
        QCoro::Task<boost::json::object> reading = m_service->listPostComments(m_postId, m_page);
        const boost::json::object answer = co_await reading;
        if (!self)
            co_return;
        const QList<TgComment> loaded = pageContent<TgComment>(answer);
        const boost::json::value* last = answer.if_contains("last");
        const bool isLast = !last || last->is_null() || !last->is_bool() || last->as_bool();
        m_comments.append(loaded);
        m_hasMore = !isLast;
        if (m_hasMore)
            ++m_page;
        m_retryPause = std::chrono::milliseconds{0};
        m_failure = nullptr;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        // The next attempt of its own waits longer each time, so a lasting failure is not
        // asked for again and again.
        m_retryPause = m_retryPause.count() == 0 ? kFirstRetryPause : std::min(m_retryPause * 2, kLongestRetryPause);
        m_failure = std::current_exception();
        qCDebug(lcPostComments) << "comments page" << m_page << "failed:" << failureText(error);
    }
    m_loading = false;
    render();
}

void PostCommentsPage::showFailure() {
    const bool failed = m_failure && !m_loading;
    if (failed) {
        const QString phrase = m_tr.text(QStringLiteral("messenger_chat.comments_failed"));
        QString shown = kavsar::failureText(phrase, m_failure);
        // An answer the server gave but not the one expected says so with its status.
        try {
            std::rethrow_exception(m_failure);
        } catch (const MessengerError& refused) {
            static const QString prefix = QStringLiteral("Yaroqsiz javob: ");
            if (refused.text().startsWith(prefix))
                shown = phrase + QStringLiteral(". ") + m_tr.text(QStringLiteral("Yaroqsiz javob")) +
                        QStringLiteral(": ") + refused.text().mid(prefix.size());
        } catch (...) {
        }
        m_failureText->setText(shown);
    }
    m_failureRow->setVisible(failed);
    m_pagingProgress->setVisible(!failed);
}

bool PostCommentsPage::pagingEntryShown() const {
    if (m_leaving || !m_hasMore || !m_pagingEntry->isVisible())
        return false;
    const QPoint top = m_pagingEntry->mapTo(m_scroll->viewport(), QPoint(0, 0));
    return top.y() < m_scroll->viewport()->height();
}

void PostCommentsPage::scheduleNextPage() {
    if (m_loading || m_retryTimer.isActive() || !pagingEntryShown())
        return;
    m_retryTimer.start(m_retryPause);
}

void PostCommentsPage::render() {
    m_body->setCurrentIndex(m_loading && m_comments.isEmpty() ? kCommentsProgress : kCommentsList);
    QHash<qint64, bool> collapsed;
    for (CommentThreadCard* card : std::as_const(m_cards)) {
        collapsed.insert(card->property("commentId").toLongLong(), !card->expanded());
        m_list->removeWidget(card);
        delete card;
    }
    m_cards.clear();
    const CommentForest forest = CommentForest::build(m_comments);
    int index = 0;
    for (const int root : forest.roots) {
        auto* card = new CommentThreadCard(m_tr, m_comments, forest, root, m_listHost);
        const qint64 commentId = m_comments[forest.nodes[std::size_t(root)].comment].commentId;
        card->setProperty("commentId", commentId);
        if (collapsed.value(commentId))
            card->toggle();
        m_list->insertWidget(index++, card);
        m_cards.append(card);
    }
    m_pagingEntry->setVisible(m_hasMore);
    m_emptyText->setVisible(!m_loading && !m_hasMore && m_cards.isEmpty());
    showFailure();
    Q_EMIT changed();
    QTimer::singleShot(0, this, [this] { scheduleNextPage(); });
}

}  // namespace kavsar::messenger_chat
