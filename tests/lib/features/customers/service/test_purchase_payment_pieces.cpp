// The lines of a supplier payment's card: what each says, in which colour, and how the
// debts read by their sign under the default number format.

#include "../customer_fixture.h"
#include "support/main/test_main.h"

#include "features/customers/service/purchase_payment_pieces.h"

#include <memory>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

namespace {

QLabel* textOf(QWidget* line) {
    return line->findChild<QLabel*>(QStringLiteral("lineText"));
}

// The line's colour: its text's ink, which its bar must fill with too.
QString colourOf(QWidget* line) {
    const QColor ink = textOf(line)->palette().color(QPalette::WindowText);
    const auto* bar = line->findChild<QFrame*>(QStringLiteral("lineBar"));
    if (!bar || !bar->autoFillBackground() || bar->palette().color(QPalette::Window) != ink)
        return QStringLiteral("bar differs");
    return ink.name();
}

enum class Piece { method, status, oldDebt, newDebt };

}  // namespace

Q_DECLARE_METATYPE(Piece)

class TestPurchasePaymentPieces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }

    void lines_data() {
        QTest::addColumn<Piece>("piece");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("struck");
        QTest::newRow("cash") << Piece::method << "Naqd" << 0.0 << "Naqd" << "#2e7d32" << false;
        QTest::newRow("card") << Piece::method << "PlastikKarta" << 0.0 << "Plastik karta" << "#1565c0" << false;
        QTest::newRow("bank") << Piece::method << "BankOrqali" << 0.0 << "Bank orqali" << "#6a1b9a" << false;
        QTest::newRow("balance") << Piece::method << "Mijoz_balance" << 0.0 << "Mijoz balansi" << "#ef6c00" << false;
        QTest::newRow("lower case is another type")
            << Piece::method << "naqd" << 0.0 << "Noma’lum to‘lov turi" << "#6b7280" << false;
        QTest::newRow("paid") << Piece::status << "TOLANGAN" << 0.0 << "To‘langan" << "#2e7d32" << false;
        QTest::newRow("unpaid") << Piece::status << "TOLANMAGAN" << 0.0 << "To‘lanmagan" << "#c62828" << false;
        QTest::newRow("partly") << Piece::status << "QISMAN_TOLANGAN" << 0.0 << "Qisman to‘langan" << "#ef6c00"
                                << false;
        QTest::newRow("other status") << Piece::status << "" << 0.0 << "Noma’lum holat" << "#6b7280" << false;
        QTest::newRow("old debt") << Piece::oldDebt << "" << 250000.0 << "Avvalgi qarz: 250 000" << "#c62828" << true;
        QTest::newRow("old credit") << Piece::oldDebt << "" << -250000.0 << "Avvalgi haqdorlik: 250 000" << "#2e7d32"
                                    << true;
        QTest::newRow("no old debt") << Piece::oldDebt << "" << 0.0 << "Avval qarz yo‘q edi" << "#6b7280" << true;
        QTest::newRow("old debt not a number")
            << Piece::oldDebt << "" << std::nan("") << "Avval qarz yo‘q edi" << "#6b7280" << true;
        QTest::newRow("new debt") << Piece::newDebt << "" << 1500.4 << "To‘lovdan keyingi qarz: 1 500" << "#c62828"
                                  << false;
        QTest::newRow("no new debt") << Piece::newDebt << "" << 0.0 << "To‘lovdan keyin qarz yo‘q" << "#6b7280" << false;
        QTest::newRow("new credit") << Piece::newDebt << "" << -90000.0 << "To‘lovdan keyingi haqdorlik: 90 000"
                                    << "#2e7d32" << false;
    }
    void lines() {
        QFETCH(Piece, piece);
        QFETCH(QString, value);
        QFETCH(double, amount);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QFETCH(bool, struck);
        CustomerServices services = m_fixture.services();
        std::unique_ptr<QWidget> line;
        switch (piece) {
        case Piece::method:
            line.reset(buildPaymentMethodWidget(value, services.tr, nullptr));
            break;
        case Piece::status:
            line.reset(buildPaymentStatusWidget(value, services.tr, nullptr));
            break;
        case Piece::oldDebt:
            line.reset(buildDebtStatusWidget(services.formats, amount, services.tr, nullptr));
            break;
        case Piece::newDebt:
            line.reset(buildNewDebtStatusWidget(services.formats, amount, services.tr, nullptr));
            break;
        }
        QCOMPARE(textOf(line.get())->text(), text);
        QCOMPARE(colourOf(line.get()), colour);
        QCOMPARE(textOf(line.get())->font().strikeOut(), struck);
    }

    void dateSummaryAndDescription() {
        CustomerServices services = m_fixture.services();
        const QDateTime at(QDate(2025, 3, 3), QTime(14, 5));
        std::unique_ptr<QWidget> date(buildPurchaseDateWidget(at, nullptr));
        QCOMPARE(textOf(date.get())->text(), QStringLiteral("14:05 03.03.2025"));
        std::unique_ptr<QWidget> summary(buildPurchaseSummaryRow(at, services.formats, 1234567.8, services.tr, nullptr));
        QCOMPARE(summary->findChild<QLabel*>(QStringLiteral("purchaseTotal"))->text(),
                 QStringLiteral("Xarid summasi: 1 234 568"));
        QVERIFY(summary->findChild<QWidget*>(QStringLiteral("purchaseDate")));
        std::unique_ptr<QWidget> none(buildPurchaseDescriptionWidget(QString(), services.tr, nullptr));
        QCOMPARE(textOf(none.get())->text(), QStringLiteral("Izoh yo‘q"));
        // Spaces are a description of their own.
        std::unique_ptr<QWidget> blank(buildPurchaseDescriptionWidget(QStringLiteral("   "), services.tr, nullptr));
        QCOMPARE(textOf(blank.get())->text(), QStringLiteral("Izoh:    "));
    }

private:
    CustomerFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestPurchasePaymentPieces)
#include "test_purchase_payment_pieces.moc"
