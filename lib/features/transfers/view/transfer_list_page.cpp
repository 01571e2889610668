#include "features/transfers/view/transfer_list_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/repositories/failure_text.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/stock/stock_requests.h"
#include "features/transfers/exchange_service.h"
#include "features/transfers/notice_colours.h"
#include "features/transfers/transfer_list_bloc.h"
#include "features/transfers/view/exchange_kanban_board.h"
#include "features/transfers/view/new_exchange_screen.h"
#include "features/transfers/widgets/tinted_note.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/share_file.h"
#include "kit/style/shown_units.h"
#include "kit/style/surface.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/workspace_tabs.h"
#include "shell/notifications/notification_socket_service.h"
#include "shell/notifications/widgets/modal_sheet.h"
#include "toolkit/json/json.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace kavsar::transfers {

namespace {

Q_LOGGING_CATEGORY(lcTransferListPage, "kavsar.products.transfer_list_page")

constexpr int kTransferMoreDistance = 50;
constexpr int kTransferNoticeTime = 3000;
// Two notches of a mouse wheel: pulled that far down past the top, the list reloads.
constexpr int kTransferPullDistance = 240;
constexpr int kTransferLiveNoticeTime = 4000;
// From this width on the page shows the board until the user picks a view.
constexpr int kTransferBoardWidth = 900;
constexpr int kTransferMenuWidth = 560;
constexpr int kTransferMenuRise = 250;

QString colourName(quint32 argb) {
    return QStringLiteral("#%1").arg(argb & 0xFFFFFF, 6, 16, QChar(u'0'));
}

QProgressBar* transferProgressBar(QWidget* parent) {
    QProgressBar* bar = busyBar(parent);
    bar->setMaximumWidth(240);
    return bar;
}

QString transferRowId(const boost::json::object& transfer) {
    return stock::shownValue(transfer.if_contains("id"));
}

// A card of the list: a press released on it, beside its buttons, opens its details.
class TransferListCard : public QFrame {
public:
    TransferListCard(std::function<void()> tapped, QWidget* parent) : QFrame(parent), m_tapped(std::move(tapped)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_tapped();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_tapped;
};

// A filter's colour: the ground of its chip when chosen, of its count badge otherwise.
QString chosenChipSheet(const QString& colour) {
    return QStringLiteral("QPushButton { background: %1; }").arg(colour);
}

QString countBadgeSheet(const QString& ground, const QString& ink, int radius) {
    return QStringLiteral("background: %1; color: %2; border-radius: %3px;").arg(ground, ink).arg(radius);
}

// The notice's ground tells its kind.
QString noticeBarSheet(const QString& colour) {
    return QStringLiteral("QFrame#transferNoticeBar { background: %1; }").arg(colour);
}

// The page that filled the refresh hook; only it empties it again.
QPointer<QObject> transferRefreshOwner;

}  // namespace

std::function<void()> BarzadanBazagaScreen::refreshHook;

BarzadanBazagaScreen::BarzadanBazagaScreen(ApiClient& client, const Tr& tr, QWidget* parent, SessionDrafts* drafts)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_drafts(drafts),
      m_service(std::make_unique<ExchangeService>(client)),
      m_noticeTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("transferListPage"));
    m_noticeTimer->setSingleShot(true);
    m_bloc = std::make_unique<TransferListBloc>(client, [this](const QString& key) { return text(key); });
    auto* outer = flushColumn(this);
    m_screens = new QStackedWidget(this);
    outer->addWidget(m_screens);
    auto* main = new QWidget(m_screens);
    m_screens->addWidget(main);
    auto* layout = new QVBoxLayout(main);
    auto* titleBar = new QFrame(main);
    titleBar->setObjectName(QStringLiteral("transferTitleBar"));
    markUnderShellTitleBar(*this, *titleBar);
    auto* titleRow = new QHBoxLayout(titleBar);
    auto* title = new QLabel(titleBar);
    title->setObjectName(QStringLiteral("transferTitle"));
    bindText(*title, m_tr, QStringLiteral("transfer.list"));
    markUnderShellTitleBar(*this, *title);
    markPageTitle(*title, AppColors::text);
    titleRow->addWidget(title, 1);
    layout->addWidget(titleBar);
    // Notices stand at the top of the page, a live one with a delivery truck.
    m_noticeBar = new QFrame(main);
    m_noticeBar->setObjectName(QStringLiteral("transferNoticeBar"));
    auto* noticeRow = new QHBoxLayout(m_noticeBar);
    m_noticeIcon = new QLabel(m_noticeBar);
    m_noticeIcon->setObjectName(QStringLiteral("transferNoticeIcon"));
    AppStyle::setIcon(*m_noticeIcon, QStringLiteral("local_shipping"), Qt::white, 22);
    noticeRow->addWidget(m_noticeIcon, 0, Qt::AlignTop);
    m_notice = plainLabel(QString(), m_noticeBar, QStringLiteral("transferNotice"), LabelWrap::Words);
    noticeRow->addWidget(m_notice, 1);
    m_noticeBar->hide();
    layout->addWidget(m_noticeBar);
    connect(m_noticeTimer, &QTimer::timeout, m_noticeBar, &QWidget::hide);
    // The chips scroll sideways rather than squeeze their labels.
    QScrollArea* chipRow = framelessScroll(main, QStringLiteral("transferChips"));
    chipRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chips = new QWidget;
    auto* chipLayout = flushRow(m_chips);
    chipLayout->setSizeConstraint(QLayout::SetMinimumSize);
    chipRow->setWidget(m_chips);
    chipRow->setFixedHeight(m_chips->sizeHint().height() + 36 + chipRow->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(chipRow);
    m_search = lineField(main, QStringLiteral("transferSearch"), m_tr, QStringLiteral("transfer.search_product_hint"));
    // The clear button shows while the field holds text.
    QAction* clear =
        m_search->addAction(AppStyle::icon(QStringLiteral("close"), AppColors::text, 18), QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("transferSearchClear"));
    clear->setVisible(false);
    followLanguage(*clear, m_tr, [this, clear] { clear->setToolTip(text(QStringLiteral("transfer.clear_search"))); });
    connect(clear, &QAction::triggered, m_search, &QLineEdit::clear);
    connect(m_search, &QLineEdit::textChanged, clear,
            [clear](const QString& typed) { clear->setVisible(!typed.isEmpty()); });
    layout->addWidget(m_search);
    m_explanation = new TintedNote(0.08, 0.25, main);
    m_explanation->setObjectName(QStringLiteral("transferExplanation"));
    layout->addWidget(m_explanation);
    auto* modes = new QHBoxLayout;
    // One outlined switch of two joined segments; the shown view's segment is filled.
    auto* viewSwitch = new QFrame(main);
    viewSwitch->setObjectName(QStringLiteral("transferViewSwitch"));
    auto* segments = paddedRow(viewSwitch, 1, 0);
    m_listMode = new QPushButton(viewSwitch);
    m_listMode->setObjectName(QStringLiteral("transferViewList"));
    bindText(*m_listMode, m_tr, QStringLiteral("transfer.list_view"));
    m_boardMode = new QPushButton(viewSwitch);
    m_boardMode->setObjectName(QStringLiteral("transferViewBoard"));
    bindText(*m_boardMode, m_tr, QStringLiteral("transfer.kanban_view"));
    // Exclusive, so a click on the shown view's segment leaves it filled.
    auto* segmentGroup = new QButtonGroup(viewSwitch);
    for (QPushButton* mode : {m_listMode, m_boardMode}) {
        mode->setCheckable(true);
        mode->setCursor(Qt::PointingHandCursor);
        segmentGroup->addButton(mode);
        segments->addWidget(mode);
    }
    modes->addWidget(viewSwitch);
    modes->addStretch(1);
    auto* add = new QPushButton(main);
    add->setObjectName(QStringLiteral("transferAdd"));
    bindText(*add, m_tr, QStringLiteral("transfer.add"), QStringLiteral("+ "));
    modes->addWidget(add);
    layout->addLayout(modes);
    m_list = new QListWidget(main);
    m_list->setObjectName(QStringLiteral("transferList"));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(m_list, 1);
    m_empty = plainLabel(text(QStringLiteral("transfer.no_data")), main, QStringLiteral("transferEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_empty, 1);
    // The first page on its way, nothing loaded yet.
    m_loadingBox = new QWidget(main);
    m_loadingBox->setObjectName(QStringLiteral("transferLoading"));
    auto* loadingLayout = new QVBoxLayout(m_loadingBox);
    loadingLayout->addWidget(transferProgressBar(m_loadingBox), 0, Qt::AlignCenter);
    m_loadingBox->hide();
    layout->addWidget(m_loadingBox, 1);
    m_boardArea = framelessScroll(main, QStringLiteral("transferBoardArea"));
    m_board = new ExchangeKanbanBoard([this](const QString& key) { return text(key); });
    m_boardArea->setWidget(m_board);
    layout->addWidget(m_boardArea, 1);

    connect(m_listMode, &QPushButton::clicked, this, [this] { pickView(false); });
    connect(m_boardMode, &QPushButton::clicked, this, [this] { pickView(true); });
    connect(add, &QPushButton::clicked, this, &BarzadanBazagaScreen::openCreateMenu);
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& typed) { m_bloc->add(transfers::transfer_list_event::SearchTyped{typed}); });
    m_list->viewport()->installEventFilter(this);
    m_empty->installEventFilter(this);
    QScrollBar* bar = m_list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (value >= bar->maximum() - kTransferMoreDistance)
            m_bloc->add(transfers::transfer_list_event::MoreWanted{});
    });
    // Drawn at the next turn of the event loop: a button that caused the change may still be
    // delivering its click when its card or row is rebuilt.
    connect(m_bloc.get(), &toolkit::bloc::BlocBase::stateChanged, this, &BarzadanBazagaScreen::render,
            Qt::QueuedConnection);
    // The chips, the explanation, the cards and the board's columns are drawn in the new language.
    connect(&m_tr, &Tr::languageChanged, this, &BarzadanBazagaScreen::render, Qt::QueuedConnection);
    render();
    m_bloc->add(transfers::transfer_list_event::Started{});
    QPointer<BarzadanBazagaScreen> self(this);
    transferRefreshOwner = this;
    refreshHook = [self] {
        if (self)
            self->m_bloc->add(transfers::transfer_list_event::Refreshed{});
    };
    if (m_drafts)
        openKeptEditor();
}

