#include "features/messenger_chat/customers/tg_telegram_customers_page.h"

#include "core/api_client/api_client.h"
#include "core/network/stomp/frame_json_object.h"
#include "core/translation/tr.h"
#include "features/chat/widgets/busy_page.h"
#include "features/messenger_chat/service/messenger_live.h"
#include "features/messenger_chat/service/paged_answer.h"
#include "features/messenger_chat/service/tg_telegram_chat_service.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"
#include "toolkit/stomp/stomp_client.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::messenger_chat {

namespace {

constexpr std::chrono::milliseconds kCustomersNotice{3000};
const QColor kPageBlue(0xE8, 0xF1, 0xFD);
const QColor kAvatarBlue(0x1E, 0x88, 0xE5);

enum Pages { kListPage = 0, kChatPage = 1 };
enum Body { kBodyProgress = 0, kBodyList = 1 };

QProgressBar* spinner(QWidget* parent, const QString& name) {
    QProgressBar* progress = busyBar(parent, name);
    progress->setMaximumWidth(160);
    return progress;
}

QString customerSubtitle(const TgCustomerRow& row) {
    return row.branchName.isEmpty() ? row.phone : row.phone + QStringLiteral(" • ") + row.branchName;
}

}  // namespace

toolkit::stomp::StompClient* TgTelegramCustomersPage::liveClient() const {
    return static_cast<toolkit::stomp::StompClient*>(m_live.data());
}

// Counts above 99 are told as "99+".
QString TgTelegramCustomersPage::_shortCount(qint64 count) {
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

TgTelegramCustomersPage::TgTelegramCustomersPage(ApiClient& client, const Tr& tr, QString businessId,
                                                 std::optional<QString> branchId, bool includeManyToManyBranches,
                                                 TgChatPageServices services, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_branchId(std::move(branchId)),
      m_includeMany(includeManyToManyBranches),
      m_services(std::move(services)),
      m_service(std::make_unique<TgTelegramChatService>(client, m_services.liveEndpoint)),
      m_images(std::make_unique<ImageSource>(
          [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })),
      m_stack(new QStackedWidget(this)),
      m_body(nullptr),
      m_search(nullptr),
      m_scroll(nullptr),
      m_listHost(nullptr),
      m_list(nullptr),
      m_moreRow(nullptr) {
    setObjectName(QStringLiteral("tgTelegramCustomersPage"));
    m_wsUri = m_service->buildWsUri();
    m_unreadTopic = QStringLiteral("/topic/tg/unread/") + m_businessId;
    auto* outer = flushColumn(this);
    outer->addWidget(m_stack);

    auto* listPage = new QWidget(m_stack);
    listPage->setObjectName(QStringLiteral("tgCustomersListPage"));
    fillBackground(*listPage, kPageBlue);
    auto* layout = flushColumn(listPage);
    layout->setSpacing(0);

    auto* bar = new QFrame(listPage);
    bar->setObjectName(QStringLiteral("tgCustomersAppBar"));
    auto* barRow = insetRow(bar, QMargins(16, 8, 8, 8));
    auto* title = new QLabel(bar);
    title->setObjectName(QStringLiteral("tgCustomersTitle"));
    scaleFont(*title, 1.25, true);
    bindText(*title, tr, QStringLiteral("Telegram mijozlari"));
    auto* refresh = tippedToolButton(bar, QStringLiteral("tgCustomersRefresh"), QStringLiteral("refresh"), Qt::white,
                                     22, tr, QStringLiteral("Yangilash"));
    connect(refresh, &QToolButton::clicked, this, &TgTelegramCustomersPage::_refresh);
    barRow->addWidget(title, 1);
    barRow->addWidget(refresh);
    layout->addWidget(bar);
    // Under the window's blue title bar the page's own bar stands on the page's ground.
    markPageTitle(*title, AppColors::text);
    markUnderShellTitleBar(*this, *bar);
    markUnderShellTitleBar(*this, *title);
    followShellTitleBar(*this, [refresh](bool under) {
        AppStyle::setIcon(*refresh, QStringLiteral("refresh"), under ? AppColors::text : QColor(Qt::white), 22);
    });

    auto* searchRow = new QWidget(listPage);
    auto* searchLayout = insetRow(searchRow, 12, 10);
    m_search = new QLineEdit(searchRow);
    m_search->setObjectName(QStringLiteral("tgCustomersSearch"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), QColor(0x61, 0x61, 0x61), 18),
                        QLineEdit::LeadingPosition);
    bindPlaceholder(*m_search, tr, QStringLiteral("Qidirish (ism / telefon / ism-familya)..."));
    connect(m_search, &QLineEdit::returnPressed, this, [this] { _onSearchSubmit(m_search->text()); });
    searchLayout->addWidget(m_search);
    layout->addWidget(searchRow);

    m_body = new QStackedWidget(listPage);
    m_body->addWidget(chat::busyPage(m_body, QStringLiteral("tgCustomersProgress")));
    m_scroll = framelessScroll(m_body, QStringLiteral("tgCustomersList"));
    m_listHost = new QWidget;
    m_listHost->setObjectName(QStringLiteral("tgCustomersListHost"));
    m_list = flushColumn(m_listHost);
    m_list->setSpacing(0);
    m_moreRow = new QWidget(m_listHost);
    m_moreRow->setObjectName(QStringLiteral("tgCustomersMore"));
    auto* moreLayout = new QHBoxLayout(m_moreRow);
    moreLayout->addWidget(spinner(m_moreRow, QStringLiteral("tgCustomersMoreProgress")), 0, Qt::AlignCenter);
    m_list->addWidget(m_moreRow);
    m_list->addStretch();
    m_scroll->setWidget(m_listHost);
    m_body->addWidget(m_scroll);
    layout->addWidget(m_body, 1);
    m_stack->addWidget(listPage);

    QScrollBar* scrollBar = m_scroll->verticalScrollBar();
    connect(scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= m_scroll->verticalScrollBar()->maximum() - kFetchMoreEdge)
            _maybeFetchMore();
    });
    connect(scrollBar, &QScrollBar::rangeChanged, this, [this] { fillView(); });
    followLanguage(*this, tr, [this] { render(); });
    render();
    _load();
    _connectWs();
}

