#include "features/counter/view/trade_window_page.h"

#include "core/printer/printer_transport.h"
#include "core/storage/session_drafts.h"
#include "features/counter/widgets/select_product.h"
#include "features/counter/widgets/total_price_widget.h"
#include "features/counter/widgets/trade_app_bar.h"
#include "features/counter/widgets/trade_bottom_bar.h"
#include "features/counter/widgets/trade_table.h"
#include "features/sales/history/held_sales/held_trades_storage.h"
#include "features/sales/receipts/trade_receipt.h"
#include "kit/images/image_source.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"

#include <QDateTime>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcTradeWindow, "kavsar.trade.window")

namespace kavsar::counter {

namespace {

// A receipt's failure as the cashier reads it: the receipt's and the printer's own texts in the
// interface language (what a socket or the server said stays as it came), anything else by the
// plain words of the server layer.
QString receiptFailureWords(const std::exception_ptr& failure, const Tr& tr) {
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const sales::ReceiptError& error) {
        return error.text(tr);
    } catch (...) {
    }
    return shownPrinterReason(failure, tr);
}

}  // namespace

TradeWaitDialog::TradeWaitDialog(const Tr& tr, QWidget* parent) : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("tradeWaitDialog"));
    setModal(true);
    setClosable(false);
    QVBoxLayout* column = content();
    column->addWidget(busyBar(this));
    QLabel* text = plainLabel(tr.text(QStringLiteral("Iltimos kuting...")), this);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
}

