// The customer returns against the fake server: when the search is sent, the lines chosen
// and their limits, the total, the body of a return, and a refused or impossible return.

#include "../customer_fixture.h"
#include "support/http/answer_mangler.h"
#include "support/main/test_main.h"

#include "features/customers/detail/backing/backing_page.h"
#include "toolkit/json/json.h"

#include <QDoubleSpinBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

namespace {

const QString kSearch = QStringLiteral("/api/backing/search-in-trades");
const QString kExecute = QStringLiteral("/api/backing/execute");

ProductBackingModel line(const char* id, double price, double bought, double returned) {
    ProductBackingModel model;
    model.tradeProductId = QString::fromUtf8(id);
    model.productName = QStringLiteral("Mahsulot ") + model.tradeProductId;
    model.barcode = QStringLiteral("478000") + model.tradeProductId;
    model.salePrice = price;
    model.purchasedQuantity = bought;
    model.alreadyBackedQuantity = returned;
    return model;
}

// How the server treats one return: it books it and the answer is lost on the way back (dropped
// or cut), or the connection drops before it booked anything.
enum class LostBacking {
    DropAfterStoring,
    CutAfterStoring,
    DropBeforeStoring,
    GatewayTimeoutAfterStoring,  // a proxy's 504 page after the server booked it
    ServerErrorBeforeStoring,    // the server's 500 envelope, nothing booked
};

// The customer's sales as the server holds them: two lines and what came back of each.
struct BackingBook {
    QHash<QString, double> backed{{QStringLiteral("t1"), 2.0}, {QStringLiteral("t2"), 0.0}};
    QList<LostBacking> lost;  // per return sent, while any are left; then answered
    int posts = 0;
    bool readsDropped = false;

    void route(FakeHttpServer& server) {
        server.on("POST", kExecute, [this](const RecordedRequest& request) {
            ++posts;
            const std::optional<LostBacking> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
            if (how == LostBacking::DropBeforeStoring)
                return FakeResponse::drop();
            if (how == LostBacking::ServerErrorBeforeStoring)
                return misbehave(Misbehaviour::ServerErrorEnvelope, request, FakeResponse::empty(200));
            const boost::json::value sent = request.json();
            for (const boost::json::value& item : sent.at("items").as_array())
                backed[QString::fromUtf8(item.at("tradeProductId").as_string().c_str())] +=
                    item.at("quantity").to_number<double>();
            const FakeResponse answer = FakeResponse::text(200, "Qaytarildi");
            if (how == LostBacking::DropAfterStoring)
                return FakeResponse::drop();
            if (how == LostBacking::CutAfterStoring)
                return FakeResponse::cutHalfWay(answer);
            if (how == LostBacking::GatewayTimeoutAfterStoring)
                return misbehave(Misbehaviour::GatewayTimeoutPage, request, answer);
            return answer;
        });
        server.on("GET", kSearch, [this](const RecordedRequest& request) {
            if (readsDropped)
                return FakeResponse::drop();
            boost::json::array lines;
            for (const ProductBackingModel& chosen : {line("t1", 10000, 5, 0), line("t2", 5000, 5, 0)}) {
                if (chosen.barcode != request.queryValue(QStringLiteral("search")))
                    continue;
                lines.push_back({{"tradeProductId", chosen.tradeProductId.toStdString()},
                                 {"productName", chosen.productName.toStdString()},
                                 {"barcode", chosen.barcode.toStdString()},
                                 {"salePrice", chosen.salePrice},
                                 {"purchasedQuantity", chosen.purchasedQuantity},
                                 {"alreadyBackedQuantity", backed.value(chosen.tradeProductId)}});
            }
            return FakeResponse::json(200, boost::json::value(std::move(lines)));
        });
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<LostBacking>)
Q_DECLARE_METATYPE(ProductBackingModel)

class TestCustomerBacking : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() {
        m_fixture.reset();
        m_fixture.server().on(
            "GET", kSearch,
            FakeResponse::json(200, QByteArray("[{\"tradeProductId\":\"t1\",\"productId\":null,\"productName\":\"Non\","
                                               "\"barcode\":\"123\",\"salePrice\":5000,\"purchasedQuantity\":5,"
                                               "\"alreadyBackedQuantity\":2}]")));
    }
    void cleanup() { m_fixture.cleanup(); }

