#include "features/market_care/support/market_support_inbox_page.h"

#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/market_care/reviews/care_widgets.h"
#include "features/market_care/support/widgets/support_conversation_card.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/scrolled_to_end.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::market_care {

namespace {

enum InboxBody { kInboxSpinner, kInboxEmpty, kInboxCards, kInboxError };

constexpr qsizetype kCardPage = 40;

QScrollArea* inboxScroll(QWidget* parent, const QString& name, QWidget* content) {
    QScrollArea* scroll = framelessScroll(parent, name);
    scroll->setWidget(content);
    return scroll;
}

}  // namespace

MarketSupportInboxPage::MarketSupportInboxPage(ApiClient& client, const Tr& tr, QString businessId,
                                               MarketSupportPageServices services, QWidget* parent)
    : QWidget(parent),
      m_service(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_services(services.completed()),
      m_stack(new QStackedWidget(this)),
      m_refresh(nullptr),
      m_body(nullptr),
      m_cards(nullptr),
      m_cardScroll(nullptr),
      m_errorLabel(nullptr) {
    setObjectName(QStringLiteral("marketSupportInboxPage"));
    auto* outer = flushColumn(this);
    outer->addWidget(m_stack);

    auto* inbox = new QWidget(m_stack);
    inbox->setObjectName(QStringLiteral("supportInbox"));
    auto* column = flushColumn(inbox, 0);
    auto* bar = new QFrame(inbox);
    bar->setObjectName(QStringLiteral("supportInboxBar"));
    auto* barRow = insetRow(bar, QMargins(16, 8, 8, 8));
    auto* title = new QLabel(bar);
    title->setObjectName(QStringLiteral("supportInboxTitle"));
    title->setFont(careBold(*title, 1.2));
    bindText(*title, tr, QStringLiteral("market_support.title"));
    barRow->addWidget(title, 1);
    m_refresh = careRefreshButton(tr, QStringLiteral("supportInboxRefresh"), bar);
    connect(m_refresh, &QToolButton::clicked, this, [this] { _load(); });
    barRow->addWidget(m_refresh);
    column->addWidget(bar);

    m_body = new QStackedWidget(inbox);
    m_body->setObjectName(QStringLiteral("supportInboxBody"));
    m_body->addWidget(progressRing(m_body, QStringLiteral("supportInboxLoading")));
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("supportInboxEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    emptyColumn->addWidget(careCentredIcon(QStringLiteral("support_agent"), QColor(0x9C, 0xA3, 0xAF), 56, empty));
    auto* emptyText = new QLabel(empty);
    emptyText->setObjectName(QStringLiteral("supportInboxEmptyText"));
    emptyText->setAlignment(Qt::AlignCenter);
    bindText(*emptyText, tr, QStringLiteral("market_support.empty"));
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch();
    m_body->addWidget(inboxScroll(m_body, QStringLiteral("supportInboxEmptyScroll"), empty));
    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("supportInboxCards"));
    m_cards = paddedColumn(cards, 12, 8);
    m_cards->addStretch();
    m_cardScroll = inboxScroll(m_body, QStringLiteral("supportInboxList"), cards);
    m_body->addWidget(m_cardScroll);
    whenScrolledToEnd(*m_cardScroll->verticalScrollBar(), *this, [this] { addCards(kCardPage); });
    const CareErrorView errorView = careErrorView(tr, QStringLiteral("supportInbox"), m_body);
    m_errorLabel = errorView.text;
    connect(errorView.retry, &QPushButton::clicked, this, [this] { _load(); });
    connect(&tr, &Tr::languageChanged, m_errorLabel,
            [this] { m_errorLabel->setText(errorText().value_or(QString())); });
    m_body->addWidget(errorView.view);
    column->addWidget(m_body, 1);
    m_stack->addWidget(inbox);

    render();
    _load();
    m_pollTimer.setInterval(kPollInterval);
    connect(&m_pollTimer, &QTimer::timeout, this, &MarketSupportInboxPage::pollTick);
    m_pollTimer.start();
}

MarketSupportInboxPage::~MarketSupportInboxPage() {
    // The conversation uses this page's service: it goes first.
    delete m_conversationPage.data();
}

QString MarketSupportInboxPage::avatarLetter(const QString& customerName) {
    if (customerName.isEmpty())
        return QStringLiteral("?");
    // A letter outside the basic plane is two UTF-16 units.
    const qsizetype length = customerName.at(0).isHighSurrogate() && customerName.size() > 1 ? 2 : 1;
    return customerName.left(length).toUpper();
}

void MarketSupportInboxPage::pollTick() {
    // An answer to an older request would otherwise land over a newer one's.
    if (m_loadsOut > 0)
        return;
    _load(true);
}

QCoro::Task<void> MarketSupportInboxPage::_load(bool silent) {
    const QPointer<MarketSupportInboxPage> self(this);
    const LatestLoad::Ticket ticket = m_loads.start();
    ++m_loadsOut;
    if (!silent) {
        m_loading = true;
        m_error = nullptr;
        render();
    }
    try {
        QCoro::Task<QList<MarketSupportConversation>> reading = m_service.conversations(m_businessId);
        QList<MarketSupportConversation> answer = co_await reading;
        if (!self)
            co_return;
        if (m_loads.isNewest(ticket)) {
            m_conversations = std::move(answer);
            m_error = nullptr;
        }
    } catch (const std::exception&) {
        if (!self)
            co_return;
        if (m_loads.isNewest(ticket) && (!silent || m_conversations.isEmpty()))
            m_error = std::current_exception();
    }
    --m_loadsOut;
    if (m_loads.isNewest(ticket)) {
        m_loading = false;
        render();
    }
}

void MarketSupportInboxPage::_open(const MarketSupportConversation& conversation) {
    if (m_conversationPage)
        return;
    m_conversationPage = new MarketSupportConversationPage(m_service, m_tr, conversation, m_services,
                                                           [this] { closeConversation(); }, m_stack);
    m_stack->addWidget(m_conversationPage);
    m_stack->setCurrentWidget(m_conversationPage);
    Q_EMIT changed();
}

void MarketSupportInboxPage::closeConversation() {
    if (!m_conversationPage)
        return;
    MarketSupportConversationPage* page = m_conversationPage;
    m_conversationPage = nullptr;
    m_stack->setCurrentIndex(0);
    m_stack->removeWidget(page);
    // Deleted after its back button's click has returned.
    page->deleteLater();
    _load();
}

void MarketSupportInboxPage::syncCards() {
    if (m_carded == m_conversations)
        return;
    m_carded = m_conversations;
    while (m_cards->count() > 1) {
        QLayoutItem* item = m_cards->takeAt(0);
        if (QWidget* card = item->widget()) {
            card->hide();
            card->deleteLater();
        }
        delete item;
    }
    // A renewed list keeps as many cards as were scrolled to.
    const qsizetype shown = std::max(m_cardCount, kCardPage);
    m_cardCount = 0;
    addCards(shown);
}

void MarketSupportInboxPage::addCards(qsizetype count) {
    const qsizetype to = std::min(m_carded.size(), m_cardCount + count);
    for (qsizetype i = m_cardCount; i < to; ++i) {
        const MarketSupportConversation& conversation = m_carded.at(i);
        auto* card = new SupportConversationCard(m_tr, conversation, avatarLetter(conversation.customerName),
                                                 m_cards->parentWidget());
        connect(card, &SupportConversationCard::opened, this,
                [this](const MarketSupportConversation& opened) { _open(opened); });
        m_cards->insertWidget(m_cards->count() - 1, card);
    }
    m_cardCount = to;
}

void MarketSupportInboxPage::render() {
    syncCards();
    m_refresh->setEnabled(!m_loading);
    if (m_loading && m_conversations.isEmpty())
        m_body->setCurrentIndex(kInboxSpinner);
    else if (!m_error || !m_conversations.isEmpty())
        m_body->setCurrentIndex(m_conversations.isEmpty() ? kInboxEmpty : kInboxCards);
    else
        m_body->setCurrentIndex(kInboxError);
    m_errorLabel->setText(errorText().value_or(QString()));
    Q_EMIT changed();
}

std::optional<QString> MarketSupportInboxPage::errorText() const {
    if (!m_error)
        return std::nullopt;
    return failureText(m_tr.text(QStringLiteral("market_support.load_failed")), m_error, m_tr);
}

}  // namespace kavsar::market_care
