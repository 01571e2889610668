#include "core/translation/tr.h"
#include "features/counter/view/dialogs/price_dialogs.h"
#include "lib/features/counter/counter_testing.h"
#include "lib/features/counter/widgets/window_fixture.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::counter;
using kavsar::NumberFormatOption;

Q_DECLARE_METATYPE(std::optional<TradeSettingModel>)

namespace {

TradeSettingModel setting(bool activeDiscount, double maxPercent) {
    TradeSettingModel model;
    model.activeDiscount = activeDiscount;
    model.maxDiscountPercent = maxPercent;
    return model;
}

}  // namespace

class TestPriceDialogs : public QObject {
    Q_OBJECT

private:
    WindowFixture m_fixture;
    RecordingDialogs m_dialogs;
    QString m_language;

    // A loaded counter with one line of 3 loaves; the branch's trade setting and the
    // business's below-purchase rule as given. The catalogue sells the loaf at 15 000 and
    // buys it at 12 000.
    TradeWindowBloc& counter(std::optional<TradeSettingModel> tradeSetting, bool cheapSelling = false,
                             bool dollar = false) {
        boost::json::object loaf = product("p1", "Non", 15000);
        loaf["buyPrice"] = 12000.0;
        loaf["buyPriceDollar"] = 0.0;
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/get-by-branch-for-trade/"),
                                 ok(boost::json::object{{"productHistoryDtoList", boost::json::array{loaf}}}));
        m_fixture.server().on("GET", QStringLiteral("/api/business/biz1"),
                              ok(boost::json::object{{"id", "biz1"}, {"cheapSellingPrice", cheapSelling}}));
        BranchModel branch = branchOf("b1", "Markaz");
        branch.tradeSetting = tradeSetting;
        runTask(m_fixture.counter().storage().setBranches({branch}));
        TradeWindowBloc& bloc = m_fixture.loadedContext(m_dialogs).bloc;
        if (dollar)
            bloc.add(DollarToggled{true});
        bloc.add(AddProduct{ProductForTradeModel::fromJson(loaf), 3.0});
        [&] {
            QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.size() == 1; }));
        }();
        return bloc;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.start());
    }
    void cleanupTestCase() { m_fixture.stop(); }
    // The rule messages below are the Uzbek interface's; the language is the fixture's again after.
    void init() {
        m_fixture.setFormat(NumberFormatOption::spaceDot2);
        m_language = m_fixture.tr().language();
        QVERIFY(m_fixture.tr().setLanguage(QStringLiteral("uz")));
    }
    void cleanup() { m_fixture.tr().setLanguage(m_language); }

    void pricesAreCheckedAgainstTheBranchRules_data() {
        QTest::addColumn<std::optional<TradeSettingModel>>("tradeSetting");
        QTest::addColumn<bool>("cheapSelling");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        const std::optional<TradeSettingModel> none;
        const QString noDiscount = QStringLiteral("Ushbu filialda skidka qilish taqiqlangan (Asl narx: 15000.0)");
        QTest::newRow("no discount allowed, below")
            << std::optional(setting(false, 0)) << false << QStringLiteral("14000") << noDiscount;
        QTest::newRow("no discount allowed, at the price")
            << std::optional(setting(false, 0)) << false << QStringLiteral("15000") << QString();
        QTest::newRow("no discount allowed, above")
            << std::optional(setting(false, 0)) << false << QStringLiteral("16000") << QString();
        QTest::newRow("10 percent allowed, at the limit")
            << std::optional(setting(true, 10)) << false << QStringLiteral("13500") << QString();
        QTest::newRow("10 percent allowed, below the limit")
            << std::optional(setting(true, 10)) << false << QStringLiteral("13400")
            << QStringLiteral("Maksimal skidka foizi: 10.0% (Min: 13500.0)");
        QTest::newRow("discount active without a limit")
            << std::optional(setting(true, 0)) << false << QStringLiteral("100") << QString();
        QTest::newRow("below the purchase price")
            << none << true << QStringLiteral("11000") << QStringLiteral("Xarid narxidan pastga sotish taqiqlangan");
        QTest::newRow("the discount rule is told first")
            << std::optional(setting(false, 0)) << true << QStringLiteral("11000") << noDiscount;
        QTest::newRow("purchase price plays no part") << none << false << QStringLiteral("11000") << QString();
    }
    void pricesAreCheckedAgainstTheBranchRules() {
        QFETCH(std::optional<TradeSettingModel>, tradeSetting);
        QFETCH(bool, cheapSelling);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        TradeWindowBloc& bloc = counter(tradeSetting, cheapSelling);
        ChangePriceDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), 0);
        dialog.show();
        QCOMPARE(dialog.priceBox()->text(), QStringLiteral("15 000"));
        type(dialog.priceBox(), typed);
        QCOMPARE(dialog.errorText(), error);
        QCOMPARE(button(&dialog, "priceConfirm")->isEnabled(), error.isEmpty());
    }

    // The refusal and the dialog's captions are in the language chosen, the figures in them kept.
    void theRulesSpeakTheChosenLanguage() {
        QVERIFY(m_fixture.tr().setLanguage(QStringLiteral("ru")));
        TradeWindowBloc& bloc = counter(std::optional(setting(false, 0)));
        ChangePriceDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), 0);
        dialog.show();
        type(dialog.priceBox(), QStringLiteral("14000"));
        QCOMPARE(dialog.errorText(), QStringLiteral("В этом филиале скидки запрещены (исходная цена: 15000.0)"));
        QCOMPARE(button(&dialog, "priceConfirm")->text(), QStringLiteral("Изменить"));
    }

    void aSumBuysTheQuantityAtThePrice_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << QStringLiteral("2500") << QStringLiteral("10000") << 4.0
                               << QStringLiteral("Hisoblangan miqdor: 4 dona");
        QTest::newRow("fraction") << QStringLiteral("3000") << QStringLiteral("10000") << 10000.0 / 3000.0
                                  << QStringLiteral("Hisoblangan miqdor: 3.333 dona");
    }
    void aSumBuysTheQuantityAtThePrice() {
        QFETCH(QString, price);
        QFETCH(QString, sum);
        QFETCH(double, quantity);
        QFETCH(QString, shown);
        TradeWindowBloc& bloc = counter(std::nullopt);
        ChangePriceDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), 0);
        dialog.show();
        type(dialog.priceBox(), price);
        type(dialog.sumBox(), sum);
        QCOMPARE(dialog.calculatedQuantity(), quantity);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("calculatedQuantity"))->text(), shown);
        button(&dialog, "priceConfirm")->click();
        QVERIFY(m_fixture.waitFor(
            bloc, [&](const TradeWindowState& s) { return s.selectedProducts.first().tradedQuantity == quantity; }));
        QCOMPARE(bloc.state().selectedProducts.first().salePrice, price.toDouble());
        QVERIFY(!dialog.isVisible());
    }

    void withoutASumOnlyThePriceChanges() {
        TradeWindowBloc& bloc = counter(std::nullopt);
        ChangePriceDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), 0);
        dialog.show();
        type(dialog.priceBox(), QStringLiteral("12000"));
        button(&dialog, "priceConfirm")->click();
        QVERIFY(m_fixture.waitFor(
            bloc, [](const TradeWindowState& s) { return s.selectedProducts.first().totalSalePrice == 36000; }));
        QCOMPARE(bloc.state().selectedProducts.first().tradedQuantity, 3.0);
    }

    void aPriceThatIsNoAmountIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("zero") << QStringLiteral("0");
    }
    void aPriceThatIsNoAmountIsRefused() {
        QFETCH(QString, typed);
        TradeWindowBloc& bloc = counter(std::nullopt);
        ChangePriceDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), 0);
        dialog.show();
        dialog.priceBox()->clear();
        if (!typed.isEmpty())
            QTest::keyClicks(dialog.priceBox(), typed);
        button(&dialog, "priceConfirm")->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("priceInputError"))->isHidden());
        QTest::qWait(50);
        QCOMPARE(bloc.state().selectedProducts.first().salePrice, 15000.0);
    }

    void priceBoxesFollowTheChosenFormat() {
        m_fixture.setFormat(NumberFormatOption::dotComma2);
        TradeWindowBloc& bloc = counter(std::nullopt);
        ChangePriceDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), 0);
        dialog.show();
        QCOMPARE(dialog.priceBox()->text(), QStringLiteral("15.000"));
        type(dialog.priceBox(), QStringLiteral("12500"));
        QCOMPARE(dialog.priceBox()->text(), QStringLiteral("12.500"));
        button(&dialog, "priceConfirm")->click();
        QVERIFY(m_fixture.waitFor(
            bloc, [](const TradeWindowState& s) { return s.selectedProducts.first().salePrice == 12500; }));
    }

    void aDollarSaleWarnsOfAMissingDollarPurchasePrice() {
        m_fixture.setFormat(NumberFormatOption::space0);
        TradeWindowBloc& bloc = counter(std::nullopt, false, true);
        bloc.add(ChangeProductPrice{12.5, 0, true});
        QVERIFY(m_fixture.waitFor(
            bloc, [](const TradeWindowState& s) { return s.selectedProducts.first().salePriceDollar == 12.5; }));
        ChangePriceDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), 0);
        dialog.show();
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("priceWarning")));
        // The whole-number format still shows dollars with their cents.
        QCOMPARE(dialog.priceBox()->text(), QStringLiteral("12.50"));
    }

    // The price and discount dialogs rename their title and buttons when the language changes
    // while they are open.
    void theDialogsFollowTheLanguage_data() {
        QTest::addColumn<bool>("discount");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("confirmKey");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("line price") << false << "Mahsulot narxini o'zgartirish"
                                    << "priceConfirm"
                                    << "O'zgartirish"
                                    << "priceCancel";
        QTest::newRow("discount") << true << "Chegirma qo'shish"
                                  << "discountConfirm"
                                  << "Tasdiqlash"
                                  << "discountCancel";
    }
    void theDialogsFollowTheLanguage() {
        QFETCH(bool, discount);
        QFETCH(QString, title);
        QFETCH(QString, confirm);
        QFETCH(QString, confirmKey);
        QFETCH(QString, cancel);
        std::unique_ptr<AppDialog> dialog;
        if (discount)
            dialog = std::make_unique<DiscountDialog>(100000, 0, 100, m_fixture.tr());
        else
            dialog = std::make_unique<ChangePriceDialog>(counter(std::nullopt), m_fixture.formats(), m_fixture.tr(), 0);
        dialog->show();
        Tr& tr = m_fixture.tr();
        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        QStringList seen;
        for (const QString& shownIn : {QStringLiteral("uz"), QStringLiteral("ru")}) {
            QVERIFY(tr.setLanguage(shownIn));
            QCOMPARE(dialog->title(), tr.text(title));
            QCOMPARE(button(dialog.get(), confirm.toLatin1().constData())->text(), tr.text(confirmKey));
            QCOMPARE(button(dialog.get(), cancel.toLatin1().constData())->text(),
                     tr.text(QStringLiteral("Bekor qilish")));
            seen << dialog->title();
        }
        QVERIFY(seen.first() != seen.last());
    }

    void theDiscountDialogReturnsWhatWasTyped() {
        DiscountDialog dialog(100000, 0, 100, m_fixture.tr());
        dialog.show();
        QTest::keyClicks(dialog.valueBox(), QStringLiteral("15"));
        button(&dialog, "discountSumMode")->click();
        QVERIFY(dialog.valueBox()->text().isEmpty());
        QTest::keyClicks(dialog.valueBox(), QStringLiteral("20000"));
        button(&dialog, "discountConfirm")->click();
        QVERIFY(dialog.result());
        QCOMPARE(dialog.result()->value, 20000.0);
        QCOMPARE(dialog.result()->isPercent, false);
    }

    // A cashier's hands stay on the keyboard: Enter in the box confirms what was typed, in
    // either mode, and never switches the mode (which empties the box).
    void enterConfirmsTheTypedDiscount_data() {
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("typed");
        QTest::newRow("percent") << true << "15";
        QTest::newRow("sum") << false << "20000";
    }
    void enterConfirmsTheTypedDiscount() {
        QFETCH(bool, percent);
        QFETCH(QString, typed);
        DiscountDialog dialog(100000, 0, 100, m_fixture.tr());
        dialog.show();
        if (!percent)
            button(&dialog, "discountSumMode")->click();
        dialog.valueBox()->setFocus();
        QTest::keyClicks(dialog.valueBox(), typed);
        QTest::keyClick(dialog.valueBox(), Qt::Key_Return);
        QVERIFY(dialog.result());
        QCOMPARE(dialog.result()->value, typed.toDouble());
        QCOMPARE(dialog.result()->isPercent, percent);
    }

    void theDiscountDialogStartsWithTheCurrentPercent() {
        DiscountDialog dialog(100000, 12.5, 100, m_fixture.tr());
        QCOMPARE(dialog.valueBox()->text(), QStringLiteral("12.50"));
        button(&dialog, "discountConfirm")->click();
        QCOMPARE(dialog.result()->value, 12.5);
        QCOMPARE(dialog.result()->isPercent, true);
    }

    void theDiscountBoxTakesTwoDecimalsAtMost() {
        DiscountDialog dialog(100000, 0, 100, m_fixture.tr());
        QTest::keyClicks(dialog.valueBox(), QStringLiteral("10.255.1"));
        QCOMPARE(dialog.valueBox()->text(), QStringLiteral("10.25"));
    }

    void aDiscountBeyondTheLimitIsRefused_data() {
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");  // empty: taken
        const QString overHundred = QStringLiteral("Foiz 0 dan 100 gacha bo'lishi kerak");
        const QString branch = QStringLiteral("Maksimal skidka foizi: 20.0%");
        QTest::newRow("150 percent") << 100.0 << true << "150" << overHundred;
        QTest::newRow("100 percent") << 100.0 << true << "100"
                                     << "";
        QTest::newRow("above the branch's maximum") << 20.0 << true << "20.01" << branch;
        QTest::newRow("the branch's maximum") << 20.0 << true << "20"
                                              << "";
        QTest::newRow("sum above the total") << 100.0 << false << "100000.01"
                                             << "Chegirma savdo summasidan katta bo'lishi mumkin emas";
        QTest::newRow("the whole total") << 100.0 << false << "100000"
                                         << "";
        QTest::newRow("sum above the branch's share") << 20.0 << false << "20001" << branch + " (Maks: 20000.0)";
        QTest::newRow("the branch's share") << 20.0 << false << "20000"
                                            << "";
        QTest::newRow("no discounts in the branch") << 0.0 << true << "1"
                                                    << "Ushbu filialda skidka qilish taqiqlangan";
    }

    void aDiscountBeyondTheLimitIsRefused() {
        QFETCH(double, limit);
        QFETCH(bool, percent);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        DiscountDialog dialog(100000, 0, limit, m_fixture.tr());
        dialog.show();
        if (!percent)
            button(&dialog, "discountSumMode")->click();
        QTest::keyClicks(dialog.valueBox(), typed);
        button(&dialog, "discountConfirm")->click();
        auto* error = dialog.findChild<QLabel*>(QStringLiteral("discountError"));
        if (refusal.isEmpty()) {
            QVERIFY(dialog.result());
            QCOMPARE(dialog.result()->value, typed.toDouble());
            QCOMPARE(dialog.result()->isPercent, percent);
            return;
        }
        QVERIFY(!dialog.result());
        QVERIFY(dialog.isVisible());
        QVERIFY(!error->isHidden());
        QCOMPARE(error->text(), refusal);
    }

    void anEmptyDiscountIsRefused() {
        DiscountDialog dialog(100000, 0, 100, m_fixture.tr());
        dialog.show();
        button(&dialog, "discountConfirm")->click();
        QVERIFY(!dialog.result());
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("discountError"))->isHidden());
    }
};

KAVSAR_TEST_MAIN(TestPriceDialogs)
#include "test_price_dialogs.moc"