    // A line is read under its own keys; an id that is null or missing stays unset.
    void aLineIsReadUnderItsOwnKeys_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<ProductBackingModel>("expected");
        ProductBackingModel full;
        full.tradeProductId = QStringLiteral("t7");
        full.productId = QStringLiteral("p7");
        full.productTypePriceId = QStringLiteral("v7");
        full.productName = QStringLiteral("Sut");
        full.barcode = QStringLiteral("4780007");
        full.salePrice = 8500.5;
        full.purchasedQuantity = 4;
        full.alreadyBackedQuantity = 1.5;
        QTest::newRow("every field")
            << QByteArray(
                   "{\"tradeProductId\":\"t7\",\"productId\":\"p7\",\"productTypePriceId\":\"v7\","
                   "\"productName\":\"Sut\",\"barcode\":\"4780007\",\"salePrice\":8500.5,"
                   "\"purchasedQuantity\":4,\"alreadyBackedQuantity\":1.5}")
            << full;
        ProductBackingModel bare;
        bare.tradeProductId = QStringLiteral("t8");
        bare.purchasedQuantity = 2;
        QTest::newRow("ids null or missing")
            << QByteArray("{\"tradeProductId\":\"t8\",\"productId\":null,\"purchasedQuantity\":2}") << bare;
    }
    void aLineIsReadUnderItsOwnKeys() {
        QFETCH(QByteArray, json);
        QFETCH(ProductBackingModel, expected);
        const ProductBackingModel read = ProductBackingModel::fromJson(toolkit::json::parse(json));
        QCOMPARE(read, expected);
    }

