#include "features/reports/analytics/view/dured_uz_screen.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/stacked_layer.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/worded_back_button.h"
#include "toolkit/json/json.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <stdexcept>

namespace kavsar::reports {

namespace {

const QString kMissingSignInText = QStringLiteral("Kirish ma’lumoti yoki biznes topilmadi");
const QString kPageLabel = QStringLiteral("velqoraERP · LIVE");

int defaultPortOf(const QString& scheme) {
    if (scheme == u"https")
        return 443;
    if (scheme == u"http")
        return 80;
    return -1;
}

// An opaque dark cover over the page, holding `content` in its middle.
QWidget* darkCover(QWidget* parent, const QString& objectName, QWidget* content) {
    auto* cover = sheetDrawnWidget(parent, objectName);
    fillBackground(*cover, QColor::fromRgba(0xFF111827));
    auto* layout = new QVBoxLayout(cover);
    content->setParent(cover);
    layout->addWidget(content, 0, Qt::AlignCenter);
    return cover;
}

}  // namespace

DuredUzScreen::DuredUzScreen(ApiClient& client, Tr& tr, Hooks hooks, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("duredUzScreen"));
    auto* outer = flushColumn(this);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    m_analyticsPage = new QWidget(m_pages);
    auto* layout = flushColumn(m_analyticsPage, 0);
    auto* bar = new QWidget(m_analyticsPage);
    bar->setObjectName(QStringLiteral("duredUzAppBar"));
    auto* barLayout = insetRow(bar, QMargins(16, 8, 8, 8));
    QLabel* title = translatedLabel(m_tr, QStringLiteral("Derov OZ Eza"), bar, QStringLiteral("duredUzTitle"));
    markPageTitle(*title, AppColors::text);
    setPointFont(*title, 14, QFont::Bold);
    barLayout->addWidget(title, 1);
    auto* chat = tippedToolButton(bar, QStringLiteral("duredUzAiChat"), QStringLiteral("smart_toy"), AppColors::blue,
                                  24, m_tr, QStringLiteral("AI Chat"));
    connect(chat, &QToolButton::clicked, this, &DuredUzScreen::openChat);
    barLayout->addWidget(chat);
    layout->addWidget(bar);

    auto* body = new QWidget(m_analyticsPage);
    auto* stack = new QGridLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    m_host = m_hooks.makeHost(body);
    m_host->view()->setObjectName(QStringLiteral("duredUzWebView"));
    stack->addWidget(m_host->view(), 0, 0);
    // Added after the view in the same cell, so they lie over it.
    m_busyCover =
        darkCover(body, QStringLiteral("duredUzBusy"), progressRing(nullptr, QStringLiteral("duredUzProgress")));
    stack->addWidget(m_busyCover, 0, 0);
    m_errorLabel = plainLabel(QString(), nullptr, QStringLiteral("duredUzErrorText"), LabelWrap::Words);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    setTextColour(*m_errorLabel, QColor::fromRgba(0xFFD1D5DB));
    m_errorCover = darkCover(body, QStringLiteral("duredUzError"), m_errorLabel);
    stack->addWidget(m_errorCover, 0, 0);
    layout->addWidget(body, 1);
    m_pages->addWidget(m_analyticsPage);

    const QUrl restBase = m_client.http().baseUrl();
    m_host->setNavigationPolicy([restBase](const QUrl& address) {
        // Within the server's own site the page moves freely; it is handed the token only on
        // the analytics page itself.
        return apiBase(address) == apiBase(restBase);
    });
    connect(m_host.get(), &WebPageHost::loadFinished, this, [this] { configure(); });
    connect(m_host.get(), &WebPageHost::loadFailed, this, [this](const QString& description) { fail(description); });
    connect(m_host.get(), &WebPageHost::externalLinkRequested, this, [this](const QUrl& address) {
        if ((address.scheme() == u"https" || address.scheme() == u"http") && m_hooks.openExternal)
            m_hooks.openExternal(address);
    });
    followLanguage(*this, m_tr, [this] { render(); });
    m_host->load(pageAddress(restBase));
}

DuredUzScreen::~DuredUzScreen() = default;