void BarzadanBazagaScreen::openKeptEditor() {
    [](QPointer<BarzadanBazagaScreen> self, SessionDrafts& drafts) -> QCoro::Task<void> {
        QCoro::Task<std::optional<QString>> taking = drafts.takeDraft(QString::fromLatin1(kTransferDraftKey));
        const std::optional<QString> text = co_await taking;
        if (!self || !text)
            co_return;
        std::optional<TransferDocument> kept;
        try {
            kept = TransferDocument::fromDraft(toolkit::json::parse(text->toUtf8()));
        } catch (const std::exception& error) {
            qCWarning(lcTransferListPage) << "an unreadable kept transfer is dropped:" << error.what();
            co_return;
        }
        const ExchangeOperationMode mode = kept->mode;
        self->openEditorWith(mode, std::nullopt, std::move(kept));
    }(this, *m_drafts);
}

BarzadanBazagaScreen::~BarzadanBazagaScreen() {
    if (transferRefreshOwner == this)
        refreshHook = nullptr;
    if (m_socket)
        m_socket->disconnect();
}

QString BarzadanBazagaScreen::text(const QString& key) const {
    return m_tr.text(key);
}

void BarzadanBazagaScreen::connectSocket() {
    m_socket = std::make_unique<NotificationSocketService>(m_client);
    QPointer<BarzadanBazagaScreen> self(this);
    QCoro::Task<void> connecting = m_socket->connect(
        [self](const boost::json::object& message) {
            if (self)
                self->m_bloc->add(transfers::transfer_list_event::NotificationArrived{message});
        },
        m_bloc->state().rights.userId);
    Q_UNUSED(connecting);
}

