#include "features/counter/view/dialogs/held_trades_list_dialog.h"
#include "lib/features/counter/widgets/window_fixture.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::counter;
using namespace kavsar::sales;

namespace {

QList<QPushButton*> buttons(QWidget* dialog, const char* name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog->findChildren<QPushButton*>(QString::fromLatin1(name));
}

CustomerTradeModel customerNamed(const char* id, const char* name) {
    CustomerTradeModel customer;
    customer.id = QString::fromUtf8(id);
    customer.name = QString::fromUtf8(name);
    return customer;
}

}  // namespace

class TestHeldTradesListDialog : public QObject {
    Q_OBJECT

private:
    WindowFixture m_fixture;
    RecordingDialogs m_dialogs;

    // Puts `pieces` loaves of `customer` into the cart.
    static void fillCart(TradeWindowBloc& bloc, std::optional<CustomerTradeModel> customer, double pieces) {
        if (customer)
            bloc.add(CustomerChanged{customer, std::nullopt});
        bloc.add(AddProduct{productModel("p1", "Non", 5000), pieces});
        QVERIFY(WindowFixture::waitFor(bloc, [&](const TradeWindowState& s) {
            return s.getTotalCount() == pieces && s.customer.has_value() == customer.has_value();
        }));
    }

    static void hold(TradeWindowBloc& bloc) {
        const qsizetype before = bloc.state().heldTrades.size();
        bloc.add(HoldCurrentTrade{});
        QVERIFY(
            WindowFixture::waitFor(bloc, [&](const TradeWindowState& s) { return s.heldTrades.size() == before + 1; }));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.start());
    }
    void cleanupTestCase() { m_fixture.stop(); }
    void init() { HeldTradesStorage::instance().clear(); }

    void anEmptyStoreShowsTheEmptyView() {
        TradeWindowBloc& bloc = m_fixture.loadedContext(m_dialogs).bloc;
        HeldTradesListDialog dialog(bloc, m_fixture.tr());
        QCOMPARE(dialog.findChild<QStackedWidget*>()->currentIndex(), 0);
        QCOMPARE(dialog.entryCount(), 0);
    }

    // The shared frame carries the one title row; its close button and Escape both close.
    void theFrameTitlesAndClosesTheList() {
        TradeWindowBloc& bloc = m_fixture.loadedContext(m_dialogs).bloc;
        for (const bool escape : {false, true}) {
            HeldTradesListDialog dialog(bloc, m_fixture.tr());
            dialog.show();
            QCOMPARE(dialog.title(), QStringLiteral("On hold"));
            int titled = 0;
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                titled += label->text() == dialog.title() ? 1 : 0;
            QCOMPARE(titled, 1);
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("appDialogClose")), Qt::LeftButton);
            QTRY_VERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
    }

    void heldSalesAreListedInTheOrderTheyWereHeld() {
        TradeWindowBloc& bloc = m_fixture.loadedContext(m_dialogs).bloc;
        fillCart(bloc, customerNamed("c1", "Ali"), 2);
        hold(bloc);
        fillCart(bloc, std::nullopt, 3);
        hold(bloc);
        HeldTradesListDialog dialog(bloc, m_fixture.tr());
        QCOMPARE(dialog.entryCount(), 2);
        const QList<QLabel*> names = dialog.findChildren<QLabel*>(QStringLiteral("heldTradeName"));
        QCOMPARE(names[0]->toolTip(), QStringLiteral("Ali"));
        QCOMPARE(names[1]->toolTip(), QStringLiteral("Unknown customer"));
        QCOMPARE(dialog.findChildren<QLabel*>(QStringLiteral("heldTradeLines"))[1]->text(), QStringLiteral("Items: 1"));
        // The open list follows a language change, its entries too.
        QVERIFY(m_fixture.tr().setLanguage(QStringLiteral("uz")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(dialog.title(), QStringLiteral("Ushlab turilganlar"));
        QCOMPARE(dialog.findChildren<QLabel*>(QStringLiteral("heldTradeName"))[1]->toolTip(),
                 QStringLiteral("Noma'lum mijoz"));
        QCOMPARE(dialog.findChildren<QLabel*>(QStringLiteral("heldTradeLines"))[1]->text(), QStringLiteral("1 ta"));
        QVERIFY(m_fixture.tr().setLanguage(QStringLiteral("en")));
        QCOMPARE(dialog.findChildren<QLabel*>(QStringLiteral("heldTradeTotal"))[1]->text(),
                 heldTotalText(m_fixture.tr(), 15000));
        QVERIFY(heldTotalText(m_fixture.tr(), 15000).endsWith(QStringLiteral(" UZS")));
        QCOMPARE(heldTotalText(m_fixture.tr(), 15000.4).left(2), QStringLiteral("15"));
        QVERIFY(m_fixture.tr().setLanguage(QStringLiteral("uz")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.findChildren<QLabel*>(QStringLiteral("heldTradeTotal"))[1]->text().endsWith(
            QStringLiteral(" so'm")));
        QVERIFY(m_fixture.tr().setLanguage(QStringLiteral("en")));
    }

    void removingTheLastSaleShowsTheEmptyViewAtOnce() {
        TradeWindowBloc& bloc = m_fixture.loadedContext(m_dialogs).bloc;
        fillCart(bloc, std::nullopt, 1);
        hold(bloc);
        HeldTradesListDialog dialog(bloc, m_fixture.tr());
        dialog.show();
        buttons(&dialog, "heldTradeRemove").first()->click();
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.heldTrades.isEmpty(); }));
        QCOMPARE(dialog.findChild<QStackedWidget*>()->currentIndex(), 0);
        QVERIFY(dialog.isVisible());
        QVERIFY(HeldTradesStorage::instance().trades().isEmpty());
    }

    void resumingHoldsTheCartOnTheCounterFirst() {
        TradeWindowBloc& bloc = m_fixture.loadedContext(m_dialogs).bloc;
        fillCart(bloc, customerNamed("cA", "Anvar"), 2);
        hold(bloc);
        fillCart(bloc, customerNamed("cB", "Botir"), 5);
        HeldTradesListDialog dialog(bloc, m_fixture.tr());
        dialog.show();
        buttons(&dialog, "heldTradeResume").first()->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(
            m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.customer && s.customer->id == "cA"; }));
        QCOMPARE(bloc.state().getTotalCount(), 2.0);
        // B's cart was not thrown away: it is the held sale now.
        const QList<HeldTradeModel> held = HeldTradesStorage::instance().trades();
        QCOMPARE(held.size(), 1);
        QVERIFY(held.first().customer && held.first().customer->id == QStringLiteral("cB"));
        QCOMPARE(bloc.state().heldTrades.size(), 1);
    }

    void aSaleHeldInOneCounterIsListedInTheNext() {
        TradeWindowBloc& first = m_fixture.loadedContext(m_dialogs).bloc;
        fillCart(first, std::nullopt, 1);
        hold(first);
        TradeWindowBloc& second = m_fixture.loadedContext(m_dialogs).bloc;
        HeldTradesListDialog dialog(second, m_fixture.tr());
        QCOMPARE(dialog.entryCount(), 1);
    }
};

KAVSAR_TEST_MAIN(TestHeldTradesListDialog)
#include "test_held_trades_list_dialog.moc"
