// The warning of a form that pays more out of a cash desk than it holds: which desks it names,
// with what they hold and what is paid from them.

#include "support/main/test_main.h"

#include "core/formats/number_format.h"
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
        const AppNumberFormatter formatter;
        QStringList expected;
        for (const ShortDesk& desk : named) {
            const auto money = [this, &desk, &formatter](double amount) {
                return desk.dollar ? MoneyFormatterX::formatToDollar(formatter, amount)
                                   : MoneyFormatterX::formatToSum(formatter, amount, *m_tr);
            };
            expected << m_tr->text(QStringLiteral("cash_desk.short_warning"))
                            .arg(desk.shown, money(desk.holds), money(desk.paid));
        }
        QCOMPARE(deskShortageWarning(*m_tr, formatter, desks, outflows), expected.join(u'\n'));
    }

    // The sums in the number format the user chose, so'm and dollars alike.
    void writesTheSumsInTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("som");
        QTest::addColumn<QString>("dollar");
        QTest::newRow("space, point") << NumberFormatOption::spaceDot2
                                      << "holds 121 655.50 UZS and 500 000.00 UZS is being paid"
                                      << "holds $10.00 and $20.25 is being paid";
        QTest::newRow("point, comma") << NumberFormatOption::dotComma2
                                      << "holds 121.655,50 UZS and 500.000,00 UZS is being paid"
                                      << "holds $10,00 and $20,25 is being paid";
        QTest::newRow("comma, point") << NumberFormatOption::commaDot2
                                      << "holds 121,655.50 UZS and 500,000.00 UZS is being paid"
                                      << "holds $10.00 and $20.25 is being paid";
        QTest::newRow("no fraction") << NumberFormatOption::space0
                                     << "holds 121 656 UZS and 500 000 UZS is being paid"
                                     << "holds $10 and $20 is being paid";
    }

    void writesTheSumsInTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, som);
        QFETCH(QString, dollar);
        const AppNumberFormatter formatter(configOf(option));
        const QString cash = QStringLiteral("Naqd");
        const QList<BalanceItem> desks{{121655.5, cash, QStringLiteral("SOM"), QString()},
                                       {10, cash, QStringLiteral("DOLLAR"), QString()}};
        const QString somWarning = deskShortageWarning(*m_tr, formatter, desks, {{cash, false, 500000}});
        QVERIFY2(somWarning.contains(som), qPrintable(somWarning));
        const QString dollarWarning = deskShortageWarning(*m_tr, formatter, desks, {{cash, true, 20.25}});
        QVERIFY2(dollarWarning.contains(dollar), qPrintable(dollarWarning));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
};

KAVSAR_TEST_GUILESS_MAIN(TestDeskShortage)
#include "test_desk_shortage.moc"
