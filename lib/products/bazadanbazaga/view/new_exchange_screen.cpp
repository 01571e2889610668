#include "products/bazadanbazaga/view/new_exchange_screen.h"

#include "app_ui/app_colors.h"
#include "app_ui/app_style.h"
#include "app_ui/plain_label.h"
#include "navigation/balans/service/typed_amount.h"
#include "products/bazadanbazaga/widgets/price_input_cell.h"
#include "products/bazadanbazaga/widgets/widgetlar.h"
#include "products/stock_requests/stock_pick_dialog.h"
#include "products/stock_requests/stock_requests.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::products {

namespace {

enum ExchangeColumn { ExchangeName, ExchangeStock, ExchangePrice, ExchangeQuantity, ExchangeRemove, ExchangeColumns };

QString exchangeMoney(double value) {
    return groupedWhole(value) + QStringLiteral(" so'm");
}

}  // namespace

NewExchangeScreen::NewExchangeScreen(ApiClient& client, TransferEditorInput input, QWidget* parent)
    : QWidget(parent), m_client(client) {
    setObjectName(QStringLiteral("newExchangeScreen"));
    const bool productsFixed = input.productsFixed;
    m_bloc = std::make_unique<TransferEditorBloc>(client, std::move(input),
                                                  sozlamalar::configOf(sozlamalar::NumberFormatOption::spaceDot2));
    auto* layout = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout;
    auto* back = new QPushButton(this);
    back->setObjectName(QStringLiteral("newExchangeBack"));
    back->setToolTip(QStringLiteral("Orqaga"));
    back->setFlat(true);
    AppStyle::setIcon(*back, QStringLiteral("arrow_back"), AppColors::text, 22);
    connect(back, &QPushButton::clicked, this, [this] {
        if (!m_closing)
            Q_EMIT finished(false);
    });
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("newExchangeTitle"));
    m_title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    titleRow->addWidget(back);
    titleRow->addWidget(m_title, 1);
    layout->addLayout(titleRow);
    m_operation = plainLabel(QString(), this, QStringLiteral("newExchangeOperation"), LabelWrap::Words);
    layout->addWidget(m_operation);
    auto* branches = new QHBoxLayout;
    m_sender = new QComboBox(this);
    m_sender->setObjectName(QStringLiteral("newExchangeSender"));
    m_receiver = new QComboBox(this);
    m_receiver->setObjectName(QStringLiteral("newExchangeReceiver"));
    branches->addWidget(m_sender, 1);
    branches->addWidget(m_receiver, 1);
    layout->addLayout(branches);
    auto* choices = new QHBoxLayout;
    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("newExchangeStatus"));
    m_priceType = new QComboBox(this);
    m_priceType->setObjectName(QStringLiteral("newExchangePriceType"));
    for (const PriceTypeChoice& type : transferPriceTypes())
        m_priceType->addItem(type.label, type.id);
    choices->addWidget(m_status, 1);
    choices->addWidget(m_priceType, 1);
    layout->addLayout(choices);
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("newExchangeComment"));
    m_comment->setPlaceholderText(QStringLiteral("Izoh"));
    layout->addWidget(m_comment);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("newExchangeSearch"));
    m_search->setPlaceholderText(QStringLiteral("Mahsulot qidirish yoki Scan"));
    layout->addWidget(m_search);
    if (productsFixed)
        m_search->hide();
    m_lines = new QTableWidget(0, ExchangeColumns, this);
    m_lines->setObjectName(QStringLiteral("newExchangeLines"));
    m_lines->setHorizontalHeaderLabels(
        {QStringLiteral("Mahsulot"), QStringLiteral("Omborda"), QStringLiteral("Narx"), QStringLiteral("Miqdor"), {}});
    m_lines->horizontalHeader()->setSectionResizeMode(ExchangeName, QHeaderView::Stretch);
    m_lines->verticalHeader()->hide();
    layout->addWidget(m_lines, 1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(QStringLiteral("Jami Summa:"), this));
    m_total = plainLabel(QString(), this, QStringLiteral("newExchangeTotal"));
    totalRow->addWidget(m_total, 0, Qt::AlignRight);
    layout->addLayout(totalRow);
    m_message = plainLabel(QString(), this, QStringLiteral("newExchangeMessage"), LabelWrap::Words);
    layout->addWidget(m_message);
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("newExchangeSave"));
    m_save->setProperty("role", QStringLiteral("primary"));
    layout->addWidget(m_save);

    namespace ev = transfer_editor_event;
    connect(m_sender, &QComboBox::activated, this,
            [this](int index) { m_bloc->add(ev::SenderChosen{m_sender->itemData(index).toString()}); });
    connect(m_receiver, &QComboBox::activated, this,
            [this](int index) { m_bloc->add(ev::ReceiverChosen{m_receiver->itemData(index).toString()}); });
    connect(m_status, &QComboBox::activated, this,
            [this](int index) { m_bloc->add(ev::StatusChosen{m_status->itemData(index).toString()}); });
    connect(m_priceType, &QComboBox::activated, this,
            [this](int index) { m_bloc->add(ev::PriceTypeChosen{m_priceType->itemData(index).toString()}); });
    connect(m_comment, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(ev::CommentTyped{text}); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (!m_search->text().trimmed().isEmpty())
            searchProducts(m_search->text().trimmed());
    });
    connect(m_lines, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() != ExchangeQuantity)
            return;
        m_bloc->add(ev::QuantityTyped{item->row(), item->text()});
    });
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(ev::SubmitWanted{}); });
    // Drawn at the next turn of the event loop: a button that caused the change may still be
    // delivering its click when its card or row is rebuilt.
    connect(m_bloc.get(), &toolkit::bloc::BlocBase::stateChanged, this, &NewExchangeScreen::render,
            Qt::QueuedConnection);
    render();
    m_bloc->add(ev::Started{});
}

