// The program against the demo server through its real pages: the owner opens the settings,
// changes the dollar rate and the number format and sees the counter's prices written in the
// new format, then adds a branch placed on the map by a tap.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/formats/number_format.h"
#include "features/counter/widgets/counter_context.h"
#include "kit/map/map_view.h"
#include "kit/widgets/app_dialog.h"
#include "shell/root/app.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;

class TestDemoSettingsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerChangesRateFormatAndAddsBranch() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/settings"));
        QWidget* general = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((general = findShown<QWidget>(QStringLiteral("settingsHubCard_1"))), 10000);
        QTest::mouseClick(general, Qt::LeftButton);
        QWidget* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = findShown<QWidget>(QStringLiteral("generalSettingsPage"))), 10000);

        // The dollar rate.
        QPushButton* rate = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((rate = page->findChild<QPushButton*>(QStringLiteral("currencyButton"))) &&
                                     rate->isEnabled() && rate->text().contains(QStringLiteral(": 12 650.00 ")),
                                 10000);
        QTest::mouseClick(rate, Qt::LeftButton);
        AppDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = findShown<AppDialog>(QStringLiteral("currencyDialog"))), 5000);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("currencyField"));
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("13000"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("currencySave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(rate->text().contains(QStringLiteral(": 13 000.00 ")), 10000);
        QCOMPARE(m_program.server().catalogue().dollarRate, 13000.0);

        // The number format: the point groups the thousands from now on.
        auto* option = page->findChild<QRadioButton*>(QStringLiteral("numberFormatOption_1"));
        QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(8, option->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(m_program.app().numberFormatStore().option() == NumberFormatOption::dotComma2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(rate->text().contains(QStringLiteral(": 13.000,00 ")), 5000);

        // A branch placed on the map by a tap.
        const qsizetype branchesBefore = m_program.server().catalogue().branches.size();
        QPushButton* add = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((add = page->findChild<QPushButton*>(QStringLiteral("branchAdd"))), 10000);
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT((dialog = findShown<AppDialog>(QStringLiteral("addBranchDialog"))), 20000);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("branchNameField")),
                         QStringLiteral("Sergeli filiali"));
        auto* map = dialog->findChild<MapView*>(QStringLiteral("branchMap"));
        const QPoint tap(map->width() / 4, map->height() / 4);
        const GeoPoint tapped = map->pointAt(QPointF(tap));
        QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, tap);
        QCOMPARE(map->marker(), std::optional<GeoPoint>(tapped));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("addBranchAdd")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().catalogue().branches.size(), branchesBefore + 1, 10000);
        const BranchModel& added = m_program.server().catalogue().branches.last();
        QCOMPARE(added.name, QStringLiteral("Sergeli filiali"));
        QVERIFY(std::abs(added.latitude - tapped.latitude) < 1e-9);
        QVERIFY(std::abs(added.longitude - tapped.longitude) < 1e-9);
        // The list is read again and shows it.
        QTRY_VERIFY_WITH_TIMEOUT(findShown<QWidget>(QStringLiteral("branchRow_") + added.id), 10000);

        // The counter writes its prices in the chosen format.
        m_program.router().go(QStringLiteral("/trade-window"));
        QLineEdit* search = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((search = findShown<QLineEdit>(QStringLiteral("productSearchField"))), 15000);
        // The counter has read its branch once its payment buttons stand.
        QTRY_VERIFY_WITH_TIMEOUT(findShown<QPushButton>(QStringLiteral("quickPay_pm-cash")), 15000);
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const QList<ProductForTradeModel>& shelf = shop.products.value(shop.branches.first().id);
        const auto dear = std::find_if(shelf.begin(), shelf.end(), [](const ProductForTradeModel& p) {
            return p.salePrice >= 1000 && !p.barcode.isEmpty();
        });
        QVERIFY(dear != shelf.end());
        search->setFocus();
        QTest::keyClicks(search, dear->barcode);
        QTest::keyClick(search, Qt::Key_Return);
        QLabel* price = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((price = findShown<QLabel>(QStringLiteral("unitPrice"))), 15000);
        const QString written =
            counter::formatCounterMoney(m_program.app().numberFormatStore().formatter(), dear->salePrice, false);
        QCOMPARE(price->text(), written);
        // The point groups the thousands now.
        QVERIFY2(written.contains(u'.') && !written.contains(u' '), qPrintable(written));
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoSettingsEndToEnd)
#include "test_demo_settings_end_to_end.moc"
