#include "features/sales/history/view/fetch_trades_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/printer/printer_transport.h"
#include "core/records/chosen_id.h"
#include "core/records/trade/trade_upload_model.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "features/sales/history/models/trades_data_source.h"
#include "features/sales/history/widgets/branch_filter.h"
#include "features/sales/history/widgets/page_steps.h"
#include "features/sales/history/widgets/trade_cards_view.h"
#include "features/sales/receipts/dialog/trade_info_dialog.h"
#include "kit/style/app_style.h"
#include "kit/style/date_extensions.h"
#include "kit/style/debouncer.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/load_failure_in_place.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantMap>

namespace kavsar::sales {

namespace {

// Which of a sale's actions the user's codes allow: the edit with "EDIT_TRADE", the delete
// with "DELETE_TRADE", or with "DELETE_MY_TRADE" on the user's own sale.
TradeCardsView::ActionOffered tradeActionsOffered(QStringList codes, QString userId) {
    return [codes = std::move(codes), userId = std::move(userId)](const TradeContent& trade, TradeCardAction action) {
        switch (action) {
        case TradeCardAction::edit:
            return codes.contains(QStringLiteral("EDIT_TRADE"));
        case TradeCardAction::remove:
            return codes.contains(QStringLiteral("DELETE_TRADE")) ||
                   (codes.contains(QStringLiteral("DELETE_MY_TRADE")) && !userId.isEmpty() &&
                    trade.trader.id == userId);
        case TradeCardAction::print:
        case TradeCardAction::view:
            break;
        }
        return true;
    };
}

constexpr int kSalesWideFrom = 900;  // wider than this is the wide layout
constexpr int kSalesCollapseOffset = 18;
const QList<int> kSalesPageSizes{10, 20, 100};

QWidget* salesInfoCard(const QString& title, const QString& icon, const QColor& colour, QLabel*& value,
                       const QString& name, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(name + QStringLiteral("Card"));
    auto* column = new QVBoxLayout(card);
    auto* top = new QHBoxLayout;
    auto* glyph = iconGlyph(card, icon, colour, 18);
    top->addWidget(glyph);
    QLabel* caption = plainLabel(title, card, name + QStringLiteral("Caption"));
    top->addWidget(caption, 1);
    column->addLayout(top);
    // No figure until an answer gave one: a zero would read as a fact.
    value = plainLabel(QStringLiteral("—"), card, name);
    value->setProperty("salesText", "figure");
    column->addWidget(value);
    return card;
}

QToolButton* salesClearButton(const QString& name, const Tr& tr, QWidget* parent) {
    return iconToolButton(parent, name, QStringLiteral("close"), QColor(0xFFF04438), 16, tr,
                          QStringLiteral("Tozalash"));
}

// A labelled box of the filter section: the control and its clear button.
QWidget* salesFilterBox(const QString& label, QWidget* control, QToolButton* clear, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = flushColumn(box);
    QLabel* caption = plainLabel(label, box);
    caption->setProperty("salesText", "filterCaption");
    column->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->addWidget(control, 1);
    row->addWidget(clear);
    column->addLayout(row);
    return box;
}

}  // namespace

FetchTradesPage::FetchTradesPage(SalesListServices services, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_bloc(std::make_unique<FetchTradesBloc>(m_services.trades, m_services.users)),
      m_debouncer(std::make_unique<Debouncer>(std::chrono::seconds(1))),
      m_header(new QWidget(this)),
      m_totalSum(nullptr),
      m_totalCount(nullptr),
      m_actions(new QWidget(this)),
      m_filtersButton(new QPushButton(m_actions)),
      m_search(new QLineEdit(m_actions)),
      m_returns(new QPushButton(m_actions)),
      m_newSale(new QPushButton(m_actions)),
      m_filters(new QWidget(this)),
      m_branch(new QComboBox(m_filters)),
      m_branchClear(salesClearButton(QStringLiteral("tradesBranchClear"), m_services.tr, m_filters)),
      m_trader(new QComboBox(m_filters)),
      m_traderClear(salesClearButton(QStringLiteral("tradesTraderClear"), m_services.tr, m_filters)),
      m_startDate(new QPushButton(m_filters)),
      m_startClear(salesClearButton(QStringLiteral("tradesStartDateClear"), m_services.tr, m_filters)),
      m_endDate(new QPushButton(m_filters)),
      m_endClear(salesClearButton(QStringLiteral("tradesEndDateClear"), m_services.tr, m_filters)),
      m_backing(new QComboBox(m_filters)),
      m_backingClear(salesClearButton(QStringLiteral("tradesBackingClear"), m_services.tr, m_filters)),
      m_table(new TradeCardsView(m_services.tr, m_services.formats, this)),
      m_paging(new QWidget(this)),
      m_pageSize(new QComboBox(m_paging)),
      m_prev(new QPushButton(QStringLiteral("‹"), m_paging)),
      m_next(new QPushButton(QStringLiteral("›"), m_paging)),
      m_pageInfo(plainLabel(QString(), m_paging, QStringLiteral("tradesPageInfo"))) {
    setObjectName(QStringLiteral("FetchTradesPage"));
    Tr& tr = m_services.tr;
    setAttribute(Qt::WA_StyledBackground);
    auto* column = paddedColumn(this, 8);

    // Statistics.
    auto* headerRow = flushRow(m_header);
    headerRow->addWidget(
        salesInfoCard(tr.text(QStringLiteral("sales_list.total_sum")), QStringLiteral("account_balance_wallet"),
                      QColor(0xFF0A66D8), m_totalSum, QStringLiteral("tradesTotalSum"), m_header),
        1);
    headerRow->addWidget(
        salesInfoCard(tr.text(QStringLiteral("sales_list.total_count")), QStringLiteral("shopping_bag"),
                      QColor(0xFFF79009), m_totalCount, QStringLiteral("tradesTotalCount"), m_header),
        1);
    column->addWidget(m_header);

    // Actions.
    m_filtersButton->setObjectName(QStringLiteral("tradesFiltersToggle"));
    bindText(*m_filtersButton, tr, QStringLiteral("orders_page.filters"));
    m_search->setObjectName(QStringLiteral("tradesSearch"));
    m_search->setPlaceholderText(tr.text(QStringLiteral("search_by_trade_number")));
    m_search->setClearButtonEnabled(true);
    m_search->setFixedHeight(50);
    m_returns->setObjectName(QStringLiteral("tradesReturns"));
    bindText(*m_returns, tr, QStringLiteral("sales_list.returns"));
    m_newSale->setObjectName(QStringLiteral("tradesNewSale"));
    m_newSale->setText(tr.text(QStringLiteral("trade_window")));
    m_newSale->setProperty("role", QStringLiteral("primary"));
    for (QPushButton* button : {m_filtersButton, m_returns, m_newSale})
        button->setFixedHeight(45);
    m_returns->hide();
    m_newSale->hide();
    column->addWidget(m_actions);

    // Filters.
    m_filters->setObjectName(QStringLiteral("tradesFilters"));
    m_branch->setObjectName(QStringLiteral("tradesBranchFilter"));
    m_branch->setPlaceholderText(tr.text(QStringLiteral("select_branch")));
    m_trader->setObjectName(QStringLiteral("tradesTraderFilter"));
    m_trader->setPlaceholderText(tr.text(QStringLiteral("seller")));
    m_startDate->setObjectName(QStringLiteral("tradesStartDate"));
    m_endDate->setObjectName(QStringLiteral("tradesEndDate"));
    m_backing->setObjectName(QStringLiteral("tradesBackingFilter"));
    m_backing->setPlaceholderText(tr.text(QStringLiteral("sales_list.return_state")));
    m_backing->addItem(tr.text(QStringLiteral("sales_list.returned")), true);
    m_backing->addItem(tr.text(QStringLiteral("sales_list.not_returned")), false);
    m_backing->setCurrentIndex(-1);
    m_filters->hide();
    column->addWidget(m_filters);

    // The list.
    auto* salesTitle = plainLabel(tr.text(QStringLiteral("sales")), this, QStringLiteral("tradesTableTitle"));
    salesTitle->setProperty("salesText", "bold");
    column->addWidget(salesTitle);
    column->addWidget(m_table, 1);
    m_paging->setObjectName(QStringLiteral("tradesPaging"));
    auto* pagingRow = flushRow(m_paging);
    m_pageSize->setObjectName(QStringLiteral("tradesPageSize"));
    for (int size : kSalesPageSizes)
        m_pageSize->addItem(QString::number(size), size);
    m_prev->setObjectName(QStringLiteral("tradesPrevPage"));
    bindToolTip(*m_prev, m_services.tr, QStringLiteral("Oldingi sahifa"));
    m_next->setObjectName(QStringLiteral("tradesNextPage"));
    bindToolTip(*m_next, m_services.tr, QStringLiteral("Keyingi sahifa"));
    pagingRow->addStretch();
    pagingRow->addWidget(m_pageSize);
    pagingRow->addWidget(m_pageInfo);
    pagingRow->addWidget(m_prev);
    pagingRow->addWidget(m_next);
    m_paging->hide();
    column->addWidget(m_paging);

    // Wiring.
    connect(m_filtersButton, &QPushButton::clicked, this, [this] {
        m_filtersShown = !m_filtersShown;
        arrange();
    });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { m_bloc->add(SearchTrade{text}); });
    connect(m_newSale, &QPushButton::clicked, this, [this] {
        if (m_services.push)
            m_services.push(QStringLiteral("/trade-window"), std::any());
    });
    connect(m_returns, &QPushButton::clicked, this, [this] {
        if (m_services.push)
            m_services.push(QStringLiteral("/sold-products-report"), std::any(m_bloc.get()));
    });
    connectBranchFilter(*m_branch, *m_branchClear, *m_bloc);
    const auto traderChosen = [this](std::optional<QString> id) {
        m_bloc->add(TraderFilterChanged{id});
        // The seller choice takes effect before the state has changed.
        goFirstPage();
        if (m_source)
            m_source->traderChanged(id);
    };
    connect(m_trader, &QComboBox::activated, this, [this, traderChosen](int index) {
        const QVariant id = m_trader->itemData(index);
        traderChosen(id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt);
    });
    connect(m_traderClear, &QToolButton::clicked, this, [traderChosen] { traderChosen(std::nullopt); });
    connect(m_startDate, &QPushButton::clicked, this, [this] { openDatePicker(true); });
    connect(m_endDate, &QPushButton::clicked, this, [this] { openDatePicker(false); });
    connect(m_startClear, &QToolButton::clicked, this, [this] { m_bloc->add(StartDateCleared{}); });
    connect(m_endClear, &QToolButton::clicked, this, [this] { m_bloc->add(EndDateCleared{}); });
    connect(m_backing, &QComboBox::activated, this,
            [this](int index) { m_bloc->add(BackingChanged{m_backing->itemData(index).toBool()}); });
    connect(m_backingClear, &QToolButton::clicked, this, [this] { m_bloc->add(BackingCleared{}); });
    connect(m_pageSize, &QComboBox::activated, this, [this](int index) {
        m_list.size = m_pageSize->itemData(index).toInt();
        m_list.index = 0;
        loadPage();
    });
    connectPageSteps(*m_prev, *m_next, m_list, [this] { loadPage(); });
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, &FetchTradesPage::updateCollapse);
    connect(m_table, &TradeCardsView::editRequested, this, &FetchTradesPage::editTrade);
    connect(m_table, &TradeCardsView::printRequested, this, [this](const TradeContent& sale) { printTrade(sale); });
    connect(m_table, &TradeCardsView::viewRequested, this, &FetchTradesPage::viewTrade);
    connect(m_table, &TradeCardsView::deleteRequested, this, &FetchTradesPage::deleteTrade);
    connect(m_bloc.get(), &toolkit::bloc::BlocBase::stateChanged, this, &FetchTradesPage::onState);

