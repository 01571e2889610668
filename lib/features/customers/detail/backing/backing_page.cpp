#include "features/customers/detail/backing/backing_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/formats/number_format.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/quantity_in_thousandths.h"
#include "core/translation/tr.h"
#include "features/customers/service/customer_failure.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/line_field.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QCompleter>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kavsar::customers {

namespace {

Q_LOGGING_CATEGORY(lcBacking, "kavsar.customer.backing")

QString backingLabel(const ProductBackingModel& line) {
    return line.productName + QStringLiteral(" (") + line.barcode + u')';
}

}  // namespace

ProductBackingModel ProductBackingModel::fromJson(const boost::json::value& value) {
    return toolkit::json::readDescribed<ProductBackingModel>(value, "backing line");
}

double ProductBackingModel::maxQuantity() const {
    return std::max(0.0, purchasedQuantity - alreadyBackedQuantity);
}

QCoro::Task<QList<ProductBackingModel>> BackingService::searchInCustomerTrades(QString customerId, QString search) {
    ServerRequest request = ServerRequest::get(
        QStringLiteral("backing/search-in-trades"),
        {{QStringLiteral("customerId"), customerId}, {QStringLiteral("search"), search}}, Accepts::json());
    auto sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return toolkit::json::readList<ProductBackingModel>(answer.body(), "lines"); });
}

QCoro::Task<void> BackingService::executeBacking(QString customerId, QList<BackingItem> items) {
    boost::json::array lines;
    for (const BackingItem& item : items) {
        boost::json::object line;
        line["tradeProductId"] = toolkit::json::toJsonString(item.tradeProductId);
        line["quantity"] = item.quantity;
        lines.push_back(std::move(line));
    }
    boost::json::object body;
    body["customerId"] = toolkit::json::toJsonString(customerId);
    body["items"] = std::move(lines);
    ServerRequest request = ServerRequest::post(QStringLiteral("backing/execute"), boost::json::value(std::move(body)),
                                                Accepts::anySuccessStatus());
    request.responseType = ResponseType::Text;
    // The server refuses a return with a status of its own; that is not a booked return.
    request.refused = [](const ServerRefusal& refusal) {
        throw PlainException(QStringLiteral("Xatolik: %1 %2")
                                 .arg(refusal.status())
                                 .arg(refusal.shownWords().value_or(QString()).left(200))
                                 .trimmed());
    };
    auto sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    qCInfo(lcBacking).noquote() << "✅ Backend javobi: " + QString::fromUtf8(answer.response().raw);
}

namespace {

// A return: the lines chosen, with what had come back of each when they were chosen, and what
// it returns of them.
struct SentBacking {
    QList<ProductBackingModel> lines;
    QList<BackingItem> items;
};

// What had come back of each line `sent` returns, as the customer's sales show it now (the line
// looked up by its barcode, else its name), in the order of its items; a line no longer among
// them, or a search that fails, throws.
QCoro::Task<QList<double>> backedNow(ApiClient& client, QString customerId, SentBacking sent) {
    BackingService service(client);
    QList<double> backed;
    for (const BackingItem& item : sent.items) {
        const auto chosen = std::find_if(
            sent.lines.begin(), sent.lines.end(),
            [&item](const ProductBackingModel& line) { return line.tradeProductId == item.tradeProductId; });
        if (chosen == sent.lines.end())
            throw std::runtime_error("a returned line was not among those chosen");
        auto searching = service.searchInCustomerTrades(
            customerId, chosen->barcode.isEmpty() ? chosen->productName : chosen->barcode);
        const QList<ProductBackingModel> found = co_await searching;
        const auto now = std::find_if(found.begin(), found.end(), [&item](const ProductBackingModel& line) {
            return line.tradeProductId == item.tradeProductId;
        });
        if (now == found.end())
            throw std::runtime_error("a returned line is no longer among the customer's sales");
        backed << now->alreadyBackedQuantity;
    }
    co_return backed;
}

// The same return for the same customer: its lines and quantities, in whatever order chosen.
QString backingIdentity(const QString& customerId, const QList<BackingItem>& items) {
    QStringList lines;
    for (const BackingItem& item : items)
        lines << item.tradeProductId + u':' + QString::number(thousandths(item.quantity));
    lines.sort();
    return customerId + QChar(0x1e) + lines.join(QChar(0x1f));
}

// What had come back of each line, the return's `items` taken away (`less`) or not.
QString backedText(const QList<BackingItem>& items, const QList<double>& backed, bool less) {
    QStringList lines;
    for (qsizetype i = 0; i < items.size(); ++i)
        lines << items.at(i).tradeProductId + u':' +
                     QString::number(thousandths(backed.at(i)) - (less ? thousandths(items.at(i).quantity) : 0));
    return lines.join(QChar(0x1f));
}

QCoro::Task<QString> backedBefore(ApiClient& client, QString customerId, SentBacking sent, bool readAgain) {
    QList<double> backed;
    if (readAgain) {
        backed = co_await backedNow(client, customerId, sent);
    } else {
        for (const BackingItem& item : sent.items) {
            for (const ProductBackingModel& line : sent.lines) {
                if (line.tradeProductId == item.tradeProductId)
                    backed << line.alreadyBackedQuantity;
            }
        }
    }
    co_return backedText(sent.items, backed, false);
}

QCoro::Task<RecordsNow> backedRecords(ApiClient& client, QString customerId, SentBacking sent) {
    const QList<double> backed = co_await backedNow(client, customerId, sent);
    co_return RecordsNow{backedText(sent.items, backed, false), backedText(sent.items, backed, true)};
}

QCoro::Task<QString> executeBackingOf(ApiClient& client, QString customerId, QList<BackingItem> items) {
    BackingService service(client);
    co_await service.executeBacking(customerId, items);
    co_return QString();
}

}  // namespace