void BarzadanBazagaScreen::render() {
    const TransferListState& state = m_bloc->state();
    if (state.sessionRead && !m_socket)
        connectSocket();
    renderChips();
    const TransferFilter& filter = transferFilter(state.filter);
    const bool all = filter.key == QStringLiteral("ALL");
    m_explanation->setNote(
        filter.explanationIcon, filter.explanationColor,
        text(all ? QStringLiteral("transfer.all_title") : filter.labelKey),
        text(all ? QStringLiteral("transfer.all_description") : filter.labelKey + QStringLiteral("_description")));
    renderView();
    showNotice();
}

bool BarzadanBazagaScreen::boardShown() const {
    return m_boardPicked < 0 ? width() >= kTransferBoardWidth : m_boardPicked == 1;
}

void BarzadanBazagaScreen::pickView(bool board) {
    m_boardPicked = board ? 1 : 0;
    // The board shows all six columns at once, so it shows every transfer.
    if (board && m_bloc->state().filter != QStringLiteral("ALL"))
        m_bloc->add(transfers::transfer_list_event::FilterChosen{QStringLiteral("ALL")});
    renderView();
}

void BarzadanBazagaScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_boardPicked < 0 && (event->oldSize().width() >= kTransferBoardWidth) != boardShown())
        renderView();
}

void BarzadanBazagaScreen::renderView() {
    const bool board = boardShown();
    m_listMode->setChecked(!board);
    m_boardMode->setChecked(board);
    const TransferListState& now = m_bloc->state();
    const bool waiting = now.loading && now.rows.empty();
    m_loadingBox->setVisible(waiting);
    if (waiting) {
        m_boardArea->hide();
        m_list->clear();
        m_list->hide();
        m_empty->hide();
        return;
    }
    m_boardArea->setVisible(board);
    if (!board) {
        renderRows();
        return;
    }
    m_list->clear();
    m_list->hide();
    m_empty->hide();
    const TransferListState& state = m_bloc->state();
    ExchangeKanbanInputs inputs;
    inputs.transfers = state.rows;
    const QSet<QString> branches = state.rights.branchIds;
    inputs.perspective = [this, branches](const boost::json::object& transfer) {
        return transferPerspective(transfer, branches, [this](const QString& key) { return text(key); });
    };
    if (!state.rights.userId.isEmpty())
        inputs.currentUserId = state.rights.userId;
    inputs.administrator = state.rights.isAdmin();
    QPointer<BarzadanBazagaScreen> self(this);
    inputs.action = [self](const boost::json::object& transfer, const QString& action) {
        if (self)
            self->handleKanbanAction(transfer, action);
    };
    const TransferRights rights = state.rights;
    const auto permission = [rights](const char* action) {
        return [rights, action](const boost::json::object& transfer) {
            return rights.boardPermission(transfer, QLatin1String(action));
        };
    };
    inputs.mayAccept = permission("accept");
    inputs.mayReject = permission("reject");
    inputs.mayEdit = permission("edit");
    inputs.view = [self](const boost::json::object& transfer) {
        if (self)
            self->showDetails(transfer);
    };
    // The list ignores the call while it loads or has no further page.
    inputs.loadMore = [self] {
        if (self)
            self->m_bloc->add(transfers::transfer_list_event::MoreWanted{});
    };
    inputs.loadingMore = state.loadingMore;
    inputs.hasMore = state.moreExpected;
    m_board->build(std::move(inputs));
}

