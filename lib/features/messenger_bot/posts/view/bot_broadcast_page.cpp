#include "features/messenger_bot/posts/view/bot_broadcast_page.h"

#include "core/config/deployment_config.h"
#include "core/translation/tr.h"
#include "features/bot_posts/cards/tg_post_card.h"
#include "features/bot_posts/composer/chat_post_page.h"
#include "features/bot_posts/editing/edit_post_dialog.h"
#include "features/bot_posts/editing/post_prompt_dialog.h"
#include "features/bot_posts/service/bot_broadcast_service.h"
#include "features/messenger_bot/binding/service/telegram_binding_service.h"
#include "features/messenger_bot/settings/service/bot_request.h"
#include "features/messenger_bot/settings/widgets/bot_widgets.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::messenger_bot {

namespace {

constexpr int kLoadAhead = 400;
constexpr int kFloatingClearance = 80;

QString timeText(const QDateTime& time) {
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

QString postField(const boost::json::object& post, std::string_view key) {
    const boost::json::value* value = post.if_contains(key);
    return value && !value->is_null() ? toolkit::json::anyAsText(*value, key) : QString();
}

qint64 wholeNumber(const boost::json::value* value) {
    if (!value)
        return 0;
    if (value->is_int64())
        return value->as_int64();
    if (value->is_uint64())
        return static_cast<qint64>(value->as_uint64());
    if (value->is_double() && std::isfinite(value->as_double()))
        return static_cast<qint64>(value->as_double());
    return 0;
}

// A page's own error text, from the posts' service or the binding's.
QString postFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const BotRequestError& refused) {
        return refused.text();
    } catch (const std::exception& failure) {
        return bot_posts::botPostFailureText(failure);
    } catch (...) {
        return failureDescription(std::current_exception());
    }
}

}  // namespace

QString publicationTime(const boost::json::object& post) {
    const boost::json::value* value = post.if_contains("postedAt");
    if (!value || value->is_null())
        value = post.if_contains("createdAt");
    if (!value || value->is_null())
        return {};
    if (value->is_number())
        return timeText(QDateTime::fromMSecsSinceEpoch(wholeNumber(value)));
    if (!value->is_string())
        return {};
    const QString text = toolkit::json::toQString(value->as_string()).trimmed();
    static const QRegularExpression epoch(QStringLiteral("^\\d{13}$"));
    if (epoch.match(text).hasMatch())
        return timeText(QDateTime::fromMSecsSinceEpoch(text.toLongLong()));
    return timeText(QDateTime::fromString(text, Qt::ISODateWithMs));
}

BotBroadcastPage::BotBroadcastPage(QString businessId, ApiClient& client, const Tr& tr, CommentsOpener openComments,
                                   QWidget* parent)
    : QWidget(parent),
      m_businessId(std::move(businessId)),
      m_tr(tr),
      m_openComments(std::move(openComments)),
      m_service(std::make_unique<bot_posts::BotBroadcastService>(client)),
      m_binding(std::make_unique<TelegramBindingService>(client)) {
    setObjectName(QStringLiteral("botBroadcastPage"));
    auto* outer = flushColumn(this);
    const ListPageBar bar =
        listPageBar(tr, QStringLiteral("Kanal/Guruh postlari "), QStringLiteral("botPostsTutorialButton"),
                    DeploymentConfig::current().botPostsVideoLink, QStringLiteral("botPostsRefresh"), this);
    if (bar.tutorial)
        bindToolTip(*bar.tutorial, tr, QStringLiteral("Qo‘llanma videoni ochish"));
    connect(bar.refresh, &QPushButton::clicked, this, [this] { load(true); });
    outer->addLayout(bar.row);

    m_body = new QStackedWidget(this);
    m_errorLabel = plainLabel(QString(), m_body, QStringLiteral("botPostsError"), LabelWrap::Words);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_errorLabel);
    m_scroll = centredList(760, m_list, m_body);
    m_body->addWidget(m_scroll);
    m_body->setCurrentWidget(m_scroll);
    outer->addWidget(m_body, 1);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &BotBroadcastPage::loadMoreIfNear);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &BotBroadcastPage::loadMoreIfNear);

    m_newPost = floatingAddButton(tr, QStringLiteral("botNewPost"), QStringLiteral("Yangi post"), this);
    connect(m_newPost, &QPushButton::clicked, this, &BotBroadcastPage::openComposer);
    followLanguage(*this, tr, [this] { render(); });
    load(true);
}

