// The warning of a form that pays more out of a cash desk than it holds: which desks it names,
// with what they hold and what is paid from them.

#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "kit/style/money_formatter.h"
#include "shell/cash_desk/service/desk_shortage.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;

namespace {

// A desk the warning names: as it is shown, its currency, what it holds and what is paid.
struct ShortDesk {
    QString shown;
    bool dollar = false;
    double holds = 0;
    double paid = 0;
};

}  // namespace

Q_DECLARE_METATYPE(QList<kavsar::BalanceItem>)
Q_DECLARE_METATYPE(QList<kavsar::DeskOutflow>)
Q_DECLARE_METATYPE(QList<ShortDesk>)

class TestDeskShortage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("en_US"));
    }

    void namesEachDeskPaidBeyondWhatItHolds_data() {
        QTest::addColumn<QList<BalanceItem>>("desks");
        QTest::addColumn<QList<DeskOutflow>>("outflows");
        QTest::addColumn<QList<ShortDesk>>("named");
        const QString cash = QStringLiteral("Naqd");
        const QString card = QStringLiteral("Plastik karta");
        const QList<BalanceItem> desks{{121655, cash, QStringLiteral("SOM"), QString()},
                                       {10, cash, QStringLiteral("DOLLAR"), QString()}};
        QTest::newRow("more than it holds") << desks << QList<DeskOutflow>{{cash, false, 500000}}
                                            << QList<ShortDesk>{{QStringLiteral("Cash"), false, 121655, 500000}};
        QTest::newRow("less") << desks << QList<DeskOutflow>{{cash, false, 100000}} << QList<ShortDesk>{};
        QTest::newRow("all it holds") << desks << QList<DeskOutflow>{{cash, false, 121655}} << QList<ShortDesk>{};
        QTest::newRow("rows of one desk add up")
            << desks << QList<DeskOutflow>{{cash, false, 100000}, {cash, false, 30000}}
            << QList<ShortDesk>{{QStringLiteral("Cash"), false, 121655, 130000}};
        QTest::newRow("dollars are a desk of their own")
            << desks << QList<DeskOutflow>{{cash, false, 100000}, {cash, true, 20}}
            << QList<ShortDesk>{{QStringLiteral("Cash"), true, 10, 20}};
        QTest::newRow("a desk not listed holds nothing")
            << desks << QList<DeskOutflow>{{card, false, 1}}
            << QList<ShortDesk>{{QStringLiteral("Plastic card"), false, 0, 1}};
        QTest::newRow("a pay method the texts do not name")
            << desks << QList<DeskOutflow>{{QStringLiteral("Click"), false, 5}}
            << QList<ShortDesk>{{QStringLiteral("Click"), false, 0, 5}};
        QTest::newRow("nothing paid, money back, no pay method")
            << desks << QList<DeskOutflow>{{cash, false, 0}, {cash, false, -500000}, {QString(), false, 500000}}
            << QList<ShortDesk>{};
    }

    void namesEachDeskPaidBeyondWhatItHolds() {
        QFETCH(QList<BalanceItem>, desks);
        QFETCH(QList<DeskOutflow>, outflows);
        QFETCH(QList<ShortDesk>, named);
        QStringList expected;
        for (const ShortDesk& desk : named) {
            const auto money = [this, &desk](double amount) {
                return desk.dollar ? MoneyFormatterX::formatToDollar(amount)
                                   : MoneyFormatterX::formatToSum(amount, *m_tr);
            };
            expected << m_tr->text(QStringLiteral("cash_desk.short_warning"))
                            .arg(desk.shown, money(desk.holds), money(desk.paid));
        }
        QCOMPARE(deskShortageWarning(*m_tr, desks, outflows), expected.join(u'\n'));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
};

KAVSAR_TEST_GUILESS_MAIN(TestDeskShortage)
#include "test_desk_shortage.moc"
