#include "core/printer/escpos.h"
#include "core/printer/printer_transport.h"
#include "core/storage/persistent_storage.h"
#include "core/storage/session_drafts.h"
#include "features/counter/view/trade_window_page.h"
#include "features/counter/widgets/select_product.h"
#include "features/sales/history/held_sales/held_trades_storage.h"
#include "features/sales/receipts/trade_receipt.h"
#include "lib/features/counter/widgets/window_fixture.h"
#include "support/main/test_main.h"

#include "core/repositories/lost_answer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::counter;

namespace {

// The bottom bar rebuilds its buttons; the replaced ones go at the next turn of the loop.
QPushButton* enabledButton(QWidget* page, const char* name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* button = page->findChild<QPushButton*>(QString::fromLatin1(name));
    return button && button->isEnabled() ? button : nullptr;
}

QStringList toastMessages(QWidget* window) {
    QStringList messages;
    for (QLabel* label : window->findChildren<QLabel*>(QStringLiteral("appToastMessage")))
        messages.append(label->text());
    return messages;
}

}  // namespace

class TestTradeWindowPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }
    void init() { m_dialogs = std::make_shared<RecordingDialogs>(); }
    void cleanup() {
        m_page.reset();
        m_keptCarts.reset();
        m_fixture.stop();
    }

    void everyWedgeScanLandsAsItsProduct();
    void customerIdIsChosenAfterLoading();
    void finishedSaleIsConfirmedAndCleared();
    void aReceiptNotPrintedIsToldEachTime();
    void aReceiptFailureIsToldInTheInterfaceLanguage_data();
    void aReceiptFailureIsToldInTheInterfaceLanguage();
    void theWaitCardStaysWhileTheSaleIsOut();
    void theWaitCardGoesWithTheCounter();
    void checkoutFailuresAreShown_data();
    void checkoutFailuresAreShown();
    void anUnknownSaleIsToldInWords();
    void branchWithoutProductsOffersToCreateOne();
    void aCartOutlivesASessionTheServerEnded();
    void aCartWhoseSaleMayBeStoredIsNotParked();
    void theSaleGoesOnInTheNextCounter();
    void aFinishedSaleLeavesNothingBehind();
    void aSaleInDoubtGoesOnAndIsLookedForFirst_data();
    void aSaleInDoubtGoesOnAndIsLookedForFirst();

private:
    TradeWindowPage& open(bool online = true, TradeWindowArguments args = {}) {
        m_fixture.start(online);
        return openPage(std::move(args));
    }
    // The counter made anew on the same server, as a tab switched back makes it.
    TradeWindowPage& openPage(TradeWindowArguments args = {}) {
        m_page.reset();
        TradeWindowServices services{m_fixture.client(),
                                     m_fixture.customers(),
                                     m_fixture.products(),
                                     m_fixture.trades(),
                                     m_fixture.users(),
                                     m_fixture.formats(),
                                     m_fixture.tr(),
                                     m_dialogs,
                                     {},
                                     {},
                                     {},
                                     {},
                                     m_sessionDrafts,
                                     m_keptCarts};
        m_page = std::make_unique<TradeWindowPage>(std::move(services), std::move(args));
        m_page->resize(1100, 800);
        m_page->show();
        return *m_page;
    }
    bool loaded() {
        // The counter's first answers can take seconds while the whole suite runs beside it.
        return WindowFixture::waitFor(
            m_page->bloc(), [](const TradeWindowState& s) { return s.status == TradeStatus::success; }, 15000);
    }

    // The counter of a user whose open work is kept when the server ends the session.
    struct KeptCounter {
        PersistentStorage preferences{ApiClient::preferences()};
        SessionDrafts drafts;
        explicit KeptCounter(UserStorage& users) : drafts(preferences, users) { sales::parkKeptCarts(drafts); }
    };
    TradeWindowPage& openKeeping(KeptCounter& kept) {
        m_sessionDrafts = &kept.drafts;
        return open();
    }
    // The server ends the session: the open work is kept and the page goes with the session.
    void endSession(KeptCounter& kept) {
        runTask(kept.drafts.keepOpenWork());
        m_page.reset();
        m_sessionDrafts = nullptr;
        sales::HeldTradesStorage::instance().clear();
    }

    WindowFixture m_fixture;
    SessionDrafts* m_sessionDrafts = nullptr;
    std::shared_ptr<KeptCarts> m_keptCarts;
    std::shared_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TradeWindowPage> m_page;
};