BotBroadcastPage::~BotBroadcastPage() = default;

QCoro::Task<void> BotBroadcastPage::load(bool first) {
    const QPointer<BotBroadcastPage> self(this);
    if (first) {
        ++m_generation;
        m_nextPage = 0;
        m_more = true;
        m_posts.clear();
    }
    const quint64 generation = m_generation;
    m_loading = true;
    render();
    try {
        const boost::json::object page = co_await m_service->listTgPosts(m_businessId, m_nextPage);
        if (!self || generation != m_generation)
            co_return;
        if (const boost::json::value* content = page.if_contains("content"); content && content->is_array()) {
            for (const boost::json::value& post : content->as_array()) {
                if (post.is_object())
                    m_posts.append(post.as_object());
            }
        }
        m_more = wholeNumber(page.if_contains("page")) + 1 < wholeNumber(page.if_contains("totalPages"));
        if (m_more)
            ++m_nextPage;
        m_error.clear();
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        m_error = m_tr.text(QStringLiteral("Xatolik: ")) + postFailure(std::current_exception());
    }
    m_loading = false;
    render();
    Q_EMIT loadFinished();
}

void BotBroadcastPage::loadMoreIfNear() {
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    if (m_loading || !m_more || !m_error.isEmpty() || bar->maximum() - bar->value() > kLoadAhead)
        return;
    load(false);
}

void BotBroadcastPage::render() {
    if (!m_error.isEmpty()) {
        m_errorLabel->setText(m_error);
        m_body->setCurrentWidget(m_errorLabel);
        moveToLowerRight(*m_newPost);
        return;
    }
    m_body->setCurrentWidget(m_scroll);
    retireLayoutItems(*m_list);
    for (int index = 0; index < m_posts.size(); ++index) {
        const boost::json::object& post = m_posts[index];
        const bool hasPrompt = !postField(post, "postPrompt").trimmed().isEmpty();
        auto* card = new bot_posts::TgPostCard(post, publicationTime(post), hasPrompt, m_tr, m_scroll->widget());
        card->setObjectName(QStringLiteral("botPostCard%1").arg(index));
        connect(card, &bot_posts::TgPostCard::commentsRequested, this, [this, index] { openComments(index); });
        connect(card, &bot_posts::TgPostCard::promptRequested, this, [this, index] { editPrompt(index); });
        connect(card, &bot_posts::TgPostCard::editRequested, this, [this, index] { editPost(index); });
        connect(card, &bot_posts::TgPostCard::deleteRequested, this, [this, index] { deletePost(index); });
        m_list->addWidget(card);
    }
    if (m_more)
        m_list->addWidget(progressRing(m_scroll->widget(), QStringLiteral("botPostsSpinner")));
    else
        m_list->addSpacing(kFloatingClearance);
    m_list->addStretch();
    moveToLowerRight(*m_newPost);
    Q_EMIT changed();
}

void BotBroadcastPage::openComments(int index) {
    if (index < 0 || index >= m_posts.size() || !m_openComments)
        return;
    m_openComments(postField(m_posts[index], "id"));
}