NewExchangeScreen::~NewExchangeScreen() = default;

QString NewExchangeScreen::message() const {
    return m_message->text();
}

void NewExchangeScreen::fillBranches(QComboBox* box, const QList<TransferBranch>& branches,
                                     const std::optional<QString>& id) {
    QList<std::pair<QString, QString>> items;
    for (const TransferBranch& branch : branches)
        items.append({branch.id, branch.name});
    fillDropdown(*box, items, id);
}

void NewExchangeScreen::render() {
    const TransferEditorState& state = m_bloc->state();
    const TransferDocument& document = state.document;
    const bool request = document.mode == ExchangeOperationMode::request;
    m_title->setText(document.isEdit() ? QStringLiteral("Tahrirlash")
                     : request         ? QStringLiteral("Mahsulot so‘rash")
                                       : QStringLiteral("Yangi o‘tkazma"));
    m_operation->setVisible(!document.isEdit());
    m_operation->setText(request ? QStringLiteral("Mahsulot so‘rovi: tanlangan filial tasdiqlagach mahsulotlar uning "
                                                  "omboridan sizning filialingizga o‘tadi.")
                                 : QStringLiteral("Mahsulot yuborish: qabul qiluvchi filial tasdiqlagach mahsulotlar "
                                                  "uning omboriga o‘tadi."));
    QList<TransferBranch> senders = request ? state.businessBranches : state.userBranches;
    QList<TransferBranch> receivers = request ? state.userBranches : state.businessBranches;
    if (request)
        senders.removeIf([&](const TransferBranch& b) { return document.receiverId && b.id == *document.receiverId; });
    else
        receivers.removeIf([&](const TransferBranch& b) { return document.senderId && b.id == *document.senderId; });
    m_filling = true;
    fillBranches(m_sender, senders, document.senderId);
    fillBranches(m_receiver, receivers, document.receiverId);
    QList<std::pair<QString, QString>> statuses;
    for (const boost::json::object& status : state.statuses)
        statuses.append({shownValue(status.if_contains("id")), shownValue(status.if_contains("status"))});
    fillDropdown(*m_status, statuses, document.statusId);
    m_status->setVisible(!document.isEdit());
    m_priceType->setCurrentIndex(m_priceType->findData(document.priceType));
    if (m_comment->text() != document.description)
        m_comment->setText(document.description);
    m_filling = false;
    renderLines();
    m_total->setText(exchangeMoney(document.total(m_bloc->numberFormat())));
    m_save->setText(document.isEdit() ? QStringLiteral("Yangilash") : QStringLiteral("Saqlash"));
    m_save->setEnabled(state.loaded && !state.saving && !state.saved);
    if (state.notice.serial != m_noticeShown) {
        m_noticeShown = state.notice.serial;
        m_message->setText(state.notice.text);
        m_message->setStyleSheet(QStringLiteral("color: #%1;").arg(state.notice.color & 0xFFFFFF, 6, 16, QChar(u'0')));
    }
    if (state.saved && !m_closing) {
        m_closing = true;
        QTimer::singleShot(kClosePause, this, [this] { Q_EMIT finished(true); });
    }
}