void TestTradeWindowPage::everyWedgeScanLandsAsItsProduct() {
    TradeWindowPage& page = open();
    m_fixture.answerSearchByBarcode();
    QVERIFY(loaded());
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QLineEdit* field = page.view()->searchBox()->field();
    QStringList codes;
    for (int i = 0; i < 200; ++i)
        codes.append(QStringLiteral("478%1").arg(i, 10, 10, QLatin1Char('0')));
    // As a keyboard-wedge scanner types: the code and Enter, code after code, no pause.
    for (const QString& code : codes) {
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // On a loaded machine the answers come slowly but must all come: wait as long as lines
    // keep arriving, and fail only once they stop short of 200.
    bool all = false;
    for (qsizetype before = -1; !all && page.bloc().state().selectedProducts.size() != before;) {
        before = page.bloc().state().selectedProducts.size();
        all = WindowFixture::waitFor(
            page.bloc(), [](const TradeWindowState& s) { return s.selectedProducts.size() == 200; }, 20000);
    }
    QVERIFY2(all, qPrintable(QStringLiteral("%1 lines, %2 searches, status %3: %4")
                                 .arg(page.bloc().state().selectedProducts.size())
                                 .arg(m_fixture.server().requestCount())
                                 .arg(toText(page.bloc().state().status), page.bloc().state().errorText)));
    QTest::qWait(200);
    const QList<ProductTraderDto> cart = page.bloc().state().selectedProducts;
    QCOMPARE(cart.size(), 200);
    QSet<QString> inCart;
    for (const ProductTraderDto& line : cart) {
        QCOMPARE(line.tradedQuantity, 1.0);
        QCOMPARE(line.productId, QStringLiteral("p") + line.barcode);
        inCart.insert(line.barcode);
    }
    QCOMPARE(inCart, QSet<QString>(codes.begin(), codes.end()));
}

// The receipt's failure is told in an error toast with its reason, the same reason twice
// twice; nothing is told before it.
void TestTradeWindowPage::aReceiptNotPrintedIsToldEachTime() {
    TradeWindowPage& page = open();
    QVERIFY(loaded());
    const QString told =
        m_fixture.tr().text(QStringLiteral("counter.receipt_failed")).arg(QStringLiteral("LAN Xatolik: refused"));
    QVERIFY(!told.startsWith(QStringLiteral("counter.")));
    QVERIFY(!toastMessages(&page).contains(told));
    const auto refused = std::make_exception_ptr(std::runtime_error("LAN Xatolik: refused"));
    page.bloc().add(ReceiptNotPrinted{refused});
    QTRY_COMPARE(toastMessages(&page).count(told), 1);
    page.bloc().add(ReceiptNotPrinted{refused});
    QTRY_COMPARE(toastMessages(&page).count(told), 2);
}

// The receipt's failure as the transport and the receipt raise it, told in the language
// chosen on the open counter: the printer's phrase and cause in their words, an address as
// it was set; the Uzbek text stays as it always read.
void TestTradeWindowPage::aReceiptFailureIsToldInTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("toast");
    QTest::newRow("uz, printer outside loopback")
        << "uz" << "outside loopback"
        << "Chek chiqarilmadi: LAN Xatolik: 192.168.1.200 manzili loopback doirasidan tashqarida "
           "(KAVSAR_LOOPBACK_ONLY)";
    QTest::newRow("ru, printer outside loopback")
        << "ru" << "outside loopback"
        << QString::fromUtf8("Чек не напечатан: Ошибка LAN: адрес 192.168.1.200 вне локального диапазона "
                             "(KAVSAR_LOOPBACK_ONLY)");
    QTest::newRow("en, printer outside loopback")
        << "en" << "outside loopback"
        << "The receipt was not printed: LAN error: the address 192.168.1.200 is outside the loopback range "
           "(KAVSAR_LOOPBACK_ONLY)";
    QTest::newRow("ru, port out of range")
        << "ru" << "port" << QString::fromUtf8("Чек не напечатан: Ошибка LAN: порт должен быть от 1 до 65535 (70000)");
    QTest::newRow("ru, bluetooth") << "ru" << "bluetooth"
                                   << QString::fromUtf8("Чек не напечатан: Печать через Bluetooth на этом "
                                                        "компьютере пока не поддерживается, выберите USB или LAN.");
    QTest::newRow("en, QR code refused")
        << "en" << "qr"
        << "The receipt was not printed: The QR data holds a character that is not allowed (a quote or a control "
           "character)";
    QTest::newRow("ru, sale not found") << "ru" << "receipt"
                                        << QString::fromUtf8("Чек не напечатан: Данные продажи не найдены!");
}

