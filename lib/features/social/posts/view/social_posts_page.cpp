#include "features/social/posts/view/social_posts_page.h"

#include "core/translation/tr.h"
#include "features/social/common/lines_label.h"
#include "features/social/common/social_http.h"
#include "features/social/common/social_picture.h"
#include "features/social/common/web_address.h"
#include "features/social/posts/widgets/social_comments_dialog.h"
#include "kit/style/app_style.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/channels/channel_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::social {

Q_LOGGING_CATEGORY(lcSocialPosts, "kavsar.social.posts")

namespace {

// The heading names the network as it calls itself, not by the code the server keeps.
QString platformName(const QString& platform) {
    if (platform == u"INSTAGRAM")
        return QStringLiteral("Instagram");
    if (platform == u"FACEBOOK")
        return QStringLiteral("Facebook");
    return platform;
}

const QColor kPostMediaGround(0xEE, 0xEE, 0xEE);
const QColor kPostMediaInk(0x9E, 0x9E, 0x9E);

QDateTime orderDate(const SocialPostItem& post) {
    return post.publishedAt && post.publishedAt->isValid() ? *post.publishedAt
                                                           : QDateTime(QDate(1970, 1, 1), QTime(0, 0));
}

QString stamp(const std::optional<QDateTime>& time) {
    return time && time->isValid() ? time->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

}  // namespace

void sortNewestOnTop(QList<SocialPostItem>& posts) {
    std::stable_sort(posts.begin(), posts.end(),
                     [](const SocialPostItem& a, const SocialPostItem& b) { return orderDate(a) > orderDate(b); });
}

SocialPostsPage::SocialPostsPage(ApiClient& client, const Tr& tr, toolkit::channels::ChannelRegistry& channels,
                                 QString businessId, QString platform, QWidget* parent)
    : QWidget(parent),
      m_service(client),
      m_tr(tr),
      m_channels(channels),
      m_businessId(std::move(businessId)),
      m_platform(std::move(platform).toUpper()),
      m_prompts(tr, QStringLiteral("socialPostPrompt"), QStringLiteral("Post-specific prompt..."), 72) {
    setObjectName(QStringLiteral("socialPostsPage"));
    auto* column = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("socialPostsTitle"));
    header->addWidget(m_title, 1);
    m_sync = new QPushButton(this);
    m_sync->setObjectName(QStringLiteral("socialPostsSync"));
    connect(m_sync, &QPushButton::clicked, this, [this] { syncAndRefresh(); });
    header->addWidget(m_sync);
    column->addLayout(header);
    m_ring = new QLabel(this);
    m_ring->setObjectName(QStringLiteral("socialPostsLoading"));
    m_ring->setAlignment(Qt::AlignCenter);
    column->addWidget(m_ring, 1);
    auto* scroll = framelessScroll(this, QStringLiteral("socialPostsScroll"));
    m_listBody = new QWidget(scroll);
    m_list = new QVBoxLayout(m_listBody);
    m_list->setSpacing(8);
    scroll->setWidget(m_listBody);
    column->addWidget(scroll, 1);
    m_more = new QPushButton(this);
    m_more->setObjectName(QStringLiteral("socialPostsMore"));
    connect(m_more, &QPushButton::clicked, this, [this] { loadMore(); });
    column->addWidget(m_more, 0, Qt::AlignHCenter);
    // The cards are drawn again in the new language; typed prompts are kept by render.
    followLanguage(*this, tr, [this] {
        m_title->setText(t(QStringLiteral("social_posts.title")).arg(platformName(m_platform)));
        m_sync->setText(QStringLiteral("⟳ ") +
                        t(QStringLiteral("Sync & Refresh")).replace(QLatin1Char('&'), QStringLiteral("&&")));
        m_ring->setText(t(QStringLiteral("Yuklanmoqda...")));
        m_more->setText(t(QStringLiteral("Load more")));
        render();
    });
    loadFirst();
}

QString SocialPostsPage::t(const QString& text) const {
    return m_tr.text(text);
}

void SocialPostsPage::takePage(const PageResp<SocialPostItem>& page) {
    for (const SocialPostItem& post : page.content) {
        m_posts.append(post);
        // A post of the same id read again brings its own prompt.
        m_prompts.renew(post.id, post.prompt.value_or(QString()));
    }
    sortNewestOnTop(m_posts);
}

