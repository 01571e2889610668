#include "features/sales/receipts/dialog/sale_invoice.h"

#include "core/records/trade/trade_info_model.h"
#include "core/translation/tr.h"
#include "features/sales/receipts/dialog/trade_info_amounts.h"
#include "kit/images/qr/qr_code.h"
#include "kit/style/date_extensions.h"
#include "toolkit/numbers/money.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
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
constexpr qreal kInvoiceCellPadding = 2;
constexpr qreal kInvoiceFooter = 16;
// The smallest size a text is brought down to before it is cut short with "…".
constexpr qreal kInvoiceSmallestText = 5;
// The columns' shares of the table, which spans the page: their widths in points as first
// drawn, too narrow for a five-digit price in som.
const qreal kInvoiceColumns[] = {25, 120, 40, 60, 80};

QString invoiceLabel(const Tr& tr, const char* key, const QString& value) {
    return tr.text(QString::fromLatin1(key)) + QStringLiteral(": ") + value;
}

QString invoiceDash(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("—") : text;
}

// A font of `size` points for a device of `dpi` dots per inch. Without hinting its advances
// scale with the size alone, so the widths measured here hold on every printer.
QFont invoiceFont(const QString& family, qreal size, bool bold, qreal dpi) {
    QFont font(family);
    font.setPointSizeF(size * 72.0 / dpi);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Measures in points: a device of 72 dots per inch.
class InvoiceMeasure {
public:
    explicit InvoiceMeasure(QString family) : m_family(std::move(family)), m_device(1, 1, QImage::Format_RGB32) {
        constexpr int kDotsPerMeter = 2835;  // 72 dpi
        m_device.setDotsPerMeterX(kDotsPerMeter);
        m_device.setDotsPerMeterY(kDotsPerMeter);
    }

    QFontMetricsF metrics(qreal size, bool bold) const {
        return QFontMetricsF(invoiceFont(m_family, size, bold, 72), &m_device);
    }
    qreal width(const QString& text, qreal size, bool bold) const {
        return metrics(size, bold).horizontalAdvance(text);
    }

    // The text made to fit its box's width: smaller, and cut short as a last resort.
    InvoiceText fitted(InvoiceText text) const {
        const qreal room = text.box.width();
        while (width(text.text, text.size, text.bold) > room && text.size > kInvoiceSmallestText)
            text.size = std::max(kInvoiceSmallestText, text.size - 0.5);
        if (width(text.text, text.size, text.bold) > room)
            text.text = metrics(text.size, text.bold).elidedText(text.text, Qt::ElideRight, room);
        return text;
    }

    // At most `count` lines broken at blanks, the last cut short with "…" when the text goes on.
    QStringList lines(const QString& text, qreal size, qreal room, int count) const {
        const QFontMetricsF measure = metrics(size, false);
        const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
        QStringList out;
        QString current;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString joined = current.isEmpty() ? words[i] : current + u' ' + words[i];
            if (current.isEmpty() || measure.horizontalAdvance(joined) <= room) {
                current = joined;
            } else if (out.size() + 1 < count) {
                out << current;
                current = words[i];
            } else {
                current += u' ' + words.mid(i).join(u' ');
                break;
            }
        }
        out << measure.elidedText(current, Qt::ElideRight, room);
        return out;
    }

private:
    QString m_family;
    QImage m_device;
};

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
    // Sizes are in the page's units, whatever the device's resolution: a point size alone
    // would be scaled by the device and again by the painter.
    const qreal dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    for (const InvoiceText& text : layout.texts) {
        painter.setFont(invoiceFont(fontFamily, text.size, text.bold, dpi));
        painter.setPen(text.colour);
        painter.drawText(text.box, int(text.align) | Qt::TextSingleLine, text.text);
    }
    if (!layout.qrBox.isEmpty()) {
        // White modules on the navy band.
        QImage symbol = qrImage(layout.qrText.toUtf8(), 240, 0);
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

bool printSaleInvoiceOn(QPrinter& printer, const SaleInvoiceLayout& layout, const QString& fontFamily) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The A4 page in points, scaled to whatever paper the printer has.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const qreal scale = std::min(paper.width() / layout.page.width(), paper.height() / layout.page.height());
    painter.scale(scale, scale);
    paintSaleInvoice(painter, layout, fontFamily);
    painter.end();
    return true;
}