    m_previous = m_bloc->state();
    renderFilters();
    arrange();
    m_bloc->add(BranchLoaded{});
    // No sale is asked for before the codes tell whose sales this user may see.
    m_table->setActionOffered(tradeActionsOffered({}, QString()));
    readPermissions();
}

FetchTradesPage::~FetchTradesPage() {
    m_debouncer->dispose();
}

TradesDataSource& FetchTradesPage::source() {
    if (!m_source) {
        m_source = std::make_unique<TradesDataSource>(m_services.trades);
        const auto writeTotals = [this] {
            m_totalSum->setText(m_services.formats.formatter().format(m_source->totalSum()));
            m_totalCount->setText(QString::number(m_source->totalCount()));
        };
        connect(m_source.get(), &TradesDataSource::totalsChanged, this, writeTotals);
        connect(&m_services.formats, &NumberFormatStore::changed, this, writeTotals);
        connect(m_source.get(), &TradesDataSource::refreshRequested, this, [this] { loadPage(); });
    }
    return *m_source;
}

QCoro::Task<void> FetchTradesPage::readPermissions() {
    QPointer<FetchTradesPage> self(this);
    UserStorage& storage = m_services.storage;
    std::optional<QStringList> permissions;
    QString userId;
    try {
        auto reading = storage.fetchPermissions();
        permissions = co_await std::move(reading);
        auto readingUser = storage.fetchUserId();
        userId = co_await std::move(readingUser);
    } catch (const std::exception&) {
        // Without the permission codes no permission button is shown, and only the user's own
        // sales are asked for.
    }
    if (!self)
        co_return;
    const QStringList codes = permissions.value_or(QStringList());
    m_permissions = permissions;
    m_newSale->setVisible(codes.contains(QStringLiteral("ADD_TRADE")));
    m_returns->setVisible(codes.contains(QStringLiteral("VIEW_TRADE")));
    m_table->setActionOffered(tradeActionsOffered(codes, userId));
    // A user who may not see every seller's sales sees its own, and is offered no seller filter.
    const bool everySeller = codes.contains(QStringLiteral("VIEW_TRADE_ADMIN"));
    m_trader->setVisible(everySeller);
    m_traderClear->setVisible(everySeller && m_bloc->state().filterTraderId.has_value());
    arrange();
    TradesDataSource& rows = source();
    if (!everySeller)
        rows.keepToSeller(userId);
    else
        loadPage();
    if (!permissions)
        co_return;
    auto totals = rows.loadInitialData();
    co_await std::move(totals);
}

