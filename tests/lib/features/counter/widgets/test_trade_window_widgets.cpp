#include "core/translation/tr.h"
#include "features/counter/widgets/all_products_widget.h"
#include "features/counter/widgets/camera_scanner.h"
#include "features/counter/widgets/select_product.h"
#include "features/counter/widgets/total_price_widget.h"
#include "features/counter/widgets/trade_app_bar.h"
#include "features/counter/widgets/trade_bottom_bar.h"
#include "features/counter/widgets/trade_table.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "lib/features/counter/counter_testing.h"
#include "lib/features/counter/widgets/window_fixture.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::counter;
using kavsar::NumberFormatOption;

namespace {

// A camera the test shows codes to.
class FakeCamera : public CameraScanner {
public:
    static inline QPointer<FakeCamera> last;
    FakeCamera() { last = this; }
    void start() override { started = true; }
    void stop() override {}
    QWidget* createPreview(QWidget* parent) override { return new QWidget(parent); }
    void show(const QString& code) { Q_EMIT detected({QString(), code}); }
    bool started = false;
};

QString labelText(QWidget* root, const char* name) {
    auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// The bar rebuilds its buttons; the ones it replaced go at the next turn of the loop.
QPushButton* barButton(QWidget* root, const char* name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return root->findChild<QPushButton*>(QString::fromLatin1(name));
}

QStringList shownButtons(QWidget* bar) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList names;
    for (QPushButton* button : bar->findChildren<QPushButton*>()) {
        if (!button->isHidden())
            names.append(button->objectName());
    }
    return names;
}

BranchModel branchNamed(const char* id, const char* name) {
    BranchModel branch;
    branch.id = QString::fromUtf8(id);
    branch.name = QString::fromUtf8(name);
    return branch;
}

// The stock warning shown, in the shared dialog frame.
AppDialog* openAlert() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<AppDialog*>(widget);
        if (box && box->isVisible() && box->objectName() == u"stockAlert")
            return box;
    }
    return nullptr;
}

QString alertText(const AppDialog* alert) {
    const auto* message = alert->findChild<QLabel*>(QStringLiteral("stockAlertText"));
    return message ? message->text() : QString();
}

void closeAlerts() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<AppDialog*>(widget); box && box->objectName() == u"stockAlert")
            box->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestTradeWindowWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }
    void init() {
        QVERIFY(m_fixture.start());
        m_fixture.setFormat(NumberFormatOption::spaceDot2);
        m_dialogs = std::make_unique<RecordingDialogs>();
    }
    void cleanup() {
        closeAlerts();
        runTask(m_fixture.counter().storage().setBranches({branchNamed("b1", "Markaz"), branchNamed("b2", "Bozor")}));
        m_window.reset();
        m_fixture.stop();
    }

    void formats_data();
    void formats();
    void parseLocal_data();
    void parseLocal();

    void scannerEnterAddsTheProductOnce();
    void weightBarcodeAddsItsWeight();
    void enterSearchesOnlyTheDigits_data();
    void enterSearchesOnlyTheDigits();
    void aCodeTakenByEnterIsNotSearchedAgain_data();
    void aCodeTakenByEnterIsNotSearchedAgain();
    void sameProductScannedTwiceAddsTwice();
    void scannedCodeNotFoundIsReported_data();
    void scannedCodeNotFoundIsReported();
    void failuresReadInTheInterfaceLanguage_data();
    void failuresReadInTheInterfaceLanguage();
    void typedNameWithOneMatchIsAdded();
    void searchResultsFollowTheChosenFormat_data();
    void searchResultsFollowTheChosenFormat();
    void backingStopsTypedSearchButNotScans();
    void offlineEnterAddsWithoutSearch();
    void longResultsShowAPageAtATime();
    void theListFoundIsReachedWithTheKeyboard();
    void cameraTakesACodeOncePerOpening();
    void noCameraSaysSo();

    void cartTableShowsNewestFirst();
    void typedQuantityUsesTheChosenFormat_data();
    void typedQuantityUsesTheChosenFormat();
    void quantityFieldShowsTheWholeQuantity_data();
    void quantityFieldShowsTheWholeQuantity();
    void stockLimits_data();
    void stockLimits();
    void minusStopsAtZero();
    void deleteAndEditButtons();
    void unknownLineOpensTheLinkDialog();

    void totalsForACart();
    void cartLinesAndTotalsFollowTheChosenFormat_data();
    void cartLinesAndTotalsFollowTheChosenFormat();
    void openCounterFollowsANewFormat();
    void totalsShowWhatAQuickPaymentTakes();
    void dollarTotals();
    void totalsFollowTheChosenFormat_data();
    void totalsFollowTheChosenFormat();

    void bottomBarButtons_data();
    void bottomBarButtons();
    void bottomBarButtonsTakeTheirActionsColour_data();
    void bottomBarButtonsTakeTheirActionsColour();
    void wholesaleShowsInOrangeUnderTheSheet();
    void discountOnEmptySaleIsRefused();
    void discountResultIsApplied();
    void editedSaleHasPaymentsAndSave();

    void topBarChips();
    void settingsMenuReadsInTheChosenLanguage();
    void heldSalesBadgeIsSmallAndRound();
    void catalogueAddsAndCounts();
    void theCatalogueOpensInTheFrame();

private:
    QWidget& window() {
        m_window = std::make_unique<QWidget>();
        m_window->setWindowTitle(QStringLiteral("counter"));
        m_window->resize(1000, 700);
        return *m_window;
    }
    CounterContext& context(CameraScannerFactory cameras = {}) {
        return m_fixture.loadedContext(*m_dialogs, std::move(cameras));
    }
    SelectProduct* box(CounterContext& ctx, bool backing = false) {
        auto* search = new SelectProduct(ctx, backing, &window());
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return search;
    }
    static void scan(QLineEdit* field, const QString& code) {
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
    }
    int searchRequests() const {
        int count = 0;
        for (const RecordedRequest& r : const_cast<WindowFixture&>(m_fixture).server().requests())
            count += r.path.startsWith(QStringLiteral("/api/product/search/")) ? 1 : 0;
        return count;
    }

    WindowFixture m_fixture;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<QWidget> m_window;
};

void TestTradeWindowWidgets::formats_data() {
    QTest::addColumn<NumberFormatOption>("option");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("som");
    QTest::addColumn<QString>("dollar");
    QTest::newRow("space dot, fraction") << NumberFormatOption::spaceDot2 << 1234.255 << "1 234.255"
                                         << "1 234"
                                         << "1 234.26";
    QTest::newRow("space dot, whole") << NumberFormatOption::spaceDot2 << 3.0 << "3"
                                      << "3"
                                      << "3.00";
    QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << 1234.5 << "1.234,500"
                               << "1.235"
                               << "1.234,50";
    QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << 1234567.0 << "1,234,567"
                               << "1,234,567"
                               << "1,234,567.00";
    QTest::newRow("no decimals: dollars keep a point") << NumberFormatOption::space0 << 1234.5 << "1 235"
                                                       << "1 235"
                                                       << "1 234.50";
    QTest::newRow("no decimals, negative dollars") << NumberFormatOption::space0 << -1234.5 << "-1 235"
                                                   << "-1 235"
                                                   << "-1 234.50";
}

void TestTradeWindowWidgets::formats() {
    QFETCH(NumberFormatOption, option);
    QFETCH(double, value);
    m_fixture.setFormat(option);
    const auto& formatter = m_fixture.formats().formatter();
    QTEST(formatQuantity(formatter, value), "quantity");
    QTEST(formatCounterMoney(formatter, value, false), "som");
    QTEST(formatCounterMoney(formatter, value, true), "dollar");
}

