#include "features/social/stories/view/social_stories_page.h"

#include "core/api_client/exceptions/plain_exception.h"

#include "core/translation/tr.h"
#include "features/social/common/social_http.h"
#include "features/social/common/social_icon_button.h"
#include "features/social/common/social_picture.h"
#include "features/social/common/web_address.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "toolkit/channels/channel_registry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::social {

namespace {

const QColor kStoryPale(0xF2, 0xF4, 0xF7);

QString storyStamp(const std::optional<QDateTime>& time) {
    return time->toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QDateTime storyOrder(const SocialStoryItem& story) {
    return story.publishedAt && story.publishedAt->isValid() ? *story.publishedAt
                                                             : QDateTime(QDate(1970, 1, 1), QTime(0, 0));
}

bool isVideo(const SocialStoryItem& story) {
    return story.mediaType && story.mediaType->toUpper().contains(QLatin1String("VIDEO"));
}

// "Exception: " taken out of a failure's text, once.
QString storyFailure(const std::exception& error, const Tr& tr) {
    QString text = SocialHttp::describe(error, tr);
    const qsizetype at = text.indexOf(QLatin1String("Exception: "));
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

// A failed read in words that say it failed: the service's own refusal as it reads, anything
// else (a fault's bare status, a lost connection) after the read's phrase.
QString readFailure(const std::exception& error, const Tr& tr) {
    if (dynamic_cast<const PlainException*>(&error))
        return storyFailure(error, tr);
    return tr.text(QStringLiteral("Stories yuklanmadi")) + QStringLiteral(": ") + storyFailure(error, tr);
}

}  // namespace

int storyGridColumns(int width) {
    return width >= 1100 ? 3 : width >= 720 ? 2 : 1;
}

QString storyKindText(const SocialStoryItem& story, const Tr& tr) {
    const QString kind = story.mediaType.value_or(QString()).trimmed().toUpper();
    if (kind.isEmpty())
        return tr.text(QStringLiteral("social_stories.kind.story"));
    if (story.isVideo())
        return tr.text(QStringLiteral("social_stories.kind.video"));
    if (kind.contains(QLatin1String("IMAGE")) || kind.contains(QLatin1String("PHOTO")))
        return tr.text(QStringLiteral("social_stories.kind.picture"));
    return *story.mediaType;
}

QString storyDateText(const SocialStoryItem& story, const Tr& tr) {
    if (!story.publishedAt && !story.expiresAt)
        return tr.text(QStringLiteral("social_stories_page.no_date"));
    QStringList lines;
    if (story.publishedAt)
        lines << tr.text(QStringLiteral("social_stories_page.published")) + ": " + storyStamp(story.publishedAt);
    if (story.expiresAt)
        lines << tr.text(QStringLiteral("social_stories_page.expires")) + ": " + storyStamp(story.expiresAt);
    return lines.join(QLatin1Char('\n'));
}

SocialStoriesPage::SocialStoriesPage(ApiClient& client, const Tr& tr, toolkit::channels::ChannelRegistry& channels,
                                     QString businessId, QWidget* parent)
    : QWidget(parent),
      m_service(client),
      m_tr(tr),
      m_channels(channels),
      m_businessId(std::move(businessId)),
      m_prompts(tr, QStringLiteral("socialStoryPrompt"), QStringLiteral("social_stories_page.prompt_hint"), 84) {
    setObjectName(QStringLiteral("socialStoriesPage"));
    auto* outer = flushColumn(this);
    auto* scroll = framelessScroll(this);
    auto* canvas = new QWidget(scroll);
    canvas->setObjectName(QStringLiteral("socialStoriesCanvas"));
    auto* column = paddedColumn(canvas, 16, 12);

    auto* header = new QFrame(canvas);
    header->setObjectName(QStringLiteral("socialStoriesHeader"));
    auto* headerRow = new QHBoxLayout(header);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(t(QStringLiteral("social_stories_page.title")), header);
    title->setObjectName(QStringLiteral("socialStoriesTitle"));
    texts->addWidget(title);
    auto* subtitle = new QLabel(t(QStringLiteral("social_stories_page.subtitle")), header);
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    headerRow->addLayout(texts, 1);
    m_sync = new QPushButton(header);
    m_sync->setObjectName(QStringLiteral("socialStoriesSync"));
    connect(m_sync, &QPushButton::clicked, this, [this] { syncAndRefresh(); });
    headerRow->addWidget(m_sync);
    column->addWidget(header);

    auto* chips = new QHBoxLayout;
    const std::pair<QString, std::optional<QString>> choices[] = {
        {t(QStringLiteral("social_stories_page.filters.all")), std::nullopt},
        {QStringLiteral("Instagram"), QStringLiteral("INSTAGRAM")},
        {QStringLiteral("Facebook"), QStringLiteral("FACEBOOK")}};
    for (const auto& [label, value] : choices) {
        auto* chip = new QPushButton(label, canvas);
        chip->setObjectName(QStringLiteral("socialStoriesChip"));
        chip->setCheckable(true);
        chip->setProperty("platform", value.value_or(QString()));
        const std::optional<QString> platform = value;
        connect(chip, &QPushButton::clicked, this, [this, platform] { setPlatformFilter(platform); });
        chips->addWidget(chip);
        m_chips << chip;
    }
    chips->addStretch(1);
    column->addLayout(chips);

    m_body = new QWidget(canvas);
    m_body->setObjectName(QStringLiteral("socialStoriesBody"));
    m_grid = new QGridLayout(m_body);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(12);
    column->addWidget(m_body);
    m_more = new QPushButton(canvas);
    m_more->setObjectName(QStringLiteral("socialStoriesMore"));
    connect(m_more, &QPushButton::clicked, this, [this] { loadMore(); });
    column->addWidget(m_more, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(canvas);
    outer->addWidget(scroll);
    loadFirst();
}

QString SocialStoriesPage::t(const QString& key) const {
    return m_tr.text(key);
}

void SocialStoriesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (storyGridColumns(width()) != m_columns)
        render();
}

void SocialStoriesPage::setPlatformFilter(std::optional<QString> platform) {
    m_platform = std::move(platform);
    loadFirst();
}

void SocialStoriesPage::appendPage(const QList<SocialStoryItem>& stories) {
    for (const SocialStoryItem& story : stories) {
        m_stories.append(story);
        m_prompts.renew(story.id, story.prompt.value_or(QString()));
    }
    std::stable_sort(m_stories.begin(), m_stories.end(),
                     [](const SocialStoryItem& a, const SocialStoryItem& b) { return storyOrder(a) > storyOrder(b); });
}

QCoro::Task<void> SocialStoriesPage::loadFirst() {
    m_error.reset();
    m_stories.clear();
    m_page = 0;
    m_last = false;
    return loadPage(0, true);
}

QCoro::Task<void> SocialStoriesPage::loadMore() {
    if (m_last || m_loading)
        co_return;
    auto loading = loadPage(m_page + 1, false);
    co_await std::move(loading);
}

QCoro::Task<void> SocialStoriesPage::loadPage(qint64 asked, bool first) {
    const QPointer<SocialStoriesPage> self(this);
    const quint64 load = ++m_load;
    m_loading = true;
    render();
    try {
        auto reading = m_service.fetchPage(m_businessId, m_platform.value_or(QString()), asked);
        const PageResp<SocialStoryItem> page = co_await std::move(reading);
        if (!self || load != m_load)
            co_return;
        appendPage(page.content);
        m_page = page.page;
        m_last = page.last;
    } catch (const std::exception& error) {
        if (!self || load != m_load)
            co_return;
        // The first page's failure takes the list's place; a further page's leaves the list.
        if (first)
            m_error = readFailure(error, m_tr);
        else
            notify(storyFailure(error, m_tr), true);
    }
    m_loading = false;
    render();
    Q_EMIT loadFinished();
}

QCoro::Task<void> SocialStoriesPage::syncAndRefresh() {
    const QPointer<SocialStoriesPage> self(this);
    if (m_syncing)
        co_return;
    m_syncing = true;
    render();
    try {
        auto syncing = m_service.syncStories(m_businessId);
        const qint64 added = co_await std::move(syncing);
        if (!self)
            co_return;
        notify(added < 1 ? t(QStringLiteral("social_stories_page.messages.no_new"))
                         : t(QStringLiteral("social_stories_page.messages.synced")).arg(added));
        loadFirst();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        notify(storyFailure(error, m_tr), true);
    }
    m_syncing = false;
    render();
}

QCoro::Task<void> SocialStoriesPage::savePrompt(QString storyId) {
    const QPointer<SocialStoriesPage> self(this);
    QPlainTextEdit* field = m_prompts.field(storyId);
    if (!field)
        co_return;
    const QString prompt = field->toPlainText();
    try {
        auto saving = m_service.updatePrompt(prompt, storyId);
        co_await std::move(saving);
        if (!self)
            co_return;
        notify(t(QStringLiteral("social_stories_page.messages.saved")));
        for (SocialStoryItem& story : m_stories)
            if (story.id == storyId)
                story.prompt = prompt;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        notify(storyFailure(error, m_tr), true);
    }
}

void SocialStoriesPage::render() {
    m_sync->setEnabled(!m_syncing);
    m_sync->setText(m_syncing ? t(QStringLiteral("social_stories_page.syncing"))
                              : QStringLiteral("⟳ ") + t(QStringLiteral("social_stories_page.sync")));
    for (QPushButton* chip : std::as_const(m_chips))
        chip->setChecked(chip->property("platform").toString() == m_platform.value_or(QString()));
    m_prompts.detach();
    deleteLayoutItems(*m_grid);
    m_columns = storyGridColumns(width());
    auto state = [this](const QString& name, const QString& text, int height) {
        auto* box = new QWidget(m_body);
        box->setObjectName(name);
        box->setMinimumHeight(height);
        auto* lines = new QVBoxLayout(box);
        auto* label = new QLabel(text, box);
        label->setObjectName(name + QStringLiteral("Text"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        lines->addWidget(label);
        m_grid->addWidget(box, 0, 0, 1, std::max(1, m_columns));
        return lines;
    };
    const bool hasStories = !m_stories.isEmpty();
    if (m_loading && !hasStories) {
        state(QStringLiteral("socialStoriesLoading"), t(QStringLiteral("Yuklanmoqda...")), 320);
    } else if (m_error) {
        QVBoxLayout* lines = state(QStringLiteral("socialStoriesError"), *m_error, 260);
        auto* retry = new QPushButton(t(QStringLiteral("social_stories_page.retry")), m_body);
        retry->setObjectName(QStringLiteral("socialStoriesRetry"));
        connect(retry, &QPushButton::clicked, this, [this] { loadFirst(); });
        lines->addWidget(retry, 0, Qt::AlignHCenter);
    } else if (hasStories) {
        for (int i = 0; i < m_stories.size(); ++i)
            m_grid->addWidget(card(m_stories.at(i), m_body), i / m_columns, i % m_columns);
    } else {
        QVBoxLayout* lines = state(QStringLiteral("socialStoriesEmpty"),
                                   t(QStringLiteral("social_stories_page.empty_title")) + "\n" +
                                       t(QStringLiteral("social_stories_page.empty_subtitle")),
                                   300);
        auto* sync = new QPushButton(QStringLiteral("⟳ ") + t(QStringLiteral("social_stories_page.sync")), m_body);
        sync->setObjectName(QStringLiteral("socialStoriesEmptySync"));
        connect(sync, &QPushButton::clicked, this, [this] { syncAndRefresh(); });
        lines->addWidget(sync, 0, Qt::AlignHCenter);
    }
    m_more->setVisible(hasStories);
    m_more->setEnabled(!m_loading && !m_last);
    m_more->setText(m_last ? t(QStringLiteral("social_stories_page.all_loaded"))
                           : t(QStringLiteral("social_stories_page.load_more")));
}

QWidget* SocialStoriesPage::card(const SocialStoryItem& story, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("socialStoryCard"));
    card->setProperty("storyId", story.id);
    card->setFixedHeight(500);
    auto* column = new QVBoxLayout(card);
    const bool video = isVideo(story);
    QWidget* media = nullptr;
    if (story.mediaUrl && !video) {
        const PictureLook waiting{kStoryPale, {}, {}, 0, {}, true};
        const PictureLook failed{kStoryPale, QStringLiteral("broken_image"), QColor(0x98, 0xA2, 0xB3), 48, {}, false};
        media = new SocialPicture(*story.mediaUrl, QSize(), 6, waiting, failed, card);
    } else {
        // A video is never played here; a story without an address has nothing to show.
        auto* dark = new QLabel(card);
        dark->setAlignment(Qt::AlignCenter);
        dark->setProperty("dark", true);
        // A video's movie icon stands above its play mark rather than under it.
        if (!video)
            dark->setPixmap(
                AppStyle::icon(QStringLiteral("broken_image"), QColor(255, 255, 255, 200), 64).pixmap(64, 64));
        media = dark;
    }
    media->setObjectName(QStringLiteral("socialStoryMedia"));
    media->setMinimumHeight(200);
    column->addWidget(media, 1);
    if (video) {
        // A mark, not a control: the story opens on its network.
        auto* play = new QLabel(media);
        play->setObjectName(QStringLiteral("socialStoryPlayMark"));
        play->setFixedSize(44, 44);
        play->setAlignment(Qt::AlignCenter);
        play->setPixmap(AppStyle::icon(QStringLiteral("play_arrow"), Qt::white, 28).pixmap(28, 28));
        auto* movie = new QLabel(media);
        movie->setObjectName(QStringLiteral("socialStoryMovieIcon"));
        movie->setAlignment(Qt::AlignCenter);
        movie->setPixmap(AppStyle::icon(QStringLiteral("movie"), QColor(255, 255, 255, 200), 64).pixmap(64, 64));
        auto* centre = new QVBoxLayout(media);
        centre->setSpacing(12);
        centre->addStretch(1);
        centre->addWidget(movie, 0, Qt::AlignHCenter);
        centre->addWidget(play, 0, Qt::AlignHCenter);
        centre->addStretch(1);
    }
    auto* badge = new QLabel(story.platform, media);
    badge->setObjectName(QStringLiteral("socialStoryBadge"));
    badge->setProperty("instagram", story.platform.toUpper() == QLatin1String("INSTAGRAM"));
    badge->ensurePolished();
    badge->adjustSize();
    badge->move(8, 8);
    auto* kind = new QLabel(storyKindText(story, m_tr), card);
    kind->setObjectName(QStringLiteral("socialStoryKind"));
    column->addWidget(kind);
    auto* dates = new QLabel(storyDateText(story, m_tr), card);
    dates->setObjectName(QStringLiteral("socialStoryDates"));
    column->addWidget(dates);
    column->addWidget(new QLabel(t(QStringLiteral("social_stories_page.prompt")), card));
    if (QPlainTextEdit* prompt = m_prompts.field(story.id)) {
        prompt->setParent(card);
        column->addWidget(prompt);
    }
    auto* actions = new QHBoxLayout;
    auto* save = new QPushButton(t(QStringLiteral("social_stories_page.save_prompt")), card);
    save->setObjectName(QStringLiteral("socialStorySave"));
    const QString id = story.id;
    connect(save, &QPushButton::clicked, this, [this, id] { savePrompt(id); });
    actions->addWidget(save, 1);
    QToolButton* open = socialIconButton(card, m_tr, QStringLiteral("socialStoryOpen"), QStringLiteral("open_in_new"),
                                         QStringLiteral("social_stories_page.open_story"));
    open->setEnabled(story.permalink.has_value());
    const QString address = story.permalink.value_or(QString());
    connect(open, &QToolButton::clicked, this, [this, address] { openStory(address); });
    actions->addWidget(open);
    column->addLayout(actions);
    return card;
}

void SocialStoriesPage::notify(const QString& message, bool error) {
    NoticeBar::show(this, QString(), message, error ? NoticeBar::kRed : QColor::fromRgba(0xFF0A84FF),
                    NoticeBar::Edge::Top, std::chrono::seconds(3), QStringLiteral("socialStoriesNotice"));
}

void SocialStoriesPage::openStory(const QString& address) {
    if (!openWebAddress(m_channels, address))
        notify(t(QStringLiteral("social_stories_page.open_failed")), true);
}

}  // namespace kavsar::social