BackingPage::BackingPage(CustomerServices services, QString customerId, QString customerName, QWidget* parent)
    : AppDialog(QString(), parent),
      m_services(std::move(services)),
      m_customerId(std::move(customerId)),
      m_service(m_services.client),
      m_returns(m_services.client.writesInDoubt(), QString::fromLatin1(BackingService::kBackingWrites)) {
    setObjectName(QStringLiteral("backingPage"));
    Tr& tr = m_services.tr;
    setTitle(tr.text(QStringLiteral("return_product")) + QStringLiteral(": ") + customerName);
    resize(520, 640);
    QVBoxLayout* layout = content();
    m_search =
        lineField(this, QStringLiteral("backingSearch"), tr.text(QStringLiteral("Mahsulot nomi yoki barcode...")));
    m_suggestionModel = new QStandardItemModel(this);
    m_completer = new QCompleter(m_suggestionModel, this);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_search->setCompleter(m_completer);
    layout->addWidget(m_search);
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { search(text); });
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
        const int row = index.data(Qt::UserRole).toInt();
        if (row >= 0 && row < m_suggestions.size())
            choose(m_suggestions.at(row));
        QTimer::singleShot(0, m_search, &QLineEdit::clear);
    });

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* host = new QWidget(scroll);
    m_lines = new QVBoxLayout(host);
    m_lines->setAlignment(Qt::AlignTop);
    scroll->setWidget(host);
    layout->addWidget(scroll, 1);

    auto* bottom = new QHBoxLayout;
    auto* totals = new QVBoxLayout;
    totals->addWidget(new QLabel(tr.text(QStringLiteral("total_sum")), this));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("backingTotal"));
    totals->addWidget(m_total);
    bottom->addLayout(totals, 1);
    m_save = new QPushButton(tr.text(QStringLiteral("save")), this);
    m_save->setObjectName(QStringLiteral("saveBacking"));
    connect(m_save, &QPushButton::clicked, this, [this] { saveBacking(); });
    bottom->addWidget(m_save);
    layout->addLayout(bottom);
    connect(&m_services.formats, &NumberFormatStore::changed, this, &BackingPage::render);
    render();
}

double BackingPage::calculateTotalSum() const {
    double total = 0;
    for (const ProductBackingModel& line : m_selected)
        total += line.salePrice * m_quantities.value(line.tradeProductId, 1.0);
    return toolkit::numbers::roundMoney(total);
}

QCoro::Task<void> BackingPage::search(QString text) {
    if (text.size() <= 2)
        co_return;
    QPointer<BackingPage> self(this);
    const int generation = ++m_searchGeneration;
    try {
        auto searchCall = m_service.searchInCustomerTrades(m_customerId, text);
        const QList<ProductBackingModel> lines = co_await searchCall;
        // Only the answer to the newest keystroke is shown.
        if (!self || generation != m_searchGeneration)
            co_return;
        m_suggestions = lines;
        m_suggestionModel->clear();
        for (int i = 0; i < lines.size(); ++i) {
            auto* item = new QStandardItem(backingLabel(lines.at(i)));
            item->setData(i, Qt::UserRole);
            m_suggestionModel->appendRow(item);
        }
        m_completer->complete();
    } catch (...) {
        qCWarning(lcBacking).noquote() << "Search error: " + customerErrorText(std::current_exception());
    }
}

void BackingPage::choose(const ProductBackingModel& line) {
    const bool chosen = std::any_of(m_selected.begin(), m_selected.end(), [&](const ProductBackingModel& known) {
        return known.tradeProductId == line.tradeProductId;
    });
    if (chosen)
        return;
    m_selected << line;
    // One unit unless less than that may come back.
    m_quantities.insert(line.tradeProductId, std::min(1.0, line.maxQuantity()));
    render();
}

