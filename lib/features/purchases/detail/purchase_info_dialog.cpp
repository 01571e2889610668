#include "features/purchases/detail/purchase_info_dialog.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/purchase_repository.h"
#include "core/translation/tr.h"
#include "features/transfers/transfer_document.h"
#include "features/transfers/transfer_editor_bloc.h"
#include "features/transfers/view/new_exchange_screen.h"
#include "features/transfers/view/transfer_list_page.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/money_formatter.h"
#include "kit/style/plain_label.h"
#include "kit/style/share_file.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/sub_line_delegate.h"
#include "toolkit/json/json.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace kavsar::purchases {

namespace {

QLabel* purchaseInfoLabel(const QString& text, QWidget* parent, const QString& objectName = QString()) {
    auto* label = plainLabel(text, parent);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

void purchaseInfoLook(QLabel* label, int pixelSize, bool bold, const QColor& colour) {
    setPixelFont(*label, pixelSize, bold);
    setTextColour(*label, colour);
}

// A figure of the summary: the dollar amount large with the so'm under it when there is one,
// otherwise the so'm amount alone.
QWidget* purchaseInfoTile(const AppNumberFormatter& money, const QString& title, const QColor& colour, double som,
                          double dollar, QWidget* parent) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("purchaseInfoTile"));
    auto* layout = new QVBoxLayout(tile);
    auto* caption = purchaseInfoLabel(title, tile, QStringLiteral("purchaseInfoTileTitle"));
    purchaseInfoLook(caption, 12, false, Qt::gray);
    layout->addWidget(caption);
    if (dollar > 0) {
        auto* main = purchaseInfoLabel(MoneyFormatterX::formatToDollar(money, dollar), tile,
                                       QStringLiteral("purchaseInfoTileValue"));
        purchaseInfoLook(main, 16, true, colour);
        layout->addWidget(main);
        auto* sum = purchaseInfoLabel(money.format(som), tile, QStringLiteral("purchaseInfoTileSum"));
        purchaseInfoLook(sum, 11, true, Qt::gray);
        layout->addWidget(sum);
    } else {
        auto* main =
            purchaseInfoLabel(money.format(som), tile, QStringLiteral("purchaseInfoTileValue"));
        purchaseInfoLook(main, 16, true, colour);
        layout->addWidget(main);
    }
    return tile;
}

// A price cell: the dollar figure with the so'm under it, small and grey, when the price was
// entered in dollars; the so'm figure alone otherwise.
QTableWidgetItem* purchaseInfoPriceCell(const AppNumberFormatter& money, bool inDollars, double dollar, double som) {
    if (!inDollars)
        return new QTableWidgetItem(money.format(som));
    auto* cell = new QTableWidgetItem(MoneyFormatterX::formatToDollar(money, dollar));
    cell->setData(SubLineDelegate::SubLineRole, money.format(som));
    return cell;
}

// Four figures in a row that wraps: each 200 wide in a window of 600 or more, as wide as the
// box in a narrower one.
class PurchaseInfoSummaryBox : public QFrame {
public:
    explicit PurchaseInfoSummaryBox(QWidget* parent) : QFrame(parent), m_grid(new QGridLayout(this)) {
        setObjectName(QStringLiteral("purchaseInfoSummary"));
        m_grid->setHorizontalSpacing(20);
        m_grid->setVerticalSpacing(12);
        m_grid->setSizeConstraint(QLayout::SetNoConstraint);
    }

    void addTile(QWidget* tile) {
        m_tiles.append(tile);
        m_perRow = 0;
        arrange();
    }