void BarzadanBazagaScreen::handleKanbanAction(const boost::json::object& transfer, const QString& action) {
    const boost::json::value* idValue = transfer.if_contains("id");
    if (!idValue || idValue->is_null())
        return;
    const QString id = stock::shownValue(idValue);
    const TransferRights& rights = m_bloc->state().rights;
    if (action == QStringLiteral("accept") || action == QStringLiteral("ACCEPTED_INCOMING") ||
        action == QStringLiteral("ACCEPTED_OUTGOING")) {
        if (rights.boardPermission(transfer, QStringLiteral("accept")))
            m_bloc->add(transfers::transfer_list_event::AcceptWanted{id});
    } else if (action == QStringLiteral("reject") || action == QStringLiteral("REJECTED_INCOMING") ||
               action == QStringLiteral("REJECTED_OUTGOING")) {
        if (rights.boardPermission(transfer, QStringLiteral("reject")))
            askRejectReason(id);
    } else if (action == QStringLiteral("edit")) {
        openEditor(ExchangeOperationMode::transfer, &transfer);
    }
}

void BarzadanBazagaScreen::renderChips() {
    const TransferListState& state = m_bloc->state();
    QLayout* row = m_chips->layout();
    retireLayoutItems(*row);
    for (const TransferFilter& filter : transferFilters()) {
        const bool chosen = filter.key == state.filter;
        const QString colour = colourName(filter.color);
        auto* chip = new QPushButton(m_chips);
        chip->setObjectName(QStringLiteral("transferChip_") + filter.key);
        chip->setCheckable(true);
        chip->setChecked(chosen);
        chip->setAccessibleName(text(filter.labelKey));
        chip->setProperty("transferChip", true);
        if (chosen)
            chip->setStyleSheet(chosenChipSheet(colour));
        auto* inside = insetRow(chip, {12, 6, 8, 6}, 6);
        QLabel* label = plainLabel(text(filter.labelKey), chip, QStringLiteral("transferChipLabel"));
        label->setProperty("chosen", chosen);
        inside->addWidget(label);
        if (!filter.countKey.isEmpty()) {
            // The count in a round badge: white on the chosen chip, in the chip's colour on the others.
            QLabel* badge = plainLabel(QString::number(state.counts.value(filter.countKey)), chip,
                                       QStringLiteral("transferChipCount"));
            badge->setAlignment(Qt::AlignCenter);
            const int across = badge->fontMetrics().height() + 4;
            badge->setMinimumSize(across, across);
            badge->setMaximumHeight(across);
            badge->setStyleSheet(countBadgeSheet(chosen ? AppColors::white.name() : colour,
                                                 chosen ? colour : AppColors::white.name(), across / 2));
            inside->addWidget(badge);
        } else {
            inside->setContentsMargins(12, 6, 12, 6);
        }
        // The labels pass their clicks to the chip they stand on.
        for (QLabel* part : chip->findChildren<QLabel*>())
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
        chip->setMinimumSize(inside->sizeHint());
        const QString key = filter.key;
        connect(chip, &QPushButton::clicked, this,
                [this, key] { m_bloc->add(transfers::transfer_list_event::FilterChosen{key}); });
        row->addWidget(chip);
    }
}

void BarzadanBazagaScreen::renderRows() {
    const TransferListState& state = m_bloc->state();
    m_list->clear();
    for (const boost::json::object& transfer : state.rows) {
        auto* item = new QListWidgetItem(m_list);
        QWidget* shown = card(transfer);
        item->setSizeHint(shown->sizeHint());
        m_list->setItemWidget(item, shown);
    }
    if (state.loadingMore) {
        auto* item = new QListWidgetItem(m_list);
        auto* row = new QWidget(m_list);
        row->setObjectName(QStringLiteral("transferLoadingMore"));
        auto* rowLayout = new QVBoxLayout(row);
        rowLayout->addWidget(transferProgressBar(row), 0, Qt::AlignCenter);
        item->setSizeHint(row->sizeHint());
        m_list->setItemWidget(item, row);
    }
    const bool empty = state.rows.empty();
    m_list->setVisible(!empty);
    m_empty->setVisible(empty);
    m_empty->setText(text(QStringLiteral("transfer.no_data")));
}

