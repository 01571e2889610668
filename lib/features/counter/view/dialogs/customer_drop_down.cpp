#include "features/counter/view/dialogs/customer_drop_down.h"

#include "core/api_client/newest_answer.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_words.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"

#include "core/repositories/customer_repository.h"
#include "core/translation/tr.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCustomerPicker, "kavsar.trade.customer")

namespace kavsar::counter {

namespace {

using namespace std::chrono_literals;

bool isUuidLike(const QString& text) {
    if (text.size() != 36)
        return false;
    for (const QChar c : text) {
        if (!(c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u'-'))
            return false;
    }
    return true;
}

}  // namespace

QString customerIdFromQr(const QString& scanned) {
    QString id = scanned.trimmed();
    if (id.startsWith(u'{')) {
        try {
            const boost::json::value parsed = toolkit::json::parse(id.toUtf8());
            const boost::json::value* value = parsed.is_object() ? parsed.get_object().if_contains("id") : nullptr;
            if (value && !value->is_null()) {
                id = value->is_string()
                         ? QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()))
                         : QString::fromStdString(toolkit::json::toText(*value));
            }
        } catch (const std::exception&) {
            // Not JSON: the text itself is the id.
        }
    }
    qsizetype digitsFrom = id.size();
    while (digitsFrom > 0 && id[digitsFrom - 1].isDigit() && id[digitsFrom - 1].unicode() < 128)
        --digitsFrom;
    if (digitsFrom < id.size() && !isUuidLike(id))
        id = id.mid(digitsFrom);
    return id;
}

// --- the scanner ----------------------------------------------------------------------------

QrScannerDialog::QrScannerDialog(std::unique_ptr<CameraScanner> scanner, const Tr& tr, QWidget* parent)
    : AppDialog(QString(), parent), m_scanner(std::move(scanner)) {
    setObjectName(QStringLiteral("qrScannerDialog"));
    setTitle(tr.text(QStringLiteral("QR skanerlash")));
    QVBoxLayout* column = content();
    column->addWidget(m_scanner->createPreview(this), 1);
    QLabel* failure = plainLabel(QString(), this);
    failure->hide();
    column->addWidget(failure);
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor qilish")), this);
    cancel->setObjectName(QStringLiteral("qrScannerCancel"));
    column->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_scanner.get(), &CameraScanner::failed, this, [failure](const QString& reason) {
        failure->setText(reason);
        failure->show();
    });
    connect(m_scanner.get(), &CameraScanner::detected, this, [this](const QStringList& values) {
        if (!m_code.isEmpty())
            return;
        for (const QString& value : values) {
            if (value.isEmpty())
                continue;
            m_code = value;
            accept();
            return;
        }
    });
    m_scanner->start();
}

QrScannerDialog::~QrScannerDialog() {
    m_scanner->stop();
}

QString customerResultText(const Tr& tr, const AppNumberFormatter& numbers, const CustomerSearchDto& customer) {
    // Whole som as the search has always listed them, grouped as the chosen format groups.
    return customer.name + u'\n' +
           tr.text(QStringLiteral("counter_customer.debt_line"))
               .arg(numbers.format(customer.debt, 0), ShownUnits::som(tr)) +
           QStringLiteral("    ") +
           tr.text(QStringLiteral("counter_customer.cashback_line")).arg(numbers.format(customer.cashback, 0));
}

// --- the picker -----------------------------------------------------------------------------