QCoro::Task<void> BotBroadcastPage::editPrompt(int index) {
    if (index < 0 || index >= m_posts.size())
        co_return;
    const QPointer<BotBroadcastPage> self(this);
    const QString id = postField(m_posts[index], "id");
    QCoro::Task<std::optional<QString>> asking =
        bot_posts::showEditPostPromptDialog(this, postField(m_posts[index], "postPrompt"), m_tr);
    const std::optional<QString> prompt = co_await std::move(asking);
    if (!self || !prompt)
        co_return;
    auto saving = m_binding->setPostPrompt(id, *prompt);
    auto writing = wrote(std::move(saving), QStringLiteral("Xatolik: "));
    const bool written = co_await std::move(writing);
    if (!written)
        co_return;
    auto notice = showBotNotice(this, m_tr.text(QStringLiteral("Saqlandi")), false);
    co_await notice;
    if (self)
        co_await load(true);
}

QCoro::Task<void> BotBroadcastPage::editPost(int index) {
    if (index < 0 || index >= m_posts.size())
        co_return;
    const QPointer<BotBroadcastPage> self(this);
    QCoro::Task<std::optional<boost::json::object>> editing =
        bot_posts::showEditPostDialog(this, *m_service, m_posts[index], m_tr);
    const std::optional<boost::json::object> updated = co_await std::move(editing);
    if (!self || !updated)
        co_return;
    const QString id = postField(*updated, "id");
    for (boost::json::object& post : m_posts) {
        if (postField(post, "id") == id) {
            post = *updated;
            render();
            co_return;
        }
    }
    co_await load(true);
}

void BotBroadcastPage::deletePost(int index) {
    if (index < 0 || index >= m_posts.size())
        return;
    const QString id = postField(m_posts[index], "id");
    const QPointer<BotBroadcastPage> self(this);
    AppDialog::Confirmation question;
    question.title = m_tr.text(QStringLiteral("O‘chirishni tasdiqlang"));
    question.message = m_tr.text(QStringLiteral("Ushbu post Telegram va bazadan o‘chiriladi. Davom etamizmi?"));
    question.confirmText = m_tr.text(QStringLiteral("Ha, o‘chir"));
    question.cancelText = m_tr.text(QStringLiteral("Bekor qilish"));
    question.destructive = true;
    AppDialog* asked = AppDialog::confirm(this, question, [self, id] {
        if (self)
            self->removePost(id);
    });
    // Only the two buttons answer.
    asked->setClosable(false);
}

QCoro::Task<void> BotBroadcastPage::removePost(QString id) {
    auto deleting = m_service->deleteTgPost(id);
    auto writing = wrote(std::move(deleting), QStringLiteral("O‘chirishda xatolik: "));
    const bool written = co_await std::move(writing);
    if (!written)
        co_return;
    m_posts.removeIf([&id](const boost::json::object& post) { return postField(post, "id") == id; });
    render();
    showBotNotice(this, m_tr.text(QStringLiteral("Post o‘chirildi")), false);
}

void BotBroadcastPage::openComposer() {
    auto* composer = new bot_posts::ChatPostPage(*m_service, m_businessId, m_tr, window());
    showOverWindow(*composer, QStringLiteral("botPostComposer"));
    composer->setFocus();
    const QPointer<BotBroadcastPage> self(this);
    connect(composer, &bot_posts::ChatPostPage::closed, this, [self, composer](bool sent) {
        composer->deleteLater();
        if (!self || !sent)
            return;
        [](QPointer<BotBroadcastPage> page) -> QCoro::Task<void> {
            co_await page->load(true);
            if (page)
                showBotNotice(page, page->m_tr.text(QStringLiteral("Post yuborildi")), false);
        }(self);
    });
}

QCoro::Task<bool> BotBroadcastPage::wrote(QCoro::Task<void> writing, QString failurePrefix) {
    const QPointer<BotBroadcastPage> self(this);
    std::exception_ptr failure;
    try {
        co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    if (failure) {
        showBotNotice(this, m_tr.text(failurePrefix) + postFailure(failure), true);
        co_return false;
    }
    co_return true;
}

}  // namespace kavsar::messenger_bot