void TestTradeWindowWidgets::parseLocal_data() {
    QTest::addColumn<NumberFormatOption>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal comma counts") << NumberFormatOption::spaceDot2 << "2,5" << true << 2.5;
    QTest::newRow("decimal point") << NumberFormatOption::spaceDot2 << "2.5" << true << 2.5;
    QTest::newRow("grouped") << NumberFormatOption::spaceDot2 << "1 234.5" << true << 1234.5;
    QTest::newRow("dot groups, comma decimals") << NumberFormatOption::dotComma2 << "1.234,5" << true << 1234.5;
    QTest::newRow("comma groups: a comma joins digits") << NumberFormatOption::commaDot2 << "1,5" << true << 15.0;
    QTest::newRow("blank") << NumberFormatOption::spaceDot2 << "  " << false << 0.0;
    QTest::newRow("not a number") << NumberFormatOption::spaceDot2 << "abc" << false << 0.0;
    QTest::newRow("nan is no number") << NumberFormatOption::spaceDot2 << "nan" << false << 0.0;
    QTest::newRow("two separators") << NumberFormatOption::spaceDot2 << "1.2.3" << false << 0.0;
}

void TestTradeWindowWidgets::parseLocal() {
    QFETCH(NumberFormatOption, option);
    QFETCH(QString, text);
    QFETCH(bool, read);
    const std::optional<double> value = kavsar::readTypedNumber(kavsar::configOf(option), text);
    QCOMPARE(value.has_value(), read);
    if (read)
        QTEST(*value, "value");
}

void TestTradeWindowWidgets::scannerEnterAddsTheProductOnce() {
    m_fixture.answerSearchByBarcode();
    CounterContext& ctx = context();
    SelectProduct* search = box(ctx);
    const int before = searchRequests();
    scan(search->field(), QStringLiteral("4780000000017"));
    QCOMPARE(search->field()->text(), QString());
    // Nothing of the code is kept to undo: the field holds no history from sale to sale.
    QVERIFY(!search->field()->isUndoAvailable());
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return s.selectedProducts.size() == 1; }));
    QTest::qWait(100);
    QCOMPARE(searchRequests() - before, 1);
    const ProductTraderDto line = ctx.bloc.state().selectedProducts.first();
    QCOMPARE(line.productId, QStringLiteral("p4780000000017"));
    QCOMPARE(line.tradedQuantity, 1.0);
    QVERIFY(QTest::qWaitFor([&] { return search->field()->hasFocus(); }, 1000));
}

void TestTradeWindowWidgets::weightBarcodeAddsItsWeight() {
    m_fixture.answerSearchByBarcode();
    CounterContext& ctx = context();
    QVERIFY(
        WindowFixture::waitFor(ctx.bloc, [&](const TradeWindowState&) { return !ctx.bloc.scalePrefixes().isEmpty(); }));
    SelectProduct* search = box(ctx);
    // Prefix 29, product code 00123, 1500 g, check digit.
    scan(search->field(), QStringLiteral("2900123015007"));
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return s.selectedProducts.size() == 1; }));
    QCOMPARE(ctx.bloc.state().selectedProducts.first().productId, QStringLiteral("p00123"));
    QCOMPARE(ctx.bloc.state().selectedProducts.first().tradedQuantity, 1.5);
}

void TestTradeWindowWidgets::enterSearchesOnlyTheDigits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("searched");
    QTest::newRow("no digits: nothing") << "abc -"
                                        << "";
    QTest::newRow("letters, blanks and hyphens dropped") << "ab 12-34 5x"
                                                         << "12345";
    // With prefix 29 its digits would read as 1.5 kg of product 00123.
    QTest::newRow("a hyphenated code is no weight label") << "29-00123-01500-7"
                                                          << "29-00123-01500-7";
    QTest::newRow("letters before a label's digits") << "SKU2900123015007"
                                                     << "SKU2900123015007";
    QTest::newRow("a label is searched by its product code") << " 2900123015007 "
                                                             << "00123";
}

void TestTradeWindowWidgets::enterSearchesOnlyTheDigits() {
    QFETCH(QString, typed);
    QFETCH(QString, searched);
    m_fixture.answerSearchByBarcode();
    CounterContext& ctx = context();
    QVERIFY(
        WindowFixture::waitFor(ctx.bloc, [&](const TradeWindowState&) { return !ctx.bloc.scalePrefixes().isEmpty(); }));
    SelectProduct* search = box(ctx, true);  // backing: typing does not search by itself
    const int before = searchRequests();
    scan(search->field(), typed);
    QTest::qWait(300);
    if (searched.isEmpty()) {
        QCOMPARE(searchRequests(), before);
        QCOMPARE(search->field()->text(), typed);
        return;
    }
    QVERIFY(QTest::qWaitFor([&] { return searchRequests() == before + 1; }, 3000));
    QCOMPARE(m_fixture.server().lastRequest().queryValue(QStringLiteral("name")), searched);
}

void TestTradeWindowWidgets::aCodeTakenByEnterIsNotSearchedAgain_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("keyDelayMs");
    QTest::addColumn<int>("pauseBeforeEnterMs");
    QTest::addColumn<QString>("productId");
    QTest::addColumn<double>("quantity");
    // A pause before Enter lets the typing timer send the typed search first.
    QTest::newRow("typed by hand") << "4781000000040" << 150 << 400 << "p4781000000040" << 1.0;
    QTest::newRow("scanner, Enter late on a loaded machine") << "4781000000040" << 4 << 250 << "p4781000000040" << 1.0;
    QTest::newRow("scanner") << "4781000000040" << 5 << 0 << "p4781000000040" << 1.0;
    QTest::newRow("weight label typed by hand") << "2910073015000" << 150 << 400 << "p10073" << 1.5;
    QTest::newRow("weight label, Enter late") << "2910073015000" << 4 << 250 << "p10073" << 1.5;
}

void TestTradeWindowWidgets::aCodeTakenByEnterIsNotSearchedAgain() {
    QFETCH(QString, code);
    QFETCH(int, keyDelayMs);
    QFETCH(int, pauseBeforeEnterMs);
    // The server knows the shop code and the weight label's product code, nothing else.
    m_fixture.server().route(
        "GET", Match::Prefix, QStringLiteral("/api/product/search/"), [](const RecordedRequest& r) {
            const QString name = r.queryValue(QStringLiteral("name"));
            if (name != u"4781000000040" && name != u"10073")
                return ok(boost::json::array());
            const QByteArray id = "p" + name.toUtf8();
            return ok(boost::json::array{product(id.constData(), "Sut", 12000, 100, name.toUtf8().constData())});
        });
    CounterContext& ctx = context();
    QVERIFY(
        WindowFixture::waitFor(ctx.bloc, [&](const TradeWindowState&) { return !ctx.bloc.scalePrefixes().isEmpty(); }));
    SelectProduct* search = box(ctx);
    const int before = searchRequests();
    QTest::keyClicks(search->field(), code, Qt::NoModifier, keyDelayMs);
    QTest::qWait(pauseBeforeEnterMs);
    QTest::keyClick(search->field(), Qt::Key_Return);
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return s.selectedProducts.size() == 1; }));
    // Longer than the typed search's pause and its answer.
    QTest::qWait(1600);
    const TradeWindowState& state = ctx.bloc.state();
    QCOMPARE(state.selectedProducts.size(), 1);
    QTEST(state.selectedProducts.first().productId, "productId");
    QTEST(state.selectedProducts.first().tradedQuantity, "quantity");
    QCOMPARE(searchRequests() - before, 1);
    QVERIFY(state.status != TradeStatus::searchFailure);
    QVERIFY(!m_window->findChild<QLabel*>(QStringLiteral("appToastMessage")));
}

void TestTradeWindowWidgets::sameProductScannedTwiceAddsTwice() {
    m_fixture.answerSearchByBarcode();
    CounterContext& ctx = context();
    SelectProduct* search = box(ctx);
    scan(search->field(), QStringLiteral("4780000000024"));
    scan(search->field(), QStringLiteral("4780000000024"));
    scan(search->field(), QStringLiteral("4780000000031"));
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return s.getTotalCount() == 3.0; }));
    QCOMPARE(ctx.bloc.state().selectedProducts.size(), 2);
}