QCoro::Task<void> FetchTradesPage::loadPage() {
    TradesDataSource& rows = source();
    // Only the answer of the newest request is shown.
    auto loading = newestAnswer(this, m_loads, rows.getRows(int(m_list.firstRow()), m_list.size));
    std::optional<LoadAnswer<TradeRows>> answer = co_await loading;
    if (!answer)
        co_return;
    const std::exception_ptr failure = answer->failure();
    const TradeRows page = failure ? TradeRows() : std::move(answer->value());
    m_loaded = !failure;
    showFailure(failure);
    m_rows = page.rows;
    m_list.total = page.total;
    showRows();
}

void FetchTradesPage::showFailure(std::exception_ptr failure) {
    m_failure = showLoadFailureInPlace(*m_table, m_failure, m_services.tr, std::move(failure), [this] { loadPage(); });
}

void FetchTradesPage::showRows() {
    QScrollBar* scroll = m_table->verticalScrollBar();
    const int offset = scroll->value();
    m_table->setWide(m_wide);
    m_table->setTrades(m_rows);
    // The rows are laid out now, not on the next pass, so the offset survives the new rows.
    m_table->doItemsLayout();
    scroll->setValue(offset);
    // A failed load leaves the area empty, without paging controls, until the next reload.
    m_paging->setVisible(m_loaded);
    showPageSteps(m_list, m_rows.size(), *m_pageInfo, *m_prev, *m_next);
}