TradeWindowView::TradeWindowView(CounterContext& context, const settings::SettingsCubit& settings,
                                 const TradeWindowArguments& args, std::function<void()> goHome,
                                 std::function<void()> closePage, QWidget* parent)
    : QWidget(parent), m_context(context), m_invoice(args.invoice.value_or(QString())) {
    setObjectName(QStringLiteral("tradeWindowView"));
    const TradeWindowState& state = m_context.bloc.state();
    m_previousStatus = state.status;
    m_previousStatusCode = state.statusCode;
    const bool backing = state.backing.value_or(false);

    auto* column = flushColumn(this);
    column->setSpacing(4);
    column->addWidget(new TradeAppBar(m_context, backing, std::move(goHome), this));

    auto* customerRow = new QHBoxLayout;
    customerRow->setContentsMargins(5, 0, 5, 0);
    QWidget* picker = m_context.dialogs.createCustomerDropDown(this, m_context.bloc);
    QWidget* addCustomer = m_context.dialogs.createAddCustomerButton(this);
    customerRow->addWidget(picker ? picker : new QWidget(this), 4);
    customerRow->addWidget(addCustomer ? addCustomer : new QWidget(this), 1);
    column->addLayout(customerRow);

    m_search = new SelectProduct(m_context, backing, this);
    auto* searchMargin = new QHBoxLayout;
    searchMargin->setContentsMargins(5, 0, 5, 0);
    searchMargin->addWidget(m_search);
    column->addLayout(searchMargin);

    auto* body = new QFrame(this);
    body->setObjectName(QStringLiteral("tradeBodyContainer"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(8, 8, 8, 8);
    bodyColumn->addWidget(new TradeTable(m_context, body), 1);
    bodyColumn->addWidget(new TotalPriceWidget(m_context, body));
    auto* bodyMargin = new QHBoxLayout;
    bodyMargin->setContentsMargins(5, 5, 5, 5);
    bodyMargin->addWidget(body);
    column->addLayout(bodyMargin, 1);

    TradeBottomBar::Options bar;
    bar.saleId = args.tradeId.value_or(QString());
    bar.orderMode = args.orderMode;
    bar.onOrderTaken = args.onOrderTaken;
    bar.onOpenOrders = args.onOpenOrders;
    bar.closePage = std::move(closePage);
    column->addWidget(new TradeBottomBar(m_context, settings, std::move(bar), this));

    connect(&m_context.bloc, &toolkit::bloc::BlocBase::stateChanged, this, &TradeWindowView::onStateChanged);
}

void TradeWindowView::onStateChanged() {
    const TradeWindowState state = m_context.bloc.state();
    if (state.receiptFailures != m_receiptFailuresTold) {
        m_receiptFailuresTold = state.receiptFailures;
        AppToast::errorToast(this, m_context.tr.text(QStringLiteral("counter.receipt_failed"))
                                       .arg(receiptFailureWords(state.receiptFailure, m_context.tr)));
    }
    qCDebug(lcTradeWindow) << "Building with status:" << toText(state.status) << state.statusCode.value_or(-1)
                           << state.errorText << state.products.size();
    if (state.status == m_previousStatus && state.statusCode == m_previousStatusCode)
        return;
    m_previousStatus = state.status;
    m_previousStatusCode = state.statusCode;
    onStatus(state);
}

// The wait card belongs to the main window so that it covers it whole; a counter closed while
// its request is out must not leave that modal card over every later page.
TradeWindowView::~TradeWindowView() {
    delete m_wait.data();
}

void TradeWindowView::onStatus(const TradeWindowState& state) {
    if (state.status == TradeStatus::success && state.isOffline && !state.offlineProducts.isEmpty()) {
        if (m_wait)
            m_wait->accept();
        AppToast::successToast(this, m_context.tr.text(QStringLiteral("Offline rejimga %1 ta mahsulot yuklandi"))
                                         .arg(state.offlineProducts.size()));
    }
    if (m_wait && state.status != TradeStatus::loading) {
        qCDebug(lcTradeWindow) << "Closing loading dialog";
        m_wait->accept();
        m_wait->deleteLater();
        m_wait.clear();
    }
    if (state.status == TradeStatus::failure && state.statusCode == 0 && !m_wait) {
        const QString message = shownCounterFailure(
            m_context.tr, state.errorText.isEmpty() ? QStringLiteral("Mahsulot topilmadi") : state.errorText);
        showProductMissing(message);
    } else if ((state.status == TradeStatus::submitFailure || state.status == TradeStatus::failure) &&
               !state.errorText.isEmpty()) {
        // A sale sent from the bottom bar has no dialog of its own to report a refusal.
        AppToast::errorToast(this, shownCounterFailure(m_context.tr, state.errorText));
    }
    if (state.status == TradeStatus::submitSuccess) {
        AppToast::successToast(this, m_context.tr.text(QStringLiteral("counter.sale_done")));
        const bool edited = state.backing.value_or(false);
        const QString branchId = state.branch ? state.branch->id : QString();
        const std::optional<QString> customerId =
            state.customer ? std::optional<QString>(state.customer->id) : std::nullopt;
        m_context.bloc.add(ClearTrade{});
        if (edited)
            correctBalance(branchId, customerId);
    }
    if (state.status == TradeStatus::loading && !m_wait) {
        m_wait = new TradeWaitDialog(m_context.tr, window());
        m_wait->show();
    }
}

QCoro::Task<void> TradeWindowView::showProductMissing(QString message) {
    const QPointer<TradeWindowView> self(this);
    auto onAddProduct = [self] {
        if (self)
            self->addProductThenReload();
    };
    auto onCancel = [self] {
        if (self)
            self->m_context.bloc.add(ClearError{});
    };
    auto shown = m_context.dialogs.showPlatformErrorDialog(this, message, onAddProduct, onCancel);
    co_await shown;
}

QCoro::Task<void> TradeWindowView::addProductThenReload() {
    const QPointer<TradeWindowView> self(this);
    auto opened = m_context.dialogs.showAddProductDialog(this);
    const bool created = co_await opened;
    if (!self || !created)
        co_return;
    m_context.bloc.add(DataLoaded{});
}

QCoro::Task<void> TradeWindowView::correctBalance(QString branchId, std::optional<QString> customerId) {
    const QPointer<TradeWindowView> self(this);
    auto reading = m_context.client.hasToken();
    const bool signedIn = co_await reading;
    if (!self)
        co_return;
    if (!signedIn) {
        AppToast::errorToast(this, m_context.tr.text(QStringLiteral("Token olinmadi!")));
        co_return;
    }
    auto opened = m_context.dialogs.showAddBalanceDialog(this, branchId, m_context.client, customerId, m_invoice);
    co_await opened;
}

TradeWindowPage::TradeWindowPage(TradeWindowServices services, TradeWindowArguments args, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)) {
    setObjectName(QStringLiteral("tradeWindowPage"));
    if (!m_services.dialogs)
        m_services.dialogs = std::make_shared<CounterDialogs>();
    ApiClient& client = m_services.client;
    m_images = std::make_unique<ImageSource>(
        [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); });
    m_settings = std::make_unique<settings::SettingsCubit>(client);
    TradeWindowOptions options;
    options.tradeId = args.tradeId;
    options.invoice = args.invoice;
    options.receiptPrinter = m_services.receiptPrinter;
    m_keepsSale = m_services.keptCarts && !args.tradeId && !args.orderMode;
    if (m_keepsSale)
        options.kept = m_services.keptCarts->take();
    m_bloc = std::make_unique<TradeWindowBloc>(client, args.backing, m_services.customers, m_services.products,
                                               m_services.trades, m_services.users, std::move(options));
    m_context = std::make_unique<CounterContext>(CounterContext{*m_bloc, client, m_services.formats, m_services.tr,
                                                                *m_services.dialogs, m_services.cameraScanners,
                                                                m_images.get()});
    auto* column = flushColumn(this);
    m_view = new TradeWindowView(*m_context, *m_settings, args, m_services.goHome, m_services.closePage, this);
    column->addWidget(m_view);

    // A new sale's cart outlives a session the server ends, as a parked cart of its user; a
    // stored sale being changed or an order is not parked (resumed, it would be a new sale), nor
    // a cart whose sale may already be stored (sold again from the parked cart, it would be
    // booked twice).
    if (m_services.sessionDrafts && !args.tradeId && !args.orderMode) {
        m_services.sessionDrafts->watch(
            this, QString::fromLatin1(sales::kSessionCartKey), [this]() -> std::optional<QString> {
                const TradeWindowState& state = m_bloc->state();
                if (state.selectedProducts.isEmpty() || m_bloc->holdsLostSale())
                    return std::nullopt;
                const QDateTime moment = QDateTime::currentDateTime();
                return sales::heldTradeText({QString::number(moment.toMSecsSinceEpoch()), state.customer,
                                             state.selectedProducts, moment, state.totalSum(),
                                             state.tradeUploadModel.dollarTrade});
            });
    }
    m_settings->fetchSaleMinusWithUserId();
    m_bloc->add(DataLoaded{});
    const QString customerId = args.customerId.value_or(QString());
    if (!customerId.isEmpty()) {
        qCInfo(lcTradeWindow) << "Adding CustomerChanged event with customerId =" << customerId;
        m_bloc->add(CustomerChanged{std::nullopt, customerId});
    } else {
        qCDebug(lcTradeWindow) << "No customerId to select";
    }
}

TradeWindowPage::~TradeWindowPage() {
    // The parts go first: they listen to the controller until they are gone.
    delete m_view;
    if (m_keepsSale) {
        if (std::optional<KeptCart> sale = m_bloc->leave())
            m_services.keptCarts->keep(std::move(*sale));
    }
    m_bloc->close();
}

}  // namespace kavsar::counter