void TestTradeWindowPage::aReceiptFailureIsToldInTheInterfaceLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, failure);
    QFETCH(QString, toast);
    PrinterSettings settings;
    settings.connectionType = failure == u"bluetooth" ? ConnectionType::bluetooth : ConnectionType::network;
    settings.printerIp = QStringLiteral("192.168.1.200");
    if (failure == u"port") {
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = 70000;
    }
    std::exception_ptr raised;
    try {
        if (failure == u"qr")
            qrBytes(QStringLiteral("https://shop.example/\"q\""));
        else if (failure == u"receipt")
            throw sales::ReceiptError(QStringLiteral("Savdo ma'lumotlari topilmadi!"));
        else
            runTask(printBytes(QByteArray("receipt"), settings));
    } catch (...) {
        raised = std::current_exception();
    }
    QVERIFY(raised);
    TradeWindowPage& page = open();
    QVERIFY(loaded());
    Tr& tr = m_fixture.tr();
    const auto restore = qScopeGuard([&tr, before = tr.language()] { tr.setLanguage(before); });
    QVERIFY(tr.setLanguage(language));
    page.bloc().add(ReceiptNotPrinted{raised});
    QTRY_VERIFY2(toastMessages(&page).contains(toast), qPrintable(toastMessages(&page).join(u'|')));
}

void TestTradeWindowPage::customerIdIsChosenAfterLoading() {
    TradeWindowArguments args;
    args.customerId = QStringLiteral("c7");
    TradeWindowPage& page = open(true, args);
    m_fixture.server().on("GET", QStringLiteral("/api/customer/c7"),
                          ok(boost::json::object{{"id", "c7"}, {"name", "Vali"}, {"phoneNumber", "+998"}}));
    QVERIFY(WindowFixture::waitFor(page.bloc(), [](const TradeWindowState& s) {
        return s.status == TradeStatus::success && s.customer && s.customer->id == QStringLiteral("c7");
    }));
}

void TestTradeWindowPage::finishedSaleIsConfirmedAndCleared() {
    TradeWindowPage& page = open();
    QVERIFY(loaded());
    page.bloc().add(AddProduct{productModel("p1", "Non", 5000), std::nullopt});
    QTRY_VERIFY(enabledButton(&page, "quickPay_cash"));
    QTest::mouseClick(enabledButton(&page, "quickPay_cash"), Qt::LeftButton);
    QVERIFY(WindowFixture::waitFor(page.bloc(), [](const TradeWindowState& s) {
        return s.selectedProducts.isEmpty() && s.status == TradeStatus::initial;
    }));
    // In the chosen language ("Savdo yakunlandi!" in Uzbek).
    const QString done = m_fixture.tr().text(QStringLiteral("counter.sale_done"));
    QVERIFY(done != QStringLiteral("counter.sale_done"));
    QTRY_VERIFY(toastMessages(&page).contains(done));
    QVERIFY(!m_dialogs->opened.join(u',').contains(QStringLiteral("balance")));
    QTRY_VERIFY(!page.view()->waitDialog());
}