void TestTradeWindowWidgets::scannedCodeNotFoundIsReported_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en") << "en"
                        << "Product not found (code: 4780000000086)";
    QTest::newRow("ru") << "ru" << QString::fromUtf8("Товар не найден (код: 4780000000086)");
    QTest::newRow("uz") << "uz"
                        << "Mahsulot topilmadi (kod: 4780000000086)";
}

void TestTradeWindowWidgets::scannedCodeNotFoundIsReported() {
    QFETCH(QString, language);
    QFETCH(QString, shown);
    Tr& tr = m_fixture.tr();
    const auto backToEnglish = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("en")); });
    QVERIFY(tr.setLanguage(language));
    CounterContext& ctx = context();  // the search finds nothing
    SelectProduct* search = box(ctx);
    scan(search->field(), QStringLiteral("4780000000086"));
    QVERIFY(WindowFixture::waitFor(ctx.bloc,
                                   [](const TradeWindowState& s) { return s.status == TradeStatus::searchFailure; }));
    QTRY_VERIFY(m_window->findChild<QLabel*>(QStringLiteral("appToastMessage")));
    QCOMPARE(labelText(m_window.get(), "appToastMessage"), shown);
    QCOMPARE(ctx.bloc.state().errorText, QStringLiteral("Mahsulot topilmadi (kod: 4780000000086)"));
    QVERIFY(ctx.bloc.state().selectedProducts.isEmpty());
}

// The counter's phrases and plain words follow the interface's language, also chained; what
// the server said, and a status, stay as they came.
void TestTradeWindowWidgets::failuresReadInTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a phrase and a plain word")
        << "ru" << QString::fromUtf8("Ma'lumot yuklashda xatolik: Server bilan aloqa yo‘q")
        << QString::fromUtf8("Ошибка загрузки данных: Нет связи с сервером");
    QTest::newRow("chained phrases and a status") << "en"
                                                  << "Kutilmagan xatolik: Malumot mavjud emas: 503"
                                                  << "Unexpected error: No data available: 503";
    QTest::newRow("the server's words after a phrase")
        << "ru"
        << "Xatolik yuz berdi: Limit oshib ketdi" << QString::fromUtf8("Произошла ошибка: Limit oshib ketdi");
    QTest::newRow("the server's words alone") << "en"
                                              << "Narx eskirgan: qayta oching"
                                              << "Narx eskirgan: qayta oching";
    QTest::newRow("an English text of the counter") << "uz"
                                                    << "Branch is not selected."
                                                    << "Filial tanlanmagan.";
    QTest::newRow("a lost answer") << "ru"
                                   << "lost_answer.outcome_unknown"
                                   << QString::fromUtf8(
                                          "Неизвестно, сохранил ли это сервер: ответ потерян или пришла "
                                          "ошибка, проверить не удалось. Введённое сохранено, повторно ничего не "
                                          "отправлено. Когда связь восстановится, нажмите снова: "
                                          "сначала будет проверено на сервере.");
    QTest::newRow("nothing") << "ru"
                             << ""
                             << "";
}

void TestTradeWindowWidgets::failuresReadInTheInterfaceLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    Tr& tr = m_fixture.tr();
    const auto backToEnglish = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("en")); });
    QVERIFY(tr.setLanguage(language));
    QCOMPARE(shownCounterFailure(tr, text), shown);
}

void TestTradeWindowWidgets::typedNameWithOneMatchIsAdded() {
    m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/"),
                             ok(boost::json::array{product("p9", "Sut", 9000)}));
    CounterContext& ctx = context();
    SelectProduct* search = box(ctx);
    QTest::keyClicks(search->field(), QStringLiteral("Sut"));
    QVERIFY(WindowFixture::waitFor(
        ctx.bloc, [](const TradeWindowState& s) { return s.selectedProducts.size() == 1; }, 4000));
    QCOMPARE(ctx.bloc.state().selectedProducts.first().productId, QStringLiteral("p9"));
    QCOMPARE(search->field()->text(), QString());
}

// A found product's price keeps the so'm sum form ("uz" grouping, one decimal), "$" in front in a
// dollar sale, whatever number format the cart is written in.
// The list found shows a weighed stock with its fraction and a price as the cart's lines do,
// in the chosen number format; a dollar price keeps its cents.
void TestTradeWindowWidgets::searchResultsFollowTheChosenFormat_data() {
    QTest::addColumn<bool>("dollarSale");
    QTest::addColumn<NumberFormatOption>("option");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("price");
    QTest::newRow("som sale") << false << NumberFormatOption::spaceDot2 << "73.500"
                              << "1 234 567";
    QTest::newRow("som sale, dot groups") << false << NumberFormatOption::dotComma2 << "73,500"
                                          << "1.234.567";
    QTest::newRow("dollar sale") << true << NumberFormatOption::commaDot2 << "73.500"
                                 << "$96.45";
    QTest::newRow("dollar sale, no decimals") << true << NumberFormatOption::space0 << "74"
                                              << "$96.45";
}

void TestTradeWindowWidgets::searchResultsFollowTheChosenFormat() {
    QFETCH(bool, dollarSale);
    QFETCH(NumberFormatOption, option);
    QFETCH(QString, stock);
    QFETCH(QString, price);
    m_fixture.setFormat(option);
    const auto restore = qScopeGuard([this] { m_fixture.setFormat(NumberFormatOption::spaceDot2); });
    boost::json::object weighed = product("p2", "Sut 1L", 1234567, 73.5);
    weighed["salePriceDollar"] = 96.45;
    m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/"),
                             ok(boost::json::array{product("p1", "Sut", 9000), weighed}));
    CounterContext& ctx = context();
    if (dollarSale)
        ctx.bloc.add(DollarToggled{true});
    SelectProduct* search = box(ctx);
    QTest::keyClicks(search->field(), QStringLiteral("Sut"));
    auto* results = search->findChild<QListWidget*>(QStringLiteral("searchResults"));
    QVERIFY(QTest::qWaitFor([&] { return results->count() == 2; }, 4000));
    const QString shown = results->item(1)->text();
    const Tr& tr = m_fixture.tr();
    const QString expected = tr.text(QStringLiteral("remaining_amount")) + QStringLiteral(": ") + stock +
                             QStringLiteral("  ") + tr.text(QStringLiteral("price")) + QStringLiteral(": ") + price;
    QVERIFY2(shown.endsWith(expected), qPrintable(shown + QStringLiteral(" / ") + expected));

    // The catalogue's card of the same product.
    auto* catalogue = new AllProductsWidget(ctx, false, &window());
    m_window->show();
    auto* card = catalogue->findChild<ProductItemCard*>(QStringLiteral("productCard_p2"));
    QVERIFY(card);
    QCOMPARE(labelText(card, "cardStock"),
             tr.text(QStringLiteral("stock")) + QStringLiteral(": ") + stock + QStringLiteral(" dona"));
    QCOMPARE(labelText(card, "cardPrice"), price);
}

void TestTradeWindowWidgets::backingStopsTypedSearchButNotScans() {
    m_fixture.answerSearchByBarcode();
    CounterContext& ctx = context();
    SelectProduct* search = box(ctx, true);
    const int before = searchRequests();
    QTest::keyClicks(search->field(), QStringLiteral("Non"));
    QTest::qWait(1400);
    QCOMPARE(searchRequests(), before);
    search->field()->clear();
    scan(search->field(), QStringLiteral("4780000000048"));
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return s.selectedProducts.size() == 1; }));
}

void TestTradeWindowWidgets::offlineEnterAddsWithoutSearch() {
    m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/get-all-offline/"),
                             ok(boost::json::array{product("p5", "Choy", 7000, 4, "111, 4780000000055")}));
    CounterContext& ctx = context();
    ctx.bloc.add(ToggleOfflineMode{true});
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return !s.offlineProducts.isEmpty(); }));
    SelectProduct* search = box(ctx);
    const int before = searchRequests();
    scan(search->field(), QStringLiteral("4780000000055"));
    QCOMPARE(ctx.bloc.state().selectedProducts.size(), 1);
    QCOMPARE(ctx.bloc.state().selectedProducts.first().productId, QStringLiteral("p5"));
    QCOMPARE(searchRequests(), before);
}