QCoro::Task<void> SocialPostsPage::loadFirst() {
    m_posts.clear();
    m_page = 0;
    m_last = false;
    return loadPage(0);
}

QCoro::Task<void> SocialPostsPage::loadMore() {
    if (m_loading || m_last)
        co_return;
    auto loading = loadPage(m_page + 1);
    co_await std::move(loading);
}

QCoro::Task<void> SocialPostsPage::loadPage(qint64 asked) {
    const QPointer<SocialPostsPage> self(this);
    const quint64 load = ++m_load;
    m_loading = true;
    render();
    try {
        auto reading = m_service.fetchPage(m_businessId, asked, m_platform);
        const PageResp<SocialPostItem> page = co_await std::move(reading);
        if (!self || load != m_load)
            co_return;  // a newer load answers for the list
        takePage(page);
        m_page = asked;
        m_last = page.last;
    } catch (const std::exception& error) {
        if (!self || load != m_load)
            co_return;
        const bool first = asked == 0;
        logError(first ? QStringLiteral("_loadFirst") : QStringLiteral("_loadMore"), error);
        const QString lead =
            first ? t(QStringLiteral("Yuklab bo‘lmadi: ")) : t(QStringLiteral("Yana yuklab bo‘lmadi: "));
        flush(lead + SocialHttp::describe(error, m_tr), true);
    }
    m_loading = false;
    render();
    Q_EMIT loadFinished();
}

QCoro::Task<void> SocialPostsPage::syncAndRefresh() {
    const QPointer<SocialPostsPage> self(this);
    if (m_loading)
        co_return;
    m_loading = true;
    render();
    try {
        auto syncing = m_service.syncPosts(m_businessId);
        const qint64 added = co_await std::move(syncing);
        if (!self)
            co_return;
        flush(added < 1 ? t(QStringLiteral("Yangi postlar topilmadi"))
                        : QString::number(added) + t(QStringLiteral(" ta yangi post qo'shildi")));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        logError(QStringLiteral("_syncAndRefresh"), error);
        flush(t(QStringLiteral("Sinxronizatsiyada xatolik: ")) + SocialHttp::describe(error, m_tr), true);
        m_loading = false;
        render();
        co_return;
    }
    loadFirst();
}

QCoro::Task<void> SocialPostsPage::savePrompt(QString postId) {
    const QPointer<SocialPostsPage> self(this);
    QPlainTextEdit* field = m_prompts.field(postId);
    const QString prompt = field ? field->toPlainText() : QString();
    try {
        auto saving = m_service.updatePrompt(postId, prompt);
        co_await std::move(saving);
        if (!self)
            co_return;
        flush(t(QStringLiteral("Bajarildi")));
        loadFirst();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        logError(QStringLiteral("updatePrompt(") + postId + ")", error);
        flush(t(QStringLiteral("Saqlash xatosi: ")) + SocialHttp::describe(error, m_tr), true);
    }
}

