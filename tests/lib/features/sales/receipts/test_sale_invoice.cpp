// The A4 invoice of a sale: what the page says (header, both columns, the products table or
// its absence, the footer), the QR code only for a branch with a web address, and the page
// written as one A4 PDF page through QPdfWriter with its font, and drawn to an image.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/records/trade/trade_info_model.h"
#include "features/sales/receipts/dialog/sale_invoice.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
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

    void aLongSaleStaysOnOnePage() {
        TradeInfoModel sale = invoiceSale(false, true);
        for (int i = 0; i < 100; ++i)
            sale.tradeProductList << sale.tradeProductList.first();
        const SaleInvoiceLayout layout = layoutSaleInvoice(sale, *m_fixture->tr);
        for (const InvoiceText& text : layout.texts)
            QVERIFY2(text.box.bottom() <= layout.page.height() - 10 + 0.01, qPrintable(text.text));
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