    // As narrow as one figure: the row is laid out again for whatever width it gets.
    QSize minimumSizeHint() const override {
        const QMargins margins = m_grid->contentsMargins() + contentsMargins();
        return {kTileWidth + margins.left() + margins.right(), m_grid->totalMinimumSize().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        arrange();
    }

private:
    static constexpr int kTileWidth = 200;

    void arrange() {
        const bool wide = window()->width() >= 600;
        const QMargins margins = m_grid->contentsMargins();
        const int room = contentsRect().width() - margins.left() - margins.right();
        const int perRow =
            wide ? qMax(1, (room + m_grid->horizontalSpacing()) / (kTileWidth + m_grid->horizontalSpacing())) : 1;
        if (perRow == m_perRow && wide == m_wide)
            return;
        m_perRow = perRow;
        m_wide = wide;
        for (QWidget* tile : std::as_const(m_tiles))
            m_grid->removeWidget(tile);
        for (qsizetype at = 0; at < m_tiles.size(); ++at) {
            QWidget* tile = m_tiles[at];
            if (wide)
                tile->setFixedWidth(kTileWidth);
            else {
                tile->setMinimumWidth(0);
                tile->setMaximumWidth(QWIDGETSIZE_MAX);
            }
            m_grid->addWidget(tile, int(at / perRow), int(at % perRow),
                              wide ? Qt::AlignLeft | Qt::AlignTop : Qt::Alignment());
        }
        // What is left of a wide row stays empty at its end.
        for (int column = 0; column <= int(m_tiles.size()); ++column)
            m_grid->setColumnStretch(column, 0);
        if (wide)
            m_grid->setColumnStretch(perRow, 1);
    }

    QGridLayout* m_grid;
    QList<QWidget*> m_tiles;
    int m_perRow = 0;
    bool m_wide = false;
};

QString purchaseInfoQuantity(double quantity) {
    QString text = QString::number(quantity, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

}  // namespace

transfers::TransferLine purchaseTransferLine(const PurchaseProductGetDtoList& line) {
    transfers::TransferLine transfer;
    transfer.productId = line.productId;
    transfer.productTypePriceId = line.productTypePriceId;
    transfer.name = line.name;
    transfer.measurementName = line.measurement;
    transfer.amount = line.quantity;
    transfer.buyPrice = line.buyPrice;
    transfer.salePrice = line.salePrice;
    transfer.distributedPrice = line.buyPrice;
    transfer.quantityText = QString::fromStdString(toolkit::json::formatDecimal(line.quantity));
    return transfer;
}

QString purchaseLineMargin(double buyPrice, double salePrice) {
    if (!(buyPrice > 0))
        return QStringLiteral("0%");
    return QString::number((salePrice - buyPrice) / buyPrice * 100.0, 'f', 1) + u'%';
}

PurchaseInfoDialog::PurchaseInfoDialog(ApiClient& client, PurchaseRepository& purchases, const Tr& tr,
                                       const AppNumberFormatter& money, QWidget* context, QString purchaseId)
    : AppDialog(tr.text(QStringLiteral("purchase.header_title")), context ? context->window() : nullptr),
      m_client(client),
      m_tr(tr),
      m_money(money),
      m_context(context),
      m_purchaseId(std::move(purchaseId)),
      m_bloc(new PurchaseInfoBloc(purchases, this)) {
    setObjectName(QStringLiteral("purchaseInfoDialog"));
    setModal(true);
    setMaximumSize(950, 900);
    setTitleIcon(QStringLiteral("receipt_long"), AppColors::primary);
    QVBoxLayout* layout = content();

    auto* scroll = framelessScroll(this);
    auto* holder = new QWidget(scroll);
    m_body = flushColumn(holder);
    scroll->setWidget(holder);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    m_transfer = new QPushButton(tr.text(QStringLiteral("purchase.transfer_to_branch")), this);
    m_transfer->setObjectName(QStringLiteral("purchaseInfoTransfer"));
    // The action keeps its label beside the icon.
    m_transfer->setIcon(AppStyle::icon(QStringLiteral("swap_horiz"), AppColors::white, 18));
    m_transfer->hide();
    connect(m_transfer, &QPushButton::clicked, this, [this] { openTransfer(); });
    buttons->addWidget(m_transfer);
    m_print = roleButton(m_tr.text(QStringLiteral("purchase_info.print")), this, QStringLiteral("purchaseInfoPrint"),
                         ButtonRole::primary);
    m_print->setIcon(AppStyle::icon(QStringLiteral("print"), AppColors::white, 18));
    m_print->hide();
    connect(m_print, &QPushButton::clicked, this, [this] { printInvoice(); });
    buttons->addWidget(m_print);
    auto* done = new QPushButton(m_tr.text(QStringLiteral("purchase_info.close")), this);
    done->setObjectName(QStringLiteral("purchaseInfoClose"));
    connect(done, &QPushButton::clicked, this, &AppDialog::reject);
    buttons->addWidget(done);
    layout->addLayout(buttons);
    resize(950, 700);

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &PurchaseInfoDialog::onState);
    m_bloc->add(purchases::purchase_info_event::DataLoaded{m_purchaseId});
}

void PurchaseInfoDialog::onState() {
    const PurchaseInfoState state = m_bloc->state();
    const bool kindChanged = m_shownKind != state.index();
    m_shownKind = state.index();
    if (m_content) {
        m_content->deleteLater();
        m_content = nullptr;
    }
    m_transfer->setVisible(std::holds_alternative<purchase_info_state::PurchaseInfoSuccess>(state));
    m_print->setVisible(std::holds_alternative<purchase_info_state::PurchaseInfoSuccess>(state));
    if (std::holds_alternative<purchase_info_state::PurchaseInfoLoading>(state)) {
        m_content = progressRing(nullptr, QStringLiteral("purchaseInfoLoading"));
        m_body->addWidget(m_content);
    } else if (const auto* success = std::get_if<purchase_info_state::PurchaseInfoSuccess>(&state)) {
        m_content = new QWidget;
        auto* column = flushColumn(m_content);
        column->addWidget(buildSummary(success->view));
        // The lines keep their width and scroll sideways in a narrower dialog.
        auto* card = new QScrollArea(m_content);
        card->setObjectName(QStringLiteral("purchaseInfoLinesCard"));
        card->setFixedHeight(500);
        card->setWidgetResizable(true);
        card->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* table = new QTableWidget(0, 6, card);
        table->setObjectName(QStringLiteral("purchaseInfoLines"));
        // The heading polishes itself while the table is made, before the table has its name;
        // polished again, it takes the tint of the named rule.
        repolish(*table->horizontalHeader());
        table->setMinimumWidth(900);
        card->setWidget(table);
        column->addWidget(card);
        m_body->addWidget(m_content);
        fillLines(success->view);
    } else if (const auto* failure = std::get_if<purchase_info_state::PurchaseInfoFailure>(&state)) {
        if (kindChanged)
            AppToast::errorToast(this, failure->errorText);
    }
}

QWidget* PurchaseInfoDialog::buildSummary(const PurchaseViewModel& view) {
    double dollarBuy = 0.0;
    double dollarSale = 0.0;
    double somSale = 0.0;
    // A dollar figure leads a tile only when it is the whole of it: every line that counts in the
    // tile priced in dollars. The dollars of some lines above the so'm total of all would read
    // as the purchase's total.
    bool buyAllInDollars = true;
    bool saleAllInDollars = true;
    for (const PurchaseProductGetDtoList& line : view.purchaseProductGetDtoList) {
        somSale += line.salePrice * line.quantity;
        if (line.buyPriceDollarCheck)
            dollarBuy += line.buyPriceDollar * line.quantity;
        else if (line.buyPrice * line.quantity != 0.0)
            buyAllInDollars = false;
        if (line.salePriceDollarCheck)
            dollarSale += line.salePriceDollar * line.quantity;
        else if (line.salePrice * line.quantity != 0.0)
            saleAllInDollars = false;
    }
    if (!buyAllInDollars)
        dollarBuy = 0.0;
    if (!saleAllInDollars)
        dollarSale = 0.0;
    auto* box = new PurchaseInfoSummaryBox(m_content);
    const PurchaseModel& purchase = view.purchase;
    box->addTile(purchaseInfoTile(m_money, m_tr.text(QStringLiteral("purchase_info.total_buy")),
                                  QColor(0xef, 0x6c, 0x00), purchase.totalSum, dollarBuy, box));
    // The view holds no sale total in so'm; its lines' sale prices make it.
    box->addTile(purchaseInfoTile(m_money, m_tr.text(QStringLiteral("purchase_info.total_sale")),
                                  QColor(0x15, 0x65, 0xc0), somSale, dollarSale, box));
    box->addTile(purchaseInfoTile(m_money, m_tr.text(QStringLiteral("purchase_info.paid")), QColor(0x2e, 0x7d, 0x32),
                                  purchase.paidSum, 0.0, box));
    box->addTile(purchaseInfoTile(m_money, m_tr.text(QStringLiteral("purchase_info.debt")), QColor(0xc6, 0x28, 0x28),
                                  purchase.debtSum, 0.0, box));
    return box;
}

void PurchaseInfoDialog::fillLines(const PurchaseViewModel& view) {
    auto* table = m_content->findChild<QTableWidget*>(QStringLiteral("purchaseInfoLines"));
    table->setHorizontalHeaderLabels(
        {m_tr.text(QStringLiteral("product_table_product")), m_tr.text(QStringLiteral("purchase_info.quantity")),
         m_tr.text(QStringLiteral("product_table_buy_price")), m_tr.text(QStringLiteral("product_table_sale_price")),
         m_tr.text(QStringLiteral("purchase_info.margin")), m_tr.text(QStringLiteral("product_table_total"))});
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The figures' columns are as wide as their headers or figures: a fixed width cut the
    // longer headers on both sides.
    for (int column = 1; column < table->columnCount(); ++column)
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setItemDelegate(new SubLineDelegate(table));
    QFont medium = table->font();
    medium.setWeight(QFont::Medium);
    QFont bold = table->font();
    bold.setBold(true);
    for (const PurchaseProductGetDtoList& line : view.purchaseProductGetDtoList) {
        const int row = table->rowCount();
        table->insertRow(row);
        auto* name = new QTableWidgetItem(line.name);
        name->setFont(medium);
        table->setItem(row, 0, name);
        table->setItem(row, 1, new QTableWidgetItem(purchaseInfoQuantity(line.quantity) + u' ' + line.measurement));
        table->setItem(row, 2, purchaseInfoPriceCell(m_money, line.buyPriceDollarCheck, line.buyPriceDollar, line.buyPrice));
        QTableWidgetItem* sale = purchaseInfoPriceCell(m_money, line.salePriceDollarCheck, line.salePriceDollar, line.salePrice);
        sale->setForeground(QColor(0x15, 0x65, 0xc0));
        table->setItem(row, 3, sale);
        auto* margin = new QTableWidgetItem(purchaseLineMargin(line.buyPrice, line.salePrice));
        margin->setForeground(QColor(0x2e, 0x7d, 0x32));
        margin->setFont(bold);
        table->setItem(row, 4, margin);
        auto* total = new QTableWidgetItem(m_money.format(line.totalSum));
        if (line.buyPriceDollarCheck) {
            total->setText(MoneyFormatterX::formatToDollar(m_money, line.buyPriceDollar * line.quantity));
            total->setData(SubLineDelegate::SubLineRole, m_money.format(line.totalSum));
            total->setForeground(QColor(0xef, 0x6c, 0x00));
        }
        table->setItem(row, 5, total);
    }
    // Rows as tall as their two-line prices, in whatever style sheet draws them.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

QCoro::Task<void> PurchaseInfoDialog::printInvoice() {
    const QPointer<QWidget> context = m_context;
    const QPointer<PurchaseInfoDialog> self(this);
    const QString id = m_purchaseId;
    const Tr& tr = m_tr;
    try {
        QCoro::Task<QByteArray> download =
            m_client.downloadFile(QStringLiteral("purchase/") + pathSegment(id) + QStringLiteral("/pdf"));
        const QByteArray pdf = co_await download;
        if (pdf.isEmpty())
            throw std::runtime_error("PDF bo'sh qaytdi");
        if (!self)
            co_return;
        auto saving = saveBytesAs(this, QStringLiteral("Harid PDF faylini saqlash"),
                                  QStringLiteral("harid_") + id + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"),
                                  pdf, QStringLiteral("purchaseInfoSaveDialog"));
        const std::optional<QString> saved = co_await std::move(saving);
        if (!saved)
            co_return;
        if (context)
            AppToast::successToast(context, tr.text(QStringLiteral("PDF fayl saqlandi")));
    } catch (const PlainException& e) {
        if (context)
            AppToast::errorToast(context, tr.text(QStringLiteral("PDF xatosi: ")) + e.message());
    } catch (const std::exception&) {
        if (context)
            AppToast::errorToast(context,
                                 tr.text(QStringLiteral("PDF xatosi: ")) + shownReason(std::current_exception()));
    }
}

QCoro::Task<void> PurchaseInfoDialog::openTransfer() {
    const QPointer<QWidget> context = m_context;
    const auto* shown = std::get_if<purchase_info_state::PurchaseInfoSuccess>(&m_bloc->state());
    if (!context || !shown)
        co_return;
    const PurchaseViewModel view = shown->view;
    const QPointer<PurchaseInfoDialog> self(this);
    ApiClient& client = m_client;
    const Tr& tr = m_tr;

    // A wait the user cannot dismiss: the editor opens when the goods are ready.
    QPointer<AppDialog> progress =
        new AppDialog(tr.text(QStringLiteral("Mahsulotlar tayyorlanmoqda...")), context->window());
    progress->setObjectName(QStringLiteral("purchaseTransferProgress"));
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->setModal(true);
    progress->setClosable(false);
    progress->content()->addWidget(progressRing(progress, QStringLiteral("purchaseTransferProgressRing")), 0,
                                   Qt::AlignCenter);
    progress->open();

    transfers::TransferEditorInput input;
    try {
        for (const PurchaseProductGetDtoList& line : view.purchaseProductGetDtoList)
            input.initialLines.append(purchaseTransferLine(line));
        if (input.initialLines.isEmpty())
            throw std::runtime_error("Harid mahsulotlari topilmadi");
    } catch (const std::exception&) {
        if (progress)
            progress->done(QDialog::Rejected);
        if (context)
            AppToast::errorToast(context, tr.text(QStringLiteral("O‘tkazma uchun mahsulotlarni olishda xatolik: ")) +
                                              shownReason(std::current_exception()));
        co_return;
    }
    if (progress)
        progress->done(QDialog::Accepted);
    if (self)
        self->reject();
    if (!context)
        co_return;
    input.mode = transfers::ExchangeOperationMode::transfer;
    input.preferredSender = view.purchase.branch.id;
    input.productsFixed = true;
    // A page over the caller's window, as the transfers page it leads to.
    auto* editor = new transfers::NewExchangeScreen(client, tr, std::move(input), context->window());
    editor->setWindowFlag(Qt::Window);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setWindowTitle(m_tr.text(QStringLiteral("Yangi o‘tkazma")));
    editor->resize(context->window()->size());
    QObject::connect(editor, &transfers::NewExchangeScreen::finished, editor,
                     [editor, context, &client, &tr](bool saved) {
                         editor->close();
                         if (!saved || !context)
                             return;
                         auto* transfers = new transfers::BarzadanBazagaScreen(client, tr, context->window());
                         transfers->setWindowFlag(Qt::Window);
                         transfers->setAttribute(Qt::WA_DeleteOnClose);
                         transfers->resize(context->window()->size());
                         transfers->show();
                     });
    editor->show();
}

QCoro::Task<void> showPurchaseInfoDialog(ApiClient& client, PurchaseRepository& purchases, const Tr& tr,
                                         const AppNumberFormatter& money, QWidget* context, QString purchaseId) {
    const QPointer<QWidget> caller(context);
    QCoro::Task<QStringList> permissionsRead = client.userStorage().fetchPermissions();
    const QStringList permissions = co_await permissionsRead;
    if (!caller)
        co_return;
    if (!permissions.contains(QStringLiteral("VIEW_PURCHASE"))) {
        AppToast::errorToast(caller, tr.text(QStringLiteral("Hisobotni ko'rish uchun ruxsat yo'q")));
        co_return;
    }
    auto* dialog = new PurchaseInfoDialog(client, purchases, tr, money, caller, std::move(purchaseId));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    DialogResult closed{dialog};
    co_await closed;
}

}  // namespace kavsar::purchases