CustomerDropDown::CustomerDropDown(TradeWindowBloc& bloc, CustomerRepository& customers, const Tr& tr,
                                   const NumberFormatStore& formats, CameraScannerFactory scanners,
                                   OnCustomerChanged onCustomerChanged, QWidget* parent)
    : QWidget(parent),
      m_bloc(bloc),
      m_customers(customers),
      m_tr(tr),
      m_formats(formats),
      m_scanners(std::move(scanners)),
      m_onCustomerChanged(std::move(onCustomerChanged)) {
    setObjectName(QStringLiteral("customerDropDown"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    auto* qr = new QToolButton(this);
    qr->setObjectName(QStringLiteral("customerQrButton"));
    AppStyle::setIcon(*qr, QStringLiteral("qr_code_scanner"), AppColors::blue, 20);
    qr->setAutoRaise(true);
    row->addWidget(qr);
    m_field = lineField(this, QStringLiteral("customerSearchField"), tr, QStringLiteral("counter_customer.search"));
    row->addWidget(m_field, 1);
    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("customerClearButton"));
    AppStyle::setIcon(*m_clear, QStringLiteral("close"), AppColors::mutedText, 18);
    m_clear->setAutoRaise(true);
    row->addWidget(m_clear);
    column->addLayout(row);
    m_progress = busyBar(this, QStringLiteral("customerSearchProgress"));
    m_progress->setFixedHeight(3);
    m_progress->hide();
    column->addWidget(m_progress);
    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("customerResults"));
    m_results->setMaximumHeight(400);
    m_results->hide();
    column->addWidget(m_results);

    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        // What the seller types is a search, not the chosen customer's name.
        m_fieldShowsCustomer = false;
        searchCustomer(text);
    });
    connect(m_clear, &QToolButton::clicked, this, &CustomerDropDown::clearSelection);
    connect(qr, &QToolButton::clicked, this, [this] { scanQr(); });
    connect(m_results, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_results->row(item);
        if (row >= 0 && row < m_found.size())
            selectCustomer(m_found[row]);
    });
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &CustomerDropDown::followState);
    connect(&m_tr, &Tr::languageChanged, this, &CustomerDropDown::retranslateResults);
    connect(&m_formats, &NumberFormatStore::changed, this, &CustomerDropDown::retranslateResults);
    followState();
}

void CustomerDropDown::followState() {
    const TradeWindowState& state = m_bloc.state();
    if (state.customer) {
        if (state.customer->name != m_field->text())
            m_field->setText(state.customer->name);
        m_fieldShowsCustomer = true;
    } else if (m_fieldShowsCustomer) {
        // The sale has no customer any more (finished, held, another branch): the field
        // must not go on showing one, or the next sale looks as if it had a customer.
        m_fieldShowsCustomer = false;
        m_field->clear();
        showResults({});
    }
    m_clear->setVisible(!m_field->text().isEmpty() || state.customer.has_value());
}

void CustomerDropDown::setSearching(bool searching) {
    m_searching = searching;
    m_progress->setVisible(searching);
}

void CustomerDropDown::showResults(QList<CustomerSearchDto> results) {
    m_found = std::move(results);
    m_results->clear();
    for (const CustomerSearchDto& customer : m_found)
        m_results->addItem(customerResultText(m_tr, m_formats.formatter(), customer));
    m_results->setVisible(!m_found.isEmpty());
}

void CustomerDropDown::retranslateResults() {
    for (int row = 0; row < m_results->count() && row < m_found.size(); ++row)
        m_results->item(row)->setText(customerResultText(m_tr, m_formats.formatter(), m_found[row]));
}

QCoro::Task<void> CustomerDropDown::searchCustomer(QString text) {
    const TradeWindowState& state = m_bloc.state();
    const QString branchId = state.branch ? state.branch->id : QString();
    if (branchId.isEmpty() || text.isEmpty()) {
        m_searches.supersede();
        setSearching(false);
        showResults({});
        co_return;
    }
    // Typing drops the chosen customer and empties the field; the field is left alone
    // until its own edit is over.
    if (state.customer)
        QMetaObject::invokeMethod(this, &CustomerDropDown::clearSelection, Qt::QueuedConnection);
    setSearching(true);
    auto searching = newestAnswer(this, m_searches, m_customers.searchCustomers(branchId, text));
    std::optional<LoadAnswer<QList<CustomerSearchDto>>> answer = co_await searching;
    if (!answer)
        co_return;
    setSearching(false);
    if (answer->failed()) {
        showResults({});
        AppNotice::show(
            this, m_tr.text(QStringLiteral("counter_customer.search_failed")) + shownReason(answer->failure(), m_tr),
            4s);
        co_return;
    }
    showResults(std::move(answer->value()));
}

