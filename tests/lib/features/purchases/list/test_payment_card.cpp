#include "../purchase_fixture.h"
#include "core/translation/tr.h"
#include "features/purchases/list/view/payment_card.h"
#include "kit/widgets/app_dialog.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::testing;

namespace {

PaymentPurchaseModel settlement(double paidSum, double paidSumDollar, const QString& note = QString()) {
    PaymentPurchaseModel entry;
    entry.paidSum = paidSum;
    entry.paidSumDollar = paidSumDollar;
    entry.oldDebt = 900000;
    entry.newDebt = 400000;
    entry.paymentMethodType = QStringLiteral("Naqd");
    entry.createdAt = QDateTime(QDate(2026, 1, 5), QTime(9, 30), Qt::UTC);
    entry.description = note;
    return entry;
}

PaymentPurchaseModel purchaseEntry(const QString& payStatus, double paidSum, QList<HistoryProductModel> products) {
    PaymentPurchaseModel entry = settlement(paidSum, 0);
    HistoryPurchaseModel purchase;
    purchase.id = QStringLiteral("p-1");
    purchase.totalSum = 36000;
    purchase.payStatus = payStatus;
    entry.purchase = purchase;
    entry.products = std::move(products);
    return entry;
}

HistoryProductModel line(const QString& name, double quantity, double price, const QString& unit) {
    HistoryProductModel product;
    product.name = name;
    product.purchasedQuantity = quantity;
    product.buyPrice = price;
    product.measurement = unit;
    return product;
}

QString labelText(QWidget& card, const QString& name) {
    auto* label = card.findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

}  // namespace

class TestPaymentCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<PurchaseFixture>(); }
    void cleanup() {
        m_card.reset();
        m_fixture.reset();
    }

    void settlementInSom() {
        PaymentCard& card = show(settlement(500000, 0, QStringLiteral("   ")));
        QCOMPARE(labelText(card, QStringLiteral("paymentAmount")),
                 m_fixture->shell.tr->text(QStringLiteral("payment.amount")) + QStringLiteral(": ") +
                     PaymentCard::moneyUZS(*m_fixture->formats, 500000) + QStringLiteral(" so'm"));
        QVERIFY(!PaymentCard::moneyUZS(*m_fixture->formats, 500000).contains(u'.'));
        QCOMPARE(labelText(card, QStringLiteral("paymentSettlementRemark")),
                 QStringLiteral("Taminotchi bilan hisob-kitob (Xaridsiz)"));
        QVERIFY(card.findChildren<QPushButton*>().isEmpty());
        // A note of blanks shows no note box.
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("paymentDescription")));
        QCOMPARE(card.property("cardColour").toString(), QColor(0xc8, 0xe6, 0xc9).name());
    }

    void settlementInDollars() {
        PaymentCard& card = show(settlement(160000, 12.5, QStringLiteral(" naqd berildi ")));
        QCOMPARE(labelText(card, QStringLiteral("paymentAmount")),
                 m_fixture->shell.tr->text(QStringLiteral("payment.amount")) + QStringLiteral(": $") +
                     PaymentCard::moneyUSD(*m_fixture->formats, 12.5));
        QCOMPARE(labelText(card, QStringLiteral("paymentDescriptionText")),
                 QStringLiteral("To‘lov izohi: naqd berildi"));
    }

    void colourFollowsThePayStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("paid") << QStringLiteral("TOLANGAN") << QColor(0xe3, 0xf2, 0xfd);
        QTest::newRow("unpaid") << QStringLiteral("TOLANMAGAN") << QColor(0xff, 0xeb, 0xee);
        QTest::newRow("in part") << QStringLiteral("QISMAN_TOLANGAN") << QColor(0xff, 0xfd, 0xe7);
        QTest::newRow("other") << QStringLiteral("BOSHQA") << QColor(0xbb, 0xde, 0xfb);
    }
    void colourFollowsThePayStatus() {
        QFETCH(QString, status);
        QFETCH(QColor, colour);
        PaymentCard& card = show(purchaseEntry(status, 1000, {}));
        QCOMPARE(card.property("cardColour").toString(), colour.name());
    }

    void purchaseWithoutPaymentOrLines() {
        PaymentCard& card = show(purchaseEntry(QStringLiteral("TOLANMAGAN"), 0, {}));
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("paymentMethod")));
        QVERIFY(card.findChild<QWidget*>(QStringLiteral("paymentStatus")));
        QVERIFY(!card.findChild<QLabel*>(QStringLiteral("paymentEditedBadge")));
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("purchaseProductsGrid")));
        QVERIFY(card.findChild<QPushButton*>(QStringLiteral("paymentDetails")));
        QVERIFY(!card.findChild<QLabel*>(QStringLiteral("paymentSettlementRemark")));
    }

    void goodsStripAndItsDialog() {
        PaymentPurchaseModel entry = purchaseEntry(QStringLiteral("TOLANGAN"), 36000,
                                                   {line(QStringLiteral("Un"), 3, 12000, QStringLiteral("qop")),
                                                    line(QStringLiteral("Tuz"), 1.5, 2000, QStringLiteral("kg"))});
        entry.purchase->isEdited = true;
        PaymentCard& card = show(entry);
        QVERIFY(card.findChild<QWidget*>(QStringLiteral("paymentMethod")));
        QVERIFY(card.findChild<QLabel*>(QStringLiteral("paymentEditedBadge")));
        const QList<QPushButton*> tiles = card.findChildren<QPushButton*>(QStringLiteral("purchaseProductTile"));
        QCOMPARE(tiles.size(), 2);
        QCOMPARE(labelText(*tiles[0], QStringLiteral("purchaseProductTileQuantity")), QStringLiteral("Soni: 3.0"));
        tiles[0]->click();
        AppDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_card->findChild<AppDialog*>(QStringLiteral("purchaseProductDialog"))));
        QCOMPARE(labelText(*dialog, QStringLiteral("purchaseProductQuantity")),
                 QStringLiteral("Olingan miqdor: 3.0 qop"));
        QCOMPARE(labelText(*dialog, QStringLiteral("purchaseProductPrice")), QStringLiteral("Dona narxi: 12000.0 UZS"));
        QCOMPARE(labelText(*dialog, QStringLiteral("purchaseProductTotal")), QStringLiteral("Jami summa: 36000.0 UZS"));
    }

    // A language chosen while the card is shown renames its texts at once; the goods strip,
    // whose photos were asked for once, stays as it was, below them.
    void textsFollowTheLanguage() {
        Tr& tr = *m_fixture->shell.tr;
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        // The language is saved with the preferences every test shares.
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        HistoryProductModel flour = line(QStringLiteral("Un"), 3, 12000, QStringLiteral("qop"));
        flour.photoId = QStringLiteral("ph-1");
        PaymentPurchaseModel entry = purchaseEntry(QStringLiteral("TOLANGAN"), 36000, {flour});
        entry.purchase->isEdited = true;
        PaymentCard& card = show(entry);
        QTRY_COMPARE(m_fixture->server().requests().size(), 1);
        auto* grid = card.findChild<QWidget*>(QStringLiteral("purchaseProductsGrid"));
        QVERIFY(grid);
        QCOMPARE(card.findChild<QPushButton*>(QStringLiteral("paymentDetails"))->text(), QStringLiteral("Batafsil"));

        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(card.findChildren<QPushButton*>(QStringLiteral("paymentDetails")).size(), 1);
        QCOMPARE(card.findChild<QPushButton*>(QStringLiteral("paymentDetails"))->text(),
                 QString::fromUtf8("Подробнее"));
        QCOMPARE(labelText(card, QStringLiteral("paymentEditedBadge")), QString::fromUtf8("Изменено"));
        QCOMPARE(labelText(*card.findChild<QWidget*>(QStringLiteral("paymentStatus")), QStringLiteral("lineText")),
                 QString::fromUtf8("Оплачено"));
        QCOMPARE(card.findChild<QWidget*>(QStringLiteral("purchaseProductsGrid")), grid);
        QCOMPARE(card.layout()->indexOf(grid), card.layout()->count() - 1);
        QCoreApplication::processEvents();
        QCOMPARE(m_fixture->server().requests().size(), 1);
        // The tiles and the figures they open speak the new language too, money in its unit.
        auto* tile = grid->findChild<QPushButton*>(QStringLiteral("purchaseProductTile"));
        QCOMPARE(labelText(*tile, QStringLiteral("purchaseProductTileQuantity")), QString::fromUtf8("Кол-во: 3.0"));
        tile->click();
        AppDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_card->findChild<AppDialog*>(QStringLiteral("purchaseProductDialog"))));
        QCOMPARE(labelText(*dialog, QStringLiteral("purchaseProductPrice")),
                 QString::fromUtf8("Цена за единицу: 12000.0 сум"));
        QCOMPARE(labelText(*dialog, QStringLiteral("purchaseProductTotal")), QString::fromUtf8("Сумма: 36000.0 сум"));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("purchaseProductClose"))->text(),
                 QString::fromUtf8("Закрыть"));
    }

    void plainNumbers_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 5.0 << QStringLiteral("5.0");
        QTest::newRow("fraction") << 1.5 << QStringLiteral("1.5");
        QTest::newRow("large") << 1234567.0 << QStringLiteral("1234567.0");
    }
    void plainNumbers() {
        QFETCH(double, value);
        QTEST(purchaseGridNumber(value), "text");
    }

private:
    PaymentCard& show(PaymentPurchaseModel entry) {
        PaymentCardServices services{*m_fixture->shell.client, *m_fixture->purchases, *m_fixture->shell.tr,
                                     *m_fixture->formats};
        m_card = std::make_unique<PaymentCard>(std::move(entry), services);
        m_card->resize(600, 700);
        m_card->show();
        return *m_card;
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<PaymentCard> m_card;
};

KAVSAR_TEST_MAIN(TestPaymentCard)
#include "test_payment_card.moc"