    void theSearchStartsAtTheThirdCharacter() {
        auto* page = open();
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("backingSearch")), QStringLiteral("no"));
        QTest::qWait(50);
        QCOMPARE(m_fixture.requestsTo("GET", kSearch).size(), 0);
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("backingSearch")), QStringLiteral("n"));
        QTRY_COMPARE(page->suggestions().size(), 1);
        const QList<RecordedRequest> sent = m_fixture.requestsTo("GET", kSearch);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().rawQuery, QByteArray("customerId=c1&search=non"));
        QCOMPARE(page->suggestions().first().maxQuantity(), 3.0);
    }

    void chosenLinesKeepTheirLimitsAndMakeTheTotal() {
        auto* page = open();
        page->choose(line("t1", 10000, 5, 0));
        page->choose(line("t1", 10000, 5, 0));
        page->choose(line("t2", 5000, 5, 2));
        QCOMPARE(page->selected().size(), 2);
        auto* first = page->findChild<QWidget*>(QStringLiteral("backingLine_t1"))->findChild<QDoubleSpinBox*>();
        first->setValue(2);
        QCOMPARE(page->calculateTotalSum(), 25000.0);
        auto* second = page->findChild<QWidget*>(QStringLiteral("backingLine_t2"));
        QCOMPARE(second->findChild<QLabel*>(QStringLiteral("backingMax"))->text(),
                 QStringLiteral("Maksimal qaytarish: 3.0"));
        auto* quantity = second->findChild<QDoubleSpinBox*>();
        quantity->setValue(7);
        QCOMPARE(quantity->value(), 3.0);
        QCOMPARE(page->calculateTotalSum(), 35000.0);
    }

    void aReturnIsSentWholeAndARefusalIsAFailure() {
        m_fixture.server().on("POST", kExecute, FakeResponse::text(400, "Miqdor noto'g'ri"));
        bool done = false;
        bool saved = false;
        auto* page = open(&done, &saved);
        page->choose(line("t1", 10000, 5, 0));
        page->choose(line("t2", 5000, 5, 2));
        auto* save = page->findChild<QPushButton*>(QStringLiteral("saveBacking"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(!m_fixture.toasts().isEmpty());
        QVERIFY2(m_fixture.toasts().first().contains(QStringLiteral("Xatolik: 400")),
                 qPrintable(m_fixture.toasts().first()));
        QVERIFY(page->isVisible());
        QCOMPARE(page->selected().size(), 2);
        QTRY_VERIFY(save->isEnabled());

        m_fixture.server().on("POST", kExecute, FakeResponse::text(200, "OK"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(done);
        QVERIFY(saved);
        const QList<RecordedRequest> sent = m_fixture.requestsTo("POST", kExecute);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(QString::fromStdString(toolkit::json::toText(sent.last().json())),
                 QStringLiteral("{\"customerId\":\"c1\",\"items\":[{\"tradeProductId\":\"t1\",\"quantity\":1.0},"
                                "{\"tradeProductId\":\"t2\",\"quantity\":1.0}]}"));
    }

    // A return whose answer is lost is booked once, however often "save" is pressed, on this
    // page or the page opened again: the customer's sales (what came back of each line, against
    // what they showed when it went out) tell whether the server took it; while they cannot be
    // read the page says so, keeps the lines and sends nothing.
    void aLostReturnIsBookedOnce_data() {
        QTest::addColumn<QList<LostBacking>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the sales unreadable
        QTest::addColumn<int>("presses");            // until the return is booked
        QTest::addColumn<int>("posts");
        QTest::addColumn<bool>("reopened");  // every press after the first from the page opened again
        QTest::newRow("stored, then dropped")
            << QList<LostBacking>{LostBacking::DropAfterStoring} << 0 << 1 << 1 << false;
        QTest::newRow("stored, then cut") << QList<LostBacking>{LostBacking::CutAfterStoring} << 0 << 1 << 1 << false;
        QTest::newRow("dropped before storing")
            << QList<LostBacking>{LostBacking::DropBeforeStoring} << 0 << 2 << 2 << false;
        QTest::newRow("stored, dropped, the sales unreadable")
            << QList<LostBacking>{LostBacking::DropAfterStoring} << 2 << 3 << 1 << false;
        // A 5xx says nothing of whether the goods came back: it is looked up as a dropped answer.
        QTest::newRow("stored, then a proxy's 504")
            << QList<LostBacking>{LostBacking::GatewayTimeoutAfterStoring} << 0 << 1 << 1 << false;
        QTest::newRow("not stored, the server's 500")
            << QList<LostBacking>{LostBacking::ServerErrorBeforeStoring} << 0 << 2 << 2 << false;
        QTest::newRow("stored, a proxy's 504, the sales unreadable, the page opened again")
            << QList<LostBacking>{LostBacking::GatewayTimeoutAfterStoring} << 1 << 2 << 1 << true;
        QTest::newRow("not stored, the server's 500, the page opened again")
            << QList<LostBacking>{LostBacking::ServerErrorBeforeStoring} << 0 << 2 << 2 << true;
    }
    void aLostReturnIsBookedOnce() {
        QFETCH(QList<LostBacking>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, posts);
        QFETCH(bool, reopened);
        BackingBook book;
        book.lost = lost;
        book.route(m_fixture.server());
        bool done = false;
        bool saved = false;
        BackingPage* page = nullptr;
        QPushButton* save = nullptr;
        // The lines as the customer's sales show them when the page opens.
        const auto openAndChoose = [&] {
            page = open(&done, &saved);
            page->choose(line("t1", 10000, 5, book.backed.value(QStringLiteral("t1"))));
            page->choose(line("t2", 5000, 5, book.backed.value(QStringLiteral("t2"))));
            save = page->findChild<QPushButton*>(QStringLiteral("saveBacking"));
        };
        openAndChoose();
        const QString unknown = m_fixture.services().tr.text(QStringLiteral("lost_answer.outcome_unknown"));
        for (int press = 1; press <= presses; ++press) {
            book.readsDropped = press <= unreadablePresses;
            if (press > 1 && reopened) {
                const QPointer<BackingPage> left(page);
                page->reject();
                QTRY_VERIFY(!left);
                QVERIFY(done && !saved);
                done = false;
                openAndChoose();
            }
            QTRY_VERIFY(save->isEnabled());
            QTest::mouseClick(save, Qt::LeftButton);
            if (press == presses)
                break;
            QVERIFY(!save->isEnabled());
            QTRY_VERIFY(save->isEnabled());
            QCOMPARE(m_fixture.toasts().join(u'|').contains(unknown), book.readsDropped);
            QVERIFY(page->isVisible());
            QCOMPARE(page->selected().size(), 2);
        }
        QTRY_VERIFY(done);
        QVERIFY(saved);
        QCOMPARE(book.backed.value(QStringLiteral("t1")), 3.0);
        QCOMPARE(book.backed.value(QStringLiteral("t2")), 1.0);
        QCOMPARE(book.posts, posts);
    }

    void aFullyReturnedLineIsNotSent() {
        auto* page = open();
        page->choose(line("t3", 10000, 2, 2));
        QCOMPARE(page->selected().size(), 1);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("saveBacking")), Qt::LeftButton);
        QTRY_VERIFY(!m_fixture.toasts().isEmpty());
        QCOMPARE(m_fixture.requestsTo("POST", kExecute).size(), 0);
    }

private:
    BackingPage* open(bool* done = nullptr, bool* saved = nullptr) {
        m_done = done;
        m_saved = saved;
        runPage();
        return m_fixture.window()->findChild<BackingPage*>();
    }

    // A member, not a lambda: the coroutine outlives the call that starts it.
    QCoro::Task<void> runPage() {
        auto shown =
            showBackingPage(m_fixture.window(), m_fixture.services(), QStringLiteral("c1"), QStringLiteral("Ali"));
        const bool result = co_await shown;
        if (m_saved)
            *m_saved = result;
        if (m_done)
            *m_done = true;
    }

    CustomerFixture m_fixture;
    bool* m_done = nullptr;
    bool* m_saved = nullptr;
};

KAVSAR_TEST_MAIN(TestCustomerBacking)
#include "test_customer_backing.moc"