void BackingPage::render() {
    retireLayoutItems(*m_lines);
    Tr& tr = m_services.tr;
    if (m_selected.isEmpty()) {
        auto* empty = new QLabel(tr.text(QStringLiteral("🔍 Mahsulotlarni qidiring va tanlang")), this);
        empty->setObjectName(QStringLiteral("backingEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        m_lines->addWidget(empty);
    }
    for (const ProductBackingModel& line : m_selected) {
        const QString id = line.tradeProductId;
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("backingLine_") + id);
        card->setFrameShape(QFrame::StyledPanel);
        auto* row = new QHBoxLayout(card);
        auto* text = new QVBoxLayout;
        QLabel* name = plainLabel(line.productName, card, QStringLiteral("backingLineName"));
        text->addWidget(name);
        text->addWidget(plainLabel(
            tr.text(QStringLiteral("Sotilgan: ")) + m_services.formats.formatter().format(line.salePrice), card));
        text->addWidget(plainLabel(tr.text(QStringLiteral("Maksimal qaytarish: ")) +
                                       QString::fromStdString(toolkit::json::formatDecimal(line.maxQuantity())),
                                   card, QStringLiteral("backingMax")));
        text->addWidget(new QLabel(tr.text(QStringLiteral("return_quantity")), card));
        auto* quantity = new QDoubleSpinBox(card);
        quantity->setObjectName(QStringLiteral("backingQuantity"));
        quantity->setDecimals(2);
        quantity->setSingleStep(1);
        quantity->setRange(std::min(0.1, line.maxQuantity()), line.maxQuantity());
        quantity->setValue(m_quantities.value(id, 1.0));
        connect(quantity, &QDoubleSpinBox::valueChanged, this, [this, id](double value) {
            m_quantities.insert(id, value);
            m_total->setText(m_services.formats.formatter().format(calculateTotalSum()));
        });
        text->addWidget(quantity);
        row->addLayout(text, 1);
        auto* remove = new QToolButton(card);
        remove->setObjectName(QStringLiteral("removeBackingLine"));
        remove->setText(QStringLiteral("🗑"));
        remove->setToolTip(tr.text(QStringLiteral("delete")));
        connect(remove, &QToolButton::clicked, this, [this, id] {
            m_selected.erase(
                std::remove_if(m_selected.begin(), m_selected.end(),
                               [&](const ProductBackingModel& known) { return known.tradeProductId == id; }),
                m_selected.end());
            m_quantities.remove(id);
            render();
        });
        row->addWidget(remove, 0, Qt::AlignTop);
        m_lines->addWidget(card);
    }
    m_total->setText(m_services.formats.formatter().format(calculateTotalSum()));
    m_save->setEnabled(!m_saving && !m_selected.isEmpty());
    m_save->setText(m_saving ? QStringLiteral("…") : tr.text(QStringLiteral("save")));
}

QCoro::Task<void> BackingPage::saveBacking() {
    if (m_saving || m_selected.isEmpty())
        co_return;
    QList<BackingItem> items;
    for (const ProductBackingModel& line : m_selected) {
        const double quantity = m_quantities.value(line.tradeProductId, 1.0);
        // A fully returned line has nothing left to send back.
        if (quantity <= 0 || quantity > line.maxQuantity()) {
            AppNotice::show(this, line.productName + m_services.tr.text(QStringLiteral(": qaytariladigan miqdor yo'q")),
                            std::chrono::seconds(4));
            co_return;
        }
        items << BackingItem{line.tradeProductId, quantity};
    }
    QPointer<BackingPage> self(this);
    m_saving = true;
    render();
    ApiClient& client = m_services.client;
    const QString customerId = m_customerId;
    const SentBacking sent{m_selected, items};
    // What came back of the lines is as they were chosen, unless a return of this page whose
    // answer was lost, looked up first, may have changed it.
    const bool readAgain = m_returns.holdsLost();
    auto booking = m_returns.send(
        backingIdentity(customerId, items),
        [&client, customerId, sent, readAgain] { return backedBefore(client, customerId, sent, readAgain); },
        [&client, customerId, items] { return executeBackingOf(client, customerId, items); },
        [&client, customerId, sent] { return backedRecords(client, customerId, sent); });
    const WriteResult result = co_await booking;
    if (!self)
        co_return;
    m_saving = false;
    std::optional<QString> failure;
    if (result.outcome == WriteOutcome::Unknown)
        failure = m_services.tr.text(QString::fromLatin1(kOutcomeUnknownKey));
    else if (result.outcome == WriteOutcome::Failed)
        failure = customerErrorText(result.failure);
    if (failure) {
        render();
        AppNotice::show(this, m_services.tr.text(QStringLiteral("error.title")) + QStringLiteral(": ") + *failure,
                        std::chrono::seconds(4));
        co_return;
    }
    QPointer<QWidget> where(parentWidget());
    const QString done = m_services.tr.text(QStringLiteral("Maxsulot qaytarildi"));
    accept();
    QTimer::singleShot(0, where, [where, done] {
        if (where)
            AppNotice::show(where, QStringLiteral("✔ ") + done, std::chrono::seconds(3));
    });
}

QCoro::Task<bool> showBackingPage(QWidget* context, CustomerServices services, QString customerId,
                                  QString customerName) {
    auto* page = new BackingPage(std::move(services), std::move(customerId), std::move(customerName),
                                 context ? context->window() : nullptr);
    page->setAttribute(Qt::WA_DeleteOnClose);
    DialogResult closed{page};
    page->show();
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace kavsar::customers