QString DuredUzScreen::apiBase(const QUrl& restBase) {
    QString origin = restBase.scheme() + QStringLiteral("://") + restBase.host(QUrl::FullyEncoded);
    const int port = restBase.port();
    if (port != -1 && port != defaultPortOf(restBase.scheme()))
        origin += QLatin1Char(':') + QString::number(port);
    return origin;
}

QUrl DuredUzScreen::pageAddress(const QUrl& restBase) {
    return QUrl(apiBase(restBase) + pagePath());
}

bool DuredUzScreen::isAnalyticsPage(const QUrl& address, const QUrl& restBase) {
    return address.isValid() && apiBase(address) == apiBase(restBase) && address.path() == pagePath();
}

QString DuredUzScreen::handOverScript(const QString& origin, const QString& token, const QString& businessId) {
    boost::json::object options;
    toolkit::json::put(options, "apiBase", origin);
    toolkit::json::put(options, "token", token);
    toolkit::json::put(options, "businessId", businessId);
    toolkit::json::put(options, "pageSize", kPageSize);
    toolkit::json::put(options, "label", kPageLabel);
    return QStringLiteral("window.DuredUZ.loadFromApi(") + QString::fromStdString(toolkit::json::toText(options)) +
           QStringLiteral(");");
}

QCoro::Task<void> DuredUzScreen::configure() {
    QPointer<DuredUzScreen> self(this);
    const QUrl restBase = m_client.http().baseUrl();
    if (!isAnalyticsPage(m_host->url(), restBase)) {
        // Another page of the server's site: it runs on its own, without the token.
        m_loading = false;
        render();
        co_return;
    }
    try {
        auto reading = m_client.currentToken();
        const std::optional<AccessToken> token = co_await std::move(reading);
        if (!self)
            co_return;
        auto business = m_client.userStorage().fetchBusinessID();
        const QString businessId = co_await std::move(business);
        if (!self)
            co_return;
        if (!token || token->accessToken.isEmpty() || businessId.isEmpty())
            throw std::runtime_error(m_tr.text(kMissingSignInText).toStdString());
        // The page may have moved on while the stores were read.
        if (!isAnalyticsPage(m_host->url(), restBase)) {
            m_loading = false;
            render();
            co_return;
        }
        auto starting = m_host->runScript(handOverScript(apiBase(restBase), token->accessToken, businessId));
        co_await std::move(starting);
        if (!self)
            co_return;
        m_loading = false;
        render();
    } catch (const std::exception&) {
        if (self)
            fail(shownReason(std::current_exception(), m_tr));
    }
}

void DuredUzScreen::fail(const QString& text) {
    m_loading = false;
    // Once set, the error stays until the screen is closed, as no later load clears it.
    if (!m_errorText)
        m_errorText = text;
    render();
}

void DuredUzScreen::render() {
    m_busyCover->setVisible(m_loading && !m_errorText);
    m_errorCover->setVisible(m_errorText.has_value());
    if (m_errorText)
        m_errorLabel->setText(m_tr.text(QStringLiteral("Sales BI ochilmadi:")) + QLatin1Char('\n') + *m_errorText);
}

void DuredUzScreen::openChat() {
    if (m_chatPage || !m_hooks.makeChat)
        return;
    m_chatPage = new QWidget(m_pages);
    m_chatPage->setObjectName(QStringLiteral("duredUzChatPage"));
    auto* layout = flushColumn(m_chatPage);
    std::unique_ptr<QWidget> chat = m_hooks.makeChat();
    // The way back stands in the chat's own header; a chat without one gets a row for it.
    const QPointer<DuredUzScreen> self(this);
    if (QToolButton* back = addWayBackToTitle(*chat, m_tr, [self] {
            if (self)
                self->closeChat();
        })) {
        back->setObjectName(QStringLiteral("duredUzChatBack"));
    } else {
        QPushButton* row = wordedBackButton(m_chatPage, QStringLiteral("duredUzChatBack"), m_tr);
        connect(row, &QPushButton::clicked, this, &DuredUzScreen::closeChat);
        layout->addWidget(row, 0, Qt::AlignLeft);
    }
    layout->addWidget(chat.release(), 1);
    showLayer(*m_pages, *m_chatPage);
}

void DuredUzScreen::closeChat() {
    closeLayer(*m_pages, m_chatPage, *m_analyticsPage);
}

}  // namespace kavsar::reports