// The wait card sits in the application's dialog frame without its close button: neither
// Escape nor a close of the window takes it away while the sale is being sent; the answer does.
void TestTradeWindowPage::theWaitCardStaysWhileTheSaleIsOut() {
    TradeWindowPage& page = open();
    QVERIFY(loaded());
    m_fixture.server().on("POST", QStringLiteral("/api/trade"),
                          ok(boost::json::object{{"tradeId", "t-1"}}).withDelay(std::chrono::milliseconds(600)));
    page.bloc().add(AddProduct{productModel("p1", "Non", 5000), std::nullopt});
    QTRY_VERIFY(enabledButton(&page, "quickPay_cash"));
    QTest::mouseClick(enabledButton(&page, "quickPay_cash"), Qt::LeftButton);
    QPointer<TradeWaitDialog> wait;
    QTRY_VERIFY((wait = page.view()->waitDialog()) && wait->isVisible());
    QVERIFY(!wait->findChild<QToolButton*>(QStringLiteral("appDialogClose"))->isVisible());
    QTest::keyClick(wait, Qt::Key_Escape);
    wait->close();
    QVERIFY(wait && wait->isVisible());
    QCOMPARE(page.bloc().state().status, TradeStatus::loading);
    QVERIFY(WindowFixture::waitFor(page.bloc(), [](const TradeWindowState& s) {
        return s.selectedProducts.isEmpty() && s.status == TradeStatus::initial;
    }));
    QTRY_VERIFY(!wait || !wait->isVisible());
    QTRY_VERIFY(!page.view()->waitDialog());
}

// In the program the counter is a page inside the main window, which owns the wait card: a
// counter closed while its sale is out takes the card with it instead of leaving it over the window.
void TestTradeWindowPage::theWaitCardGoesWithTheCounter() {
    open();
    QVERIFY(loaded());
    auto window = std::make_unique<QWidget>();
    QPointer<TradeWindowPage> page = m_page.release();
    page->setParent(window.get());
    window->resize(1100, 800);
    window->show();
    m_fixture.server().on("POST", QStringLiteral("/api/trade"),
                          ok(boost::json::object{{"tradeId", "t-1"}}).withDelay(std::chrono::milliseconds(600)));
    page->bloc().add(AddProduct{productModel("p1", "Non", 5000), std::nullopt});
    QTRY_VERIFY(enabledButton(page, "quickPay_cash"));
    QTest::mouseClick(enabledButton(page, "quickPay_cash"), Qt::LeftButton);
    QPointer<TradeWaitDialog> wait;
    QTRY_VERIFY((wait = page->view()->waitDialog()) && wait->isVisible());
    QCOMPARE(wait->parentWidget(), window.get());
    delete page.data();
    QVERIFY(!wait);
    QTest::qWait(800);
    QVERIFY(window->findChildren<TradeWaitDialog*>().isEmpty());
}

void TestTradeWindowPage::checkoutFailuresAreShown_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("toast");
    // The repository words a refused sale itself; it reaches the window as the state's text.
    QTest::newRow("refused by the server") << true << 400 << ""
                                           << "";
    // The client's own name for what failed is for the log; the branch's sales show the sale
    // was not stored. The (English) window words the counter's phrase and plain word in its language.
    QTest::newRow("connection lost") << false << 0 << "Xatolik yuz berdi: Server bilan aloqa yo‘q"
                                     << "Something went wrong: No connection to the server";
}

void TestTradeWindowPage::checkoutFailuresAreShown() {
    QFETCH(bool, online);
    QFETCH(int, status);
    QFETCH(QString, shown);
    QFETCH(QString, toast);
    TradeWindowPage& page = open();
    QVERIFY(loaded());
    if (!online) {
        m_fixture.server().route("POST", Match::Prefix, QStringLiteral("/api/trade"), FakeResponse::drop());
        m_fixture.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/trade/get-by-filter-by/"),
            FakeResponse::json(
                200, boost::json::value(boost::json::object{
                         {"success", true},
                         {"object",
                          boost::json::object{{"trades", boost::json::object{{"content", boost::json::array()}}}}}})));
    } else {
        m_fixture.server().on("POST", QStringLiteral("/api/trade"),
                              FakeResponse::json(status, boost::json::value(boost::json::object{
                                                             {"success", false}, {"message", "Savdo rad etildi"}})));
    }
    page.bloc().add(AddProduct{productModel("p1", "Non", 5000), std::nullopt});
    QTRY_VERIFY(enabledButton(&page, "quickPay_cash"));
    QTest::mouseClick(enabledButton(&page, "quickPay_cash"), Qt::LeftButton);
    QVERIFY(WindowFixture::waitFor(page.bloc(), [](const TradeWindowState& s) {
        return s.status == TradeStatus::failure || s.status == TradeStatus::submitFailure;
    }));
    QTRY_VERIFY(!toastMessages(&page).isEmpty());
    const QString text = page.bloc().state().errorText;
    QVERIFY2(!text.isEmpty(), "the failure carries a text");
    QVERIFY2(toastMessages(&page).contains(toast.isEmpty() ? text : toast),
             qPrintable(toastMessages(&page).join(u'|')));
    QVERIFY2(text.contains(shown), qPrintable(text));
    QCOMPARE(page.bloc().state().selectedProducts.size(), 1);
    QTRY_VERIFY(!page.view()->waitDialog());
}