void NewExchangeScreen::renderLines() {
    const TransferDocument& document = m_bloc->state().document;
    m_filling = true;
    m_lines->setRowCount(int(document.lines.size()));
    for (int row = 0; row < document.lines.size(); ++row) {
        const TransferLine& line = document.lines[row];
        auto* name = new QTableWidgetItem(QStringLiteral("📌 ") + line.name);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_lines->setItem(row, ExchangeName, name);
        const double quantity = navigation::readTypedNumber(m_bloc->numberFormat(), line.quantityText).value_or(0.0);
        const bool over = quantity > line.amount;
        auto* stock = new QTableWidgetItem(QStringLiteral("Omborda: ") + QString::number(line.amount, 'f', 1) + u' ' +
                                           line.measurementName +
                                           (over ? QStringLiteral("  ⚠️ Oshiqcha kiritildi!") : QString()));
        stock->setFlags(stock->flags() & ~Qt::ItemIsEditable);
        stock->setForeground(over ? QColor(0xF4, 0x43, 0x36) : QColor(Qt::gray));
        m_lines->setItem(row, ExchangeStock, stock);
        if (document.priceType == kPriceCustom) {
            // A cell already typed in stays as it is: it takes its line's price only once.
            const QString key = line.productId.value_or(QString()) + u'/' + line.productTypePriceId.value_or(QString());
            auto* shown = qobject_cast<PriceInputCell*>(m_lines->cellWidget(row, ExchangePrice));
            if (!shown || shown->property("lineKey").toString() != key) {
                auto* cell =
                    new PriceInputCell(line.distributedPrice, m_bloc->numberFormat(), [this, row](double price) {
                        m_bloc->add(transfer_editor_event::PriceTyped{row, price});
                    });
                cell->setObjectName(QStringLiteral("newExchangePrice_%1").arg(row));
                cell->setProperty("lineKey", key);
                m_lines->setCellWidget(row, ExchangePrice, cell);
            }
            auto* blank = new QTableWidgetItem;
            blank->setFlags(blank->flags() & ~Qt::ItemIsEditable);
            m_lines->setItem(row, ExchangePrice, blank);
        } else {
            m_lines->removeCellWidget(row, ExchangePrice);
            auto* price = new QTableWidgetItem(QStringLiteral("Narx: ") + exchangeMoney(line.distributedPrice));
            price->setFlags(price->flags() & ~Qt::ItemIsEditable);
            m_lines->setItem(row, ExchangePrice, price);
        }
        m_lines->setItem(row, ExchangeQuantity, new QTableWidgetItem(line.quantityText));
        auto* remove = new QPushButton(m_lines);
        remove->setObjectName(QStringLiteral("newExchangeRemove_%1").arg(row));
        remove->setToolTip(QStringLiteral("O‘chirish"));
        remove->setFlat(true);
        AppStyle::setIcon(*remove, QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F), 18);
        connect(remove, &QPushButton::clicked, this,
                [this, row] { m_bloc->add(transfer_editor_event::LineRemoved{row}); });
        m_lines->setCellWidget(row, ExchangeRemove, remove);
    }
    m_filling = false;
}

void NewExchangeScreen::searchProducts(const QString& text) {
    const std::optional<QString> sender = m_bloc->state().document.senderId;
    if (!sender) {
        m_message->setText(QStringLiteral("Avval jo‘natuvchi filialni tanlang!"));
        return;
    }
    QPointer<NewExchangeScreen> self(this);
    [](QPointer<NewExchangeScreen> self, ApiClient& client, QString branchId, QString text) -> QCoro::Task<void> {
        QCoro::Task<std::optional<QString>> readingToken = storedAccessToken(client);
        const std::optional<QString> token = co_await readingToken;
        if (!self || !token)
            co_return;
        std::optional<QList<boost::json::object>> found;
        try {
            QCoro::Task<std::optional<QList<boost::json::object>>> searching =
                searchBranchProducts(client, branchId, *token, text);
            found = co_await searching;
        } catch (const std::exception&) {
            if (self)
                self->m_message->setText(QStringLiteral("⚠️ Qidirishda xatolik yuz berdi"));
            co_return;
        }
        if (!self || !found)
            co_return;
        if (found->isEmpty()) {
            self->m_message->setText(QStringLiteral("Mahsulot topilmadi: ") + text);
        } else if (found->size() == 1) {
            self->m_bloc->add(transfer_editor_event::ProductsFound{*found});
            self->m_search->clear();
        } else {
            pickSearchEntries(self, *found, QStringLiteral("exchangePick"), QStringLiteral("📦 Mavjud: "),
                              [self](const QList<boost::json::object>& ticked) {
                                  if (!self)
                                      return;
                                  self->m_bloc->add(transfer_editor_event::ProductsFound{ticked});
                                  self->m_search->clear();
                              });
        }
    }(self, m_client, *sender, text);
}

}  // namespace kavsar::products