// A search of the offline list may find thousands: the box and the catalogue hold rows and
// cards only for what was scrolled to, and a row far down still adds its own product.
void TestTradeWindowWidgets::longResultsShowAPageAtATime() {
    boost::json::array list;
    for (int i = 0; i < 250; ++i)
        list.push_back(product(("p" + std::to_string(i)).c_str(), ("Non " + std::to_string(i)).c_str(), 1000, 5));
    m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/get-all-offline/"), ok(list));
    CounterContext& ctx = context();
    ctx.bloc.add(ToggleOfflineMode{true});
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return !s.offlineProducts.isEmpty(); }));
    SelectProduct* search = box(ctx);
    QVERIFY(search);
    auto* catalogue = new AllProductsWidget(ctx, false, m_window.get());
    catalogue->setGeometry(550, 0, 400, 600);
    catalogue->show();
    QTest::keyClicks(search->field(), QStringLiteral("non"));
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return s.searchProducts.size() == 250; }));
    auto* results = search->findChild<QListWidget*>(QStringLiteral("searchResults"));
    QTRY_COMPARE(results->count(), 100);
    const auto cards = [catalogue] { return catalogue->findChildren<ProductItemCard*>().size(); };
    QTRY_COMPARE(cards(), 40);

    for (const int shown : {200, 250, 250}) {
        results->scrollToBottom();
        QTRY_COMPARE(results->count(), shown);
    }
    auto* scroll = catalogue->findChild<QScrollArea*>();
    scroll->widget()->adjustSize();
    QCoreApplication::processEvents();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QTRY_COMPARE(cards(), 80);

    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualItemRect(results->item(180)).center());
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return s.selectedProducts.size() == 1; }));
    QCOMPARE(ctx.bloc.state().selectedProducts.first().productId, QStringLiteral("p180"));
}

// The list found is reached from the box with the arrow keys: Down into it, Enter adds the row
// there and the focus goes back to the box; Up past the first row goes back without adding.
void TestTradeWindowWidgets::theListFoundIsReachedWithTheKeyboard() {
    boost::json::array list;
    for (int i = 0; i < 3; ++i)
        list.push_back(product(("p" + std::to_string(i)).c_str(), ("Non " + std::to_string(i)).c_str(), 1000, 5));
    m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/get-all-offline/"), ok(list));
    CounterContext& ctx = context();
    ctx.bloc.add(ToggleOfflineMode{true});
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return !s.offlineProducts.isEmpty(); }));
    SelectProduct* search = box(ctx);
    QVERIFY(search);
    search->field()->setFocus();
    QTest::keyClicks(search->field(), QStringLiteral("non"));
    auto* results = search->findChild<QListWidget*>(QStringLiteral("searchResults"));
    QTRY_COMPARE(results->count(), 3);
    QTRY_VERIFY(results->isVisible());

    QTest::keyClick(search->field(), Qt::Key_Down);
    QVERIFY(results->hasFocus());
    QCOMPARE(results->currentRow(), 0);
    QTest::keyClick(results, Qt::Key_Up);
    QTRY_VERIFY(search->field()->hasFocus());
    QVERIFY(ctx.bloc.state().selectedProducts.isEmpty());

    QTest::keyClick(search->field(), Qt::Key_Down);
    QTest::keyClick(results, Qt::Key_Down);
    QCOMPARE(results->currentRow(), 1);
    QTest::keyClick(results, Qt::Key_Return);
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return s.selectedProducts.size() == 1; }));
    QCOMPARE(ctx.bloc.state().selectedProducts.first().productId, QStringLiteral("p1"));
    QTRY_VERIFY(search->field()->hasFocus());
}

void TestTradeWindowWidgets::cameraTakesACodeOncePerOpening() {
    m_fixture.answerSearchByBarcode();
    CounterContext& ctx = context([] { return std::make_unique<FakeCamera>(); });
    SelectProduct* search = box(ctx);
    search->openScanner();
    QVERIFY(FakeCamera::last && FakeCamera::last->started);
    FakeCamera::last->show(QStringLiteral(" 4780000000062 "));
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return s.getTotalCount() == 1.0; }));
    FakeCamera::last->show(QStringLiteral("4780000000062"));
    auto* dialog = m_window->findChild<ScannerDialog*>();
    QVERIFY(dialog);
    QCOMPARE(labelText(dialog, "scannerNotice"), QStringLiteral("Already scanned!"));
    // Paused while the notice shows: another code is not taken.
    FakeCamera::last->show(QStringLiteral("4780000000079"));
    QTest::qWait(300);
    QCOMPARE(ctx.bloc.state().getTotalCount(), 1.0);
    dialog->close();
    QVERIFY(QTest::qWaitFor([&] { return !m_window->findChild<ScannerDialog*>(); }, 1000));
    search->openScanner();
    FakeCamera::last->show(QStringLiteral("4780000000062"));
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return s.getTotalCount() == 2.0; }));
}

void TestTradeWindowWidgets::noCameraSaysSo() {
    CounterContext& ctx = context([] { return std::make_unique<NoCameraScanner>(); });
    SelectProduct* search = box(ctx);
    search->openScanner();
    auto* dialog = m_window->findChild<ScannerDialog*>();
    QVERIFY(dialog);
    QVERIFY(
        QTest::qWaitFor([&] { return labelText(dialog, "scannerNotice") == NoCameraScanner::kNoCameraText; }, 1000));
}

void TestTradeWindowWidgets::cartTableShowsNewestFirst() {
    CounterContext& ctx = context();
    auto* table = new TradeTable(ctx, &window());
    m_window->show();
    // An empty cart says how to fill it, until its first line.
    auto* hint = table->findChild<QLabel*>(QStringLiteral("emptyCartHint"));
    QVERIFY(hint && hint->isVisible());
    QCOMPARE(hint->text(), ctx.tr.text(QStringLiteral("counter.empty_cart")));
    QVERIFY(hint->text() != QStringLiteral("counter.empty_cart"));
    ctx.bloc.add(AddProduct{productModel("a", "Birinchi", 1000), std::nullopt});
    QTRY_VERIFY(!hint->isVisible());
    ctx.bloc.add(AddProduct{productModel("b", "Ikkinchi", 2000), std::nullopt});
    ctx.bloc.add(AddProduct{productModel("c", "Uchinchi", 3000), std::nullopt});
    QVERIFY(QTest::qWaitFor([&] { return table->rowOf(2) != nullptr; }, 1000));
    QTest::qWait(50);
    TradeItemRow* newest = table->rowOf(2);
    TradeItemRow* oldest = table->rowOf(0);
    QCOMPARE(labelText(newest, "lineNumber"), QStringLiteral("3."));
    QCOMPARE(labelText(newest, "lineName"), QStringLiteral("Uchinchi"));
    QVERIFY(newest->y() < oldest->y());
    QCOMPARE(labelText(oldest, "unitPrice"), QStringLiteral("1 000"));
    // The line's caption keeps its Uzbek word in Uzbek and follows a change of language at once.
    Tr& tr = ctx.tr;
    const QString language = tr.language();
    const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
    QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    QCOMPARE(labelText(oldest, "lineTotal"), QStringLiteral("Jami: 1 000"));
    for (const QString& shownIn : {QStringLiteral("ru"), QStringLiteral("en")}) {
        QVERIFY(tr.setLanguage(shownIn));
        const QString total = labelText(oldest, "lineTotal");
        QVERIFY2(total.endsWith(QStringLiteral(": 1 000")) && !total.startsWith(QStringLiteral("Jami")),
                 qPrintable(total));
    }
}

