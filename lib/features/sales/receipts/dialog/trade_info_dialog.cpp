#include "features/sales/receipts/dialog/trade_info_dialog.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/sales/receipts/dialog/trade_info_amounts.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/style/app_toast.h"
#include "kit/style/date_extensions.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kavsar::sales {

namespace {

constexpr int kDetailMaxWidth = 650;
constexpr int kDetailMaxHeight = 842;

QWidget* detailTile(const QString& label, const QString& value, const QString& name, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("tradeInfoTile_") + name);
    auto* row = insetRow(tile, 8, 6);
    QLabel* key = plainLabel(label + u':', tile);
    QLabel* shown = plainLabel(value, tile, QStringLiteral("tradeInfoValue_") + name);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setProperty("salesText", "bold");
    row->addWidget(key, 3);
    row->addWidget(shown, 4);
    return tile;
}

}  // namespace

TradeInfoDialog::TradeInfoDialog(SaleDetailServices services, QString tradeId, QWidget* parent)
    : AppDialog(services.tr.text(QStringLiteral("view_trade_info")), parent),
      m_services(std::move(services)),
      m_tradeId(std::move(tradeId)),
      m_bloc(std::make_unique<TradeInfoBloc>(m_services.trades)),
      m_images(std::make_unique<ImageSource>(
          [&client = m_services.client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })),
      m_invoice(nullptr),
      m_body(new QVBoxLayout),
      m_print(nullptr) {
    setObjectName(QStringLiteral("tradeInfoDialog"));
    Tr& tr = m_services.tr;
    setMaximumSize(kDetailMaxWidth, kDetailMaxHeight);
    resize(kDetailMaxWidth, 640);

    QVBoxLayout* outer = content();
    // The frame's title row names the dialog; the band under it carries the sale's number.
    auto* band = sheetDrawnWidget(this, QStringLiteral("tradeInfoHeader"));
    auto* bandRow = new QHBoxLayout(band);
    m_invoice = plainLabel(QString(), band, QStringLiteral("tradeInfoInvoice"));
    bandRow->addStretch();
    bandRow->addWidget(m_invoice);
    outer->addWidget(band);

    QScrollArea* scroll = framelessScroll(this);
    auto* page = new QWidget(scroll);
    auto* column = new QVBoxLayout(page);
    column->addLayout(m_body);
    QLabel* note =
        plainLabel(tr.text(QStringLiteral("Bu hujjat yozuvlar uchun yaratilgan va A4 formatda chop etilishi mumkin / "
                                          "This document is generated for record-keeping and can be printed in A4 "
                                          "format")),
                   page, QStringLiteral("tradeInfoNote"), LabelWrap::Words);
    column->addWidget(note);
    column->addStretch();
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    auto* buttons = insetRow(nullptr, QMargins(12, 8, 12, 12));
    auto* close = translatedButton(tr, QStringLiteral("close"), this, QStringLiteral("tradeInfoClose"));
    connect(close, &QPushButton::clicked, this, &AppDialog::reject);
    buttons->addWidget(close);
    buttons->addStretch();
    if (m_services.printInvoice) {
        m_print = translatedButton(tr, QStringLiteral("Chop etish / Print"), this, QStringLiteral("tradeInfoPrint"));
        m_print->setProperty("role", QStringLiteral("primary"));
        connect(m_print, &QPushButton::clicked, this, [this] {
            if (const auto* loaded = std::get_if<TradeInfoSuccess>(&m_bloc->state()))
                m_services.printInvoice(this, loaded->trade);
        });
        buttons->addWidget(m_print);
    }
    outer->addLayout(buttons);

    connect(m_bloc.get(), &toolkit::bloc::BlocBase::stateChanged, this, [this] {
        render();
        if (const auto* failed = std::get_if<TradeInfoFailure>(&m_bloc->state()))
            AppToast::errorToast(this, failed->text);
    });
    // The labels are translated texts: the sale is drawn again in the new language.
    followLanguage(*this, tr, [this, &tr] {
        setTitle(tr.text(QStringLiteral("view_trade_info")));
        render();
    });
    connect(&m_services.formats, &NumberFormatStore::changed, this, &TradeInfoDialog::render);
    m_bloc->add(TradeInfoLaoded{m_tradeId});
}

TradeInfoDialog::~TradeInfoDialog() = default;

