#include "features/social/connection/view/meta_sales_dialog.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/repolish.h"

#include "core/config/deployment_config.h"
#include "core/translation/tr.h"
#include "features/messenger_bot/settings/service/telegram_settings_service.h"
#include "features/messenger_bot/settings/widgets/bot_widgets.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/text_fields.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/youtube_dialog_button.h"
#include "shell/profile/widgets/flush_notice.h"
#include "shell/root/deep_link_source.h"
#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"
#include "toolkit/json/json.h"

#include <QCoroTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <chrono>

namespace kavsar::social {

namespace {

const QColor kInstagram(0xFFE1306C);
const QColor kFacebook(0xFF1877F2);
constexpr int kMaxWidth = 880;

QLabel* sectionTitle(const Tr& tr, const char* title, const char* subtitle, QWidget* parent, QVBoxLayout* into) {
    auto* heading = plainLabel(QString(), parent, QStringLiteral("metaSectionTitle"));
    setPointFont(*heading, 12, QFont::Bold);
    bindText(*heading, tr, QString::fromUtf8(title));
    into->addWidget(heading);
    auto* hint = plainLabel(QString(), parent, QStringLiteral("metaSectionSubtitle"), LabelWrap::Words);
    hint->setProperty("tone", QStringLiteral("muted"));
    bindText(*hint, tr, QString::fromUtf8(subtitle));
    into->addWidget(hint);
    return heading;
}

QWidget* sectionCard(const QString& name, QWidget* parent, QVBoxLayout*& column) {
    auto* card = new QWidget(parent);
    card->setObjectName(name);
    card->setProperty("metaSection", true);
    card->setAttribute(Qt::WA_StyledBackground);
    column = insetColumn(card, 16, 14, 8);
    return card;
}

QWidget* tileButton(const Tr& tr, const QColor& color, const QString& icon, const char* title, const QString& name,
                    std::function<void()> tapped, QWidget* parent) {
    auto* tile = new QPushButton(parent);
    tile->setObjectName(name);
    tile->setIcon(AppStyle::icon(icon, color, 22));
    tile->setIconSize(QSize(22, 22));
    tile->setMinimumHeight(64);
    const QString titleKey = QString::fromUtf8(title);
    followLanguage(*tile, tr, [tile, &tr, titleKey] {
        tile->setText(QStringLiteral("  ") + tr.text(titleKey) + QStringLiteral("\n  ") +
                      tr.text(QStringLiteral("Postlar, prompt tahriri va tahlil")) + QStringLiteral("  →"));
    });
    QObject::connect(tile, &QPushButton::clicked, tile, [tapped] { tapped(); });
    return tile;
}

ToggleSwitch* toggleRow(const Tr& tr, const char* title, const char* subtitle, const QString& icon, const QString& name,
                        QWidget* parent, QVBoxLayout* into) {
    auto* row = new QWidget(parent);
    row->setObjectName(name + QStringLiteral("Row"));
    auto* line = insetRow(row, 0, 4);
    auto* badge = new QLabel(row);
    badge->setPixmap(AppStyle::icon(icon, QColor(0xFF2563EB), 20).pixmap(20, 20));
    line->addWidget(badge);
    auto* texts = new QVBoxLayout();
    auto* heading = plainLabel(QString(), row);
    makeBold(*heading);
    bindText(*heading, tr, QString::fromUtf8(title));
    auto* hint = plainLabel(QString(), row);
    hint->setProperty("tone", QStringLiteral("muted"));
    bindText(*hint, tr, QString::fromUtf8(subtitle));
    texts->addWidget(heading);
    texts->addWidget(hint);
    line->addLayout(texts, 1);
    auto* toggle = new ToggleSwitch(row);
    toggle->setObjectName(name);
    line->addWidget(toggle);
    into->addWidget(row);
    return toggle;
}

}  // namespace

MetaSalesDialog::MetaSalesDialog(ApiClient& client, QString businessId, const Tr& tr,
                                 toolkit::channels::ChannelRegistry& channels, PostsOpener openPosts, QWidget* parent)
    : AppDialog(QString(), parent),
      m_service(client),
      m_prompts(std::make_unique<messenger_bot::TgAiPromptsService>(client)),
      m_businessId(std::move(businessId)),
      m_tr(tr),
      m_channels(channels),
      m_openPosts(std::move(openPosts)) {
    setObjectName(QStringLiteral("metaSalesDialog"));
    build();
    followLanguage(*this, tr, [this] { render(); });
    connect(&DeepLinkSource::of(channels), &DeepLinkSource::linkReceived, this, [this](const QUrl& link) {
        if (link.host() == QLatin1String("meta-connected") && !m_saving)
            load();
    });
    load();
}

MetaSalesDialog::~MetaSalesDialog() = default;

QString MetaSalesDialog::t(const char* text) const {
    return m_tr.text(QString::fromUtf8(text));
}

void MetaSalesDialog::build() {
    followLanguage(*this, m_tr, [this] { setTitle(t("Meta savdo integratsiyasi")); });
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableSize() : QSize(1280, 800);
    const bool narrow = available.width() < 640;
    setMaximumWidth(narrow ? available.width() - 24 : kMaxWidth);
    QVBoxLayout* column = content();

    auto* header = new QHBoxLayout();
    auto* subtitle = plainLabel(QString(), this, QStringLiteral("metaSubtitle"), LabelWrap::Words);
    subtitle->setProperty("tone", QStringLiteral("muted"));
    bindText(*subtitle, m_tr, QStringLiteral("Instagram va Facebook savdo kanallarini boshqarish"));
    header->addWidget(subtitle, 1);
    m_chip = plainLabel(QString(), this, QStringLiteral("metaStatusChip"));
    header->addWidget(m_chip);
    column->addLayout(header);

    m_stack = new QStackedWidget(this);
    auto* loadingView = new QWidget(m_stack);
    loadingView->setObjectName(QStringLiteral("metaLoadingView"));
    auto* loadingColumn = new QVBoxLayout(loadingView);
    auto* ring = new QProgressBar(loadingView);
    ring->setRange(0, 0);
    ring->setMaximumWidth(220);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(ring, 0, Qt::AlignHCenter);
    auto* loadingText = plainLabel(QString(), loadingView, QStringLiteral("metaLoadingText"));
    bindText(*loadingText, m_tr, QStringLiteral("Meta sozlamalari yuklanmoqda..."));
    loadingColumn->addWidget(loadingText, 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    m_stack->addWidget(loadingView);

    auto* scroll = framelessScroll(m_stack, QStringLiteral("metaBody"));
    scroll->setMaximumHeight(int(available.height() * (narrow ? 0.72 : 0.74)));
    auto* body = new QWidget(scroll);
    auto* bodyColumn = flushColumn(body, 12);

    m_errorBar = sheetDrawnWidget(body, QStringLiteral("metaErrorBar"));
    auto* errorColumn = new QVBoxLayout(m_errorBar);
    auto* errorTitle = plainLabel(QString(), m_errorBar, QStringLiteral("metaErrorTitle"));
    bindText(*errorTitle, m_tr, QStringLiteral("Xatolik yuz berdi"));
    m_errorText = plainLabel(QString(), m_errorBar, QStringLiteral("metaErrorText"), LabelWrap::Words);
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorColumn->addWidget(errorTitle);
    errorColumn->addWidget(m_errorText);
    bodyColumn->addWidget(m_errorBar);
    bodyColumn->addWidget(buildConnectionCard());
    const QString video = DeploymentConfig::current().metaSalesVideoLink;
    if (!video.isEmpty()) {
        auto* tutorial = new YouTubeDialogButton(video, m_tr.text(QStringLiteral("tutorial_video")), {}, {}, body);
        tutorial->setObjectName(QStringLiteral("metaTutorialButton"));
        followLanguage(*tutorial, m_tr, [this, tutorial] { tutorial->setText(t("tutorial_video")); });
        bodyColumn->addWidget(tutorial, 0, Qt::AlignLeft);
    }
    bodyColumn->addWidget(buildPromptsSection());
    bodyColumn->addWidget(buildRepliesSection());
    bodyColumn->addWidget(buildBackgroundSection());
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    m_stack->addWidget(scroll);
    column->addWidget(m_stack, 1);

    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    m_close = translatedButton(m_tr, QStringLiteral("Yopish"), this, QStringLiteral("metaCloseButton"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("metaSaveButton"));
    m_save->setProperty("role", QStringLiteral("primary"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    actions->addWidget(m_close, narrow ? 1 : 0);
    actions->addWidget(m_save, narrow ? 2 : 0);
    column->addLayout(actions);
}

QWidget* MetaSalesDialog::buildConnectionCard() {
    QVBoxLayout* column = nullptr;
    QWidget* card = sectionCard(QStringLiteral("metaConnectionCard"), this, column);
    m_cardTitle = plainLabel(QString(), card, QStringLiteral("metaCardTitle"));
    setPointFont(*m_cardTitle, 13, QFont::Bold);
    m_cardLine = plainLabel(QString(), card, QStringLiteral("metaCardLine"), LabelWrap::Words);
    column->addWidget(m_cardTitle);
    column->addWidget(m_cardLine);
    auto* buttons = new QHBoxLayout();
    m_connect = translatedButton(m_tr, QStringLiteral("Meta’ni ulash"), card, QStringLiteral("metaConnectButton"),
                                 QStringLiteral("primary"));
    m_relink = translatedButton(m_tr, QStringLiteral("Qayta ulash"), card, QStringLiteral("metaRelinkButton"));
    m_disconnect = translatedButton(m_tr, QStringLiteral("Uzish"), card, QStringLiteral("metaDisconnectButton"),
                                    QStringLiteral("danger"));
    connect(m_connect, &QPushButton::clicked, this, [this] { connectAccount(); });
    connect(m_relink, &QPushButton::clicked, this, [this] { connectAccount(); });
    connect(m_disconnect, &QPushButton::clicked, this, [this] { disconnectAccount(); });
    buttons->addWidget(m_connect);
    buttons->addWidget(m_relink);
    buttons->addWidget(m_disconnect);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return card;
}

QWidget* MetaSalesDialog::buildPromptsSection() {
    QVBoxLayout* column = nullptr;
    m_promptsSection = sectionCard(QStringLiteral("metaPromptsSection"), this, column);
    sectionTitle(m_tr, "Post va AI promptlari",
                 "Har bir platformadagi postlar uchun alohida AI ko‘rsatmalarini boshqaring.", m_promptsSection,
                 column);
    m_promptsProgress = new QProgressBar(m_promptsSection);
    m_promptsProgress->setObjectName(QStringLiteral("metaPromptsProgress"));
    m_promptsProgress->setRange(0, 0);
    m_promptsProgress->setMaximumHeight(4);
    m_promptsProgress->setTextVisible(false);
    column->addWidget(m_promptsProgress);
    auto* tiles = new QHBoxLayout();
    const auto openPosts = [this](QString platform) {
        return [this, platform] {
            if (m_openPosts)
                m_openPosts(this, platform);
        };
    };
    m_instagramTile =
        tileButton(m_tr, kInstagram, QStringLiteral("photo_camera"), "Instagram promptlari",
                   QStringLiteral("metaInstagramTile"), openPosts(QStringLiteral("INSTAGRAM")), m_promptsSection);
    m_facebookTile =
        tileButton(m_tr, kFacebook, QStringLiteral("facebook"), "Facebook promptlari",
                   QStringLiteral("metaFacebookTile"), openPosts(QStringLiteral("FACEBOOK")), m_promptsSection);
    tiles->addWidget(m_instagramTile);
    tiles->addWidget(m_facebookTile);
    column->addLayout(tiles);
    return m_promptsSection;
}

QWidget* MetaSalesDialog::buildRepliesSection() {
    QVBoxLayout* column = nullptr;
    QWidget* card = sectionCard(QStringLiteral("metaRepliesSection"), this, column);
    auto* head = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    sectionTitle(m_tr, "Avtomatik javoblar", "Direct, Messenger va izohlardagi AI javoblarini boshqaring.", card,
                 titles);
    head->addLayout(titles, 1);
    m_refresh = tippedToolButton(card, QStringLiteral("metaRefreshButton"), QStringLiteral("refresh"),
                                 QColor(0xFF2563EB), 20, m_tr, QStringLiteral("Yangilash"));
    connect(m_refresh, &QToolButton::clicked, this, [this] { load(); });
    head->addWidget(m_refresh, 0, Qt::AlignTop);
    column->addLayout(head);
    m_dm = toggleRow(m_tr, "Direct va Messenger", "Shaxsiy xabarlarga AI javob beradi", QStringLiteral("forum"),
                     QStringLiteral("metaDmSwitch"), card, column);
    m_comments = toggleRow(m_tr, "Instagram izohlari", "Post izohlariga AI javob beradi", QStringLiteral("comment"),
                           QStringLiteral("metaCommentSwitch"), card, column);
    connect(m_dm, &ToggleSwitch::toggled, this, [this](bool on) { m_connection.dmAutoReplyEnabled = on; });
    connect(m_comments, &ToggleSwitch::toggled, this, [this](bool on) { m_connection.commentAutoReplyEnabled = on; });
    auto* label = plainLabel(QString(), card);
    makeBold(*label);
    bindText(*label, m_tr, QStringLiteral("Tezkor javoblar"));
    column->addWidget(label);
    auto* hint = plainLabel(QString(), card);
    hint->setProperty("tone", QStringLiteral("muted"));
    bindText(*hint, m_tr, QStringLiteral("Variantlarni nuqtali vergul (;) bilan ajrating."));
    column->addWidget(hint);
    m_quickReplies = new QLineEdit(card);
    m_quickReplies->setObjectName(QStringLiteral("metaQuickReplies"));
    bindPlaceholder(*m_quickReplies, m_tr, QStringLiteral("Katalog; Narxlar; Operator"));
    column->addWidget(m_quickReplies);
    return card;
}

QWidget* MetaSalesDialog::buildBackgroundSection() {
    QVBoxLayout* column = nullptr;
    QWidget* card = sectionCard(QStringLiteral("metaBackgroundSection"), this, column);
    sectionTitle(m_tr, "AI uchun asosiy ma’lumot",
                 "AI mijozlarga to‘g‘ri javob berishi uchun biznes va mahsulotlar haqida kontekst kiriting.", card,
                 column);
    auto* fields = new QHBoxLayout();
    m_aboutBusiness = messenger_bot::botField(
        m_tr, QStringLiteral("metaAboutBusiness"), QStringLiteral("Biznes haqida"),
        QStringLiteral("Nomi, telefon, manzil, ish vaqti va xizmatlar..."), 4, 8, {}, std::nullopt, false, card);
    m_aboutProducts = messenger_bot::botField(
        m_tr, QStringLiteral("metaAboutProducts"), QStringLiteral("Mahsulotlar haqida"),
        QStringLiteral("Kategoriyalar, assortiment va savdo shartlari..."), 4, 8, {}, std::nullopt, false, card);
    fields->addWidget(m_aboutBusiness);
    fields->addWidget(m_aboutProducts);
    column->addLayout(fields);
    return card;
}

void MetaSalesDialog::render() {
    const bool connected = m_connection.pageId.has_value();
    const bool instagram = m_connection.igUserId.has_value();
    m_chip->setText(connected ? t("Ulangan") : t("Ulanmagan"));
    m_chip->setProperty("connected", connected);
    repolish(*m_chip);
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    m_errorBar->setVisible(m_error.has_value());
    m_errorText->setText(m_error.value_or(QString()));
    if (connected) {
        m_cardTitle->setText(t("Meta hisobingiz faol"));
        const QString line = metaDetailLine(m_connection);
        m_cardLine->setText(line.isEmpty() ? t("Facebook va Instagram integratsiyasi ishlashga tayyor.") : line);
    } else {
        m_cardTitle->setText(t("Meta hisobini ulang"));
        m_cardLine->setText(t("Direct, Messenger va izohlarga AI javoblarini yoqing."));
    }
    m_connect->setVisible(!connected);
    m_relink->setVisible(connected);
    m_disconnect->setVisible(connected);
    for (QPushButton* button : {m_connect, m_relink, m_disconnect})
        button->setEnabled(!m_saving);
    m_promptsSection->setVisible(connected || instagram);
    m_promptsProgress->setVisible(m_promptsLoading);
    m_instagramTile->setVisible(instagram);
    m_facebookTile->setVisible(connected);
    m_refresh->setEnabled(!m_loading && !m_saving);
    m_dm->setEnabled(!m_saving);
    m_comments->setEnabled(!m_saving);
    m_quickReplies->setEnabled(!m_saving);
    m_close->setEnabled(!m_saving);
    m_save->setText(m_saving ? t("Saqlanmoqda...") : t("O‘zgarishlarni saqlash"));
    m_save->setEnabled(connected && !m_saving);
}

void MetaSalesDialog::flush(const QString& text, bool error) {
    FlushNotice::show(this, text, error);
}

void MetaSalesDialog::takeOver(const std::optional<MetaConnection>& record) {
    if (!record) {
        m_connection = MetaConnection{};
        m_connectionKey.reset();
        m_promptsLoaded = false;
        m_aboutBusiness->setText(QString());
        m_aboutProducts->setText(QString());
    } else {
        m_connection = *record;
        const QString key = record->pageId.value_or(QString()) + u'|' + record->igUserId.value_or(QString());
        if (key != m_connectionKey) {
            m_connectionKey = key;
            m_promptsLoaded = false;
        }
    }
    const QSignalBlocker dmQuiet(m_dm);
    const QSignalBlocker commentsQuiet(m_comments);
    m_dm->setChecked(m_connection.dmAutoReplyEnabled);
    m_comments->setChecked(m_connection.commentAutoReplyEnabled);
    m_quickReplies->setText(m_connection.quickReplies);
}

QCoro::Task<void> MetaSalesDialog::load() {
    const QPointer<MetaSalesDialog> self(this);
    const quint64 generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    render();
    try {
        auto loading = m_service.load(m_businessId);
        const std::optional<MetaConnection> record = co_await std::move(loading);
        // A newer load's answer is the one shown.
        if (!self || generation != m_loadGeneration)
            co_return;
        takeOver(record);
        if (record && (record->pageId || record->igUserId) && !m_promptsLoaded) {
            auto prompting = loadPrompts();
            co_await std::move(prompting);
        }
    } catch (const std::exception& error) {
        if (self && generation == m_loadGeneration)
            m_error = SocialHttp::describe(error, m_tr);
    }
    if (!self || generation != m_loadGeneration)
        co_return;
    m_loading = false;
    render();
}

QCoro::Task<void> MetaSalesDialog::loadPrompts() {
    if (m_promptsLoaded)
        co_return;
    const QPointer<MetaSalesDialog> self(this);
    m_promptsLoading = true;
    render();
    try {
        auto fetching = m_prompts->fetch(m_businessId);
        const std::optional<boost::json::object> prompts = co_await std::move(fetching);
        if (!self)
            co_return;
        const auto textOf = [&prompts](std::string_view key) {
            return prompts ? toolkit::json::Reader(*prompts).anyAsText(key) : QString();
        };
        m_aboutBusiness->setText(textOf("aboutBusiness"));
        m_aboutProducts->setText(textOf("aboutProducts"));
        m_promptsLoaded = true;
    } catch (const std::exception&) {
        // The fields keep what they hold; the texts count as not read, so a save leaves them.
    }
    if (!self)
        co_return;
    m_promptsLoading = false;
    render();
}

QCoro::Task<void> MetaSalesDialog::save() {
    if (m_saving || !m_connection.pageId)
        co_return;
    MetaConnection edited = m_connection;
    edited.quickReplies = m_quickReplies->text();
    auto writing = writeSettings(std::move(edited), m_promptsLoaded, m_aboutBusiness->text().trimmed(),
                                 m_aboutProducts->text().trimmed());
    auto running = runWrite(std::move(writing), "Saved", "Save failed");
    co_await std::move(running);
}

QCoro::Task<void> MetaSalesDialog::writeSettings(MetaConnection edited, bool promptsRead, QString aboutBusiness,
                                                 QString aboutProducts) {
    auto saving = m_service.save(m_businessId, std::move(edited));
    co_await std::move(saving);
    // Texts that were never read would be saved over what the server holds.
    if (promptsRead) {
        auto savingPrompts = m_prompts->upsert(m_businessId, std::move(aboutBusiness), std::move(aboutProducts));
        co_await std::move(savingPrompts);
    }
}

QCoro::Task<void> MetaSalesDialog::disconnectAccount() {
    if (m_saving || !m_connection.id)
        co_return;
    auto removing = m_service.disconnect(*m_connection.id);
    auto running = runWrite(std::move(removing), "Disconnected", "Disconnect failed");
    co_await std::move(running);
}

QCoro::Task<void> MetaSalesDialog::runWrite(QCoro::Task<void> writing, const char* done, const char* failed) {
    const QPointer<MetaSalesDialog> self(this);
    m_saving = true;
    m_error.reset();
    render();
    try {
        co_await std::move(writing);
        if (!self)
            co_return;
        flush(t(done));
        load();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_error = SocialHttp::describe(error, m_tr);
        flush(t(failed), true);
    }
    m_saving = false;
    render();
}

QCoro::Task<void> MetaSalesDialog::connectAccount() {
    const QPointer<MetaSalesDialog> self(this);
    const QString address = m_service.connectAddress(m_businessId).toString(QUrl::FullyEncoded);
    bool opened = false;
    try {
        auto launching = m_channels.invokeMethod(QString::fromLatin1(platform_channels::kUrlLauncher),
                                                 QString::fromLatin1(platform_channels::url_launcher::kLaunch),
                                                 QVariantMap{{QStringLiteral("url"), address}});
        const QVariant launched = co_await std::move(launching);
        opened = launched.toBool();
    } catch (const std::exception&) {
        opened = false;
    }
    if (!self)
        co_return;
    if (!opened) {
        flush(t("Xatolik yuz berdi: ") + t("Brauzerni ochib bo‘lmadi: ") + address, true);
        co_return;
    }
    auto waiting = QCoro::sleepFor(std::chrono::seconds(3));
    co_await std::move(waiting);
    if (self)
        load();
}

}  // namespace kavsar::social