void TestTradeWindowWidgets::typedQuantityUsesTheChosenFormat_data() {
    QTest::addColumn<NumberFormatOption>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("quantity");
    QTest::newRow("decimal comma") << NumberFormatOption::spaceDot2 << "2,5" << 2.5;
    QTest::newRow("decimal point") << NumberFormatOption::spaceDot2 << "1.25" << 1.25;
    QTest::newRow("comma format") << NumberFormatOption::dotComma2 << "3,5" << 3.5;
    QTest::newRow("a trailing separator sends nothing more") << NumberFormatOption::spaceDot2 << "4," << 4.0;
}

void TestTradeWindowWidgets::typedQuantityUsesTheChosenFormat() {
    QFETCH(NumberFormatOption, option);
    QFETCH(QString, typed);
    m_fixture.setFormat(option);
    CounterContext& ctx = context();
    auto* table = new TradeTable(ctx, &window());
    m_window->show();
    ctx.bloc.add(AddProduct{productModel("a", "Un", 1000, 100), std::nullopt});
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QLineEdit* field = table->rowOf(0)->quantityField();
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->hasFocus());
    QTest::keyClicks(field, typed);
    QTEST(ctx.bloc.state().selectedProducts.first().tradedQuantity, "quantity");
}

// A weighed quantity or a large count shows whole in the line's field, from its first digit.
void TestTradeWindowWidgets::quantityFieldShowsTheWholeQuantity_data() {
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a whole count") << 3.0 << "3";
    QTest::newRow("a weight under a kilogram") << 0.25 << "0.250";
    QTest::newRow("a weight in grams") << 1.005 << "1.005";
    QTest::newRow("a large weighed stock") << 1234.5 << "1 234.500";
}

void TestTradeWindowWidgets::quantityFieldShowsTheWholeQuantity() {
    QFETCH(double, quantity);
    // The application's sheet pads fields: the text must fit inside that padding.
    const QString sheet = qApp->styleSheet();
    const auto restore = qScopeGuard([&sheet] { qApp->setStyleSheet(sheet); });
    qApp->setStyleSheet(AppStyle::styleSheet());
    m_fixture.setFormat(NumberFormatOption::spaceDot2);
    CounterContext& ctx = context();
    auto* table = new TradeTable(ctx, &window());
    m_window->show();
    ctx.bloc.add(AddProduct{productModel("a", "Un", 1000, 5000), quantity});
    QLineEdit* field = table->rowOf(0)->quantityField();
    QTEST(field->text(), "shown");
    QVERIFY(field->height() == 28 && field->width() >= 50);
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    const int room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).width() - 4;
    QVERIFY2(field->fontMetrics().horizontalAdvance(field->text()) < room,
             qPrintable(QStringLiteral("%1 in %2").arg(field->text()).arg(room)));
    QCOMPARE(field->cursorPosition(), 0);
}

// A line's `amount` is the stock left once its quantity is sold: with a stock of 3 the seller
// may take all 3, by typing or by plus, whatever quantity the line came in with.
void TestTradeWindowWidgets::stockLimits_data() {
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("added");
    QTest::addColumn<QString>("typed");  // empty: plus is pressed instead
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("warning");  // empty: none
    QTest::newRow("the whole stock typed") << 3.0 << 1.0 << "3" << 3.0 << "";
    QTest::newRow("over the stock typed") << 3.0 << 1.0 << "7" << 3.0 << "Not enough stock. Available: 3 pcs";
    QTest::newRow("a weight up to the stock") << 2.5 << 1.5 << "2.5" << 2.5 << "";
    QTest::newRow("a weight over the stock") << 2.5 << 1.5 << "2.6" << 2.5 << "Not enough stock. Available: 2.500 pcs";
    QTest::newRow("plus to the last piece") << 3.0 << 2.0 << "" << 3.0 << "";
    QTest::newRow("plus past the stock") << 3.0 << 3.0 << "" << 3.0 << "Not enough stock. Available: 3 pcs";
}

void TestTradeWindowWidgets::stockLimits() {
    QFETCH(double, stock);
    QFETCH(double, added);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    CounterContext& ctx = context();  // the business does not sell below stock
    QVERIFY(!ctx.bloc.state().businessModel.saleMinus);
    auto* table = new TradeTable(ctx, &window());
    m_window->show();
    ctx.bloc.add(AddProduct{productModel("a", "Un", 1000, stock), added});
    TradeItemRow* row = table->rowOf(0);
    if (typed.isEmpty()) {
        QTest::mouseClick(row->findChild<QToolButton*>(QStringLiteral("plusButton")), Qt::LeftButton);
    } else {
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QLineEdit* field = row->quantityField();
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, typed);
    }
    AppDialog* alert = openAlert();
    // The fixture's interface is English: the warning and its count are too.
    QCOMPARE(alert ? alertText(alert) : QString(), warning);
    if (alert)
        QCOMPARE(alert->title(), QStringLiteral("Warning!"));
    const ProductTraderDto line = ctx.bloc.state().selectedProducts.first();
    QTEST(line.tradedQuantity, "quantity");
    // What the sale sends as the line's stock is what is left of it.
    QCOMPARE(line.amount, stock - line.tradedQuantity);
}

void TestTradeWindowWidgets::minusStopsAtZero() {
    CounterContext& ctx = context();
    auto* table = new TradeTable(ctx, &window());
    m_window->show();
    ctx.bloc.add(AddProduct{productModel("a", "Olma", 1000, 50), 0.4});
    auto* minus = table->rowOf(0)->findChild<QToolButton*>(QStringLiteral("minusButton"));
    QVERIFY(minus->isEnabled());
    QTest::mouseClick(minus, Qt::LeftButton);
    QCOMPARE(ctx.bloc.state().selectedProducts.size(), 1);
    QCOMPARE(ctx.bloc.state().selectedProducts.first().tradedQuantity, 0.0);
    QVERIFY(!minus->isEnabled());
}

void TestTradeWindowWidgets::deleteAndEditButtons() {
    CounterContext& ctx = context();
    auto* table = new TradeTable(ctx, &window());
    m_window->show();
    ctx.bloc.add(AddProduct{productModel("a", "Olma", 1000), std::nullopt});
    ctx.bloc.add(AddProduct{productModel("b", "Nok", 1000), std::nullopt});
    QTest::mouseClick(table->rowOf(1)->findChild<QToolButton*>(QStringLiteral("editButton")), Qt::LeftButton);
    QCOMPARE(m_dialogs->opened, QStringList{QStringLiteral("price:1")});
    QTest::mouseClick(table->rowOf(0)->findChild<QToolButton*>(QStringLiteral("deleteButton")), Qt::LeftButton);
    QCOMPARE(ctx.bloc.state().selectedProducts.size(), 1);
    QCOMPARE(ctx.bloc.state().selectedProducts.first().productId, QStringLiteral("b"));
}

void TestTradeWindowWidgets::unknownLineOpensTheLinkDialog() {
    CounterContext& ctx = context();
    auto* table = new TradeTable(ctx, &window());
    m_window->show();
    ctx.bloc.add(SearchProductByBarcode{QStringLiteral("9001234")});  // unknown: becomes its own line
    QVERIFY(WindowFixture::waitFor(ctx.bloc, [](const TradeWindowState& s) { return s.selectedProducts.size() == 1; }));
    QVERIFY(ctx.bloc.state().selectedProducts.first().productId.isEmpty());
    m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/"),
                             ok(boost::json::array{product("real", "Haqiqiy", 15000)}));
    QTRY_VERIFY(table->rowOf(0) != nullptr);
    QTest::mouseClick(table->rowOf(0)->findChild<QLabel*>(QStringLiteral("lineName")), Qt::LeftButton);
    auto* dialog = m_window->findChild<QDialog*>(QStringLiteral("linkDialog"));
    QVERIFY(dialog);
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("linkSearchField")), QStringLiteral("Haq"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("linkResults"));
    QVERIFY(QTest::qWaitFor([&] { return list->count() == 1; }, 4000));
    // The found product's price in the chosen number format, whole so'm as the search results.
    QVERIFY2(list->item(0)->text().contains(QStringLiteral(": 15 000 ")), qPrintable(list->item(0)->text()));
    list->itemClicked(list->item(0));
    QCOMPARE(ctx.bloc.state().selectedProducts.first().productId, QStringLiteral("real"));
}