void TradeInfoDialog::render() {
    Tr& tr = m_services.tr;
    const TradeInfoState& state = m_bloc->state();
    const auto* loaded = std::get_if<TradeInfoSuccess>(&state);
    const QString invoice = loaded ? loaded->trade.trade.invoice.value_or(QString()) : m_tradeId;
    m_invoice->setText(tr.text(QStringLiteral("purchase.invoice")) + QStringLiteral(": ") + invoice);
    if (m_print)
        m_print->setVisible(loaded != nullptr);

    if (m_shown) {
        m_body->removeWidget(m_shown);
        m_shown->deleteLater();
        m_shown = nullptr;
    }
    auto* shown = new QWidget(this);
    auto* column = flushColumn(shown);
    if (loaded) {
        shown->setObjectName(QStringLiteral("tradeInfoLoaded"));
        column->addWidget(buildSummary(loaded->trade));
        column->addWidget(buildProducts(loaded->trade));
    } else if (std::holds_alternative<TradeInfoFailure>(state)) {
        shown->setObjectName(QStringLiteral("tradeInfoFailed"));
        QLabel* text =
            plainLabel(tr.text(QStringLiteral("Ma'lumotlarni yuklashda xato yuz berdi / Error occurred while "
                                              "loading data")),
                       shown, QStringLiteral("tradeInfoFailureText"), LabelWrap::Words);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
    } else {
        shown->setObjectName(QStringLiteral("tradeInfoLoading"));
        column->addWidget(progressRing(shown, QString()));
    }
    m_shown = shown;
    m_body->addWidget(shown);
}

QWidget* TradeInfoDialog::buildSummary(const TradeInfoModel& sale) {
    Tr& tr = m_services.tr;
    const AppNumberFormatter& formatter = m_services.formats.formatter();
    const TradeContent& trade = sale.trade;
    const bool dollar = isDollarTrade(sale);
    const TradeAmounts amounts = summaryAmounts(sale, dollar);
    const QList<std::pair<QString, QString>> tiles{
        {QStringLiteral("purchase.date"), TimestampToFormattedDate::toFormattedDate(trade.payDate)},
        {QStringLiteral("purchase.payment_method"),
         tr.text(QStringLiteral("payment_method.") + trade.payMethod.type.toLower())},
        {QStringLiteral("purchase.payment_status"),
         tr.text(QStringLiteral("payment_status2.") + trade.paymentStatus.status)},
        {QStringLiteral("purchase.customer"), trade.customer ? trade.customer->name : QString()},
        {QStringLiteral("purchase.total_amount"), formatTradeMoneyValue(tr, formatter, dollar, amounts.total)},
        {QStringLiteral("purchase.paid_amount"), formatTradeMoneyValue(tr, formatter, dollar, amounts.paid)},
        {QStringLiteral("purchase.debt_amount"), formatTradeMoneyValue(tr, formatter, dollar, amounts.debt)},
        {QStringLiteral("purchase.invoice"), trade.invoice.value_or(QString())},
    };
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("tradeInfoSummary"));
    auto* grid = new QGridLayout(block);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    const QWidget* top = window();
    const int columns = top && top->width() < 600 ? 1 : 2;
    for (int i = 0; i < tiles.size(); ++i) {
        const QString name = tiles[i].first.section(u'.', -1);
        grid->addWidget(detailTile(tr.text(tiles[i].first), tiles[i].second, name, block), i / columns, i % columns);
    }
    return block;
}

QWidget* TradeInfoDialog::buildProducts(const TradeInfoModel& sale) {
    Tr& tr = m_services.tr;
    const AppNumberFormatter& formatter = m_services.formats.formatter();
    const bool dollar = isDollarTrade(sale);
    auto* table = new QTableWidget(int(sale.tradeProductList.size()), 3, this);
    table->setObjectName(QStringLiteral("tradeInfoProducts"));
    table->setHorizontalHeaderLabels({tr.text(QStringLiteral("products")), tr.text(QStringLiteral("quantity")),
                                      tr.text(QStringLiteral("total_amount"))});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->setFixedHeight(300);
    table->setMinimumWidth(595);
    for (int row = 0; row < sale.tradeProductList.size(); ++row) {
        const TradeProductList& line = sale.tradeProductList[row];
        auto* cell = new QWidget(table);
        auto* layout = insetRow(cell, 4, 2);
        if (line.photoId && !line.photoId->isEmpty()) {
            layout->addWidget(new CachedImage(*m_images, *line.photoId, 4, 30, 30, cell));
        } else {
            auto* missing = iconGlyph(cell, QStringLiteral("image_not_supported"), QColor(0x98, 0xa2, 0xb3), 30);
            layout->addWidget(missing);
        }
        QLabel* name = plainLabel(tradeLineName(line), cell, QStringLiteral("tradeInfoProductName"));
        layout->addWidget(name, 1);
        table->setCellWidget(row, 0, cell);
        table->setItem(row, 1, new QTableWidgetItem(tradeQuantityText(line.tradedQuantity)));
        table->setItem(
            row, 2,
            new QTableWidgetItem(formatTradeMoneyValue(tr, formatter, dollar, productTotalPrice(line, dollar))));
        table->setRowHeight(row, 38);
    }
    return table;
}

TradeInfoDialog* showTradeInfoDialog(QWidget* parent, SaleDetailServices services, const QString& tradeId) {
    auto* dialog = new TradeInfoDialog(std::move(services), tradeId, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

}  // namespace kavsar::sales