// A sale lost on the way that the branch's sales cannot show either is told in words, not as
// a key, and stays on the counter.
void TestTradeWindowPage::anUnknownSaleIsToldInWords() {
    TradeWindowPage& page = open();
    QVERIFY(loaded());
    m_fixture.server().route("POST", Match::Prefix, QStringLiteral("/api/trade"), FakeResponse::drop());
    m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/trade/get-by-filter-by/"),
                             FakeResponse::drop());
    page.bloc().add(AddProduct{productModel("p1", "Non", 5000), std::nullopt});
    QTRY_VERIFY(enabledButton(&page, "quickPay_cash"));
    QTest::mouseClick(enabledButton(&page, "quickPay_cash"), Qt::LeftButton);
    const QString words = m_fixture.tr().text(QString::fromLatin1(kOutcomeUnknownKey));
    QVERIFY(words != QString::fromLatin1(kOutcomeUnknownKey));
    QTRY_VERIFY(toastMessages(&page).contains(words));
    QCOMPARE(page.bloc().state().selectedProducts.size(), 1);
}

void TestTradeWindowPage::branchWithoutProductsOffersToCreateOne() {
    TradeWindowPage& page = open();
    QVERIFY(loaded());
    m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/get-by-branch-for-trade/b2"),
                             FakeResponse::json(200, boost::json::value(boost::json::object{
                                                         {"success", false}, {"statusCode", 0}, {"message", "yo'q"}})));
    BranchModel second;
    second.id = QStringLiteral("b2");
    second.name = QStringLiteral("Bozor");
    page.bloc().add(BranchChanged{second});
    QVERIFY(WindowFixture::waitFor(page.bloc(),
                                   [](const TradeWindowState& s) { return s.status == TradeStatus::failure; }));
    QCOMPARE(page.bloc().state().statusCode, std::optional<int>(0));
    QTRY_VERIFY(m_dialogs->opened.contains(QStringLiteral("error")));
    QCOMPARE(page.bloc().state().errorText, QStringLiteral("Mahsulot topilmadi"));
    QCOMPARE(m_dialogs->errorMessage, QStringLiteral("Product not found"));
    m_dialogs->errorDialogChoice();
    QVERIFY(WindowFixture::waitFor(page.bloc(), [](const TradeWindowState& s) {
        return s.status == TradeStatus::initial && s.errorText.isEmpty();
    }));
}

// The cart of a new sale is kept when the server ends the session, and parked for its own
// user after that user signs in again, where the counter offers parked carts; another user's
// sign-in gets nothing.
void TestTradeWindowPage::aCartOutlivesASessionTheServerEnded() {
    UserStorage& users = m_fixture.counter().storage();
    KeptCounter kept(users);
    TradeWindowPage& page = openKeeping(kept);
    QVERIFY(loaded());
    runTask(users.setUserId(QStringLiteral("u-cart")));
    ProductForTradeModel sugar;
    sugar.productId = QStringLiteral("p-sugar");
    sugar.name = QStringLiteral("Shakar");
    sugar.salePrice = 12000;
    page.bloc().add(AddProduct{sugar, 2.0});
    QVERIFY(
        WindowFixture::waitFor(page.bloc(), [](const TradeWindowState& s) { return s.selectedProducts.size() == 1; }));
    const QList<ProductTraderDto> cart = page.bloc().state().selectedProducts;

    endSession(kept);

    runTask(users.setUserId(QStringLiteral("u-other")));
    QCOMPARE(runTask(kept.drafts.restoreForSignedInUser()), QStringList());
    QVERIFY(sales::HeldTradesStorage::instance().trades().isEmpty());

    runTask(users.setUserId(QStringLiteral("u-cart")));
    QCOMPARE(runTask(kept.drafts.restoreForSignedInUser()), QStringList({QString::fromLatin1(sales::kSessionCartKey)}));
    const QList<sales::HeldTradeModel> parked = sales::HeldTradesStorage::instance().trades();
    QCOMPARE(parked.size(), 1);
    QCOMPARE(parked.first().products.size(), 1);
    QCOMPARE(parked.first().products.first().productId, cart.first().productId);
    QCOMPARE(parked.first().products.first().tradedQuantity, cart.first().tradedQuantity);
    QCOMPARE(parked.first().products.first().salePrice, cart.first().salePrice);
    sales::HeldTradesStorage::instance().clear();
}