void TestTradeWindowWidgets::totalsForACart() {
    CounterContext& ctx = context();
    auto* totals = new TotalPriceWidget(ctx, &window());
    ctx.bloc.add(AddProduct{productModel("a", "Olma", 10000), std::nullopt});
    ctx.bloc.add(AddProduct{productModel("b", "Nok", 10000), std::nullopt});
    const QString count = m_fixture.tr().text(QStringLiteral("product_count")) + QStringLiteral(": 2.0");
    QCOMPARE(labelText(totals, "totalCount"), count);
    QVERIFY(totals->findChild<QLabel*>(QStringLiteral("totalBeforeDiscount"))->isHidden());
    QCOMPARE(labelText(totals, "payableAmount"), QStringLiteral("20 000.00"));
    QCOMPARE(labelText(totals, "priceTypeTag"), m_fixture.tr().text(QStringLiteral("DONA")));

    ctx.bloc.add(ApplyDiscount{10, true});
    QVERIFY(!totals->findChild<QLabel*>(QStringLiteral("totalBeforeDiscount"))->isHidden());
    QCOMPARE(labelText(totals, "totalBeforeDiscount"), QStringLiteral("20 000.00"));
    QCOMPARE(labelText(totals, "discountLabel"), QStringLiteral("Discount (10.0%):"));
    QCOMPARE(labelText(totals, "discountAmount"), QStringLiteral("- 2 000.00"));
    QCOMPARE(labelText(totals, "payableAmount"), QStringLiteral("18 000.00"));

    // Totals made over a cart there already is (the counter's page built again) show it at once.
    auto* later = new TotalPriceWidget(ctx, &window());
    QCOMPARE(labelText(later, "totalCount"), count);
    QCOMPARE(labelText(later, "payableAmount"), QStringLiteral("18 000.00"));
}

// A cart line's price is written in the chosen number format, whole som; the sum to pay under
// the cart in the same format with its own decimals.
void TestTradeWindowWidgets::cartLinesAndTotalsFollowTheChosenFormat_data() {
    QTest::addColumn<NumberFormatOption>("option");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("payable");
    QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << 1234567.0 << "1 234 567" << "1 234 567.00";
    QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << 1234567.0 << "1.234.567" << "1.234.567,00";
    QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << 4200.0 << "4,200" << "4,200.00";
    QTest::newRow("no decimals") << NumberFormatOption::space0 << 4200.0 << "4 200" << "4 200";
    QTest::newRow("tiyins") << NumberFormatOption::spaceDot2 << 4200.46 << "4 200" << "4 200.46";
    QTest::newRow("tiyins, no decimals") << NumberFormatOption::space0 << 4200.46 << "4 200" << "4 200";
    QTest::newRow("below a thousand") << NumberFormatOption::spaceDot2 << 850.0 << "850" << "850.00";
}

void TestTradeWindowWidgets::cartLinesAndTotalsFollowTheChosenFormat() {
    QFETCH(NumberFormatOption, option);
    QFETCH(double, price);
    QFETCH(QString, line);
    QFETCH(QString, payable);
    m_fixture.setFormat(option);
    const auto restore = qScopeGuard([this] { m_fixture.setFormat(NumberFormatOption::spaceDot2); });
    CounterContext& ctx = context();
    QWidget& root = window();
    auto* totals = new TotalPriceWidget(ctx, &root);
    auto* table = new TradeTable(ctx, &root);
    ctx.bloc.add(AddProduct{productModel("a", "Olma", price), std::nullopt});
    QCOMPARE(labelText(totals, "payableAmount"), payable);
    QWidget* row = table->findChild<QWidget*>(QStringLiteral("cartRow_0"));
    QVERIFY(row);
    QCOMPARE(labelText(row, "unitPrice"), line);
}

// An open counter writes its cart and its totals anew when another format is chosen.
void TestTradeWindowWidgets::openCounterFollowsANewFormat() {
    m_fixture.setFormat(NumberFormatOption::spaceDot2);
    CounterContext& ctx = context();
    QWidget& root = window();
    auto* totals = new TotalPriceWidget(ctx, &root);
    auto* table = new TradeTable(ctx, &root);
    ctx.bloc.add(AddProduct{productModel("a", "Olma", 1234567), std::nullopt});
    QWidget* row = table->findChild<QWidget*>(QStringLiteral("cartRow_0"));
    QVERIFY(row);
    QCOMPARE(labelText(row, "unitPrice"), QStringLiteral("1 234 567"));
    m_fixture.setFormat(NumberFormatOption::dotComma2);
    QCOMPARE(labelText(totals, "payableAmount"), QStringLiteral("1.234.567,00"));
    QCOMPARE(labelText(row, "unitPrice"), QStringLiteral("1.234.567"));
    m_fixture.setFormat(NumberFormatOption::spaceDot2);
}

void TestTradeWindowWidgets::totalsShowWhatAQuickPaymentTakes() {
    CounterContext& ctx = context();
    QWidget& root = window();
    auto* totals = new TotalPriceWidget(ctx, &root);
    kavsar::settings::SettingsCubit settings(m_fixture.client());
    auto* bar = new TradeBottomBar(ctx, settings, {}, &root);
    m_window->show();
    CustomerTradeModel customer;
    customer.id = QStringLiteral("c1");
    customer.name = QStringLiteral("Ali");
    customer.customerGroupPercent = 5;
    ctx.bloc.add(CustomerChanged{customer, std::nullopt});
    ctx.bloc.add(AddProduct{productModel("a", "Olma", 33333.33), std::nullopt});
    ctx.bloc.add(ApplyDiscount{10, true});
    const QString shown = labelText(totals, "payableAmount");

    auto* cash = barButton(bar, "quickPay_cash");
    QVERIFY(cash && cash->isEnabled());
    QTest::mouseClick(cash, Qt::LeftButton);
    QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/trade")));
    const boost::json::object body =
        m_fixture.counter().requestsTo("POST", QStringLiteral("/api/trade")).first().json().as_object();
    const double paid = body.at("paidSum").to_number<double>();
    QCOMPARE(shown, QStringLiteral("28 499.99"));
    QCOMPARE(paid, 28499.99);  // 33 333.33 less 5 % is 31 666.66, less 10 % to the tiyin
}

void TestTradeWindowWidgets::dollarTotals() {
    CounterContext& ctx = context();
    auto* totals = new TotalPriceWidget(ctx, &window());
    ctx.bloc.add(AddProduct{productModel("a", "Olma", 25600), 3.0});
    ctx.bloc.add(DollarToggled{true});
    QCOMPARE(labelText(totals, "payableAmount"), QStringLiteral("$6.00"));
}

void TestTradeWindowWidgets::totalsFollowTheChosenFormat_data() {
    QTest::addColumn<NumberFormatOption>("option");
    QTest::addColumn<bool>("dollarSale");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("payable");
    // Three at 18 566 400 so'm is 55 699 200; 10 % off is 5 569 920, leaving 50 129 280.
    QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << false << "55 699 200.00" << "- 5 569 920.00"
                               << "50 129 280.00";
    QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << false << "55.699.200,00" << "- 5.569.920,00"
                               << "50.129.280,00";
    QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << false << "55,699,200.00" << "- 5,569,920.00"
                               << "50,129,280.00";
    QTest::newRow("no decimals") << NumberFormatOption::space0 << false << "55 699 200" << "- 5 569 920"
                                 << "50 129 280";
    // 1 450.5 dollars each: 4 351.5, 435.15 off, 3 916.35 to pay.
    QTest::newRow("dollars, dot comma") << NumberFormatOption::dotComma2 << true << "$4.351,50" << "- $435,15"
                                        << "$3.916,35";
    QTest::newRow("dollars, comma dot") << NumberFormatOption::commaDot2 << true << "$4,351.50" << "- $435.15"
                                        << "$3,916.35";
    QTest::newRow("dollars, no decimals") << NumberFormatOption::space0 << true << "$4 351.50" << "- $435.15"
                                          << "$3 916.35";
}