QWidget* BarzadanBazagaScreen::card(const boost::json::object& transfer) {
    const TransferListState& state = m_bloc->state();
    const TransferTexts texts = [this](const QString& key) { return text(key); };
    const QString id = transferRowId(transfer);
    const boost::json::object shown = transfer;
    auto* box = new TransferListCard([this, shown] { showDetails(shown); }, m_list);
    box->setObjectName(QStringLiteral("transferCard_") + id);
    auto* layout = new QVBoxLayout(box);
    const auto branchName = [&](const char* key) {
        const boost::json::value* branch = transfer.if_contains(key);
        const QString name =
            branch && branch->is_object() ? stock::shownValue(branch->as_object().if_contains("name")) : QString();
        return name.isEmpty() ? text(QStringLiteral("transfer.unknown")) : name;
    };
    auto* headRow = new QHBoxLayout;
    auto* route = plainLabel(branchName("shippedBranch") + QStringLiteral(" ➡️ ") + branchName("receivedBranch"),
                             box, QStringLiteral("transferRoute"));
    headRow->addWidget(route, 1);
    const bool request = isRequestTransfer(transfer);
    auto* kind = new QLabel(
        request ? m_tr.text(QStringLiteral("MAHSULOT SO‘ROVI")) : m_tr.text(QStringLiteral("MAHSULOT YUBORISH")), box);
    kind->setObjectName(QStringLiteral("transferKind"));
    kind->setProperty("request", request);
    headRow->addWidget(kind);
    auto* details = iconButton(box, QStringLiteral("transferDetails_") + id, text(QStringLiteral("transfer.details")),
                               QStringLiteral("visibility"), AppColors::text, 18);
    details->setFlat(true);
    headRow->addWidget(details);
    layout->addLayout(headRow);
    const TransferPerspective perspective = transferPerspective(transfer, state.rights.branchIds, texts);
    // The perspective box: its colour at 10 % with a 28 % border.
    const QColor tint = QColor::fromRgba(perspective.color);
    const QString rgb = QStringLiteral("%1, %2, %3").arg(tint.red()).arg(tint.green()).arg(tint.blue());
    auto* view = styledFrame(box, QStringLiteral("transferPerspectiveBox"),
                             QStringLiteral(".QFrame#transferPerspectiveBox { background: rgba(%1, 0.10); "
                                            "border: 1px solid rgba(%1, 0.28); }")
                                 .arg(rgb));
    auto* viewRow = new QHBoxLayout(view);
    auto* viewIcon = new QLabel(view);
    AppStyle::setIcon(*viewIcon, perspective.icon, tint, 20);
    viewRow->addWidget(viewIcon, 0, Qt::AlignTop);
    auto* viewWords = new QVBoxLayout;
    QLabel* viewTitle = plainLabel(perspective.title, view, QStringLiteral("transferPerspective"), LabelWrap::Words);
    setTextColour(*viewTitle, QColor::fromRgb(perspective.color));
    viewWords->addWidget(viewTitle);
    QLabel* viewDetail =
        plainLabel(perspective.detail, view, QStringLiteral("transferPerspectiveDetail"), LabelWrap::Words);
    viewWords->addWidget(viewDetail);
    viewRow->addLayout(viewWords, 1);
    layout->addWidget(view);
    layout->addWidget(plainLabel(text(QStringLiteral("transfer.date_prefix")).arg(transferDateText(transfer)), box));
    QString status = transferStatusText(transfer);
    auto* statusLine = plainLabel(
        status.isEmpty() ? text(QStringLiteral("transfer.unknown")) : statusPerspectiveText(status, perspective, texts),
        box, QStringLiteral("transferStatus"));
    setTextColour(*statusLine, QColor::fromRgb(statusColor(status)));
    layout->addWidget(statusLine);
    const QString description = stock::shownValue(transfer.if_contains("description"));
    if (!description.isEmpty())
        layout->addWidget(
            plainLabel(text(QStringLiteral("transfer.description_prefix")).arg(description), box, LabelWrap::Words));
    const TransferRights::CardRights rights = state.rights.cardRights(transfer);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    const bool open = status == kStatusWaiting || status == kStatusOrdered;
    if (open && rights.reject) {
        auto* reject = new QPushButton(text(QStringLiteral("transfer.reject")), box);
        reject->setObjectName(QStringLiteral("transferReject_") + id);
        reject->setProperty("transferAction", "reject");
        reject->setEnabled(!state.busy);
        connect(reject, &QPushButton::clicked, this, [this, id] { askRejectReason(id); });
        buttons->addWidget(reject);
    }
    if (open && rights.accept) {
        auto* accept = new QPushButton(text(QStringLiteral("transfer.approve")), box);
        accept->setObjectName(QStringLiteral("transferAccept_") + id);
        accept->setProperty("transferAction", "accept");
        accept->setEnabled(!state.busy);
        connect(accept, &QPushButton::clicked, this,
                [this, id] { m_bloc->add(transfers::transfer_list_event::AcceptWanted{id}); });
        buttons->addWidget(accept);
    }
    if (status == kStatusRejected && rights.edit) {
        auto* edit = new QPushButton(text(QStringLiteral("transfer.edit")), box);
        edit->setObjectName(QStringLiteral("transferEdit_") + id);
        edit->setIcon(AppStyle::icon(QStringLiteral("edit"), Qt::white, 16));
        edit->setProperty("transferAction", "edit");
        const boost::json::object stored = transfer;
        connect(edit, &QPushButton::clicked, this,
                [this, stored] { openEditor(ExchangeOperationMode::transfer, &stored); });
        buttons->addWidget(edit);
    }
    layout->addLayout(buttons);
    connect(details, &QPushButton::clicked, this, [this, shown] { showDetails(shown); });
    return box;
}