// A cart whose sale was sent and its answer lost, the branch's sales unreadable, is not parked
// when the server then ends the session: the sale may be stored, and selling the parked cart
// would book it twice.
void TestTradeWindowPage::aCartWhoseSaleMayBeStoredIsNotParked() {
    UserStorage& users = m_fixture.counter().storage();
    KeptCounter kept(users);
    TradeWindowPage& page = openKeeping(kept);
    QVERIFY(loaded());
    runTask(users.setUserId(QStringLiteral("u-cart")));
    m_fixture.server().route("POST", Match::Prefix, QStringLiteral("/api/trade"), FakeResponse::drop());
    m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/trade/get-by-filter-by/"),
                             FakeResponse::drop());
    page.bloc().add(AddProduct{productModel("p1", "Non", 5000), std::nullopt});
    QTRY_VERIFY(enabledButton(&page, "quickPay_cash"));
    QTest::mouseClick(enabledButton(&page, "quickPay_cash"), Qt::LeftButton);
    QTRY_VERIFY(page.bloc().holdsLostSale());
    QCOMPARE(page.bloc().state().selectedProducts.size(), 1);

    endSession(kept);
    QCOMPARE(runTask(kept.drafts.restoreForSignedInUser()), QStringList());
    QVERIFY(sales::HeldTradesStorage::instance().trades().isEmpty());
}

// The counter made anew (a tab switched away and back) goes on with the sale it left: its
// branch, lines, customer, price list, discount and payment rows.
void TestTradeWindowPage::theSaleGoesOnInTheNextCounter() {
    m_keptCarts = std::make_shared<KeptCarts>();
    TradeWindowPage& first = open();
    QVERIFY(loaded());
    first.bloc().add(BranchChanged{branchOf("b2", "Bozor")});
    QVERIFY(WindowFixture::waitFor(first.bloc(), [](const TradeWindowState& s) {
        return s.status == TradeStatus::success && s.branch && s.branch->id == u"b2";
    }));
    CustomerTradeModel buyer;
    buyer.id = QStringLiteral("c7");
    buyer.name = QStringLiteral("Dilnoza");
    first.bloc().add(CustomerChanged{buyer, std::nullopt});
    first.bloc().add(ChangePriceType{QStringLiteral("wholesale")});
    first.bloc().add(AddProduct{productModel("p1", "Non", 5000), 3.0});
    first.bloc().add(ApplyDiscount{10, true});
    first.bloc().add(AddDifferentPayment{QStringLiteral("cash"), 4000, false});
    const TradeWindowState left = first.bloc().state();
    QCOMPARE(left.selectedProducts.size(), 1);
    QCOMPARE(left.manyPayments.size(), 1);

    m_fixture.server().clearRequests();
    TradeWindowPage& next = openPage();
    QVERIFY(loaded());
    const TradeWindowState& shown = next.bloc().state();
    QCOMPARE(shown.branch ? shown.branch->id : QString(), QStringLiteral("b2"));
    QVERIFY(
        !m_fixture.counter().requestsTo("GET", QStringLiteral("/api/product/get-by-branch-for-trade/b2")).isEmpty());
    QVERIFY(m_fixture.counter().requestsTo("GET", QStringLiteral("/api/product/get-by-branch-for-trade/b1")).isEmpty());
    QCOMPARE(shown.selectedProducts, left.selectedProducts);
    QCOMPARE(shown.customer ? shown.customer->id : QString(), QStringLiteral("c7"));
    QCOMPARE(shown.priceType, PriceType::wholesale);
    QCOMPARE(shown.tradeUploadModel.discountPercent, 10.0);
    QCOMPARE(shown.manyPayments, left.manyPayments);
    QCOMPARE(shown.manyPayMethods, left.manyPayMethods);
    QCOMPARE(shown.amountDue(), left.amountDue());
    // The sale went on here: the store holds it no more.
    QVERIFY(!m_keptCarts->holds());
}