TgTelegramCustomersPage::~TgTelegramCustomersPage() {
    m_leaving = true;
    if (m_live)
        toolkit::stomp::retireClient(liveClient());
}

QCoro::Task<void> TgTelegramCustomersPage::_load(bool append) {
    const QPointer<TgTelegramCustomersPage> self(this);
    // Newest answer wins: a refresh or search while a load runs makes that load's answer stale.
    if (!append)
        ++m_generation;
    const quint64 generation = m_generation;
    if (append)
        m_loadingMore = true;
    else
        m_loading = true;
    render();
    QString failure;
    QList<TgCustomerRow> rows;
    int totalPages = 1;
    try {
        QCoro::Task<boost::json::object> reading =
            m_service->listTelegramCustomers(m_branchId, m_businessId, m_includeMany, m_page, m_query);
        const boost::json::object answer = co_await reading;
        if (!self)
            co_return;
        rows = pageContent<TgCustomerRow>(answer);
        totalPages = totalPagesOf(answer);
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self || m_leaving || m_generation != generation)
        co_return;
    if (failure.isEmpty()) {
        m_totalPages = totalPages;
        if (append) {
            m_rows.append(rows);
        } else {
            m_rows = std::move(rows);
            // A fresh first page is read from its top.
            m_scroll->verticalScrollBar()->setValue(0);
        }
    } else if (isVisible()) {
        NoticeBar::show(this, {}, m_tr.text(QStringLiteral("Yuklashda xatolik: ")) + failure, NoticeBar::kRed,
                        NoticeBar::Edge::Bottom, kCustomersNotice, QStringLiteral("tgCustomersNotice"));
    }
    m_loading = false;
    m_loadingMore = false;
    render();
}

void TgTelegramCustomersPage::_refresh() {
    m_page = 0;
    _load();
}

void TgTelegramCustomersPage::_onSearchSubmit(const QString& text) {
    m_query = text.trimmed();
    m_page = 0;
    _load();
}

void TgTelegramCustomersPage::_maybeFetchMore() {
    if (m_loading || m_loadingMore)
        return;
    if (m_page < m_totalPages - 1) {
        ++m_page;
        _load(true);
    }
}

void TgTelegramCustomersPage::fillView() {
    // A list shorter than its view cannot be scrolled to its end: the next page is due now.
    // Measured by what the rows ask for, which is known before they are laid out.
    QTimer::singleShot(0, this, [this] {
        const int below = m_listHost->sizeHint().height() - m_scroll->height() - m_scroll->verticalScrollBar()->value();
        if (m_body->currentIndex() == kBodyList && m_scroll->isVisible() && below <= kFetchMoreEdge)
            _maybeFetchMore();
    });
}

QCoro::Task<void> TgTelegramCustomersPage::_connectWs() {
    const QPointer<TgTelegramCustomersPage> self(this);
    QCoro::Task<std::optional<AccessToken>> reading = m_client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (!self || m_leaving)
        co_return;
    m_live = makeMessengerLive(m_wsUri, token ? token->accessToken : QString(), this);
    liveClient()->subscribe(m_unreadTopic, [self](const toolkit::stomp::StompFrame& frame) {
        if (!self || self->m_leaving)
            return;
        if (const std::optional<boost::json::object> body = frameJsonObject(frame, "messenger unread"))
            self->onUnreadFrame(*body);
    });
    liveClient()->activate();
}

void TgTelegramCustomersPage::onUnreadFrame(const boost::json::object& body) {
    const boost::json::value* customer = body.if_contains("customerId");
    if (!customer || customer->is_null() || customer->is_object() || customer->is_array())
        return;
    const QString customerId = toolkit::json::anyAsText(*customer);
    qint64 unread = 0;
    if (const boost::json::value* count = body.if_contains("unread"); count && !count->is_null()) {
        if (!count->is_number())
            return;
        unread = count->is_int64() ? count->as_int64() : qint64(count->to_number<double>());
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id != customerId)
            continue;
        m_rows[i].unreadCount = unread;
        replaceRow(i);
        Q_EMIT changed();
        return;
    }
}

