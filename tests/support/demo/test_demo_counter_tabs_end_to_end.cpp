// The program against the demo server through its real pages: a sale being made at the
// counter stays through a switch of the desktop tabs, is sold once from the counter opened
// again, and is not shown to the next user after a sign-out.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/counter/view/trade_window_page.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::counter;

class TestDemoCounterTabsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void aSaleStaysThroughATabSwitch() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const QList<ProductForTradeModel>& shelf = shop.products.value(shop.branches.first().id);
        const auto piece = std::find_if(shelf.begin(), shelf.end(),
                                        [](const ProductForTradeModel& p) { return p.measurementName == u"dona"; });
        QVERIFY(piece != shelf.end());

        QPointer<TradeWindowPage> counter = openCounter();
        QVERIFY(counter);
        scan(piece->barcode);
        scan(piece->barcode);
        QTRY_COMPARE_WITH_TIMEOUT(lineNames(), QStringList{piece->name}, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(quantityShown(), QStringLiteral("2"), 10000);

        // Away to the home tab, whose page takes the counter's place, and back.
        QVERIFY(selectTab(QStringLiteral("/a")));
        QTRY_VERIFY_WITH_TIMEOUT(!counter, 10000);
        QVERIFY(selectTab(QStringLiteral("/trade-window")));
        QTRY_VERIFY_WITH_TIMEOUT((counter = m_program.app().findChild<TradeWindowPage*>()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(lineNames(), QStringList{piece->name}, 10000);
        QCOMPARE(quantityShown(), QStringLiteral("2"));

        // Sold once from the counter opened again; the next sale starts empty.
        QTRY_VERIFY_WITH_TIMEOUT(cash() && cash()->isEnabled(), 10000);
        QTest::mouseClick(cash(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().trades().size(), qsizetype(1), 10000);
        QCOMPARE(m_program.server().trades().first().tradeProductList.size(), qsizetype(1));
        QCOMPARE(m_program.server().trades().first().tradeProductList.first().tradedQuantity, 2.0);
        QTRY_COMPARE_WITH_TIMEOUT(lineNames(), QStringList(), 10000);
        QVERIFY(selectTab(QStringLiteral("/a")));
        QTRY_VERIFY_WITH_TIMEOUT(!counter, 10000);
        QVERIFY(selectTab(QStringLiteral("/trade-window")));
        QTRY_VERIFY_WITH_TIMEOUT((counter = m_program.app().findChild<TradeWindowPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(cash(), 10000);
        QCOMPARE(lineNames(), QStringList());

        // A sale left at the counter goes with the user who signs out.
        scan(piece->barcode);
        QTRY_COMPARE_WITH_TIMEOUT(lineNames(), QStringList{piece->name}, 10000);
        QVERIFY(selectTab(QStringLiteral("/a")));
        QTRY_VERIFY_WITH_TIMEOUT(!counter, 10000);
        m_program.app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/login"), 10000);
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        QVERIFY(openCounter());
        QCOMPARE(lineNames(), QStringList());
        QCOMPARE(m_program.server().trades().size(), qsizetype(1));
    }

private:
    // Opens the counter by its route and waits until it can sell.
    TradeWindowPage* openCounter() {
        m_program.router().go(QStringLiteral("/trade-window"));
        TradeWindowPage* page = nullptr;
        if (!QTest::qWaitFor([&] { return (page = m_program.app().findChild<TradeWindowPage*>()) != nullptr; },
                             10000) ||
            !QTest::qWaitFor([this] { return cash() != nullptr; }, 10000))
            return nullptr;
        return page;
    }
    QPushButton* cash() { return m_program.app().findChild<QPushButton*>(QStringLiteral("quickPay_pm-cash")); }
    void scan(const QString& code) {
        auto* search = m_program.app().findChild<QLineEdit*>(QStringLiteral("productSearchField"));
        QVERIFY(search);
        search->setFocus();
        QTest::keyClicks(search, code);
        QTest::keyClick(search, Qt::Key_Return);
    }
    // The names the cart's rows show, top row first.
    QStringList lineNames() {
        QStringList names;
        auto* page = m_program.app().findChild<TradeWindowPage*>();
        if (!page)
            return names;
        for (QLabel* name : page->findChildren<QLabel*>(QStringLiteral("lineName"))) {
            if (name->isVisible())
                names << name->text();
        }
        return names;
    }
    QString quantityShown() {
        auto* page = m_program.app().findChild<TradeWindowPage*>();
        auto* field = page ? page->findChild<QLineEdit*>(QStringLiteral("quantityField")) : nullptr;
        return field ? field->text() : QString();
    }
    // Clicks the desktop tab of `route`, as the user switches tabs.
    bool selectTab(const QString& route) {
        QFrame* chip = nullptr;
        const bool found = QTest::qWaitFor(
            [&] {
                for (QFrame* candidate : m_program.app().findChildren<QFrame*>(QStringLiteral("desktopTab"))) {
                    if (candidate->property("route").toString() == route && candidate->isVisible())
                        chip = candidate;
                }
                return chip != nullptr;
            },
            10000);
        if (!found)
            return false;
        QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(12, chip->height() / 2));
        return QTest::qWaitFor([&] { return m_program.router().currentLocation() == route; }, 10000);
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoCounterTabsEndToEnd)
#include "test_demo_counter_tabs_end_to_end.moc"