// A sale that was booked leaves an empty counter, and a cart emptied by hand too.
void TestTradeWindowPage::aFinishedSaleLeavesNothingBehind() {
    m_keptCarts = std::make_shared<KeptCarts>();
    TradeWindowPage& first = open();
    QVERIFY(loaded());
    first.bloc().add(AddProduct{productModel("p1", "Non", 5000), std::nullopt});
    QTRY_VERIFY(enabledButton(&first, "quickPay_cash"));
    QTest::mouseClick(enabledButton(&first, "quickPay_cash"), Qt::LeftButton);
    QVERIFY(WindowFixture::waitFor(first.bloc(), [](const TradeWindowState& s) {
        return s.selectedProducts.isEmpty() && s.status == TradeStatus::initial;
    }));
    TradeWindowPage& next = openPage();
    QVERIFY(loaded());
    QVERIFY(next.bloc().state().selectedProducts.isEmpty());
    QVERIFY(!m_keptCarts->holds());
}

// A sale whose outcome is not known when the counter goes (its answer lost, or still on its
// way) is not lost with the counter, and the next counter asks the records for it before it
// sends it again.
void TestTradeWindowPage::aSaleInDoubtGoesOnAndIsLookedForFirst_data() {
    QTest::addColumn<bool>("answerLost");
    QTest::newRow("its answer lost") << true;
    QTest::newRow("its answer still on its way") << false;
}

void TestTradeWindowPage::aSaleInDoubtGoesOnAndIsLookedForFirst() {
    QFETCH(bool, answerLost);
    m_keptCarts = std::make_shared<KeptCarts>();
    TradeWindowPage& first = open();
    QVERIFY(loaded());
    FakeHttpServer& server = m_fixture.server();
    server.on("POST", QStringLiteral("/api/trade"),
              answerLost ? FakeResponse::drop()
                         : ok(boost::json::object{{"tradeId", "t-9"}}).withDelay(std::chrono::milliseconds(800)));
    // The records hold no such sale: the look-up lets it go out again.
    server.route(
        "GET", Match::Prefix, QStringLiteral("/api/trade/get-by-filter-by/"),
        ok(boost::json::object{{"trades", boost::json::object{{"content", boost::json::array()}, {"totalElements", 0}}},
                               {"totalSum", 0.0},
                               {"totalCount", 0}}));
    // A product of its own: no other sale of this run is taken for it.
    first.bloc().add(AddProduct{productModel(answerLost ? "p-lost" : "p-out", "Qand", 7000), 2.0});
    QTRY_VERIFY(enabledButton(&first, "quickPay_cash"));
    QTest::mouseClick(enabledButton(&first, "quickPay_cash"), Qt::LeftButton);
    QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/trade")));
    if (answerLost)
        QVERIFY(WindowFixture::waitFor(first.bloc(),
                                       [](const TradeWindowState& s) { return s.status == TradeStatus::failure; }));
    const QList<ProductTraderDto> cart = first.bloc().state().selectedProducts;
    QCOMPARE(cart.size(), 1);

    TradeWindowPage& next = openPage();
    QVERIFY(loaded());
    QCOMPARE(next.bloc().state().selectedProducts, cart);
    server.on("POST", QStringLiteral("/api/trade"), ok(boost::json::object{{"tradeId", "t-10"}}));
    QTest::qWait(1000);  // the first answer, when it was on its way, has come and gone
    server.clearRequests();
    QTRY_VERIFY(enabledButton(&next, "quickPay_cash"));
    QTest::mouseClick(enabledButton(&next, "quickPay_cash"), Qt::LeftButton);
    QVERIFY(WindowFixture::waitFor(next.bloc(), [](const TradeWindowState& s) {
        return s.selectedProducts.isEmpty() && s.status == TradeStatus::initial;
    }));
    QStringList asked;
    for (const RecordedRequest& request : server.requests()) {
        if (request.path == u"/api/trade" || request.path.startsWith(u"/api/trade/get-by-filter-by/"))
            asked << QString::fromLatin1(request.method) + u' ' + request.path.section(u'/', 0, 3);
    }
    QCOMPARE(asked,
             QStringList({QStringLiteral("GET /api/trade/get-by-filter-by"), QStringLiteral("POST /api/trade")}));
}

KAVSAR_TEST_MAIN(TestTradeWindowPage)
#include "test_trade_window_page.moc"