void TestTradeWindowWidgets::totalsFollowTheChosenFormat() {
    QFETCH(NumberFormatOption, option);
    QFETCH(bool, dollarSale);
    CounterContext& ctx = context();
    auto* totals = new TotalPriceWidget(ctx, &window());
    // At 12 800 so'm a dollar, 1 450.5 dollars each.
    ctx.bloc.add(AddProduct{productModel("a", "Olma", 18566400), 3.0});
    ctx.bloc.add(DollarToggled{dollarSale});
    ctx.bloc.add(ApplyDiscount{10, true});
    const auto restore = qScopeGuard([this] { m_fixture.setFormat(NumberFormatOption::spaceDot2); });
    // Chosen while the totals are shown: they are written anew at once.
    m_fixture.setFormat(option);
    QTEST(labelText(totals, "totalBeforeDiscount"), "before");
    QTEST(labelText(totals, "discountAmount"), "discount");
    QTEST(labelText(totals, "payableAmount"), "payable");
}

void TestTradeWindowWidgets::bottomBarButtons_data() {
    QTest::addColumn<bool>("showHold");
    QTest::addColumn<bool>("showFastPayment");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("every setting on") << true << true
                                      << QStringList{"orderButton",    "holdButton",    "variousPaymentButton",
                                                     "discountButton", "quickPay_cash", "quickPay_card",
                                                     "quickPay_bank",  "clearButton"};
    QTest::newRow("no hold, no quick pay")
        << false << false << QStringList{"orderButton", "variousPaymentButton", "discountButton", "clearButton"};
}

void TestTradeWindowWidgets::bottomBarButtons() {
    QFETCH(bool, showHold);
    QFETCH(bool, showFastPayment);
    BranchModel branch = branchNamed("b1", "Markaz");
    TradeSettingModel tradeSetting;
    tradeSetting.showHold = showHold;
    tradeSetting.showFastPayment = showFastPayment;
    branch.tradeSetting = tradeSetting;
    runTask(m_fixture.counter().storage().setBranches({branch}));
    CounterContext& ctx = context();
    kavsar::settings::SettingsCubit settings(m_fixture.client());
    auto* bar = new TradeBottomBar(ctx, settings, {}, &window());
    m_window->show();
    QTEST(shownButtons(bar), "buttons");
}

// Under the application's sheet each button of the bar is drawn in its action's colour, and grey
// while it cannot be used (an order of an empty cart).
void TestTradeWindowWidgets::bottomBarButtonsTakeTheirActionsColour_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("order of an empty cart") << "orderButton" << false << QColor(0xBD, 0xBD, 0xBD);
    QTest::newRow("order") << "orderButton" << true << QColor(0xFF, 0xB3, 0x00);
    QTest::newRow("hold") << "holdButton" << true << QColor(0xFF, 0x70, 0x00);
    QTest::newRow("various payment") << "variousPaymentButton" << true << QColor(0x33, 0x7A, 0xFF);
    QTest::newRow("discount") << "discountButton" << true << QColor(0x2E, 0x9E, 0x4F);
    QTest::newRow("quick payment") << "quickPay_cash" << true << QColor(0x2E, 0x9E, 0x4F);
    QTest::newRow("clear") << "clearButton" << true << QColor(0xE5, 0x39, 0x35);
}

void TestTradeWindowWidgets::bottomBarButtonsTakeTheirActionsColour() {
    QFETCH(QString, button);
    QFETCH(bool, filled);
    QFETCH(QColor, colour);
    const QString sheet = qApp->styleSheet();
    const auto restore = qScopeGuard([&sheet] { qApp->setStyleSheet(sheet); });
    qApp->setStyleSheet(AppStyle::styleSheet());
    CounterContext& ctx = context();
    kavsar::settings::SettingsCubit settings(m_fixture.client());
    auto* bar = new TradeBottomBar(ctx, settings, {}, &window());
    m_window->show();
    if (filled)
        ctx.bloc.add(AddProduct{productModel("a", "Olma", 1000, 100), std::nullopt});
    QPushButton* shown = barButton(bar, button.toLatin1().constData());
    QTRY_COMPARE(shown->isEnabled(), filled);
    const QPalette::ColorGroup group = filled ? QPalette::Active : QPalette::Disabled;
    QCOMPARE(shown->palette().color(group, QPalette::Button), colour);
    QCOMPARE(shown->palette().color(group, QPalette::ButtonText), QColor(Qt::white));
}

// The totals' price type and the catalogue's badge are blue for a retail sale and turn orange
// while the sale is wholesale, and back.
void TestTradeWindowWidgets::wholesaleShowsInOrangeUnderTheSheet() {
    const QString sheet = qApp->styleSheet();
    const auto restore = qScopeGuard([&sheet] { qApp->setStyleSheet(sheet); });
    qApp->setStyleSheet(AppStyle::styleSheet());
    CounterContext& ctx = context();
    QWidget& root = window();
    auto* column = new QVBoxLayout(&root);
    auto* totals = new TotalPriceWidget(ctx, &root);
    auto* catalogue = new AllProductsWidget(ctx, false, &root);
    column->addWidget(totals);
    column->addWidget(catalogue);
    m_window->show();
    auto* tag = totals->findChild<QLabel*>(QStringLiteral("priceTypeTag"));
    auto* badge = catalogue->findChild<QLabel*>(QStringLiteral("priceTypeBadge"));
    const QColor blue(0x33, 0x7A, 0xFF);
    const QColor orange(0xFF, 0x70, 0x00);
    for (const auto& [priceType, colour] : {std::pair{"wholesale", orange}, std::pair{"retail", blue}}) {
        const bool wholesale = colour == orange;
        QCOMPARE(tag->palette().color(QPalette::WindowText), wholesale ? blue : orange);
        ctx.bloc.add(ChangePriceType{QString::fromLatin1(priceType)});
        QTRY_COMPARE(tag->palette().color(QPalette::WindowText), colour);
        QTRY_COMPARE(badge->palette().color(QPalette::WindowText), colour);
    }
}

void TestTradeWindowWidgets::discountOnEmptySaleIsRefused() {
    CounterContext& ctx = context();
    kavsar::settings::SettingsCubit settings(m_fixture.client());
    auto* bar = new TradeBottomBar(ctx, settings, {}, &window());
    m_window->show();
    QTest::mouseClick(barButton(bar, "discountButton"), Qt::LeftButton);
    QVERIFY(m_dialogs->opened.isEmpty());
    QVERIFY(m_window->findChild<QWidget*>(QStringLiteral("appToast")));
}

void TestTradeWindowWidgets::discountResultIsApplied() {
    CounterContext& ctx = context();
    kavsar::settings::SettingsCubit settings(m_fixture.client());
    auto* bar = new TradeBottomBar(ctx, settings, {}, &window());
    m_window->show();
    ctx.bloc.add(AddProduct{productModel("a", "Olma", 200000), std::nullopt});
    m_dialogs->discount = DiscountResult{10000, false};
    QTest::mouseClick(barButton(bar, "discountButton"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return ctx.bloc.state().tradeUploadModel.discountPercent == 5.0; }, 1000));
    QTRY_COMPARE(barButton(bar, "discountButton")->text(), QStringLiteral("Discount: 5.0%"));
}

void TestTradeWindowWidgets::editedSaleHasPaymentsAndSave() {
    CounterContext& ctx = context();
    kavsar::settings::SettingsCubit settings(m_fixture.client());
    TradeBottomBar::Options options;
    options.saleId = QStringLiteral("t-9");
    options.orderMode = true;
    auto* bar = new TradeBottomBar(ctx, settings, options, &window());
    m_window->show();
    QCOMPARE(shownButtons(bar), QStringList{QStringLiteral("orderButton")});
    ctx.bloc.add(AddProduct{productModel("a", "Olma", 1000), std::nullopt});
    m_dialogs->orderStored = false;
    QTest::mouseClick(barButton(bar, "orderButton"), Qt::LeftButton);
    QCOMPARE(m_dialogs->opened, QStringList{QStringLiteral("order")});
    QCOMPARE(ctx.bloc.state().selectedProducts.size(), 1);
}