void BarzadanBazagaScreen::showNotice() {
    const TransferNotice& notice = m_bloc->state().notice;
    if (notice.serial == m_noticeShown)
        return;
    m_noticeShown = notice.serial;
    flash(notice.title.isEmpty() ? notice.text : notice.title + u'\n' + notice.text, notice.color,
          notice.live ? kTransferLiveNoticeTime : kTransferNoticeTime, notice.live);
    if (notice.live) {
        QApplication::beep();
        Q_EMIT alerted();
    }
}

bool BarzadanBazagaScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && (watched == m_list->viewport() || watched == m_empty)) {
        const int up = static_cast<QWheelEvent*>(event)->angleDelta().y();
        const bool atTop = m_list->verticalScrollBar()->value() <= m_list->verticalScrollBar()->minimum();
        // Pulled down past the top: reload from the first page, once per pull.
        m_pulled = up > 0 && (atTop || watched == m_empty) ? m_pulled + up : 0;
        if (m_pulled >= kTransferPullDistance) {
            m_pulled = 0;
            m_bloc->add(transfers::transfer_list_event::Refreshed{});
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BarzadanBazagaScreen::flash(const QString& text, quint32 color, int shownFor, bool live) {
    m_notice->setText(text);
    m_noticeBar->setStyleSheet(noticeBarSheet(colourName(color)));
    m_noticeIcon->setVisible(live);
    m_noticeBar->show();
    m_noticeTimer->start(shownFor);
}

QString BarzadanBazagaScreen::noticeText() const {
    return m_noticeTimer->isActive() ? m_notice->text() : QString();
}

void BarzadanBazagaScreen::askRejectReason(const QString& id) {
    auto* dialog = new AppDialog(text(QStringLiteral("transfer.reason_title")), this);
    dialog->setObjectName(QStringLiteral("transferRejectDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* layout = dialog->content();
    auto* reason = new QLineEdit(dialog);
    reason->setObjectName(QStringLiteral("transferRejectReason"));
    reason->setPlaceholderText(text(QStringLiteral("transfer.reason_hint")));
    layout->addWidget(reason);
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(text(QStringLiteral("transfer.cancel")), dialog);
    cancel->setObjectName(QStringLiteral("transferRejectCancel"));
    auto* confirm = roleButton(text(QStringLiteral("transfer.reject")), dialog, QStringLiteral("transferRejectConfirm"),
                               ButtonRole::danger);
    row->addWidget(cancel);
    row->addWidget(confirm);
    layout->addLayout(row);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::close);
    connect(confirm, &QPushButton::clicked, dialog, [this, dialog, reason, id] {
        if (reason->text().isEmpty())
            return;
        m_bloc->add(transfers::transfer_list_event::RejectWanted{id, reason->text()});
        dialog->close();
    });
    dialog->open();
}

void BarzadanBazagaScreen::showDetails(const boost::json::object& transfer) {
    const QList<TransferDetailLine> lines =
        transferDetailLines(transfer, [this](const QString& key) { return text(key); });
    auto* dialog = new AppDialog(text(QStringLiteral("transfer.details")), this);
    dialog->setObjectName(QStringLiteral("transferDetailsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(std::min(520, std::max(320, window()->width() - 32)));
    QVBoxLayout* layout = dialog->content();
    const auto branchName = [&](const char* key) {
        const boost::json::value* branch = transfer.if_contains(key);
        const QString name =
            branch && branch->is_object() ? stock::shownValue(branch->as_object().if_contains("name")) : QString();
        return name.isEmpty() ? text(QStringLiteral("transfer.unknown")) : name;
    };
    auto* head = new QFrame(dialog);
    head->setObjectName(QStringLiteral("transferDetailHead"));
    auto* headRows = new QVBoxLayout(head);
    const auto iconLine = [&](const QString& icon, const QString& shown, const QString& name) {
        auto* row = new QHBoxLayout;
        auto* picture = new QLabel(head);
        AppStyle::setIcon(*picture, icon, QColor(0x60, 0x7D, 0x8B), 18);
        row->addWidget(picture);
        row->addWidget(plainLabel(shown, head, name, LabelWrap::Words), 1);
        headRows->addLayout(row);
    };
    iconLine(
        QStringLiteral("store"),
        text(QStringLiteral("transfer.branch_route")).arg(branchName("shippedBranch"), branchName("receivedBranch")),
        QStringLiteral("transferDetailRoute"));
    iconLine(QStringLiteral("calendar_today"),
             text(QStringLiteral("transfer.date_prefix")).arg(transferDateText(transfer)),
             QStringLiteral("transferDetailDate"));
    layout->addWidget(head);
    QScrollArea* content = framelessScroll(dialog, QStringLiteral("transferDetailLines"));
    content->setFixedHeight(400);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("transferDetailLinesInner"));
    auto* rows = new QVBoxLayout(inner);
    if (lines.isEmpty()) {
        QLabel* empty =
            plainLabel(text(QStringLiteral("transfer.products_empty")), inner, QStringLiteral("transferDetailEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        rows->addWidget(empty, 1);
    }
    for (const TransferDetailLine& line : lines) {
        auto* card = new QFrame(inner);
        card->setObjectName(QStringLiteral("transferDetailLine"));
        auto* cardRow = new QHBoxLayout(card);
        auto* naming = new QVBoxLayout;
        QLabel* name = plainLabel(line.name, card, QStringLiteral("transferDetailName"), LabelWrap::Words);
        naming->addWidget(name);
        naming->addWidget(plainLabel(text(QStringLiteral("transfer.barcode")) + u' ' + line.barcode, card,
                                     QStringLiteral("transferDetailBarcode")));
        QLabel* quantity = plainLabel(text(QStringLiteral("transfer.quantity")) + u' ' +
                                          QString::fromStdString(toolkit::json::formatDecimal(line.quantity)),
                                      card, QStringLiteral("transferDetailQuantity"));
        naming->addWidget(quantity);
        cardRow->addLayout(naming, 1);
        auto* money = new QVBoxLayout;
        QLabel* price = plainLabel(stock::groupedWhole(line.price) + u' ' + ShownUnits::som(m_tr), card,
                                   QStringLiteral("transferDetailPrice"));
        price->setAlignment(Qt::AlignRight);
        money->addWidget(price);
        QLabel* lineTotal = plainLabel(stock::groupedWhole(line.total) + u' ' + ShownUnits::som(m_tr), card,
                                       QStringLiteral("transferDetailLineTotal"));
        lineTotal->setAlignment(Qt::AlignRight);
        money->addWidget(lineTotal);
        cardRow->addLayout(money);
        rows->addWidget(card);
    }
    rows->addStretch();
    content->setWidget(inner);
    layout->addWidget(content);
    auto* totalRow = new QHBoxLayout;
    QLabel* totalTitle =
        plainLabel(text(QStringLiteral("transfer.total")), dialog, QStringLiteral("transferDetailTotalTitle"));
    totalRow->addWidget(totalTitle, 1);
    QLabel* total = plainLabel(stock::groupedWhole(transferDetailTotal(lines)) + u' ' + ShownUnits::som(m_tr), dialog,
                               QStringLiteral("transferDetailTotal"));
    totalRow->addWidget(total);
    layout->addLayout(totalRow);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* print = new QPushButton(text(QStringLiteral("transfer.print_pdf")), dialog);
    print->setObjectName(QStringLiteral("transferDetailsPrint"));
    print->setIcon(AppStyle::icon(QStringLiteral("print"), AppColors::text, 18));
    const QString id = transferRowId(transfer);
    print->setEnabled(transfer.contains("id") && !transfer.at("id").is_null());
    connect(print, &QPushButton::clicked, this, [this, id] { savePdf(id); });
    actions->addWidget(print);
    auto* close = roleButton(text(QStringLiteral("transfer.close")), dialog, QStringLiteral("transferDetailsClose"),
                             ButtonRole::danger);
    connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    actions->addWidget(close);
    layout->addLayout(actions);
    dialog->open();
}

void BarzadanBazagaScreen::savePdf(const QString& id) {
    QPointer<BarzadanBazagaScreen> self(this);
    [](QPointer<BarzadanBazagaScreen> self, ExchangeService& service, QString id, QString emptyText,
       QString title) -> QCoro::Task<void> {
        std::optional<QString> failure;
        std::optional<QString> saved;
        try {
            QCoro::Task<QByteArray> downloading = service.pdf(id, emptyText);
            const QByteArray bytes = co_await downloading;
            if (!self)
                co_return;
            // The server's id is cleaned first: it names one file in the chosen folder.
            QCoro::Task<std::optional<QString>> saving =
                saveBytesAs(self, title, transferPdfFileName(id), QStringLiteral("PDF (*.pdf)"), bytes);
            saved = co_await saving;
            if (!saved)
                co_return;
        } catch (const PlainException& error) {
            failure = error.message();
        } catch (const std::exception&) {
            failure = shownReason(std::current_exception());
        }
        if (!self)
            co_return;
        if (failure)
            self->flash(self->text(QStringLiteral("transfer.pdf_error")).arg(*failure), kTransferRed,
                        kTransferNoticeTime);
        else
            self->flash(self->text(QStringLiteral("transfer.pdf_saved")), kTransferGreen, kTransferNoticeTime);
    }(self, *m_service, id, text(QStringLiteral("transfer.pdf_empty")), text(QStringLiteral("transfer.pdf_title")));
}

void BarzadanBazagaScreen::openCreateMenu() {
    // A sheet rising from the window's bottom edge; a click beside it or Escape dismisses it.
    auto* menu = new QFrame;
    menu->setObjectName(QStringLiteral("transferCreateMenu"));
    auto* layout = insetColumn(menu, {20, 10, 20, 24});
    auto* grip = new QFrame(menu);
    grip->setObjectName(QStringLiteral("transferCreateGrip"));
    grip->setFixedSize(40, 4);
    layout->addWidget(grip, 0, Qt::AlignHCenter);
    QLabel* heading =
        plainLabel(text(QStringLiteral("transfer.new_action")), menu, QStringLiteral("transferCreateTitle"));
    layout->addWidget(heading);
    const auto choice = [&](const QString& name, const QString& titleKey, const QString& icon, quint32 argb,
                            ExchangeOperationMode mode) {
        const QColor colour = QColor::fromRgba(argb);
        auto* button = new QPushButton(menu);
        button->setObjectName(name);
        button->setAccessibleName(text(titleKey));
        auto* row = new QHBoxLayout(button);
        auto* picture = new QLabel(button);
        picture->setFixedSize(40, 40);
        picture->setAlignment(Qt::AlignCenter);
        picture->setObjectName(name + QStringLiteral("Picture"));
        AppStyle::setIcon(*picture, icon, colour, 22);
        row->addWidget(picture);
        auto* words = new QVBoxLayout;
        QLabel* title = plainLabel(text(titleKey), button, QStringLiteral("transferCreateChoiceTitle"));
        words->addWidget(title);
        QLabel* description = plainLabel(text(titleKey + QStringLiteral("_description")), button,
                                         QStringLiteral("transferCreateChoiceText"), LabelWrap::Words);
        words->addWidget(description);
        row->addLayout(words, 1);
        auto* chevron = new QLabel(button);
        AppStyle::setIcon(*chevron, QStringLiteral("chevron_right"), QColor(0x45, 0x5A, 0x64), 20);
        row->addWidget(chevron);
        // The labels pass their clicks to the choice they stand on.
        for (QLabel* label : button->findChildren<QLabel*>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        button->setMinimumHeight(row->sizeHint().height());
        connect(button, &QPushButton::clicked, this, [this, menu, mode] {
            // The sheet holding the menu goes with the choice.
            if (auto* sheet = qobject_cast<ModalSheet*>(menu->parentWidget()))
                sheet->dismiss();
            if (!WorkspaceTabs::openTabHook) {
                openEditor(mode, nullptr);
                return;
            }
            openEditorTab(mode);
        });
        layout->addWidget(button);
    };
    choice(QStringLiteral("transferCreateTransfer"), QStringLiteral("transfer.send_product"), QStringLiteral("outbox"),
           0xFF2196F3, ExchangeOperationMode::transfer);
    choice(QStringLiteral("transferCreateRequest"), QStringLiteral("transfer.request_product"),
           QStringLiteral("move_to_inbox"), 0xFFFF9800, ExchangeOperationMode::request);
    if (ModalSheet* sheet = ModalSheet::open(this, menu)) {
        sheet->setMaximumContentWidth(kTransferMenuWidth);
        sheet->slideIn(kTransferMenuRise);
    }
}

void BarzadanBazagaScreen::openEditorTab(ExchangeOperationMode mode) {
    if (!WorkspaceTabs::openTabHook)
        return;
    ApiClient& client = m_client;
    const Tr& tr = m_tr;
    SessionDrafts* drafts = m_drafts;
    WorkspaceTabs::openTabHook(text(QStringLiteral("transfer.add")),
                               [&client, &tr, mode, drafts]() -> std::unique_ptr<QWidget> {
                                   TransferEditorInput input;
                                   input.mode = mode;
                                   auto editor = std::make_unique<NewExchangeScreen>(
                                       client, tr, std::move(input), nullptr, counter::CameraScannerFactory{}, drafts);
                                   NewExchangeScreen* shown = editor.get();
                                   QObject::connect(shown, &NewExchangeScreen::finished, shown, [shown](bool saved) {
                                       // The tab closed is the editor's own, whichever tab is selected by now.
                                       WorkspaceTabs::closeTabOf(shown);
                                       if (saved && BarzadanBazagaScreen::refreshHook)
                                           BarzadanBazagaScreen::refreshHook();
                                   });
                                   return editor;
                               });
}

void BarzadanBazagaScreen::openEditor(ExchangeOperationMode mode, const boost::json::object* transfer) {
    std::optional<boost::json::object> stored;
    if (transfer)
        stored = *transfer;
    openEditorWith(mode, std::move(stored), std::nullopt);
}

void BarzadanBazagaScreen::openEditorWith(ExchangeOperationMode mode, std::optional<boost::json::object> stored,
                                          std::optional<TransferDocument> kept) {
    if (m_editor)
        return;
    TransferEditorInput input;
    input.mode = mode;
    input.transfer = std::move(stored);
    input.kept = std::move(kept);
    auto* editor =
        new NewExchangeScreen(m_client, m_tr, std::move(input), m_screens, counter::CameraScannerFactory{}, m_drafts);
    m_editor = editor;
    m_screens->addWidget(editor);
    m_screens->setCurrentWidget(editor);
    // The editor that finished is the one closed, whatever else is shown meanwhile.
    QPointer<BarzadanBazagaScreen> self(this);
    QObject::connect(editor, &NewExchangeScreen::finished, this, [self, editor](bool saved) {
        self->m_screens->removeWidget(editor);
        editor->deleteLater();
        if (self->m_editor == editor)
            self->m_editor = nullptr;
        self->m_screens->setCurrentIndex(0);
        if (saved)
            self->m_bloc->add(transfers::transfer_list_event::Refreshed{});
    });
}

}  // namespace kavsar::transfers