QWidget* TgTelegramCustomersPage::makeRow(int index) {
    const TgCustomerRow& customer = m_rows.at(index);
    const bool unread = customer.unreadCount > 0;
    auto* row = new QFrame(m_listHost);
    row->setObjectName(QStringLiteral("tgCustomerRow"));
    row->setProperty("unread", unread);
    row->setProperty("customerId", customer.id.value_or(QString()));
    row->setAutoFillBackground(unread);
    QPalette palette = row->palette();
    palette.setColor(QPalette::Window, Qt::white);
    row->setPalette(palette);
    auto* line = insetRow(row, 14, 8, 12);

    auto* avatar = new QWidget(row);
    avatar->setFixedSize(48, 48);
    auto* ring = new QLabel(avatar);
    ring->setObjectName(QStringLiteral("tgCustomerAvatar"));
    ring->setGeometry(2, 4, 42, 42);
    ring->setAlignment(Qt::AlignCenter);
    // A photo stands in a blue ring; without one the circle is blue with a person in it.
    ring->setProperty("photo", customer.photoId.has_value());
    if (customer.photoId) {
        auto* photo = new CachedImage(*m_images, *customer.photoId, 18, 36, 36, ring);
        photo->setObjectName(QStringLiteral("tgCustomerPhoto"));
        photo->move(3, 3);
    } else {
        ring->setPixmap(AppStyle::icon(QStringLiteral("person_outline"), Qt::white, 26).pixmap(26, 26));
    }
    if (unread) {
        auto* badge = new QLabel(_shortCount(customer.unreadCount), avatar);
        badge->setObjectName(QStringLiteral("tgUnreadBadge"));
        badge->setAlignment(Qt::AlignCenter);
        badge->adjustSize();
        badge->setFixedHeight(18);
        badge->move(std::max(0, 48 - badge->width()), 0);
    }
    line->addWidget(avatar);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = plainLabel(customer.name, row, QStringLiteral("tgCustomerName"));
    QFont nameFont = name->font();
    nameFont.setWeight(unread ? QFont::Bold : QFont::Medium);
    name->setFont(nameFont);
    QLabel* subtitle = plainLabel(customerSubtitle(customer), row, QStringLiteral("tgCustomerSubtitle"));
    setTextColour(*subtitle, QColor(0x61, 0x61, 0x61));
    for (QLabel* label : {name, subtitle})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    texts->addWidget(subtitle);
    line->addLayout(texts, 1);

    auto* chat = roleButton(row, QStringLiteral("tgCustomerChat"), m_tr, QStringLiteral("Chat"), ButtonRole::primary);
    chat->setIcon(AppStyle::icon(QStringLiteral("chat_bubble"), Qt::white, 18));
    chat->setIconSize(QSize(18, 18));
    chat->setEnabled(customer.id.has_value());
    connect(chat, &QPushButton::clicked, this, [this, index] { openChat(index); });
    line->addWidget(chat);
    return row;
}

void TgTelegramCustomersPage::replaceRow(int index) {
    // Each row sits above its divider: row i is item 2i.
    QLayoutItem* old = m_list->itemAt(index * 2);
    if (!old || !old->widget())
        return;
    QWidget* stale = old->widget();
    delete m_list->replaceWidget(stale, makeRow(index));
    delete stale;
}

void TgTelegramCustomersPage::render() {
    if (!m_body)
        return;
    m_body->setCurrentIndex(m_loading ? kBodyProgress : kBodyList);
    // Rows and their dividers sit before the trailing progress row and the stretch.
    while (m_list->count() > 2) {
        QLayoutItem* item = m_list->takeAt(0);
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        QWidget* row = makeRow(i);
        m_list->insertWidget(i * 2, row);
        auto* divider = new QFrame(m_listHost);
        divider->setObjectName(QStringLiteral("tgCustomerDivider"));
        divider->setFrameShape(QFrame::HLine);
        m_list->insertWidget(i * 2 + 1, divider);
        // Shown now rather than on the layout's later turn, so the list's measure counts them.
        row->setVisible(true);
        divider->setVisible(true);
    }
    m_moreRow->setVisible(m_page < m_totalPages - 1);
    Q_EMIT changed();
    if (!m_loading && !m_loadingMore)
        fillView();
}

void TgTelegramCustomersPage::openChat(int row) {
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row).id || m_chat)
        return;
    const TgCustomerRow& customer = m_rows.at(row);
    m_chat = new TgTelegramChatPage(
        m_client, m_tr, m_businessId, *customer.id, customer.name, m_services, [this] { closeChat(); }, m_stack);
    m_stack->addWidget(m_chat);
    m_stack->setCurrentWidget(m_chat);
}

void TgTelegramCustomersPage::closeChat() {
    if (!m_chat)
        return;
    TgTelegramChatPage* chat = m_chat;
    m_stack->setCurrentIndex(kListPage);
    m_stack->removeWidget(chat);
    // Deleted after its back button's click has returned.
    chat->deleteLater();
    m_chat = nullptr;
    _refresh();
}

}  // namespace kavsar::messenger_chat