void FetchTradesPage::goFirstPage() {
    m_list.index = 0;
}

void FetchTradesPage::onState() {
    const FetchTradesState state = m_bloc->state();
    const FetchTradesState previous = std::exchange(m_previous, state);
    renderFilters();

    if (m_deletePending && previous.status == FetchTradesStatus::loading &&
        state.status != FetchTradesStatus::loading) {
        m_deletePending = false;
        // Announced only once the server has accepted the deletion.
        if (state.status == FetchTradesStatus::success) {
            NoticeBar::show(this, QString(),
                            m_services.tr.text(QStringLiteral("Muvaffaqiyatli: Savdo muvaffaqiyatli o‘chirildi")),
                            NoticeBar::kGreen, NoticeBar::Edge::Top, std::chrono::milliseconds(3000));
        } else {
            QString text = m_services.tr.text(QString::fromUtf8(kDeleteTradeRefused));
            if (!state.errorText.isEmpty() && state.errorText != QString::fromUtf8(kDeleteTradeRefused))
                text += QStringLiteral(": ") + state.errorText;
            NoticeBar::show(this, QString(), m_services.tr.text(QStringLiteral("Xatolik: ")) + text, NoticeBar::kRed,
                            NoticeBar::Edge::Top, std::chrono::milliseconds(3000));
        }
    }
    if (state.status == FetchTradesStatus::success && previous.status != FetchTradesStatus::success && m_source)
        loadPage();
    if (state.invoice != previous.invoice) {
        goFirstPage();
        m_debouncer->run([this] {
            if (m_source)
                m_source->invoiceChanged(m_bloc->state().invoice);
        });
    }
    if (state.branch != previous.branch || state.startDate != previous.startDate || state.endDate != previous.endDate ||
        state.backing != previous.backing || state.filterTraderId != previous.filterTraderId) {
        goFirstPage();
        if (m_source) {
            m_source->filtersChanged(chosenId(state.branch), state.startDate, state.endDate, state.backing,
                                     state.filterTraderId);
        }
    }
}