QCoro::Task<void> CustomerDropDown::selectCustomer(CustomerSearchDto result) {
    const QPointer<CustomerDropDown> self(this);
    std::optional<CustomerTradeModel> customer;
    try {
        auto reading = m_customers.getCustomerById(result.id.value_or(QString()));
        const AddCustomerModel record = co_await reading;
        customer = record.toCustomerTradeModel();
    } catch (const std::exception& error) {
        qCWarning(lcCustomerPicker) << "Mijozni olishda xatolik:" << error.what();
    }
    if (!self || !customer)
        co_return;
    // A search typed meanwhile is older than this choice.
    m_searches.supersede();
    setSearching(false);
    m_bloc.add(CustomerChanged{customer, std::nullopt});
    m_field->setText(result.fullName());
    showResults({});
    followState();
    if (m_onCustomerChanged)
        m_onCustomerChanged(customer);
}

void CustomerDropDown::clearSelection() {
    m_bloc.add(CustomerChanged{std::nullopt, std::nullopt});
    m_field->clear();
    showResults({});
    followState();
    if (m_onCustomerChanged)
        m_onCustomerChanged(std::nullopt);
}

QCoro::Task<void> CustomerDropDown::scanQr() {
    const QPointer<CustomerDropDown> self(this);
    std::unique_ptr<CameraScanner> scanner = m_scanners ? m_scanners() : makeDefaultCameraScanner();
    auto* page = new QrScannerDialog(std::move(scanner), m_tr, window());
    page->setAttribute(Qt::WA_DeleteOnClose);
    DialogResult closed{page};
    page->open();
    const int result = co_await closed;
    if (!self || result != QDialog::Accepted)
        co_return;
    const QString id = customerIdFromQr(page->code());
    if (id.isEmpty()) {
        AppNotice::show(this, m_tr.text(QStringLiteral("QR dan mijoz ID topilmadi")), 4s);
        co_return;
    }
    const std::optional<BranchModel> branch = m_bloc.state().branch;
    if (!branch) {
        AppNotice::show(this, m_tr.text(QStringLiteral("counter_customer.no_branch")), 4s);
        co_return;
    }
    setSearching(true);
    std::optional<CustomerTradeModel> customer;
    QString failure;
    try {
        auto reading = m_customers.getCustomerById(id);
        const AddCustomerModel record = co_await reading;
        customer = record.toCustomerTradeModel();
    } catch (const std::exception&) {
        failure = shownReason(std::current_exception(), m_tr);
    }
    if (!self)
        co_return;
    setSearching(false);
    if (!customer) {
        AppNotice::show(this, m_tr.text(QStringLiteral("counter_customer.load_failed")) + failure, 4s);
        co_return;
    }
    m_searches.supersede();
    m_bloc.add(CustomerChanged{customer, std::nullopt});
    m_field->setText(customer->name);
    showResults({});
    followState();
    if (m_onCustomerChanged)
        m_onCustomerChanged(customer);
}

// --- add customer ---------------------------------------------------------------------------

AddCustomerButton::AddCustomerButton(AddCustomerOpener opener, QWidget* parent)
    : QToolButton(parent), m_opener(std::move(opener)) {
    setObjectName(QStringLiteral("addCustomerButton"));
    AppStyle::setIcon(*this, QStringLiteral("person_add"), AppColors::blue, 22);
    connect(this, &QToolButton::clicked, this, [this] { open(); });
}

QCoro::Task<void> AddCustomerButton::open() {
    auto opened = m_opener(this);
    const bool saved = co_await opened;
    qCInfo(lcCustomerPicker) << "Mijoz qo'shish natijasi:" << saved;
}

}  // namespace kavsar::counter