void TestTradeWindowWidgets::topBarChips() {
    CounterContext& ctx = context();
    auto* bar = new TradeAppBar(ctx, false, {}, &window());
    m_window->show();
    QCOMPARE(labelText(bar, "branchChip"), QStringLiteral("markaz"));
    QVERIFY(bar->findChild<QLabel*>(QStringLiteral("heldTradesBadge"))->isHidden());
    QVERIFY(bar->findChild<QLabel*>(QStringLiteral("wholesaleChip"))->isHidden());
    ctx.bloc.add(ChangePriceType{QStringLiteral("wholesale")});
    ctx.bloc.add(DollarToggled{true});
    QVERIFY(!bar->findChild<QLabel*>(QStringLiteral("wholesaleChip"))->isHidden());
    QVERIFY(!bar->findChild<QLabel*>(QStringLiteral("dollarChip"))->isHidden());

    QMenu* menu = bar->buildSettingsMenu();
    auto* cashbox = menu->findChild<QCheckBox*>(QStringLiteral("cashboxCheck"));
    QVERIFY(!cashbox->isChecked());
    cashbox->click();  // a closed cashbox: nothing happens
    QVERIFY(!cashbox->isChecked());
    QVERIFY(m_dialogs->opened.isEmpty());
    menu->findChild<QAction*>(QStringLiteral("currencyAction"))->trigger();
    QVERIFY(!ctx.bloc.state().tradeUploadModel.dollarTrade);
}

// The gear's menu keeps its Uzbek words in Uzbek and reads in the chosen language otherwise,
// whichever state each entry names.
void TestTradeWindowWidgets::settingsMenuReadsInTheChosenLanguage() {
    CounterContext& ctx = context();
    auto* bar = new TradeAppBar(ctx, false, {}, &window());
    m_window->show();
    Tr& tr = ctx.tr;
    const QString language = tr.language();
    const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
    const auto texts = [bar] {
        QMenu* menu = bar->buildSettingsMenu();
        QStringList shown;
        for (const char* name : {"retailAction", "wholesaleAction", "currencyAction", "draftsAction"})
            shown << menu->findChild<QAction*>(QString::fromLatin1(name))->text();
        for (const char* name : {"offlineSwitch", "cashboxCheck"})
            shown << menu->findChild<QCheckBox*>(QString::fromLatin1(name))->text();
        return shown;
    };
    QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    QCOMPARE(texts(), (QStringList{QStringLiteral("Dona narxi"), QStringLiteral("Optom narxi"),
                                   QStringLiteral("Dollarga o'tkazish"), QStringLiteral("Qoralamalar"),
                                   QStringLiteral("Online Rejim"), QStringLiteral("Kassa Yopiq")}));
    ctx.bloc.add(DollarToggled{true});
    ctx.bloc.add(AddProduct{productModel("a", "Un", 1000, 100), std::nullopt});
    ctx.bloc.add(HoldCurrentTrade{});
    QTRY_COMPARE(ctx.bloc.state().heldTrades.size(), 1);
    const QStringList uzbek = texts();
    QCOMPARE(uzbek.at(2), QStringLiteral("So'mga o'tkazish"));
    QCOMPARE(uzbek.at(3), QStringLiteral("Qoralamalar (1)"));
    for (const QString& shownIn : {QStringLiteral("ru"), QStringLiteral("en")}) {
        QVERIFY(tr.setLanguage(shownIn));
        const QStringList shown = texts();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QVERIFY2(shown[i] != uzbek[i] && !shown[i].contains(u'.'), qPrintable(shownIn + u' ' + shown[i]));
        }
        QVERIFY(shown.at(3).endsWith(QStringLiteral(" (1)")));
    }
    // The held sale is stored: the next test starts without it.
    ctx.bloc.add(RemoveHeldTrade{ctx.bloc.state().heldTrades.first().id});
    QTRY_VERIFY(ctx.bloc.state().heldTrades.isEmpty());
}

// The held-sales count is a small badge on the button's corner: round for one digit, a pill
// for more, never as tall as the bar.
void TestTradeWindowWidgets::heldSalesBadgeIsSmallAndRound() {
    CounterContext& ctx = context();
    auto* bar = new TradeAppBar(ctx, false, {}, &window());
    m_window->show();
    auto* badge = bar->findChild<QLabel*>(QStringLiteral("heldTradesBadge"));
    auto* button = bar->findChild<QToolButton*>(QStringLiteral("heldTradesButton"));
    QVERIFY(badge && button);
    for (int held = 1; held <= 12; ++held) {
        ctx.bloc.add(AddProduct{productModel("a", "Un", 1000, 100), std::nullopt});
        ctx.bloc.add(HoldCurrentTrade{});
        QTRY_COMPARE(ctx.bloc.state().heldTrades.size(), held);
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->text(), QString::number(held));
        QCOMPARE(badge->height(), 16);
        if (held < 10)
            QCOMPARE(badge->width(), badge->height());
        else
            QVERIFY(badge->width() > badge->height());
        QVERIFY(badge->fontMetrics().horizontalAdvance(badge->text()) < badge->width());
        QVERIFY2(button->rect().contains(badge->geometry()), "the badge sits on its button");
        QVERIFY(badge->height() < bar->height() / 2);
    }
}

void TestTradeWindowWidgets::catalogueAddsAndCounts() {
    CounterContext& ctx = context();
    auto* catalogue = new AllProductsWidget(ctx, false, &window());
    m_window->show();
    auto* card = catalogue->findChild<ProductItemCard*>(QStringLiteral("productCard_p1"));
    QVERIFY(card);
    QTest::mouseClick(card, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    card = catalogue->findChild<ProductItemCard*>(QStringLiteral("productCard_p1"));
    QTest::mouseClick(card, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ctx.bloc.state().selectedProducts.first().tradedQuantity, 2.0);
    QTRY_VERIFY(catalogue->findChild<QLabel*>(QStringLiteral("cartQuantityBadge")));
    QCOMPARE(labelText(catalogue->findChild<ProductItemCard*>(QStringLiteral("productCard_p1")), "cartQuantityBadge"),
             QStringLiteral("2"));
}

// The catalogue opens in the application's dialog frame, 400 wide and at most 500 high; its
// title and button follow a change of language while it is open.
void TestTradeWindowWidgets::theCatalogueOpensInTheFrame() {
    CounterContext& ctx = context();
    SelectProduct* search = box(ctx);
    m_window->show();
    QTest::mouseClick(search->findChild<QToolButton*>(QStringLiteral("catalogueButton")), Qt::LeftButton);
    QPointer<AppDialog> dialog;
    QTRY_VERIFY((dialog = m_window->findChild<AppDialog*>(QStringLiteral("catalogueDialog"))) && dialog->isVisible());
    QCOMPARE(dialog->width(), 400);
    QVERIFY(dialog->height() <= 500);
    QVERIFY(dialog->findChild<AllProductsWidget*>());
    Tr& tr = ctx.tr;
    const QString language = tr.language();
    const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
    auto* close = dialog->findChild<QPushButton*>(QStringLiteral("catalogueCloseButton"));
    for (const QString& shownIn : {QStringLiteral("ru"), QStringLiteral("en")}) {
        QVERIFY(tr.setLanguage(shownIn));
        QCOMPARE(dialog->title(), tr.text(QStringLiteral("Products")));
        QCOMPARE(close->text(), tr.text(QStringLiteral("Close")));
    }
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!dialog);
}

KAVSAR_TEST_MAIN(TestTradeWindowWidgets)
#include "test_trade_window_widgets.moc"
