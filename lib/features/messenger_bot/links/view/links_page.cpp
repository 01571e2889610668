#include "features/messenger_bot/links/view/links_page.h"

#include "core/config/deployment_config.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/bot_posts/campaigns/campaign_api_service.h"
#include "features/bot_posts/campaigns/campaign_cards.h"
#include "features/bot_posts/campaigns/campaign_create_dialog.h"
#include "features/bot_posts/campaigns/campaign_details_page.h"
#include "features/bot_posts/campaigns/campaign_funnels.h"
#include "features/messenger_bot/settings/widgets/bot_widgets.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/read_pages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::messenger_bot {

namespace {

// Room at the list's end so that the floating button leaves the last card free.
constexpr int kLinksClearance = 100;

}  // namespace

LinksPage::LinksPage(QString businessId, ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                     QWidget* parent)
    : QWidget(parent), m_businessId(std::move(businessId)), m_client(client), m_tr(tr), m_formats(formats) {
    setObjectName(QStringLiteral("linksPage"));
    auto* outer = flushColumn(this);
    const ListPageBar bar =
        listPageBar(tr, QStringLiteral("Analitika "), QStringLiteral("linksTutorialButton"),
                    DeploymentConfig::current().botLinksVideoLink, QStringLiteral("linksRefresh"), this);
    // In place of pulling the list down.
    connect(bar.refresh, &QPushButton::clicked, this, [this] { reload(); });
    outer->addLayout(bar.row);

    m_body = new QStackedWidget(this);
    m_spinner = new QWidget(m_body);
    auto* centred = new QVBoxLayout(m_spinner);
    centred->addStretch();
    centred->addWidget(progressRing(m_spinner, QStringLiteral("linksSpinner")), 0, Qt::AlignCenter);
    centred->addStretch();
    m_body->addWidget(m_spinner);
    m_scroll = centredList(820, m_list, m_body);
    m_body->addWidget(m_scroll);
    outer->addWidget(m_body, 1);

    m_newLink = floatingAddButton(tr, QStringLiteral("linksNewLink"), QStringLiteral("Yangi link"), this);
    connect(m_newLink, &QPushButton::clicked, this, [this] { createCampaign(); });
    render();
    reload();
}

LinksPage::~LinksPage() = default;

QCoro::Task<void> LinksPage::reload() {
    const QPointer<LinksPage> self(this);
    if (!m_service)
        m_service = std::make_unique<bot_posts::CampaignApiService>(m_client);
    m_loading = true;
    render();
    std::exception_ptr failure;
    boost::json::object summary;
    QList<boost::json::object> campaigns;
    try {
        bot_posts::CampaignApiService& service = *m_service;
        QCoro::Task<boost::json::object> summing = service.summary(m_businessId);
        summary = co_await summing;
        if (self) {
            QCoro::Task<QList<boost::json::object>> listing = service.list(m_businessId);
            campaigns = co_await listing;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!failure) {
        m_summary = std::move(summary);
        m_campaigns = std::move(campaigns);
    }
    m_failure = replaceLoadFailure(m_failure, *m_body, m_tr, failure, [this] { reload(); });
    m_loading = false;
    render();
    Q_EMIT reloaded();
}

void LinksPage::render() {
    if (showReadPage(*m_body, {.busy = m_spinner, .failure = m_failure},
                     {.loading = m_loading, .failed = m_failure != nullptr})) {
        moveToLowerRight(*m_newLink);
        return;
    }
    retireLayoutItems(*m_list);
    QWidget* column = m_list->parentWidget();
    if (m_summary) {
        QWidget* funnel = bot_posts::primaryStatsFunnelCone6FromSummary(*m_summary, m_tr, column);
        funnel->setObjectName(QStringLiteral("linksFunnel"));
        m_list->addWidget(funnel);
        auto* totals = new bot_posts::SummaryCards(*m_summary, QStringLiteral("UZS"), m_formats, m_tr, column);
        totals->setObjectName(QStringLiteral("linksTotals"));
        m_list->addWidget(totals);
    }
    for (int index = 0; index < m_campaigns.size(); ++index) {
        auto* card = new bot_posts::CampaignCardCompact(m_campaigns[index], m_tr, column);
        card->setObjectName(QStringLiteral("linksCampaign%1").arg(index));
        connect(card, &bot_posts::CampaignCardCompact::detailsRequested, this,
                [this, card] { openDetails(card->campaign()); });
        m_list->addWidget(card);
    }
    m_list->addSpacing(kLinksClearance);
    m_list->addStretch();
    m_body->setCurrentWidget(m_scroll);
    moveToLowerRight(*m_newLink);
}

void LinksPage::openDetails(const boost::json::object& campaign) {
    auto* details = new bot_posts::CampaignDetailsPage(campaign, m_tr, window());
    showOverWindow(*details, QStringLiteral("linksCampaignDetails"));
    connect(details, &bot_posts::CampaignDetailsPage::backRequested, details, &QObject::deleteLater);
    // Gone with the page that opened it.
    connect(this, &QObject::destroyed, details, &QObject::deleteLater);
}

namespace {

// The campaign's creation request, for its form: the failure's text, or none once taken.
QCoro::Task<std::optional<QString>> sendCampaign(bot_posts::CampaignApiService& service, boost::json::object body,
                                                 const Tr& tr) {
    try {
        QCoro::Task<boost::json::object> creating = service.create(std::move(body));
        co_await creating;
        co_return std::nullopt;
    } catch (...) {
        co_return shownReason(std::current_exception(), tr);
    }
}

}  // namespace

QCoro::Task<void> LinksPage::createCampaign() {
    if (m_creating)
        co_return;
    const QPointer<LinksPage> self(this);
    m_creating = true;
    m_newLink->setEnabled(false);
    std::optional<boost::json::object> body;
    bool created = false;
    try {
        boost::json::object binding = co_await m_service->getBinding(m_businessId);
        boost::json::object settings;
        if (self)
            settings = co_await m_service->getTelegramSettings(m_businessId);
        if (self) {
            bot_posts::CampaignApiService& service = *m_service;
            const Tr& tr = m_tr;
            QCoro::Task<std::optional<boost::json::object>> asking = bot_posts::showCampaignCreateDialog(
                this, std::move(binding), m_businessId, std::move(settings), m_tr,
                [&service, &tr](boost::json::object sent) { return sendCampaign(service, std::move(sent), tr); });
            body = co_await std::move(asking);
        }
        // The form closed once the server took the campaign.
        created = self && body.has_value();
    } catch (...) {
        // Not reported: the action just ends.
    }
    if (!self)
        co_return;
    m_creating = false;
    m_newLink->setEnabled(true);
    if (created)
        co_await reload();
}

}  // namespace kavsar::messenger_bot