SocialCommentsDialog* SocialPostsPage::openComments(const QString& postId) {
    auto* dialog = new SocialCommentsDialog(m_service, m_tr, postId, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->open();
    return dialog;
}

void SocialPostsPage::render() {
    m_prompts.detach();
    deleteLayoutItems(*m_list);
    const bool waiting = m_loading && m_posts.isEmpty();
    m_ring->setVisible(waiting);
    m_listBody->parentWidget()->parentWidget()->setVisible(!waiting);
    for (const SocialPostItem& post : std::as_const(m_posts))
        m_list->addWidget(card(post));
    m_list->addStretch(1);
    m_sync->setEnabled(!m_loading);
    m_more->setEnabled(!m_loading && !m_last);
}

QWidget* SocialPostsPage::card(const SocialPostItem& post) {
    QPlainTextEdit* prompt = m_prompts.field(post.id);
    const bool hasPrompt = prompt && !prompt->toPlainText().trimmed().isEmpty();
    auto* card = new QFrame(m_listBody);
    card->setObjectName(QStringLiteral("socialPostCard"));
    card->setProperty("postId", post.id);
    card->setProperty("hasPrompt", hasPrompt);
    auto* row = new QHBoxLayout(card);
    const bool picture = isImageAddress(post.mediaUrl);
    QWidget* media = nullptr;
    if (picture) {
        const PictureLook waiting{kPostMediaGround, {}, {}, 0, {}, true};
        const PictureLook failed{kPostMediaGround, QStringLiteral("error_outline"), kPostMediaInk, 32, {}, false};
        media = new SocialPicture(*post.mediaUrl, QSize(96, 96), 8, waiting, failed, card);
    } else {
        // A video (or no media at all) is not played here.
        auto* placeholder = new QLabel(card);
        placeholder->setFixedSize(96, 96);
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setPixmap(AppStyle::icon(QStringLiteral("videocam"), kPostMediaInk, 36).pixmap(36, 36));
        media = placeholder;
    }
    media->setObjectName(QStringLiteral("socialPostMedia"));
    media->setProperty("picture", picture);
    row->addWidget(media, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    const bool instagram = post.platform.toUpper() == QLatin1String("INSTAGRAM");
    auto* badge = new QLabel(instagram ? QStringLiteral("INS") : QStringLiteral("FB"), card);
    badge->setObjectName(QStringLiteral("socialPostBadge"));
    badge->setProperty("instagram", instagram);
    top->addWidget(badge);
    auto* date = new QLabel(stamp(post.publishedAt), card);
    date->setObjectName(QStringLiteral("socialPostDate"));
    top->addWidget(date);
    if (post.commentsCount) {
        auto* comments = new QLabel(QStringLiteral("💬 ") + QString::number(*post.commentsCount), card);
        comments->setObjectName(QStringLiteral("socialPostComments"));
        top->addWidget(comments);
    }
    if (post.likeCount) {
        auto* likes = new QLabel(QStringLiteral("♥ ") + QString::number(*post.likeCount), card);
        likes->setObjectName(QStringLiteral("socialPostLikes"));
        top->addWidget(likes);
    }
    if (post.permalink) {
        auto* link = new QToolButton(card);
        link->setObjectName(QStringLiteral("socialPostLink"));
        link->setText(QStringLiteral("🔗"));
        const QString address = *post.permalink;
        connect(link, &QToolButton::clicked, this, [this, address] { openLink(address); });
        top->addWidget(link);
    }
    top->addStretch(1);
    column->addLayout(top);
    auto* caption = new LinesLabel(post.text ? *post.text : t(QStringLiteral("social_posts.no_text")), 3, card);
    caption->setObjectName(QStringLiteral("socialPostCaption"));
    column->addWidget(caption);
    auto* promptLabel = new QLabel(t(QStringLiteral("Prompt (post field):")), card);
    column->addWidget(promptLabel);
    if (prompt) {
        prompt->setParent(card);
        column->addWidget(prompt);
    }
    auto* actions = new QHBoxLayout;
    auto* save = new QPushButton(
        hasPrompt ? t(QStringLiteral("social_posts.update")) : t(QStringLiteral("social_posts.save")), card);
    save->setObjectName(QStringLiteral("socialPostSave"));
    const QString id = post.id;
    connect(save, &QPushButton::clicked, this, [this, id] { savePrompt(id); });
    actions->addWidget(save);
    auto* comments = new QPushButton(QStringLiteral("💬 ") + t(QStringLiteral("Kommentlar")), card);
    comments->setObjectName(QStringLiteral("socialPostCommentsButton"));
    connect(comments, &QPushButton::clicked, this, [this, id] { openComments(id); });
    actions->addWidget(comments);
    actions->addStretch(1);
    column->addLayout(actions);
    row->addLayout(column, 1);
    return card;
}

void SocialPostsPage::flush(const QString& message, bool error) {
    NoticeBar::show(this, QString(), message, error ? NoticeBar::kRed : QColor::fromRgba(0xFF0A84FF),
                    NoticeBar::Edge::Bottom, std::chrono::seconds(2), QStringLiteral("socialPostsNotice"));
}

void SocialPostsPage::logError(const QString& place, const std::exception& error) const {
    qCWarning(lcSocialPosts).noquote() << "[SocialPostsPage][" + place + "] businessId=" + m_businessId +
                                              " platform=" + m_platform + " page=" + QString::number(m_page) +
                                              " last=" + (m_last ? "true" : "false");
    qCWarning(lcSocialPosts).noquote() << "Error:" << error.what();
}

void SocialPostsPage::openLink(const QString& address) {
    if (!openWebAddress(m_channels, address))
        flush(t(QStringLiteral("Havolani ochib bo‘lmadi")), true);
}

}  // namespace kavsar::social
