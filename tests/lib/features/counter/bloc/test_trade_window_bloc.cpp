// The counter's sale controller against the fake server: totals, checkout bodies, scans,
// held sales and the failures of loading and checkout.

#include "counter_fixture.h"
#include "support/main/test_main.h"

#include "features/sales/history/held_sales/held_trades_storage.h"

#include "core/printer/printer_transport.h"
#include "core/repositories/lost_answer.h"

#include <QTcpServer>
#include <QTest>

using namespace kavsar;
using namespace kavsar::counter;
using namespace kavsar::sales;
using namespace kavsar::testing;

namespace {

struct Line {
    double price = 0;
    double quantity = 1;
};

struct Row {
    QString method;
    double amount = 0;
    bool isDollar = false;
};

struct Discount {
    double value = 0;
    bool isPercent = true;
};

ProductForTradeModel lineProduct(int index, double price) {
    const QByteArray id = "p" + QByteArray::number(index);
    return productModel(id.constData(), id.constData(), price);
}

QString number(const boost::json::value& value) {
    return QString::fromStdString(toolkit::json::toText(value));
}

QStringList searchedNames(const QList<RecordedRequest>& requests) {
    QStringList names;
    for (const RecordedRequest& request : requests) {
        if (request.path.startsWith(QStringLiteral("/api/product/search/")))
            names.append(request.queryValue(QStringLiteral("name")));
    }
    return names;
}

template <typename Products>
QStringList namesOf(const Products& products) {
    QStringList names;
    for (const ProductForTradeModel& p : products)
        names.append(p.name);
    return names;
}

// The failure the bloc keeps for the page, as the log reads it (before any translation).
QString untoldReceiptFailureText(const std::exception_ptr& failure) {
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(QList<Line>)
Q_DECLARE_METATYPE(QList<Row>)
Q_DECLARE_METATYPE(Discount)
Q_DECLARE_METATYPE(TradeStatus)

class TestTradeWindowBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_counter.initProcess()); }

    void init() {
        HeldTradesStorage::instance().clear();
        QVERIFY(m_counter.start());
    }

    void cleanup() { m_counter.stop(); }

    // The derived totals of the state, money to the tiyin.
    void totals_data() {
        QTest::addColumn<QList<double>>("lineTotals");
        QTest::addColumn<double>("groupPercent");  // < 0: no customer
        QTest::addColumn<double>("paidSum");
        QTest::addColumn<QList<double>>("rows");
        QTest::addColumn<double>("totalSum");
        QTest::addColumn<double>("totalDebt");
        QTest::addColumn<bool>("rowsValid");

        QTest::newRow("empty cart, customer 5%")
            << QList<double>{} << 5.0 << 0.0 << QList<double>{} << 0.0 << 0.0 << true;
        QTest::newRow("group percent 5") << QList<double>{100000} << 5.0 << 0.0 << QList<double>{95000} << 95000.0
                                         << 95000.0 << true;
        QTest::newRow("no customer") << QList<double>{100000} << -1.0 << 0.0 << QList<double>{} << 100000.0 << 100000.0
                                     << false;
        QTest::newRow("percent 100") << QList<double>{100000} << 100.0 << 500.0 << QList<double>{} << 0.0 << -500.0
                                     << true;
        QTest::newRow("two rows pay it") << QList<double>{100000} << -1.0 << 0.0 << QList<double>{40000, 60000}
                                         << 100000.0 << 100000.0 << true;
        QTest::newRow("rows short by a fraction")
            << QList<double>{100000} << -1.0 << 0.0 << QList<double>{40000, 59999.99} << 100000.0 << 100000.0 << false;
        QTest::newRow("float sums in tiyin")
            << QList<double>{0.1, 0.2} << -1.0 << 0.0 << QList<double>{0.3} << 0.3 << 0.3 << true;
    }

    void totals() {
        QFETCH(QList<double>, lineTotals);
        QFETCH(double, groupPercent);
        QFETCH(double, paidSum);
        QFETCH(QList<double>, rows);
        TradeWindowState state;
        for (const double total : lineTotals) {
            ProductTraderDto line;
            line.totalSalePrice = total;
            line.tradedQuantity = 1;
            state.selectedProducts.append(line);
        }
        if (groupPercent >= 0) {
            CustomerTradeModel customer;
            customer.customerGroupPercent = groupPercent;
            state.customer = customer;
        }
        state.tradeUploadModel.paidSum = paidSum;
        for (const double row : rows)
            state.manyPayments.append(PaymentUploadModel{row, 0, false, QStringLiteral("cash"), QString()});
        QTEST(state.totalSum(), "totalSum");
        QTEST(state.totalDebt(), "totalDebt");
        QTEST(state.isManyPaymentsValid(), "rowsValid");
    }

    void copyWithClearsOnlyWhatMayBeNone() {
        TradeWindowState state;
        state.customer = CustomerTradeModel{};
        state = state.copyWith({.statusCode = 0});
        state = state.copyWith({.customer = std::optional<CustomerTradeModel>()});
        QVERIFY(!state.customer);
        state = state.copyWith({.status = TradeStatus::initial});
        QCOMPARE(state.statusCode, std::optional<int>(0));
        // A failure that names no status, an edit or a return without an id: the copy keeps
        // what the state had.
        state.tradeId = QStringLiteral("t1");
        state.backing = true;
        state = state.copyWith({.statusCode = std::optional<int>(),
                                .tradeId = std::optional<QString>(),
                                .backing = std::optional<bool>()});
        QCOMPARE(state.statusCode, std::optional<int>(0));
        QCOMPARE(state.tradeId, std::optional<QString>(QStringLiteral("t1")));
        QCOMPARE(state.backing, std::optional<bool>(true));
        QCOMPARE(toText(TradeStatus::searchLaoding), QStringLiteral("TradeStatus.searchLaoding"));
    }

    // A cart, a discount and payment rows give this sale body and customer booking.
    void checkout_data() {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<double>("groupPercent");
        QTest::addColumn<Discount>("discount");
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<bool>("changeGiven");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("booking");  // the repayment sent, "none" when nothing is booked

        const auto body = [](const char* paid, const char* total, const char* debd, const char* percent,
                             const char* status, const char* dollar, const char* dollarPrice) {
            return QStringLiteral(
                       "paidSum=%1 totalSum=%2 debdSum=%3 discountPercent=%4 status=%5 dollar=%6 "
                       "dollarPrice=%7")
                .arg(paid, total, debd, percent, status, dollar, dollarPrice);
        };
        QTest::newRow("paid exactly") << QList<Line>{{50000, 2}} << 0.0 << Discount{} << QList<Row>{{"cash", 100000}}
                                      << false << body("100000.0", "100000.0", "-100000.0", "0.0", "s2", "SOM", "0.0")
                                      << "0.0";
        QTest::newRow("10% discount, paid the rest")
            << QList<Line>{{100000, 1}} << 0.0 << Discount{10, true} << QList<Row>{{"cash", 90000}} << false
            << body("90000.0", "100000.0", "-90000.0", "10.0", "s2", "SOM", "0.0") << "0.0";
        QTest::newRow("discount as amount")
            << QList<Line>{{200000, 1}} << 0.0 << Discount{10000, false} << QList<Row>{{"card", 190000}} << false
            << body("190000.0", "200000.0", "-190000.0", "5.0", "s2", "SOM", "0.0") << "0.0";
        QTest::newRow("partly paid books the debt")
            << QList<Line>{{100000, 1}} << 0.0 << Discount{} << QList<Row>{{"cash", 60000}} << false
            << body("60000.0", "100000.0", "-60000.0", "0.0", "s1", "SOM", "0.0") << "-40000.0";
        QTest::newRow("unpaid") << QList<Line>{{100000, 1}} << 0.0 << Discount{} << QList<Row>{{"cash", 0}} << false
                                << body("0.0", "100000.0", "0.0", "0.0", "s0", "SOM", "0.0") << "-100000.0";
        QTest::newRow("overpayment left with the customer")
            << QList<Line>{{100000, 1}} << 0.0 << Discount{} << QList<Row>{{"cash", 120000}} << false
            << body("120000.0", "100000.0", "-120000.0", "0.0", "s2", "SOM", "0.0") << "20000.0";
        QTest::newRow("change handed back")
            << QList<Line>{{100000, 1}} << 0.0 << Discount{} << QList<Row>{{"cash", 120000}} << true
            << body("120000.0", "100000.0", "-20000.0", "0.0", "s2", "SOM", "0.0") << "none";
        QTest::newRow("short, change box ticked")
            << QList<Line>{{100000, 1}} << 0.0 << Discount{} << QList<Row>{{"cash", 70000}} << true
            << body("70000.0", "100000.0", "30000.0", "0.0", "s1", "SOM", "0.0") << "none";
        QTest::newRow("tiyin sums are no debt")
            << QList<Line>{{0.1, 1}, {0.2, 1}} << 0.0 << Discount{} << QList<Row>{{"cash", 0.3}} << false
            << body("0.3", "0.3", "-0.3", "0.0", "s2", "SOM", "0.0") << "0.0";
        QTest::newRow("dollar row") << QList<Line>{{128000, 1}} << 0.0 << Discount{}
                                    << QList<Row>{{"cash", 64000, true}, {"card", 64000}} << false
                                    << body("128000.0", "128000.0", "-64000.0", "0.0", "s2", "SOM", "5.0") << "0.0";
        QTest::newRow("customer group percent")
            << QList<Line>{{100000, 1}} << 5.0 << Discount{} << QList<Row>{{"cash", 95000}} << false
            << body("95000.0", "95000.0", "-95000.0", "0.0", "s2", "SOM", "0.0") << "0.0";
        QTest::newRow("group percent and discount")
            << QList<Line>{{100000, 1}} << 5.0 << Discount{10, true} << QList<Row>{{"cash", 85000}} << false
            << body("85000.0", "95000.0", "-85000.0", "10.0", "s1", "SOM", "0.0") << "-500.0";
    }

    void checkout() {
        QFETCH(QList<Line>, lines);
        QFETCH(double, groupPercent);
        QFETCH(Discount, discount);
        QFETCH(QList<Row>, rows);
        QFETCH(bool, changeGiven);
        QFETCH(QString, booking);

        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        QCOMPARE(bloc.state().status, TradeStatus::success);
        CustomerTradeModel customer;
        customer.id = QStringLiteral("c1");
        customer.name = QStringLiteral("Ali");
        customer.customerGroupPercent = groupPercent;
        bloc.add(CustomerChanged{customer, std::nullopt});
        for (int i = 0; i < lines.size(); ++i)
            bloc.add(AddProduct{lineProduct(i, lines[i].price), lines[i].quantity});
        if (discount.value != 0)
            bloc.add(ApplyDiscount{discount.value, discount.isPercent});
        for (const Row& row : rows)
            bloc.add(AddDifferentPayment{row.method, row.amount, row.isDollar});
        QCOMPARE(bloc.state().manyPayments.size(), rows.size());
        bloc.add(ManyPaymentsSubmited{QString(), changeGiven, false});

        QVERIFY(m_counter.waitForRequest("POST", QStringLiteral("/api/trade")));
        QVERIFY(CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
        const boost::json::object sent =
            m_counter.requestsTo("POST", QStringLiteral("/api/trade")).first().json().as_object();
        const QString summary = QStringLiteral(
                                    "paidSum=%1 totalSum=%2 debdSum=%3 discountPercent=%4 status=%5 "
                                    "dollar=%6 dollarPrice=%7")
                                    .arg(number(sent.at("paidSum")), number(sent.at("totalSum")),
                                         number(sent.at("debdSum")), number(sent.at("discountPercent")),
                                         QString::fromStdString(std::string(sent.at("paymentStatusId").as_string())),
                                         QString::fromStdString(std::string(sent.at("dollar").as_string())),
                                         QString::fromStdString(std::string(sent.at("dollarPrice").as_string())));
        QTEST(summary, "body");
        QCOMPARE(QString::fromStdString(std::string(sent.at("customerId").as_string())), QStringLiteral("c1"));
        QCOMPARE(QString::fromStdString(std::string(sent.at("userId").as_string())), QStringLiteral("u1"));
        QCOMPARE(QString::fromStdString(std::string(sent.at("payDate").as_string())),
                 QStringLiteral("2026-03-01T10:30:00.000"));
        QCOMPARE(sent.at("productTraderDto").as_array().size(), std::size_t(lines.size()));

        if (booking == QStringLiteral("none")) {
            QTest::qWait(100);
            QVERIFY(m_counter.requestsTo("POST", QStringLiteral("/api/customer/repayment/c1")).isEmpty());
        } else {
            QVERIFY(m_counter.waitForRequest("POST", QStringLiteral("/api/customer/repayment/c1")));
            const boost::json::object repayment =
                m_counter.requestsTo("POST", QStringLiteral("/api/customer/repayment/c1")).first().json().as_object();
            QCOMPARE(number(repayment.at("repayment")), booking);
            QCOMPARE(QString::fromStdString(std::string(repayment.at("description").as_string())),
                     QStringLiteral("Savdo orqali qarz"));
        }
        QCOMPARE(bloc.state().status, TradeStatus::initial);
        QVERIFY(bloc.state().manyPayments.isEmpty());
        QVERIFY(!bloc.state().customer);
    }

    void checkoutWithoutRowsSendsNothing() {
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(AddProduct{lineProduct(0, 1000), std::nullopt});
        bloc.add(ManyPaymentsSubmited{});
        QVERIFY(CounterFixture::waitFor(
            bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::submitFailure; }));
        QCOMPARE(bloc.state().errorText, QStringLiteral("To'lovlar kiritilmadi!"));
        QVERIFY(m_counter.requestsTo("POST", QStringLiteral("/api/trade")).isEmpty());
    }

    void doubleSubmitSendsOneSale() {
        m_counter.server().on("POST", QStringLiteral("/api/trade"),
                              ok(boost::json::object{{"tradeId", "t-1"}}).withDelay(std::chrono::milliseconds(300)));
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(AddProduct{lineProduct(0, 1000), std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 1000, std::nullopt});
        bloc.add(ManyPaymentsSubmited{});
        bloc.add(ManyPaymentsSubmited{});
        QVERIFY(CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
        QTest::qWait(100);
        QCOMPARE(m_counter.requestsTo("POST", QStringLiteral("/api/trade")).size(), 1);
    }

    // A refusal of the server or of the transport leaves the sale on the counter.
    void refusedCheckout_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("errorText");  // compared as a beginning

        // The server's own refusal is told as it said it. A 500 says nothing of whether the sale
        // was stored, whatever its words: the sale's records are asked, and while nothing is
        // found the cart stays and the sale is not known to be stored.
        QTest::newRow("success false") << FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Kam\"}"))
                                       << "Kam";
        QTest::newRow("refused with words") << FakeResponse::json(409, QByteArray("{\"message\":\"xato\"}")) << "xato";
        QTest::newRow("server error") << FakeResponse::json(500, QByteArray("{\"message\":\"xato\"}"))
                                      << QString::fromLatin1(kOutcomeUnknownKey);
        QTest::newRow("no record") << ok(true) << "";
    }

    void refusedCheckout() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, errorText);
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(AddProduct{lineProduct(0, 1000), std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 1000, std::nullopt});
        m_counter.server().on("POST", QStringLiteral("/api/trade"), answer);
        bloc.add(ManyPaymentsSubmited{});
        QVERIFY(
            CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::failure; }));
        QVERIFY2(errorText.isEmpty() ? bloc.state().errorText.isEmpty() : bloc.state().errorText.startsWith(errorText),
                 qPrintable(bloc.state().errorText));
        QCOMPARE(bloc.state().selectedProducts.size(), 1);
        QCOMPARE(bloc.state().manyPayments.size(), 1);
    }

    void offlineCheckoutKeepsTheSale() {
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(AddProduct{lineProduct(0, 1000), std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 1000, std::nullopt});
        m_counter.dropServer();
        bloc.add(ManyPaymentsSubmited{});
        QVERIFY(
            CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::failure; }));
        QCOMPARE(bloc.state().errorText, QStringLiteral("Malumot mavjud emas"));
        QCOMPARE(bloc.state().selectedProducts.size(), 1);
    }

    // An edit the server refuses is reported with its reason, never sent again as a second,
    // new sale.
    void refusedEditIsAFailure_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server message") << QByteArray(R"({"message":"Narx noto'g'ri"})")
                                        << QStringLiteral("Savdoni tahrirlab bo'lmadi: Narx noto'g'ri");
        QTest::newRow("no message") << QByteArray("{}") << QStringLiteral("Savdoni tahrirlab bo'lmadi: 400");
    }
    void refusedEditIsAFailure() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        m_counter.server().on(
            "GET", QStringLiteral("/api/trade/t9"),
            ok(boost::json::object{{"trade", boost::json::object{{"id", "t9"},
                                                                 {"branch", boost::json::object{{"id", "b1"}}},
                                                                 {"trader", boost::json::object{{"id", "u7"}}},
                                                                 {"invoice", "77"}}},
                                   {"tradeProductList", boost::json::array()},
                                   {"paymentDtoList", boost::json::array()}}));
        m_counter.server().on("PUT", QStringLiteral("/api/trade/t9"), FakeResponse::json(400, answer));
        TradeWindowBloc& bloc = m_counter.makeBloc({.tradeId = QStringLiteral("t9")}, true);
        QVERIFY(m_counter.load(bloc));
        QCOMPARE(bloc.state().status, TradeStatus::success);
        QCOMPARE(bloc.state().invoice, QStringLiteral("77"));
        QCOMPARE(bloc.state().selectedTrader->id, QStringLiteral("u7"));
        bloc.add(AddProduct{lineProduct(0, 1000), std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 1000, std::nullopt});
        bloc.add(ManyPaymentsSubmited{});
        QVERIFY(CounterFixture::waitFor(
            bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::submitFailure; }));
        QCOMPARE(bloc.state().errorText, shown);
        QCOMPARE(m_counter.requestsTo("PUT", QStringLiteral("/api/trade/t9")).size(), 1);
        QVERIFY(m_counter.requestsTo("POST", QStringLiteral("/api/trade")).isEmpty());
        QCOMPARE(bloc.state().selectedProducts.size(), 1);
    }

    // The sale stands, but the seller is told that the customer's debt was not written.
    void failedBookingIsShown() {
        m_counter.server().route("POST", Match::Prefix, QStringLiteral("/api/customer/repayment/"),
                                 FakeResponse::json(400, QByteArray("{\"success\":false}")));
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        CustomerTradeModel customer;
        customer.id = QStringLiteral("c1");
        bloc.add(CustomerChanged{customer, std::nullopt});
        bloc.add(AddProduct{lineProduct(0, 1000), std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 400, std::nullopt});
        QList<TradeStatus> seen;
        connect(&bloc, &TradeWindowBloc::stateChanged, this, [&] { seen.append(bloc.state().status); });
        bloc.add(ManyPaymentsSubmited{});
        QVERIFY(
            CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::failure; }));
        QVERIFY(seen.contains(TradeStatus::submitSuccess));
        QCOMPARE(bloc.state().errorText, QStringLiteral("Qarzni yozishda xatolik: 400"));
        QVERIFY(bloc.state().selectedProducts.isEmpty());
        QCOMPARE(m_counter.requestsTo("POST", QStringLiteral("/api/trade")).size(), 1);
    }

    // The sale is done once it stands: the next customer's line, scanned while this one's debt
    // is still being written, stays in the cart whatever the booking's answer.
    void aLineScannedWhileTheDebtIsBookedStays() {
        m_counter.server().route("POST", Match::Prefix, QStringLiteral("/api/customer/repayment/"),
                                 FakeResponse::json(400, QByteArray("{\"success\":false}"))
                                     .withDelay(std::chrono::milliseconds(300)));
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        CustomerTradeModel customer;
        customer.id = QStringLiteral("c1");
        bloc.add(CustomerChanged{customer, std::nullopt});
        bloc.add(AddProduct{lineProduct(0, 1000), std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 400, std::nullopt});
        bloc.add(ManyPaymentsSubmited{});
        QVERIFY(m_counter.waitForRequest("POST", QStringLiteral("/api/customer/repayment/c1")));
        QVERIFY(CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
        bloc.add(AddProduct{lineProduct(1, 2500), std::nullopt});
        QVERIFY(CounterFixture::waitFor(bloc,
                                        [](const TradeWindowState& s) { return s.selectedProducts.size() == 1; }));
        QVERIFY(
            CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::failure; }));
        QCOMPARE(bloc.state().errorText, QStringLiteral("Qarzni yozishda xatolik: 400"));
        QCOMPARE(bloc.state().selectedProducts.size(), 1);
        QCOMPARE(bloc.state().selectedProducts.first().tradedQuantity, 1.0);
    }

    void addOnlyPostsTheFirstRowWithAnAmount() {
        m_counter.server().on("POST", QStringLiteral("/api/trade/t5/payment"), ok(true));
        m_counter.server().on("GET", QStringLiteral("/api/trade/t5"),
                              ok(boost::json::object{{"trade", boost::json::object{{"id", "t5"}}}}));
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 0, std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("card"), 2500, std::nullopt});
        bloc.add(ManyPaymentsSubmited{QStringLiteral(" t5 "), false, true});
        QVERIFY(CounterFixture::waitFor(
            bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::submitSuccess; }));
        const QList<RecordedRequest> posted = m_counter.requestsTo("POST", QStringLiteral("/api/trade/t5/payment"));
        QCOMPARE(posted.size(), 1);
        QCOMPARE(QString::fromStdString(std::string(posted.first().json().at("paymentMethodId").as_string())),
                 QStringLiteral("card"));
        QVERIFY(m_counter.requestsTo("POST", QStringLiteral("/api/trade")).isEmpty());
    }

    // A rate of 0 would make every dollar share infinite: the counter refuses to load.
    void nonPositiveRateIsRefused_data() {
        QTest::addColumn<double>("rate");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -12800.0;
    }

    void nonPositiveRateIsRefused() {
        QFETCH(double, rate);
        m_counter.server().on("GET", QStringLiteral("/api/currency/biz1"), ok(boost::json::object{{"course", rate}}));
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        QCOMPARE(bloc.state().status, TradeStatus::failure);
        QVERIFY(bloc.state().errorText.startsWith(QStringLiteral("Ma'lumot yuklashda xatolik: ")));
        QCOMPARE(bloc.state().exchangeRate, 12800.0);
    }

    void loadFallsBackWhenProductsFail() {
        m_counter.server().route("GET", Match::Prefix, QStringLiteral("/api/product/get-by-branch-for-trade/"),
                                 FakeResponse::json(500, QByteArray("{}")));
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        QCOMPARE(bloc.state().status, TradeStatus::success);
        QCOMPARE(bloc.state().errorText, QStringLiteral("Mahsulotlar yuklanmadi, lekin tizim tayyor."));
        QCOMPARE(bloc.state().branch->id, QStringLiteral("b1"));
        QCOMPARE(bloc.scalePrefixes(), (QStringList{QStringLiteral("2100"), QStringLiteral("29")}));
    }

    // Two branch changes in a row: the slower answer of the first never replaces the second's.
    void newestBranchWins() {
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        m_counter.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/product/get-by-branch-for-trade/b1"),
            ok(boost::json::object{{"productHistoryDtoList", boost::json::array{product("old", "Eski", 1)}}})
                .withDelay(std::chrono::milliseconds(400)));
        m_counter.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/product/get-by-branch-for-trade/b2"),
            ok(boost::json::object{{"productHistoryDtoList", boost::json::array{product("new", "Yangi", 1)}}}));
        bloc.add(BranchChanged{branchOf("b1", "Markaz")});
        bloc.add(BranchChanged{branchOf("b2", "Bozor")});
        QVERIFY(
            CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::success; }));
        QTest::qWait(600);
        QCOMPARE(bloc.state().branch->id, QStringLiteral("b2"));
        QCOMPARE(namesOf(bloc.state().products), QStringList{QStringLiteral("Yangi")});
    }

    void branchWithoutProducts() {
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        m_counter.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/product/get-by-branch-for-trade/b2"),
            FakeResponse::json(200, boost::json::value(boost::json::object{
                                        {"success", true}, {"statusCode", 0}, {"message", "Mahsulot topilmadi"}})));
        bloc.add(BranchChanged{branchOf("b2", "Bozor")});
        QVERIFY(
            CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::failure; }));
        QCOMPARE(bloc.state().statusCode, std::optional<int>(0));
        QCOMPARE(bloc.state().errorText, QStringLiteral("Mahsulot topilmadi"));
        bloc.add(ClearError{});
        QCOMPARE(bloc.state().status, TradeStatus::initial);
        QCOMPARE(bloc.state().statusCode, std::optional<int>(0));
    }

    // Codes read with the scales 2100 and 29.
    void parseCodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isScale");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("quantity");

        QTest::newRow("prefix 29") << "2900123015007" << true << "00123" << 1.5;
        QTest::newRow("longest prefix first") << "2100045025001" << true << "045" << 2.5;
        QTest::newRow("unknown prefix") << "4780001234567" << false << "4780001234567" << 1.0;
        QTest::newRow("12 digits") << "290012301500" << false << "290012301500" << 1.0;
        QTest::newRow("14 digits") << "29001230150071" << false << "29001230150071" << 1.0;
        QTest::newRow("blanks and dashes kept") << " 29-0012 " << false << "29-0012" << 1.0;
        QTest::newRow("weight with leading zeros") << "2912345000505" << true << "12345" << 0.05;
        QTest::newRow("blanks around a label") << " 2900123015007\n" << true << "00123" << 1.5;
        QTest::newRow("dashes are no label") << "29-00123-01500-7" << false << "29-00123-01500-7" << 1.0;
        QTest::newRow("blanks inside are no label") << "29 00123 01500 7" << false << "29 00123 01500 7" << 1.0;
        QTest::newRow("letters before are no label") << "SKU2900123015007" << false << "SKU2900123015007" << 1.0;
        QTest::newRow("a star inside is no label") << "29001230150*71" << false << "29001230150*71" << 1.0;
    }

    void parseCodes() {
        QFETCH(QString, text);
        const QStringList prefixes =
            normalizeScalePrefixes({QStringLiteral("29"), QStringLiteral(" 2-9 "), QStringLiteral("2100"), QString()});
        QCOMPARE(prefixes, (QStringList{QStringLiteral("2100"), QStringLiteral("29")}));
        const ScaleBarcodeParseResult result = parseScaleBarcode(text, prefixes);
        QTEST(result.isScale, "isScale");
        QTEST(result.code, "code");
        QTEST(result.quantity, "quantity");
    }

    void noScalesNoWeight() {
        const ScaleBarcodeParseResult result = parseScaleBarcode(QStringLiteral("2900123015007"), {});
        QVERIFY(!result.isScale);
        QCOMPARE(result.quantity, 1.0);
    }

    // A scan against the server's catalogue: what was searched and what the counter shows.
    void scanLookup_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("knownName");  // the search text the server knows
        QTest::addColumn<QByteArray>("found");   // its answer's product list
        QTest::addColumn<QStringList>("searched");
        QTest::addColumn<TradeStatus>("status");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<double>("quantity");

        const QByteArray one = "[{\"productId\":\"p1\",\"name\":\"Go'sht\",\"barcode\":\"999,123\",\"amount\":5}]";
        const QByteArray two =
            "[{\"productId\":\"a\",\"name\":\"A\",\"barcode\":\"111\",\"amount\":5},"
            "{\"productId\":\"b\",\"name\":\"B\",\"barcode\":\"47800,4780001234567\",\"amount\":5}]";
        QTest::newRow("weight code retried without zeros")
            << "2900123015007"
            << "123" << one << QStringList{"00123", "123"} << TradeStatus::searchSuccess << QStringList{"Go'sht"} << ""
            << 1.5;
        QTest::newRow("dashes retried as digits") << "12-34-56"
                                                  << "123456" << one << QStringList{"12-34-56", "123456"}
                                                  << TradeStatus::searchSuccess << QStringList{"Go'sht"} << "" << 1.0;
        QTest::newRow("the matching one of two") << "4780001234567"
                                                 << "4780001234567" << two << QStringList{"4780001234567"}
                                                 << TradeStatus::searchSuccess << QStringList{"B"} << "" << 1.0;
        QTest::newRow("none matches: all shown")
            << "555"
            << "555" << two << QStringList{"555"} << TradeStatus::searchSuccess << QStringList{"A", "B"} << "" << 1.0;
        QTest::newRow("not found") << "777"
                                   << "x" << QByteArray("[]") << QStringList{"777"} << TradeStatus::searchFailure
                                   << QStringList{} << "Mahsulot topilmadi (kod: 777)" << 1.0;
        QTest::newRow("out of stock") << "888"
                                      << "888"
                                      << QByteArray(
                                             "[{\"productId\":\"z\",\"name\":\"Z\",\"barcode\":\"888\",\"amount\":0}]")
                                      << QStringList{"888"} << TradeStatus::searchFailure << QStringList{}
                                      << "Maxsulot tugagan minusga sotolmaysiz. Buni sozlamadan togrilashingiz mumkin."
                                      << 1.0;
    }

    void scanLookup() {
        QFETCH(QString, code);
        QFETCH(QString, knownName);
        QFETCH(QByteArray, found);
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        m_counter.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/b1"),
                                 [knownName, found](const RecordedRequest& request) {
                                     if (request.queryValue(QStringLiteral("name")) == knownName)
                                         return ok(toolkit::json::parse(found.toStdString()));
                                     return ok(boost::json::array());
                                 });
        m_counter.server().clearRequests();
        const qint64 serial = bloc.state().scanSerial;
        bloc.add(SearchProductByBarcode{code});
        QVERIFY(CounterFixture::waitFor(bloc, [](const TradeWindowState& s) {
            return s.status == TradeStatus::searchSuccess || s.status == TradeStatus::searchFailure;
        }));
        QTEST(searchedNames(m_counter.server().requests()), "searched");
        QTEST(bloc.state().status, "status");
        QTEST(namesOf(bloc.state().searchProducts), "shown");
        QTEST(bloc.state().errorText, "errorText");
        if (bloc.state().status == TradeStatus::searchSuccess) {
            QCOMPARE(bloc.state().scanSerial, serial + 1);
            QTEST(bloc.state().scanQuantity, "quantity");
        }
    }

    // Unknown "900" codes become their own lines, one per code, also when the lookup fails.
    void unknownCodesStayApart() {
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(SearchProductByBarcode{QStringLiteral("9001")});
        bloc.add(SearchProductByBarcode{QStringLiteral("9002")});
        bloc.add(SearchProductByBarcode{QStringLiteral("9001")});
        QVERIFY(CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.getTotalCount() == 3; }));
        const QList<ProductTraderDto> cart = bloc.state().selectedProducts;
        QCOMPARE(cart.size(), 2);
        QCOMPARE(cart[0].barcode, QStringLiteral("9001"));
        QCOMPARE(cart[0].tradedQuantity, 2.0);
        QCOMPARE(cart[0].name, QStringLiteral("Noma'lum mahsulot"));
        QCOMPARE(cart[0].amount, 9997.0);
        QCOMPARE(cart[1].barcode, QStringLiteral("9002"));

        m_counter.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/"), FakeResponse::drop());
        bloc.add(SearchProductByBarcode{QStringLiteral("9003")});
        QVERIFY(
            CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.size() == 3; }));
        QCOMPARE(bloc.state().status, TradeStatus::initial);
    }

    // The same product scanned twice answers twice, so the search box can add it twice.
    void everyScanAnswers() {
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        m_counter.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/b1"),
                                 ok(boost::json::array{product("p1", "Non", 5000, 10, "4780001")}));
        bloc.add(SearchProductByBarcode{QStringLiteral("4780001")});
        bloc.add(SearchProductByBarcode{QStringLiteral("4780001")});
        QVERIFY(CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.scanSerial == 2; }));
        QCOMPARE(namesOf(bloc.state().searchProducts), QStringList{QStringLiteral("Non")});
    }

    // A line is counted with the one unit price it shows and sends.
    void linePriceIsKept() {
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        const ProductForTradeModel tea = productModel("t", "Choy", 10000);  // gross 9000
        bloc.add(AddProduct{tea, 3});
        QCOMPARE(bloc.state().selectedProducts[0].totalSalePrice, 30000.0);
        bloc.add(ChangePriceType{QStringLiteral("wholesale")});
        QCOMPARE(bloc.state().priceType, PriceType::wholesale);
        QCOMPARE(bloc.state().selectedProducts[0].totalSalePrice, 30000.0);
        bloc.add(AddProduct{productModel("u", "Un", 20000), std::nullopt});
        QCOMPARE(bloc.state().selectedProducts[1].salePrice, 18000.0);
        bloc.add(ChangeProductPrice{12000, 0, false});
        bloc.add(UpdateCount{0, 2});
        QCOMPARE(bloc.state().selectedProducts[0].salePrice, 12000.0);
        QCOMPARE(bloc.state().selectedProducts[0].totalSalePrice, 24000.0);
        QCOMPARE(bloc.state().totalSum(), 42000.0);
        QCOMPARE(bloc.state().tradeUploadModel.totalSum, 42000.0);
        bloc.add(UpdateCount{0, 0});
        QCOMPARE(bloc.state().selectedProducts[0].totalSalePrice, 0.0);
        bloc.add(RemoveProduct{0});
        QCOMPARE(bloc.state().selectedProducts.size(), 1);
        QVERIFY(m_counter.waitForRequest("POST", QStringLiteral("/api/trade-logs/deleted-product")));
        const boost::json::object log =
            m_counter.requestsTo("POST", QStringLiteral("/api/trade-logs/deleted-product")).first().json().as_object();
        QCOMPARE(number(log.at("price")), QStringLiteral("12000.0"));
        QCOMPARE(QString::fromStdString(std::string(log.at("businessId").as_string())), QStringLiteral("biz1"));
    }

    void dollarSaleCountsDollarPrices() {
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(AddProduct{productModel("t", "Choy", 25600), 2});  // 2 dollars each
        bloc.add(DollarToggled{true});
        QCOMPARE(bloc.state().selectedProducts[0].totalSalePrice, 4.0);
        QCOMPARE(bloc.state().tradeUploadModel.dollar, QStringLiteral("DOLLAR"));
        bloc.add(DollarToggled{false});
        QCOMPARE(bloc.state().tradeUploadModel.dollar, QStringLiteral("SUM"));
        QCOMPARE(bloc.state().selectedProducts[0].totalSalePrice, 51200.0);
    }

    // Each payment as the records define it: som in "paidSum", dollars in "paidSumDollar";
    // the sale is labelled with the currency of its sums.
    void paymentsAreSentInTheirOwnCurrency_data() {
        QTest::addColumn<bool>("dollarSale");
        QTest::addColumn<QString>("dollar");
        QTest::addColumn<double>("totalSum");
        QTest::addColumn<QString>("payments");  // paidSum/paidSumDollar/isDollar per payment
        QTest::newRow("som sale, a dollar note") << false << "SOM" << 128000.0 << "0/10/1";
        QTest::newRow("dollar sale, a dollar row and a som row") << true << "DOLLAR" << 20.0 << "0/10/1 128000/0/0";
    }

    void paymentsAreSentInTheirOwnCurrency() {
        QFETCH(bool, dollarSale);
        QFETCH(double, totalSum);
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(DollarToggled{dollarSale});
        ProductForTradeModel phone = productModel("p7", "Telefon", 128000);
        phone.salePriceDollar = dollarSale ? 20 : 10;
        bloc.add(AddProduct{phone, 1.0});
        QCOMPARE(bloc.state().totalSum(), totalSum);
        // Rows hold the sale's currency: 10 dollars are 128 000 som at the counter's rate.
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), dollarSale ? 10.0 : 128000.0, true});
        if (dollarSale)
            bloc.add(AddDifferentPayment{QStringLiteral("card"), 10.0, false});
        bloc.add(ManyPaymentsSubmited{QString(), true, false});
        QVERIFY(m_counter.waitForRequest("POST", QStringLiteral("/api/trade")));
        const boost::json::object sent =
            m_counter.requestsTo("POST", QStringLiteral("/api/trade")).first().json().as_object();
        QTEST(QString::fromStdString(std::string(sent.at("dollar").as_string())), "dollar");
        QCOMPARE(sent.at("dollarTrade").as_bool(), dollarSale);
        QCOMPARE(sent.at("totalSum").as_double(), totalSum);
        QCOMPARE(sent.at("paidSum").as_double(), totalSum);
        QCOMPARE(sent.at("dollarPrice").as_string(), "10.0");
        QStringList payments;
        for (const boost::json::value& payment : sent.at("paymentDtoList").as_array()) {
            const boost::json::object& p = payment.as_object();
            payments.append(QStringLiteral("%1/%2/%3")
                                .arg(p.at("paidSum").to_number<double>())
                                .arg(p.at("paidSumDollar").to_number<double>())
                                .arg(p.at("isDollar").as_bool() ? 1 : 0));
        }
        QTEST(payments.join(u' '), "payments");
    }

    // Each payment names its method's type, the one chosen last for its row, so that the
    // stored sale and its receipt tell how it was paid.
    void paymentsNameTheirMethod_data() {
        QTest::addColumn<QString>("changedTo");  // the second row's method after choosing again, "" for none
        QTest::addColumn<QString>("types");
        QTest::newRow("as added") << ""
                                  << "Naqd Naqd PlastikKarta PlastikKarta";
        QTest::newRow("second row chosen again") << "bank"
                                                 << "Naqd Naqd BankOrqali BankOrqali";
    }

    void paymentsNameTheirMethod() {
        QFETCH(QString, changedTo);
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(AddProduct{productModel("t", "Choy", 30000), 1.0});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 20000, std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("card"), 10000, std::nullopt});
        if (!changedTo.isEmpty())
            bloc.add(PaymentChangedInDifferent{changedTo, 1});
        bloc.add(ManyPaymentsSubmited{QString(), false, false});
        QVERIFY(m_counter.waitForRequest("POST", QStringLiteral("/api/trade")));
        const boost::json::object sent =
            m_counter.requestsTo("POST", QStringLiteral("/api/trade")).first().json().as_object();
        QStringList types;
        for (const boost::json::value& payment : sent.at("paymentDtoList").as_array()) {
            types << QString::fromStdString(std::string(payment.at("paymentType").as_string()))
                  << QString::fromStdString(std::string(payment.at("type").as_string()));
        }
        QTEST(types.join(u' '), "types");
    }

    void discountIsClamped_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("isPercent");
        QTest::addColumn<double>("percent");
        QTest::newRow("amount 10000 of 200000") << 10000.0 << false << 5.0;
        QTest::newRow("more than the total") << 250000.0 << false << 100.0;
        QTest::newRow("negative") << -5.0 << true << 0.0;
    }

    void discountIsClamped() {
        QFETCH(double, value);
        QFETCH(bool, isPercent);
        TradeWindowBloc& bloc = m_counter.makeBloc();
        bloc.add(ApplyDiscount{10, true});
        QCOMPARE(bloc.state().tradeUploadModel.discountPercent, 0.0);
        bloc.add(AddProduct{productModel("t", "Choy", 200000), std::nullopt});
        bloc.add(ApplyDiscount{value, isPercent});
        QTEST(bloc.state().tradeUploadModel.discountPercent, "percent");
    }

    void discountKeepsTheBranchLimit_data() {
        QTest::addColumn<bool>("activeDiscount");
        QTest::addColumn<double>("maxPercent");
        QTest::addColumn<double>("percent");
        QTest::newRow("maximum 20") << true << 20.0 << 20.0;
        QTest::newRow("no maximum") << true << 0.0 << 100.0;
        QTest::newRow("discounts forbidden") << false << 0.0 << 0.0;
    }

    void discountKeepsTheBranchLimit() {
        QFETCH(bool, activeDiscount);
        QFETCH(double, maxPercent);
        BranchModel branch = branchOf("b1", "Markaz");
        branch.tradeSetting = TradeSettingModel{.activeDiscount = activeDiscount, .maxDiscountPercent = maxPercent};
        runTask(m_counter.storage().setBranches({branch}));
        TradeWindowBloc& bloc = m_counter.makeBloc();
        const bool loaded = m_counter.load(bloc);
        runTask(m_counter.storage().setBranches({branchOf("b1", "Markaz"), branchOf("b2", "Bozor")}));
        QVERIFY(loaded);
        bloc.add(AddProduct{productModel("t", "Choy", 200000), std::nullopt});
        bloc.add(ApplyDiscount{150, true});
        QTEST(bloc.state().tradeUploadModel.discountPercent, "percent");
        QTEST(saleDiscountLimit(bloc.state().branch), "percent");
    }

    void paymentRows() {
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 100, std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("card"), 50, std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 30, std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("bank"), 1, std::nullopt});  // a fourth of three methods
        QCOMPARE(bloc.state().manyPayments.size(), 3);
        bloc.add(RemoveDifferentPayMethod{0});
        QCOMPARE(bloc.state().manyPayMethods[0].id, QStringLiteral("card"));
        QCOMPARE(bloc.state().manyPayments[0].paidSum, 50.0);
        QCOMPARE(bloc.state().manyPayments[1].paidSum, 30.0);
        bloc.add(PaymentChangedInDifferent{QStringLiteral("nope"), 0});
        QCOMPARE(bloc.state().manyPayments[0].paymentMethodId, QStringLiteral("card"));
        bloc.add(RemoveDifferentPayMethod{7});
        QCOMPARE(bloc.state().manyPayments.size(), 2);
    }

    // Parking a cart and bringing it back; the cart on the counter is parked, not lost.
    void heldSales() {
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(HoldCurrentTrade{});
        QVERIFY(HeldTradesStorage::instance().trades().isEmpty());

        CustomerTradeModel ali;
        ali.id = QStringLiteral("a");
        ali.name = QStringLiteral("Ali");
        bloc.add(CustomerChanged{ali, std::nullopt});
        bloc.add(AddProduct{productModel("t", "Choy", 1000), 2});
        bloc.add(HoldCurrentTrade{});
        QCOMPARE(bloc.state().heldTrades.size(), 1);
        QVERIFY(bloc.state().selectedProducts.isEmpty());
        QVERIFY(!bloc.state().customer);
        const HeldTradeModel held = bloc.state().heldTrades.first();
        QCOMPARE(held.totalSum, 2000.0);
        QCOMPARE(held.id, QString::number(QDateTime(QDate(2026, 3, 1), QTime(10, 30)).toMSecsSinceEpoch()));

        bloc.add(AddProduct{productModel("u", "Un", 500), std::nullopt});
        bloc.add(ResumeHeldTrade{held});
        QCOMPARE(bloc.state().customer->id, QStringLiteral("a"));
        QCOMPARE(bloc.state().selectedProducts.size(), 1);
        QCOMPARE(bloc.state().selectedProducts[0].name, QStringLiteral("Choy"));
        QCOMPARE(bloc.state().tradeUploadModel.totalSum, 2000.0);
        QCOMPARE(bloc.state().heldTrades.size(), 1);
        QCOMPARE(bloc.state().heldTrades.first().products.first().name, QStringLiteral("Un"));

        // Another counter of the run sees the store.
        TradeWindowBloc& later = m_counter.makeBloc();
        QCOMPARE(later.state().heldTrades.size(), 1);
        later.add(RemoveHeldTrade{later.state().heldTrades.first().id});
        QVERIFY(later.state().heldTrades.isEmpty());
        QVERIFY(HeldTradesStorage::instance().trades().isEmpty());
    }

    // Offline mode over the branch's whole list, read from the answer text as it streams in.
    void offlineMode_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("isOffline");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("errorText");

        const QByteArray list =
            "{\"success\":true,\"object\":[{\"productId\":\"1\",\"name\":\"Coca-Cola 1.5L\",\"amount\":3},"
            "{\"productId\":\"2\",\"name\":\"Fanta\",\"barcode\":\"4780011\",\"amount\":2}]}";
        QTest::newRow("list") << list << true << true << 2 << "";
        QTest::newRow("success false") << QByteArray("{\"success\":false,\"object\":[{\"name\":\"x\"}]}") << true
                                       << true << 0 << "";
        QTest::newRow("wrong shape") << QByteArray("{\"success\":true,\"object\":{\"name\":\"x\"}}") << true << true
                                     << 0 << "";
        QTest::newRow("later success wins")
            << QByteArray("{\"success\":true,\"object\":[],\"success\":false}") << true << true << 0 << "";
    }

    void offlineMode() {
        QFETCH(QByteArray, answer);
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        m_counter.server().on("GET", QStringLiteral("/api/product/get-all-offline/b1"),
                              FakeResponse::json(200, answer));
        bloc.add(ToggleOfflineMode{true});
        QVERIFY(
            CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.status != TradeStatus::loading; }));
        QCOMPARE(bloc.state().status, TradeStatus::success);
        QTEST(bloc.state().isOffline, "isOffline");
        QTEST(int(bloc.state().offlineProducts.size()), "count");
    }

    void offlineWithoutInternet() {
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        const TradeWindowState loaded = bloc.state();
        m_counter.makeClient(false);
        TradeWindowBloc& offline = m_counter.makeBloc();
        offline.add(BranchChanged{*loaded.branch});
        QVERIFY(CounterFixture::waitFor(offline,
                                        [](const TradeWindowState& s) { return s.status == TradeStatus::failure; }));
        offline.add(ToggleOfflineMode{true});
        QVERIFY(CounterFixture::waitFor(
            offline, [](const TradeWindowState& s) { return s.errorText == QStringLiteral("Internet mavjud emas"); }));
        QVERIFY(!offline.state().isOffline);
    }

    void localSearch_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<TradeStatus>("status");
        QTest::newRow("every word in the name")
            << "coca 1" << QStringList{"Coca-Cola 1.5L"} << TradeStatus::searchSuccess;
        QTest::newRow("code prefix") << "478001" << QStringList{"Fanta"} << TradeStatus::searchSuccess;
        QTest::newRow("name start first")
            << "A" << QStringList{"Ayron", "Fanta", "Coca-Cola 1.5L"} << TradeStatus::searchSuccess;
        QTest::newRow("out of stock skipped") << "sut" << QStringList{} << TradeStatus::searchFailure;
        QTest::newRow("blank: everything")
            << "  " << QStringList{"Fanta", "Ayron", "Sut", "Coca-Cola 1.5L"} << TradeStatus::initial;
    }

    void localSearch() {
        QFETCH(QString, query);
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(SearchLocalProduct{query});
        QVERIFY(bloc.state().searchProducts.isEmpty());  // ignored outside offline mode
        m_counter.server().on(
            "GET", QStringLiteral("/api/product/get-all-offline/b1"),
            FakeResponse::json(
                200, QByteArray("{\"success\":true,\"object\":["
                                "{\"productId\":\"1\",\"name\":\"Fanta\",\"barcode\":\"4780011\",\"amount\":2},"
                                "{\"productId\":\"2\",\"name\":\"Ayron\",\"amount\":2},"
                                "{\"productId\":\"3\",\"name\":\"Sut\",\"amount\":0},"
                                "{\"productId\":\"4\",\"name\":\"Coca-Cola 1.5L\",\"amount\":2}]}")));
        bloc.add(ToggleOfflineMode{true});
        QVERIFY(CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.isOffline; }));
        bloc.add(SearchLocalProduct{query});
        QTEST(namesOf(bloc.state().searchProducts), "shown");
        QTEST(bloc.state().status, "status");
    }

    void clearTradeKeepsTheBranchData() {
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        bloc.add(DollarToggled{true});
        bloc.add(AddProduct{productModel("t", "Choy", 1000), std::nullopt});
        bloc.add(TogglePrintReceipt{false});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 5, std::nullopt});
        bloc.add(ClearTrade{});
        const TradeWindowState& s = bloc.state();
        QVERIFY(s.selectedProducts.isEmpty());
        QVERIFY(s.manyPayments.isEmpty());
        QVERIFY(s.printReceipt);
        QCOMPARE(s.payMethods.size(), 3);
        QCOMPARE(s.branch->id, QStringLiteral("b1"));
        QCOMPARE(s.exchangeRate, 12800.0);
        QVERIFY(s.tradeUploadModel.dollarTrade);
    }

    void receiptIsPrintedForTheNewSale() {
        m_counter.server().on("GET", QStringLiteral("/api/trade/t-1"),
                              ok(boost::json::object{{"trade", boost::json::object{{"id", "t-1"}}}}));
        QString printed;
        TradeReceiptPrinter printer = [&printed](QString id, ApiClient&, TradeUploadModel sale) -> QCoro::Task<void> {
            printed = id + u':' + QString::number(sale.totalSum);
            co_return;
        };
        TradeWindowBloc& bloc = m_counter.makeBloc({.receiptPrinter = printer});
        QVERIFY(m_counter.load(bloc));
        bloc.add(AddProduct{productModel("t", "Choy", 1000), std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 1000, std::nullopt});
        bloc.add(ManyPaymentsSubmited{});
        QVERIFY(QTest::qWaitFor([&] { return !printed.isEmpty(); }, 5000));
        QCOMPARE(printed, QStringLiteral("t-1:1000"));
    }

    // A receipt the printer never took is a failure the cashier is told of, with the
    // transport's reason; the sale itself stays booked, and a second failure is told again.
    void aReceiptNotDeliveredIsToldAsAFailure_data() {
        QTest::addColumn<int>("connection");
        QTest::addColumn<QString>("reason");
        QTest::newRow("printer not listening") << int(ConnectionType::network) << QStringLiteral("LAN Xatolik: ");
        QTest::newRow("bluetooth") << int(ConnectionType::bluetooth) << QStringLiteral("Bluetooth");
    }
    void aReceiptNotDeliveredIsToldAsAFailure() {
        QFETCH(int, connection);
        QFETCH(QString, reason);
        m_counter.server().on("GET", QStringLiteral("/api/trade/t-1"),
                              ok(boost::json::object{{"trade", boost::json::object{{"id", "t-1"}}}}));
        quint16 closedPort = 0;
        {
            QTcpServer gone;
            QVERIFY(gone.listen(QHostAddress::LocalHost));
            closedPort = gone.serverPort();
        }
        PrinterSettings settings;
        settings.connectionType = ConnectionType(connection);
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = closedPort;
        TradeReceiptPrinter printer = [settings](QString, ApiClient&, TradeUploadModel) -> QCoro::Task<void> {
            return kavsar::printBytes(QByteArray("receipt"), settings);
        };
        TradeWindowBloc& bloc = m_counter.makeBloc({.receiptPrinter = printer});
        QVERIFY(m_counter.load(bloc));
        bloc.add(AddProduct{productModel("t", "Choy", 1000), std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 1000, std::nullopt});
        bloc.add(ManyPaymentsSubmited{});
        QVERIFY(QTest::qWaitFor([&] { return bloc.state().receiptFailures == 1; }, 5000));
        const QString told = untoldReceiptFailureText(bloc.state().receiptFailure);
        QVERIFY2(told.contains(reason), qPrintable(told));
        // The cart cleared after the sale keeps the count, so the page tells each failure once.
        bloc.add(ClearTrade{});
        QCOMPARE(bloc.state().receiptFailures, 1);
        bloc.add(AddProduct{productModel("t", "Choy", 1000), std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 1000, std::nullopt});
        bloc.add(ManyPaymentsSubmited{});
        QVERIFY(QTest::qWaitFor([&] { return bloc.state().receiptFailures == 2; }, 5000));
    }

    // The rate changed in the settings from 12 800 to 13 000 while the counter is open: coffee
    // at 68 300 som is $5.25 (68 300 / 13 000), no longer $5.34; an $11 product is 143 000 som,
    // no longer 140 800; the cart's lines and what the payments convert follow.
    void aNewDollarRateReachesAnOpenCounter() {
        boost::json::object dollarTea = product("p2", "Choy", 140800);
        dollarTea["saleDollar"] = true;
        dollarTea["salePriceDollar"] = 11.0;
        m_counter.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/product/get-by-branch-for-trade/"),
            ok(boost::json::object{
                {"productHistoryDtoList", boost::json::array{product("p1", "Qahva", 68300), dollarTea}}}));
        TradeWindowBloc& bloc = m_counter.makeBloc();
        QVERIFY(m_counter.load(bloc));
        QCOMPARE(bloc.state().exchangeRate, 12800.0);
        bloc.add(AddProduct{bloc.state().products[0], 1.0});
        bloc.add(AddProduct{bloc.state().products[1], 1.0});
        QTRY_COMPARE(bloc.state().selectedProducts.size(), 2);
        QCOMPARE(bloc.state().totalSum(), 68300.0 + 140800.0);

        Q_EMIT m_counter.client().dollarRateChanged(13000);
        QTRY_COMPARE(bloc.state().exchangeRate, 13000.0);
        const TradeWindowState& s = bloc.state();
        QCOMPARE(std::round(s.products[0].salePriceDollar * 100) / 100, 5.25);
        QCOMPARE(s.products[0].salePrice, 68300.0);
        QCOMPARE(s.products[1].salePrice, 143000.0);
        QCOMPARE(s.products[1].salePriceDollar, 11.0);
        QCOMPARE(s.selectedProducts[1].salePrice, 143000.0);
        QCOMPARE(s.selectedProducts[1].totalSalePrice, 143000.0);
        QCOMPARE(s.totalSum(), 68300.0 + 143000.0);
        // The same rate again changes nothing.
        Q_EMIT m_counter.client().dollarRateChanged(13000);
        QCOMPARE(bloc.state().totalSum(), 68300.0 + 143000.0);
    }

private:
    CounterFixture m_counter;
};

KAVSAR_TEST_GUILESS_MAIN(TestTradeWindowBloc)
#include "test_trade_window_bloc.moc"