void FetchTradesPage::renderFilters() {
    Tr& tr = m_services.tr;
    const FetchTradesState& state = m_bloc->state();
    showBranchFilter(state, *m_branch, *m_branchClear);

    m_trader->clear();
    m_trader->addItem(tr.text(QStringLiteral("all")));
    int traderIndex = -1;
    for (const UserModel& user : state.traders) {
        m_trader->addItem((user.firstName + u' ' + user.lastName).trimmed(), user.id);
        if (state.filterTraderId && *state.filterTraderId == user.id)
            traderIndex = m_trader->count() - 1;
    }
    m_trader->setCurrentIndex(traderIndex);
    m_traderClear->setVisible(m_trader->isVisibleTo(m_filters) && state.filterTraderId.has_value());

    const auto dateText = [](const std::optional<QString>& date, const QString& hint) {
        if (!date)
            return hint;
        try {
            return AppFormatter::date(ConvertStringToDateTimeX::convertToDateTime(*date));
        } catch (const std::exception&) {
            return *date;
        }
    };
    m_startDate->setText(dateText(state.startDate, tr.text(QStringLiteral("start_date"))));
    m_startClear->setVisible(state.startDate.has_value());
    m_endDate->setText(dateText(state.endDate, tr.text(QStringLiteral("end_date"))));
    m_endClear->setVisible(state.endDate.has_value());

    m_backing->setCurrentIndex(state.backing ? (*state.backing ? 0 : 1) : -1);
    m_backingClear->setVisible(state.backing.has_value());
}

