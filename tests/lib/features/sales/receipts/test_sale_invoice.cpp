// The A4 invoice of a sale: what the page says (header, both columns, the products table or
// its absence, the footer), the QR code only for a branch with a web address, and the page
// written as one A4 PDF page through QPdfWriter with its font, and drawn to an image.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/paper/pdf_words.h"

#include "core/records/trade/trade_info_model.h"
#include "features/sales/receipts/dialog/sale_invoice.h"
#include "features/sales/receipts/dialog/trade_info_amounts.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::sales;

namespace {

TradeInfoModel invoiceSale(bool dollar, bool withLines) {
    TradeInfoModel sale;
    sale.trade.invoice = QStringLiteral("1024");
    sale.trade.payDate = 1718000000000;  // 10.06.2024
    sale.trade.dollar = dollar ? QStringLiteral("DOLLAR") : QStringLiteral("SOM");
    sale.trade.totalSum = 30000;
    sale.trade.paidSum = 20000;
    sale.trade.debtSum = 10000;
    sale.trade.payMethod.type = QStringLiteral("Naqd");
    sale.trade.trader.firstName = QStringLiteral("Ali");
    sale.trade.trader.lastName = QStringLiteral("Valiyev");
    sale.trade.branch.phoneNumber = QStringLiteral("+998711234567");
    if (withLines) {
        TradeProductList line;
        line.product = ProductInfo{};
        line.product->name = QStringLiteral("Non");
        line.tradedQuantity = 2;
        line.totalSalePrice = 30000;
        line.totalSalePriceDollar = dollar ? 3 : 0;
        sale.tradeProductList << line;
    }
    return sale;
}

// A som sale after one of its two loaves came back: its total is below its lines' sum.
TradeInfoModel returnedSale() {
    TradeInfoModel sale = invoiceSale(false, false);
    const auto line = [&sale](const char* name, double quantity, double total) {
        TradeProductList sold;
        sold.product = ProductInfo{};
        sold.product->name = QString::fromUtf8(name);
        sold.tradedQuantity = quantity;
        sold.totalSalePrice = total;
        sale.tradeProductList << sold;
    };
    line("Non", 2, 25200);
    line(
        "Qaymoq yog'liligi yigirma foiz, bir litrli shisha idishda, bugun ertalab sog'ilgan sigir sutidan "
        "qo'lda tayyorlangan",
        1, 48000);
    line("Televizor", 3, 1234567.5);
    sale.trade.totalSum = 25200 + 48000 + 1234567.5 - 12600;
    sale.trade.paidSum = sale.trade.totalSum;
    sale.trade.debtSum = 0;
    sale.trade.customer = CustomerTradeModel{};
    sale.trade.customer->name = QStringLiteral("Abdulla Qodiriy nomidagi kutubxona xodimlari kasaba uyushmasi");
    return sale;
}

// A som amount as the page shows it ("1 234 567,50 so'm"), read from the words pdftotext found.
std::optional<double> somAmountOf(const QStringList& words) {
    QString text = words.join(QString());
    text.remove(QStringLiteral("so'm"));
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The words whose middle lies in `box`, in reading order.
QStringList wordsIn(const PdfPage& page, const QRectF& box) {
    QStringList words;
    for (const PdfWord& word : page.words) {
        if (box.contains(word.box.center()))
            words << word.text;
    }
    return words;
}

PdfPage printedPage(const SaleInvoiceLayout& layout, int dpi, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(dpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    if (!printSaleInvoiceOn(printer, layout, invoiceFontFamily()))
        return {};
    const PdfReading reading = readPdfWords(path);
    if (!reading.fault.isEmpty() || reading.pages.size() != 1) {
        qWarning().noquote() << "pdf reading:" << reading.fault << reading.pages.size();
        return {};
    }
    return reading.pages.first();
}

QStringList textsOf(const SaleInvoiceLayout& layout) {
    QStringList texts;
    for (const InvoiceText& text : layout.texts)
        texts << text.text;
    return texts;
}

}  // namespace

class TestSaleInvoice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<ShellFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void aSomSaleSaysItsFiguresInSom() {
        const Tr& tr = *m_fixture->tr;
        const SaleInvoiceLayout layout = layoutSaleInvoice(invoiceSale(false, true), tr);
        const QStringList texts = textsOf(layout);
        const QString total = tr.text(QStringLiteral("purchase.total_amount")) + QStringLiteral(": 30 000,00 so'm");
        QVERIFY(texts.contains(tr.text(QStringLiteral("purchase.invoice")) + QStringLiteral(": 1024")));
        QVERIFY(texts.contains(tr.text(QStringLiteral("purchase.date")) + QStringLiteral(": 10.06.2024")));
        QVERIFY(texts.contains(tr.text(QStringLiteral("purchase.payment_method")) + QStringLiteral(": Naqd")));
        QVERIFY(texts.contains(QStringLiteral("Mijoz telefoni: —")));
        QVERIFY(texts.contains(QStringLiteral("Sotuvchi: Ali Valiyev")));
        QVERIFY(texts.contains(QStringLiteral("Sotuvchi telefoni: —")));
        QVERIFY(texts.contains(tr.text(QStringLiteral("purchase.debt_amount")) + QStringLiteral(": 10 000,00 so'm")));
        QVERIFY(texts.contains(QStringLiteral("tel-1: +998711234567")));
        QVERIFY(texts.contains(QStringLiteral("tel-2: ")));
        QVERIFY(texts.contains(unitPriceTitle(tr, false)));
        QVERIFY(unitPriceTitle(tr, false).endsWith(QStringLiteral(" (So'm)")));
        QVERIFY(!unitPriceTitle(tr, false).contains(u':'));
        QVERIFY(texts.contains(QStringLiteral("Non")));
        QVERIFY(texts.contains(QStringLiteral("2.0")));
        QVERIFY(texts.contains(QStringLiteral("15 000,00 so'm")));
        // The footer total is the right column's total.
        QCOMPARE(texts.count(total), 2);
        QCOMPARE(layout.texts.last().text, total);
        QVERIFY(layout.texts.last().bold);
        QVERIFY(layout.qrBox.isEmpty());
    }

    void aDollarSaleSaysDollars() {
        const Tr& tr = *m_fixture->tr;
        TradeInfoModel sale = invoiceSale(true, true);
        sale.trade.branch.websiteUrl = QStringLiteral("https://shop.example");
        const SaleInvoiceLayout layout = layoutSaleInvoice(sale, tr);
        const QStringList texts = textsOf(layout);
        QVERIFY(texts.contains(unitPriceTitle(tr, true)));
        QVERIFY(unitPriceTitle(tr, true).endsWith(QStringLiteral(" ($)")));
        QVERIFY(texts.contains(QStringLiteral("$1.50")));
        QVERIFY(texts.contains(tr.text(QStringLiteral("purchase.total_amount")) + QStringLiteral(": $3.00")));
        QCOMPARE(layout.qrText, QStringLiteral("https://shop.example"));
        QCOMPARE(layout.qrBox.size(), QSizeF(30, 30));
    }

    void aSaleWithoutLinesPrintsTheRedNote() {
        const SaleInvoiceLayout layout = layoutSaleInvoice(invoiceSale(false, false), *m_fixture->tr);
        const auto note = std::find_if(layout.texts.begin(), layout.texts.end(), [](const InvoiceText& text) {
            return text.text == u"Mahsulotlar ro'yxati mavjud emas / No products available";
        });
        QVERIFY(note != layout.texts.end());
        QCOMPARE(note->colour, kInvoiceRed);
        QVERIFY(!textsOf(layout).contains(QStringLiteral("№")));
    }

    // The lines beyond the page are summed in one line, so the table still adds up to the total.
    void aLongSaleStaysOnOnePage() {
        const Tr& tr = *m_fixture->tr;
        TradeInfoModel sale = invoiceSale(false, true);
        for (int i = 0; i < 100; ++i)
            sale.tradeProductList << sale.tradeProductList.first();
        sale.trade.totalSum = 101 * 30000.0;
        const SaleInvoiceLayout layout = layoutSaleInvoice(sale, tr);
        for (const InvoiceText& text : layout.texts)
            QVERIFY2(text.box.bottom() <= layout.page.height() - 10 + 0.01, qPrintable(text.text));
        const QStringList texts = textsOf(layout);
        const qsizetype shown = std::count_if(texts.begin(), texts.end(), [](const QString& text) {
            return text == u"30 000,00 so'm";
        });
        QVERIFY(shown > 10 && shown < 101);
        const qsizetype rest = texts.indexOf(tr.text(QStringLiteral("sale_invoice.more_lines")).arg(101 - shown));
        QVERIFY(rest >= 0);
        QVERIFY(texts.contains(formatTradeMoneyValue(false, (101 - shown) * 30000.0)));
        QVERIFY(!texts.contains(tr.text(QStringLiteral("sale_invoice.adjustment"))));
    }

    // The invoice as a printer gets it, at 72 and at 1200 dpi, read back by pdftotext: the same
    // words in the same places on both, each inside its own box (the page's margins, its column,
    // its table cell), and the table's line totals adding up to the footer's total.
    void printedInvoiceIsTheSameAtAnyResolution() {
        const SaleInvoiceLayout layout = layoutSaleInvoice(returnedSale(), *m_fixture->tr);
        QTemporaryDir dir;
        const PdfPage coarse = printedPage(layout, 72, dir.filePath(QStringLiteral("72.pdf")));
        const PdfPage fine = printedPage(layout, 1200, dir.filePath(QStringLiteral("1200.pdf")));
        QVERIFY(!coarse.words.isEmpty());
        QCOMPARE(qRound(coarse.size.width()), 595);
        QCOMPARE(qRound(coarse.size.height()), 842);
        QCOMPARE(fine.size.toSize(), coarse.size.toSize());
        QCOMPARE(fine.words.size(), coarse.words.size());
        // pdftotext may read words of one line in another order: each is matched by its text.
        QList<PdfWord> unmatched = fine.words;
        for (const PdfWord& a : coarse.words) {
            const auto apart = [&a](const PdfWord& b) {
                return std::max({std::abs(a.box.left() - b.box.left()), std::abs(a.box.top() - b.box.top()),
                                 std::abs(a.box.right() - b.box.right()), std::abs(a.box.bottom() - b.box.bottom())});
            };
            const auto same = std::find_if(unmatched.begin(), unmatched.end(),
                                           [&](const PdfWord& b) { return b.text == a.text && apart(b) < 0.5; });
            QVERIFY2(same != unmatched.end(), qPrintable(QStringLiteral("%1 at %2,%3 is elsewhere at 1200 dpi")
                                                             .arg(a.text)
                                                             .arg(a.box.left())
                                                             .arg(a.box.top())));
            unmatched.erase(same);
        }
        for (const PdfPage* page : {&coarse, &fine}) {
            for (const PdfWord& word : page->words) {
                const bool inside = std::any_of(layout.texts.begin(), layout.texts.end(), [&](const InvoiceText& text) {
                    return text.box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box);
                });
                QVERIFY2(inside, qPrintable(QStringLiteral("%1 at %2,%3-%4,%5 leaves its box")
                                                .arg(word.text)
                                                .arg(word.box.left())
                                                .arg(word.box.top())
                                                .arg(word.box.right())
                                                .arg(word.box.bottom())));
            }
        }

        // The total column: the header's last cell, then one cell per line below it.
        QList<QRectF> totals;
        for (const InvoiceBox& box : layout.boxes) {
            if (box.framed && qFuzzyCompare(box.box.right(), layout.page.width() - 10))
                totals << box.box;
        }
        QVERIFY(totals.size() > 2);
        double sum = 0;
        for (qsizetype i = 1; i < totals.size(); ++i) {
            const std::optional<double> amount = somAmountOf(wordsIn(coarse, totals[i]));
            QVERIFY2(amount, qPrintable(wordsIn(coarse, totals[i]).join(u' ')));
            sum += *amount;
        }
        const QStringList footer = wordsIn(coarse, layout.texts.last().box);
        const qsizetype colon = footer.indexOf(QRegularExpression(QStringLiteral(".*:$")));
        QVERIFY(colon >= 0);
        const std::optional<double> footerTotal = somAmountOf(footer.mid(colon + 1));
        QVERIFY(footerTotal);
        QCOMPARE(*footerTotal, 1295167.5);
        QCOMPARE(std::round(sum * 100) / 100, *footerTotal);
    }

    void theDocumentIsOneA4PdfPageWithItsFont() {
        const QString family = invoiceFontFamily();
        QVERIFY(family.contains(QStringLiteral("Roboto")));
        const SaleInvoiceLayout layout = layoutSaleInvoice(invoiceSale(false, true), *m_fixture->tr);
        QByteArray pdf;
        {
            QBuffer buffer(&pdf);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
            writer.setResolution(72);
            QPainter painter(&writer);
            paintSaleInvoice(painter, layout, family);
        }
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), qsizetype(1));
        QVERIFY(pdf.contains("/MediaBox [0 0 595"));
        QVERIFY(pdf.contains("Roboto"));

        // Drawn to an image: the navy band at the top, white paper below the text.
        QImage page(596, 842, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            paintSaleInvoice(painter, layout, family);
        }
        QCOMPARE(page.pixelColor(300, 12).rgb(), kInvoiceNavy.rgb());
        QCOMPARE(page.pixelColor(300, 830).rgb(), QColor(Qt::white).rgb());
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestSaleInvoice)
#include "test_sale_invoice.moc"
