#include "features/sales/receipts/dialog/sale_invoice.h"

#include "core/records/trade/trade_info_model.h"
#include "core/translation/tr.h"
#include "features/customers/branch_qr/branch_qr_dialog.h"
#include "features/sales/receipts/dialog/trade_info_amounts.h"
#include "kit/style/date_extensions.h"

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <memory>

Q_LOGGING_CATEGORY(lcSaleInvoice, "kavsar.trade.sale_invoice")

namespace kavsar::sales {

namespace {

constexpr qreal kInvoiceMargin = 10;
constexpr qreal kInvoiceGap = 8;
constexpr qreal kInvoiceBandPadding = 5;
constexpr qreal kInvoiceQrSide = 30;
constexpr qreal kInvoiceSmallLine = 12;  // an 8-point line
constexpr qreal kInvoiceHeaderRow = 18;
constexpr qreal kInvoiceRow = 28;  // two 10-point lines
const qreal kInvoiceColumns[] = {25, 120, 40, 60, 80};

QString invoiceLabel(const Tr& tr, const char* key, const QString& value) {
    return tr.text(QString::fromLatin1(key)) + QStringLiteral(": ") + value;
}

QString invoiceDash(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("—") : text;
}

}  // namespace

void paintSaleInvoice(QPainter& painter, const SaleInvoiceLayout& layout, const QString& fontFamily) {
    for (const InvoiceBox& box : layout.boxes) {
        if (box.fill.isValid())
            painter.fillRect(box.box, box.fill);
        if (box.framed) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.box);
        }
    }
    for (const InvoiceText& text : layout.texts) {
        QFont font(fontFamily);
        font.setPointSizeF(text.size);
        font.setBold(text.bold);
        painter.setFont(font);
        painter.setPen(text.colour);
        const int flags = int(text.align) | (text.maxLines > 1 ? int(Qt::TextWordWrap) : 0);
        painter.save();
        painter.setClipRect(text.box);
        painter.drawText(text.box, flags, text.text);
        painter.restore();
    }
    if (!layout.qrBox.isEmpty()) {
        // White modules on the navy band.
        QImage symbol = customers::qrImage(layout.qrText.toUtf8(), 240, 0);
        if (!symbol.isNull()) {
            QImage white(symbol.size(), QImage::Format_ARGB32);
            white.fill(Qt::transparent);
            for (int y = 0; y < symbol.height(); ++y)
                for (int x = 0; x < symbol.width(); ++x)
                    if (qGray(symbol.pixel(x, y)) < 128)
                        white.setPixel(x, y, qRgb(255, 255, 255));
            painter.drawImage(layout.qrBox, white);
        }
    }
}

QString unitPriceTitle(const Tr& tr, bool dollar) {
    const QString label = tr.text(QStringLiteral("unit_price")).section(u':', 0, 0).trimmed();
    return label + QStringLiteral(" (") + (dollar ? QStringLiteral("$") : QStringLiteral("So'm")) + u')';
}