void FetchTradesPage::openDatePicker(bool start) {
    const std::optional<QString>& chosen = start ? m_bloc->state().startDate : m_bloc->state().endDate;
    QDate current = QDate::currentDate();
    if (chosen) {
        try {
            current = ConvertStringToDateTimeX::convertToDateTime(*chosen).date();
        } catch (const std::exception&) {
        }
    }
    const Tr& tr = m_services.tr;
    const QString titleKey = start ? QStringLiteral("start_date") : QStringLiteral("end_date");
    auto* picker = new AppDialog(tr.text(titleKey), this);
    followLanguage(*picker, tr, [picker, &tr, titleKey] { picker->setTitle(tr.text(titleKey)); });
    picker->setObjectName(start ? QStringLiteral("tradesStartDatePicker") : QStringLiteral("tradesEndDatePicker"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* layout = picker->content();
    auto* calendar = new QCalendarWidget(picker);
    calendar->setObjectName(QStringLiteral("tradesDateCalendar"));
    calendar->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    calendar->setSelectedDate(current);
    layout->addWidget(calendar);
    connect(calendar, &QCalendarWidget::activated, picker, [this, picker, start](QDate date) {
        const QString text = FormattedDateX::formatDateTimeToUploadWithSemi(date.startOfDay());
        if (start)
            m_bloc->add(StartDateChanged{text});
        else
            m_bloc->add(EndDateChanged{text});
        picker->accept();
    });
    picker->open();
}

void FetchTradesPage::arrange() {
    QWidget* top = window();
    const int width = top ? top->width() : this->width();
    m_wide = width > kSalesWideFrom;
    m_filtersButton->setIcon(AppStyle::icon(
        m_filtersShown ? QStringLiteral("filter_alt_off") : QStringLiteral("filter_alt"), QColor(0xFF344054), 18));

    delete m_actions->layout();
    auto* actions = new QGridLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    const bool newSale = m_permissions && m_permissions->contains(QStringLiteral("ADD_TRADE"));
    const bool returns = m_permissions && m_permissions->contains(QStringLiteral("VIEW_TRADE"));
    if (m_wide) {
        actions->setHorizontalSpacing(15);
        actions->addWidget(m_filtersButton, 0, 0);
        actions->addWidget(m_search, 0, 1);
        actions->setColumnStretch(1, 1);
        m_returns->setFixedWidth(160);
        m_newSale->setFixedWidth(200);
        actions->addWidget(m_returns, 0, 2);
        actions->addWidget(m_newSale, 0, 3);
    } else {
        actions->setHorizontalSpacing(8);
        m_returns->setMinimumWidth(0);
        m_returns->setMaximumWidth(QWIDGETSIZE_MAX);
        m_newSale->setMinimumWidth(0);
        m_newSale->setMaximumWidth(QWIDGETSIZE_MAX);
        int row = 0;
        if (newSale || returns) {
            actions->addWidget(m_newSale, row, 0);
            actions->addWidget(m_returns, row, 1);
            ++row;
        }
        actions->addWidget(m_filtersButton, row++, 0, 1, 2);
        actions->addWidget(m_search, row, 0, 1, 2);
    }

    delete m_filters->layout();
    Tr& tr = m_services.tr;
    // The boxes are rebuilt around the same controls.
    for (QWidget* box :
         m_filters->findChildren<QWidget*>(QStringLiteral("tradesFilterBox"), Qt::FindDirectChildrenOnly)) {
        for (QWidget* control :
             {static_cast<QWidget*>(m_branch), static_cast<QWidget*>(m_branchClear), static_cast<QWidget*>(m_trader),
              static_cast<QWidget*>(m_traderClear), static_cast<QWidget*>(m_startDate),
              static_cast<QWidget*>(m_startClear), static_cast<QWidget*>(m_endDate), static_cast<QWidget*>(m_endClear),
              static_cast<QWidget*>(m_backing), static_cast<QWidget*>(m_backingClear)})
            if (control->parentWidget() == box)
                control->setParent(m_filters);
        delete box;
    }
    const QList<QWidget*> boxes{
        salesFilterBox(tr.text(QStringLiteral("filial")), m_branch, m_branchClear, m_filters),
        salesFilterBox(tr.text(QStringLiteral("seller")), m_trader, m_traderClear, m_filters),
        salesFilterBox(tr.text(QStringLiteral("start_date")), m_startDate, m_startClear, m_filters),
        salesFilterBox(tr.text(QStringLiteral("end_date")), m_endDate, m_endClear, m_filters),
        salesFilterBox(tr.text(QStringLiteral("sales_list.return_state")), m_backing, m_backingClear, m_filters),
    };
    auto* filters = new QGridLayout(m_filters);
    filters->setContentsMargins(0, 0, 0, 0);
    for (QWidget* box : boxes)
        box->setObjectName(QStringLiteral("tradesFilterBox"));
    if (m_wide) {
        filters->setHorizontalSpacing(12);
        for (int i = 0; i < boxes.size(); ++i) {
            filters->addWidget(boxes[i], 0, i);
            filters->setColumnStretch(i, 1);
        }
    } else {
        filters->setVerticalSpacing(10);
        filters->addWidget(boxes[0], 0, 0, 1, 2);
        filters->addWidget(boxes[1], 1, 0, 1, 2);
        filters->addWidget(boxes[2], 2, 0);
        filters->addWidget(boxes[3], 2, 1);
        filters->addWidget(boxes[4], 3, 0, 1, 2);
    }
    renderFilters();
    updateCollapse();
}

void FetchTradesPage::updateCollapse() {
    const bool collapsed = !m_wide && m_table->verticalScrollBar()->value() > kSalesCollapseOffset;
    m_collapsed = collapsed;
    m_header->setVisible(!collapsed);
    m_actions->setVisible(!collapsed);
    m_filters->setVisible(!collapsed && m_filtersShown);
}

void FetchTradesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QWidget* top = window();
    const bool wide = (top ? top->width() : width()) > kSalesWideFrom;
    if (wide == m_wide)
        return;
    arrange();
    showRows();
}

void FetchTradesPage::editTrade(const TradeContent& trade) {
    if (trade.backing) {
        NoticeBar::show(this, QString(),
                        m_services.tr.text(QStringLiteral("Diqqat: Taxrirlangan savdo qayta taxrirlay olmaysiz")),
                        NoticeBar::kRed, NoticeBar::Edge::Top, std::chrono::milliseconds(3000));
        return;
    }
    if (!trade.canEdit) {
        NoticeBar::show(
            this, QString(),
            m_services.tr.text(QStringLiteral("Diqqat: Savdoni taxrirlash muddati tugagan yoki ikkinchi martta "
                                              "taxrirlash mumkin emas")),
            NoticeBar::kRed, NoticeBar::Edge::Top, std::chrono::milliseconds(3000));
        return;
    }
    if (trade.id.isEmpty()) {
        NoticeBar::show(this, QString(), m_services.tr.text(QStringLiteral("Xato: Savdo identifikatori mavjud emas.")),
                        NoticeBar::kRed, NoticeBar::Edge::Top, std::chrono::milliseconds(3000));
        return;
    }
    if (!m_services.push)
        return;
    // The counter window opens the stored sale for editing.
    QVariantMap sale{{QStringLiteral("tradeId"), trade.id}, {QStringLiteral("backing"), true}};
    if (trade.invoice)
        sale.insert(QStringLiteral("invoice"), *trade.invoice);
    m_services.push(QStringLiteral("/trade-window"), std::any(sale));
}

QCoro::Task<void> FetchTradesPage::printTrade(TradeContent trade) {
    QPointer<FetchTradesPage> self(this);
    TradeUploadModel sale;
    sale.branchId = trade.branch.id;
    const QString phrase = m_services.tr.text(QStringLiteral("Chek chiqarishda xatolik"));
    std::optional<QString> failure;
    try {
        auto printing = generateTradeReceiptById(trade.id, m_services.receipts, sale);
        co_await std::move(printing);
    } catch (const ReceiptError& error) {
        // The receipt's and the printer's own texts are written for the user, in their language.
        failure = phrase + QStringLiteral(": ") + error.text(m_services.tr);
    } catch (const PrinterError& error) {
        failure = phrase + QStringLiteral(": ") + error.text(m_services.tr);
    } catch (...) {
        failure = failureText(phrase, std::current_exception());
    }
    if (!self)
        co_return;
    if (!failure)
        NoticeBar::show(this, QString(),
                        m_services.tr.text(QStringLiteral("Chek yuborildi: Printerga muvaffaqiyatli yuborildi")),
                        NoticeBar::kGreen, NoticeBar::Edge::Top, std::chrono::seconds(2));
    else
        NoticeBar::show(this, QString(), m_services.tr.text(QStringLiteral("Xatolik: ")) + *failure, NoticeBar::kRed,
                        NoticeBar::Edge::Top, std::chrono::milliseconds(3000));
}

void FetchTradesPage::deleteTrade(const TradeContent& trade) {
    const Tr& tr = m_services.tr;
    AppDialog::Confirmation question{tr.text(QStringLiteral("Savdoni o'chirish")),
                                     tr.text(QStringLiteral("Siz rostdan ham ushbu savdoni o‘chirmoqchimisiz?")),
                                     tr.text(QStringLiteral("Ha")), tr.text(QStringLiteral("Yo'q")), true};
    QPointer<FetchTradesPage> self(this);
    AppDialog::confirm(this, question, [self, id = trade.id] {
        if (!self)
            return;
        self->m_deletePending = true;
        self->m_bloc->add(DeleteTrade{id});
    });
}

void FetchTradesPage::viewTrade(const TradeContent& trade) {
    showTradeInfoDialog(this,
                        SaleDetailServices{m_services.trades, m_services.client, m_services.tr, m_services.formats,
                                           m_services.printInvoice},
                        trade.id);
}

}  // namespace kavsar::sales