QString unitPriceTitle(const Tr& tr, bool dollar) {
    const QString label = tr.text(QStringLiteral("unit_price")).section(u':', 0, 0).trimmed();
    return label + QStringLiteral(" (") + (dollar ? QStringLiteral("$") : QStringLiteral("So'm")) + u')';
}

SaleInvoiceLayout layoutSaleInvoice(const TradeInfoModel& sale, const Tr& tr, const QString& fontFamily) {
    SaleInvoiceLayout layout;
    const InvoiceMeasure measure(fontFamily);
    const auto place = [&layout, &measure](InvoiceText text) { layout.texts << measure.fitted(std::move(text)); };
    const TradeContent& trade = sale.trade;
    const bool dollar = isDollarTrade(sale);
    const double totalValue = tradeTotal(sale, dollar);
    const QString total = formatTradeMoneyValue(dollar, totalValue);
    const qreal left = kInvoiceMargin;
    const qreal width = layout.page.width() - 2 * kInvoiceMargin;
    const qreal half = width / 2;
    qreal y = kInvoiceMargin;

    // Header band: the invoice at the left end, the date towards the right, the QR code last.
    const QString website = trade.branch.websiteUrl.value_or(QString());
    const bool qr = !website.isEmpty();
    const qreal bandHeight = (qr ? kInvoiceQrSide : 14) + 2 * kInvoiceBandPadding;
    layout.boxes << InvoiceBox{QRectF(left, y, width, bandHeight), kInvoiceNavy, false};
    const QRectF inner(left + kInvoiceBandPadding, y + kInvoiceBandPadding, width - 2 * kInvoiceBandPadding,
                       bandHeight - 2 * kInvoiceBandPadding);
    const qreal innerHalf = inner.width() / 2;
    const QString date = invoiceLabel(tr, "purchase.date", TimestampToFormattedDate::toFormattedDate(trade.payDate));
    place({QRectF(inner.left(), inner.top(), innerHalf, inner.height()),
           invoiceLabel(tr, "purchase.invoice", trade.invoice.value_or(QString())), 10, false, Qt::white});
    const qreal qrRoom = qr ? kInvoiceQrSide + kInvoiceBandPadding : 0;
    place({QRectF(inner.left() + innerHalf, inner.top(), innerHalf - qrRoom, inner.height()), date, 8, false, Qt::white,
           Qt::AlignRight | Qt::AlignVCenter});
    if (qr) {
        layout.qrBox = QRectF(inner.right() - kInvoiceQrSide, inner.top(), kInvoiceQrSide, kInvoiceQrSide);
        layout.qrText = website;
    }
    y += bandHeight + kInvoiceGap;

    // Two columns of 8-point lines.
    const QString customerName = trade.customer ? trade.customer->name : QString();
    const QString customerPhone = trade.customer ? trade.customer->phoneNumber : QString();
    const QStringList leftLines{
        invoiceLabel(tr, "purchase.payment_method",
                     tr.text(QStringLiteral("payment_method.") + trade.payMethod.type.toLower())),
        invoiceLabel(tr, "purchase.payment_status",
                     tr.text(QStringLiteral("payment_status2.") + trade.paymentStatus.status)),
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
    for (int i = 0; i < leftLines.size(); ++i)
        place(
            {QRectF(left, y + i * kInvoiceSmallLine, half - kInvoiceCellPadding, kInvoiceSmallLine), leftLines[i], 8});
    for (int i = 0; i < rightLines.size(); ++i)
        place({QRectF(left + half, y + i * kInvoiceSmallLine, half, kInvoiceSmallLine), rightLines[i], 8});
    y += std::max(leftLines.size(), rightLines.size()) * kInvoiceSmallLine + kInvoiceGap;

    // Products.
    if (sale.tradeProductList.isEmpty()) {
        place({QRectF(left, y, width, 16), QStringLiteral("Mahsulotlar ro'yxati mavjud emas / No products available"),
               10, false, kInvoiceRed});
        y += 16;
    } else {
        qreal shares = 0;
        for (const qreal column : kInvoiceColumns)
            shares += column;
        QList<qreal> columns;
        for (const qreal column : kInvoiceColumns)
            columns << column * width / shares;
        const auto row = [&](const QStringList& cells, qreal height, const QColor& fill, const QColor& colour) {
            qreal x = left;
            for (int c = 0; c < cells.size(); ++c) {
                const QRectF cell(x, y, columns[c], height);
                layout.boxes << InvoiceBox{cell, fill, true};
                const QRectF inside = cell.adjusted(kInvoiceCellPadding, 1, -kInvoiceCellPadding, -1);
                // The name takes two lines; each is a text of its own, broken here once.
                const QStringList lines =
                    c == 1 ? measure.lines(cells[c], 10, inside.width(), 2) : QStringList{cells[c]};
                const qreal lineHeight = inside.height() / lines.size();
                for (int l = 0; l < lines.size(); ++l)
                    place({QRectF(inside.left(), inside.top() + l * lineHeight, inside.width(), lineHeight), lines[l],
                           10, false, colour, Qt::AlignCenter});
                x += columns[c];
            }
            y += height;
        };
        row({QStringLiteral("№"), tr.text(QStringLiteral("products")), tr.text(QStringLiteral("quantity")),
             unitPriceTitle(tr, dollar), tr.text(QStringLiteral("total_amount"))},
            kInvoiceHeaderRow, kInvoiceNavy, Qt::white);
        // The document has one page: the lines beyond it are summed in one line, and what the
        // lines do not account for takes another, both kept room for.
        const qreal bottom = layout.page.height() - kInvoiceMargin - kInvoiceFooter - kInvoiceGap - 2 * kInvoiceRow;
        double shown = 0;
        int number = 0;
        for (const TradeProductList& line : sale.tradeProductList) {
            if (y + kInvoiceRow > bottom)
                break;
            ++number;
            const double lineTotal = productTotalPrice(line, dollar);
            shown += lineTotal;
            row({QString::number(number), tradeLineName(line), tradeQuantityText(line.tradedQuantity),
                 formatTradeMoneyValue(dollar, productUnitPrice(line, dollar)),
                 formatTradeMoneyValue(dollar, lineTotal)},
                kInvoiceRow, kInvoiceGrey, Qt::black);
        }
        const qsizetype leftOut = sale.tradeProductList.size() - number;
        if (leftOut > 0) {
            double rest = 0;
            for (qsizetype i = number; i < sale.tradeProductList.size(); ++i)
                rest += productTotalPrice(sale.tradeProductList[i], dollar);
            shown += rest;
            qCWarning(lcSaleInvoice) << "invoice: lines beyond the page summed from" << number + 1;
            row({QString(), tr.text(QStringLiteral("sale_invoice.more_lines")).arg(leftOut), QString(), QString(),
                 formatTradeMoneyValue(dollar, rest)},
                kInvoiceRow, kInvoiceGrey, Qt::black);
        }
        const double unaccounted = toolkit::numbers::roundMoney(totalValue - toolkit::numbers::roundMoney(shown));
        if (unaccounted != 0) {
            row({QString(), tr.text(QStringLiteral("sale_invoice.adjustment")), QString(), QString(),
                 formatTradeMoneyValue(dollar, unaccounted)},
                kInvoiceRow, kInvoiceGrey, Qt::black);
        }
    }
    y += kInvoiceGap;

    // Footer.
    place({QRectF(left, y, half, kInvoiceFooter), tr.text(QStringLiteral("purchase.footer")), 8});
    place({QRectF(left + half, y, half, kInvoiceFooter), invoiceLabel(tr, "purchase.total_amount", total), 10, true,
           Qt::black, Qt::AlignRight | Qt::AlignVCenter});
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
    auto layout = std::make_shared<SaleInvoiceLayout>(layoutSaleInvoice(sale, tr, family));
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
            if (!printSaleInvoiceOn(*printer, *layout, family))
                qCWarning(lcSaleInvoice) << "invoice: the printer did not start";
        });
        dialog->open();
    });
}

}  // namespace kavsar::sales