SaleInvoiceLayout layoutSaleInvoice(const TradeInfoModel& sale, const Tr& tr) {
    SaleInvoiceLayout layout;
    const TradeContent& trade = sale.trade;
    const bool dollar = isDollarTrade(sale);
    const QString total = formatTradeMoneyValue(dollar, tradeTotal(sale, dollar));
    const qreal left = kInvoiceMargin;
    const qreal width = layout.page.width() - 2 * kInvoiceMargin;
    qreal y = kInvoiceMargin;

    // Header band.
    const QString website = trade.branch.websiteUrl.value_or(QString());
    const bool qr = !website.isEmpty();
    const qreal bandHeight = (qr ? kInvoiceQrSide : 14) + 2 * kInvoiceBandPadding;
    layout.boxes << InvoiceBox{QRectF(left, y, width, bandHeight), kInvoiceNavy, false};
    const QRectF inner(left + kInvoiceBandPadding, y + kInvoiceBandPadding, width - 2 * kInvoiceBandPadding,
                       bandHeight - 2 * kInvoiceBandPadding);
    const QString date = invoiceLabel(tr, "purchase.date", TimestampToFormattedDate::toFormattedDate(trade.payDate));
    layout.texts << InvoiceText{inner, invoiceLabel(tr, "purchase.invoice", trade.invoice.value_or(QString())), 10, false,
                                Qt::white};
    if (qr) {
        layout.texts << InvoiceText{inner, date, 8, false, Qt::white, Qt::AlignHCenter | Qt::AlignVCenter};
        layout.qrBox = QRectF(inner.right() - kInvoiceQrSide, inner.top(), kInvoiceQrSide, kInvoiceQrSide);
        layout.qrText = website;
    } else {
        layout.texts << InvoiceText{inner, date, 8, false, Qt::white, Qt::AlignRight | Qt::AlignVCenter};
    }
    y += bandHeight + kInvoiceGap;

    // Two columns of 8-point lines.
    const QString customerName = trade.customer ? trade.customer->name : QString();
    const QString customerPhone = trade.customer ? trade.customer->phoneNumber : QString();
    const QStringList leftLines{
        invoiceLabel(tr, "purchase.payment_method", tr.text(QStringLiteral("payment_method.") + trade.payMethod.type.toLower())),
        invoiceLabel(tr, "purchase.payment_status", tr.text(QStringLiteral("payment_status2.") + trade.paymentStatus.status)),
        invoiceLabel(tr, "label.customer", customerName),
        QStringLiteral("Mijoz telefoni: ") + invoiceDash(customerPhone),
        QStringLiteral("Sotuvchi: ") + trade.trader.firstName + u' ' + trade.trader.lastName,
        QStringLiteral("Sotuvchi telefoni: ") + invoiceDash(trade.trader.phoneNumber),
    };
    const QStringList rightLines{
        invoiceLabel(tr, "purchase.total_amount", total),
        invoiceLabel(tr, "purchase.paid_amount", formatTradeMoneyValue(dollar, paidAmount(sale, dollar))),
        invoiceLabel(tr, "purchase.debt_amount", formatTradeMoneyValue(dollar, debtAmount(sale, dollar))),
        QStringLiteral("tel-1: ") + trade.branch.phoneNumber.value_or(QString()),
        QStringLiteral("tel-2: ") + trade.branch.secondPhoneNumber.value_or(QString()),
    };
    const qreal half = width / 2;
    for (int i = 0; i < leftLines.size(); ++i)
        layout.texts << InvoiceText{QRectF(left, y + i * kInvoiceSmallLine, half, kInvoiceSmallLine), leftLines[i], 8};
    for (int i = 0; i < rightLines.size(); ++i)
        layout.texts << InvoiceText{QRectF(left + half, y + i * kInvoiceSmallLine, half, kInvoiceSmallLine), rightLines[i], 8};
    y += std::max(leftLines.size(), rightLines.size()) * kInvoiceSmallLine + kInvoiceGap;

    // Products.
    const qreal footerHeight = 16;
    if (sale.tradeProductList.isEmpty()) {
        layout.texts << InvoiceText{QRectF(left, y, width, 16),
                                    QStringLiteral("Mahsulotlar ro'yxati mavjud emas / No products available"), 10, false,
                                    kInvoiceRed};
        y += 16;
    } else {
        const QStringList headers{QStringLiteral("№"), tr.text(QStringLiteral("products")), tr.text(QStringLiteral("quantity")),
                                  unitPriceTitle(tr, dollar), tr.text(QStringLiteral("total_amount"))};
        qreal x = left;
        for (int c = 0; c < headers.size(); ++c) {
            const QRectF cell(x, y, kInvoiceColumns[c], kInvoiceHeaderRow);
            layout.boxes << InvoiceBox{cell, kInvoiceNavy, true};
            layout.texts << InvoiceText{cell.adjusted(2, 0, -2, 0), headers[c], 10, false, Qt::white, Qt::AlignCenter};
            x += kInvoiceColumns[c];
        }
        y += kInvoiceHeaderRow;
        const qreal bottom = layout.page.height() - kInvoiceMargin - footerHeight - kInvoiceGap;
        int number = 0;
        for (const TradeProductList& line : sale.tradeProductList) {
            // The document has one page: lines beyond it are left out.
            if (y + kInvoiceRow > bottom) {
                qCWarning(lcSaleInvoice) << "invoice: lines beyond the page left out from" << number + 1;
                break;
            }
            ++number;
            const QStringList cells{QString::number(number), tradeLineName(line), tradeQuantityText(line.tradedQuantity),
                                    formatTradeMoneyValue(dollar, productUnitPrice(line, dollar)),
                                    formatTradeMoneyValue(dollar, productTotalPrice(line, dollar))};
            x = left;
            for (int c = 0; c < cells.size(); ++c) {
                const QRectF cell(x, y, kInvoiceColumns[c], kInvoiceRow);
                layout.boxes << InvoiceBox{cell, kInvoiceGrey, true};
                layout.texts << InvoiceText{cell.adjusted(2, 1, -2, -1), cells[c], 10, false, Qt::black, Qt::AlignCenter,
                                            c == 1 ? 2 : 1};
                x += kInvoiceColumns[c];
            }
            y += kInvoiceRow;
        }
    }
    y += kInvoiceGap;

    // Footer.
    const QRectF footer(left, y, width, footerHeight);
    layout.texts << InvoiceText{footer, tr.text(QStringLiteral("purchase.footer")), 8};
    layout.texts << InvoiceText{footer, invoiceLabel(tr, "purchase.total_amount", total), 10, true, Qt::black,
                                Qt::AlignRight | Qt::AlignVCenter};
    return layout;
}

QString invoiceFontFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/ofont_Roboto.ttf"));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

void printSaleInvoice(QWidget* parent, const TradeInfoModel& sale, const Tr& tr) {
    const QString family = invoiceFontFamily();
    if (family.isEmpty()) {
        qCWarning(lcSaleInvoice) << "invoice: the font asset is missing";
        return;
    }
    auto layout = std::make_shared<SaleInvoiceLayout>(layoutSaleInvoice(sale, tr));
    QPointer<QWidget> owner(parent);
    // After the next frame, so the button's press is drawn before the dialog opens.
    QTimer::singleShot(0, parent, [owner, layout, family] {
        if (!owner)
            return;
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setFullPage(true);
        auto* dialog = new QPrintDialog(printer.get(), owner);
        dialog->setObjectName(QStringLiteral("saleInvoicePrintDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, qOverload<>(&QDialog::accepted), dialog, [printer, layout, family] {
            QPainter painter;
            if (!painter.begin(printer.get())) {
                qCWarning(lcSaleInvoice) << "invoice: the printer did not start";
                return;
            }
            // The A4 page in points, scaled to whatever paper the printer has.
            const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
            const qreal scale = std::min(paper.width() / layout->page.width(), paper.height() / layout->page.height());
            painter.scale(scale, scale);
            paintSaleInvoice(painter, *layout, family);
            painter.end();
        });
        dialog->open();
    });
}

}  // namespace kavsar::sales
