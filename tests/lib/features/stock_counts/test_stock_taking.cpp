#include "../stock/stock_fixture.h"
#include "support/http/kept_drafts.h"
#include "support/main/test_main.h"

#include "features/stock/stock_pick_dialog.h"
#include "features/stock_counts/new_reviziya_screen.h"
#include "features/stock_counts/reviziya_detail_lines.h"
#include "features/stock_counts/reviziya_model.h"
#include "features/stock_counts/reviziya_screen.h"
#include "features/stock_counts/reviziya_service.h"
#include "features/stock_counts/stock_count.h"
#include "features/stock_counts/unrevised_tab.h"
#include "kit/style/app_style.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>

Q_DECLARE_METATYPE(kavsar::NumberFormatOption)
Q_DECLARE_METATYPE(kavsar::stock_counts::CountLine)

using namespace kavsar;
using namespace kavsar::stock_counts;
using namespace kavsar::testing;

namespace {

CountLine line(std::optional<QString> productId, std::optional<QString> variantId, double amount, QString typed) {
    CountLine made;
    made.productId = std::move(productId);
    made.productTypePriceId = std::move(variantId);
    made.name = QStringLiteral("Olma");
    made.measurementName = QStringLiteral("kg");
    made.amount = amount;
    made.quantityText = std::move(typed);
    made.type = QStringLiteral("SIMPLE");
    made.barcode = QStringLiteral("2900001");
    return made;
}

const char* const kKeptLine =
    "{\"productId\":\"p-1\",\"productTypePriceId\":\"v-1\",\"name\":\"Olma\","
    "\"measurementName\":\"kg\",\"amount\":2.5,\"quantityText\":\"3,5\","
    "\"type\":\"SIMPLE\",\"barcode\":\"2900001\"}";
const char* const kNullLine =
    "{\"productId\":null,\"productTypePriceId\":null,\"name\":null,"
    "\"measurementName\":null,\"amount\":null,\"quantityText\":null,\"type\":null,"
    "\"barcode\":null}";
const char* const kWrittenLine =
    "{\"productId\":\"p-1\",\"productTypePriceId\":null,\"name\":\"Olma\","
    "\"measurementName\":\"kg\",\"amount\":2.5,\"quantityText\":\"3,5\","
    "\"type\":\"SIMPLE\",\"barcode\":\"2900001\"}";

CountLine typedInto(CountLine line, QString typed) {
    line.quantityText = std::move(typed);
    return line;
}

boost::json::object searchEntry(const char* productId, const char* variantId, const char* barcode, double amount) {
    boost::json::object entry{{"productId", productId}, {"name", "Olma"},   {"measurementName", "kg"},
                              {"amount", amount},       {"type", "SIMPLE"}, {"barcode", barcode}};
    entry["productTypePriceId"] = variantId ? boost::json::value(variantId) : boost::json::value(nullptr);
    return entry;
}

// How the server treats one count: it stores it and the answer is lost on the way back
// (dropped or cut), or the connection drops before it stored anything.
enum class LostCount { DropAfterStoring, CutAfterStoring, DropBeforeStoring };

// The branch's counts as the server holds them: the history and each count's lines.
struct CountBook {
    struct Stored {
        QString id;
        qint64 date = 0;
        QString comment;
        boost::json::array lines;
    };
    QList<Stored> stored;
    QList<LostCount> lost;  // per count sent, while any are left; then answered
    int posts = 0;
    bool readsDropped = false;

    void route(FakeHttpServer& server) {
        server.on("POST", QStringLiteral("/api/loss"), [this](const RecordedRequest& request) {
            ++posts;
            const std::optional<LostCount> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
            if (how == LostCount::DropBeforeStoring)
                return FakeResponse::drop();
            const boost::json::object body = request.json().as_object();
            Stored count{QStringLiteral("loss-%1").arg(stored.size() + 1),
                         QDateTime::currentMSecsSinceEpoch(),
                         QString::fromUtf8(body.at("comment").as_string().c_str()),
                         {}};
            for (const boost::json::value& line : body.at("lossProductDtoList").as_array())
                count.lines.push_back(boost::json::object{
                    {"name", line.at("name")}, {"quantity", line.at("quantity")}, {"lastAmount", 5.0}});
            stored.prepend(count);
            const FakeResponse answer =
                StockFixture::ok(boost::json::object{{"id", toolkit::json::toJsonString(count.id)}});
            if (how == LostCount::DropAfterStoring)
                return FakeResponse::drop();
            if (how == LostCount::CutAfterStoring)
                return FakeResponse::cutHalfWay(answer);
            return answer;
        });
        server.route("GET", Match::Prefix, QStringLiteral("/api/loss/by-branch/b-1"), [this](const RecordedRequest&) {
            if (readsDropped)
                return FakeResponse::drop();
            boost::json::array list;
            for (const Stored& count : stored)
                list.push_back(boost::json::object{{"id", toolkit::json::toJsonString(count.id)},
                                                   {"userName", "Ali Valiyev"},
                                                   {"date", count.date},
                                                   {"comment", toolkit::json::toJsonString(count.comment)}});
            return StockFixture::ok(boost::json::object{{"list", list}});
        });
        server.route("GET", Match::Regex, QStringLiteral("/api/loss/(loss-[0-9]+)/b-1"),
                     [this](const RecordedRequest& request) {
                         for (const Stored& count : stored) {
                             if (request.path == QStringLiteral("/api/loss/") + count.id + QStringLiteral("/b-1"))
                                 return StockFixture::ok(count.lines);
                         }
                         return FakeResponse::json(404, QByteArray(R"({"success":false})"));
                     });
    }
};

QDialog* visibleDialog(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QDialog* dialog : top->findChildren<QDialog*>(name)) {
            if (dialog->isVisible())
                return dialog;
        }
    }
    return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(QList<LostCount>)

class TestStockTaking : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<StockFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // A count's lines are a table where its six columns fit and cards below 600 wide, and
    // they follow the width as the window is resized.
    void detailLinesAreCardsWhenNarrow() {
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        // The cards' colours come from the application's sheet, as in the program.
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        ReviziyaDetailLines lines(*m_fixture->tr);
        lines.setLines({{QStringLiteral("Olma"), QStringLiteral("kg"), -2.0, 8.0, 1500.0},
                        {QStringLiteral("Non"), QStringLiteral("dona"), 0.0, 5.0, 4000.0}});
        lines.show();
        for (const int width : {500, 800, 599, 600, 320}) {
            lines.resize(width, 400);
            QTRY_COMPARE(lines.width(), width);
            QCOMPARE(lines.showsCards(), width < 600);
            QCOMPARE(lines.findChild<QTableWidget*>(QStringLiteral("reviziyaDetailLines"))->isVisibleTo(&lines),
                     width >= 600);
        }
        const QList<QFrame*> cards = lines.findChildren<QFrame*>(QStringLiteral("reviziyaDetailCard"));
        QCOMPARE(cards.size(), 2);
        QVERIFY(cards[0]->isVisibleTo(&lines));
        const auto text = [](QFrame* card, const char* name) {
            return card->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(text(cards[0], "reviziyaCardName"), QStringLiteral("📌 Olma "));
        QCOMPARE(text(cards[0], "reviziyaCardDifference"), QStringLiteral("Short: 2.0 kg"));
        QCOMPARE(text(cards[0], "reviziyaCardOld"), QStringLiteral("Before: 10.0 kg"));
        QCOMPARE(text(cards[0], "reviziyaCardNew"), QStringLiteral("After: 8.0 kg"));
        QCOMPARE(text(cards[0], "reviziyaCardPrice"), QStringLiteral("Price: 1500.0 UZS"));
        QCOMPARE(text(cards[0], "reviziyaCardShortage"), QStringLiteral("Shortage: 3000.0 UZS"));
        QVERIFY(cards[0]->property("shortage").toBool());
        const auto ink = [](QFrame* card) {
            return card->findChild<QLabel*>(QStringLiteral("reviziyaCardShortage"))->palette().color(QPalette::WindowText);
        };
        const auto ground = [](QFrame* card) {
            return card->grab().toImage().pixelColor(card->width() / 2, 2);
        };
        QCOMPARE(ink(cards[0]), QColor(0xF4, 0x43, 0x36));
        QCOMPARE(ground(cards[0]), QColor(0xFF, 0xCD, 0xD2));
        QCOMPARE(text(cards[1], "reviziyaCardDifference"), QStringLiteral("Surplus: 0.0 dona"));
        QVERIFY(!cards[1]->property("shortage").toBool());
        QCOMPARE(ink(cards[1]), QColor(Qt::black));
        QCOMPARE(ground(cards[1]), QColor(0xE8, 0xF5, 0xE9));

        auto* table = lines.findChild<QTableWidget*>(QStringLiteral("reviziyaDetailLines"));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("10.0 kg"));
        QCOMPARE(table->item(0, 5)->text(), QStringLiteral("-3000.0 UZS"));
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
    }

    // A card's money line names what it counts: a surplus is not a shortage, and the word
    // carries the direction.
    void theMoneyLineNamesWhatItCounts_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("money");
        QTest::newRow("short") << -2.0 << QStringLiteral("Short: 2.0 dona") << QStringLiteral("Shortage: 7000.0 UZS");
        QTest::newRow("even") << 0.0 << QStringLiteral("Surplus: 0.0 dona") << QStringLiteral("Shortage: 0.0 UZS");
        QTest::newRow("surplus") << 3.0 << QStringLiteral("Surplus: 3.0 dona")
                                 << QStringLiteral("Surplus: 10500.0 UZS");
    }
    void theMoneyLineNamesWhatItCounts() {
        QFETCH(double, quantity);
        QFETCH(QString, difference);
        QFETCH(QString, money);
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        ReviziyaDetailLines lines(*m_fixture->tr);
        lines.setLines({{QStringLiteral("Suv"), QStringLiteral("dona"), quantity, 37.0, 3500.0}});
        lines.resize(400, 400);
        lines.show();
        QTRY_VERIFY(lines.showsCards());
        auto* card = lines.findChild<QFrame*>(QStringLiteral("reviziyaDetailCard"));
        QVERIFY(card);
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("reviziyaCardDifference"))->text(), difference);
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("reviziyaCardShortage"))->text(), money);
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
    }

    void eachLineSendsCountedMinusStock_data() {
        QTest::addColumn<CountLine>("counted");
        QTest::addColumn<QString>("element");
        QTest::newRow("fewer than the stock")
            << line(QStringLiteral("p-1"), std::nullopt, 12, QStringLiteral("9"))
            << R"({"productId":"p-1","productTypePriceId":null,"name":"Olma","measurementName":"kg","amount":-3.0,"quantity":-3.0,"salePrice":0.0,"totalSalePrice":null,"type":"SIMPLE","active":false,"delete":false,"disabled":false})";
        QTest::newRow("a variant goes by its variant id alone")
            << line(QStringLiteral("p-1"), QStringLiteral("v-7"), 4, QStringLiteral("4"))
            << R"({"productId":null,"productTypePriceId":"v-7","name":"Olma","measurementName":"kg","amount":0.0,"quantity":0.0,"salePrice":0.0,"totalSalePrice":null,"type":"SIMPLE","active":false,"delete":false,"disabled":false})";
        QTest::newRow("a weight with a decimal comma keeps its decimals")
            << line(QStringLiteral("p-2"), std::nullopt, 5, QStringLiteral("7,5"))
            << R"({"productId":"p-2","productTypePriceId":null,"name":"Olma","measurementName":"kg","amount":2.5,"quantity":2.5,"salePrice":0.0,"totalSalePrice":null,"type":"SIMPLE","active":false,"delete":false,"disabled":false})";
        QTest::newRow("a new line counts what is typed into it")
            << typedInto(CountLine::fromSearchEntry(searchEntry("p-3", nullptr, "333", 0.25), QString()),
                         QStringLiteral("1"))
            << R"({"productId":"p-3","productTypePriceId":null,"name":"Olma","measurementName":"kg","amount":0.75,"quantity":0.75,"salePrice":0.0,"totalSalePrice":null,"type":"SIMPLE","active":false,"delete":false,"disabled":false})";
        QTest::newRow("none of it found")
            << line(QStringLiteral("p-4"), std::nullopt, 3, QStringLiteral("0"))
            << R"({"productId":"p-4","productTypePriceId":null,"name":"Olma","measurementName":"kg","amount":-3.0,"quantity":-3.0,"salePrice":0.0,"totalSalePrice":null,"type":"SIMPLE","active":false,"delete":false,"disabled":false})";
    }
    void eachLineSendsCountedMinusStock() {
        QFETCH(CountLine, counted);
        QFETCH(QString, element);
        QCOMPARE(QString::fromStdString(toolkit::json::toText(StockCount::lossProductDto(counted))), element);
    }

    void theWholeBodyOfASave() {
        StockCount count(QStringLiteral("b-1"));
        QVERIFY(count.add(line(QStringLiteral("p-1"), std::nullopt, 12, QStringLiteral("9"))));
        QVERIFY(count.add(line(QStringLiteral("p-1"), QStringLiteral("v-1"), 2, QStringLiteral("2.5"))));
        const boost::json::object body = count.saveBody(QStringLiteral("u-1"), QDate(2025, 3, 15), QString());
        QCOMPARE(QString::fromStdString(toolkit::json::toText(body)).left(86),
                 QStringLiteral("{\"branchId\":\"b-1\",\"userId\":\"u-1\",\"date\":\"2025-03-15\",\"comment\":"
                                "\"Reviziya qo'shildi\",\"l"));
        QCOMPARE(body.at("lossProductDtoList").as_array().size(), std::size_t(2));
        QCOMPARE(body.at("lossProductDtoList").as_array()[1].at("amount").as_double(), 0.5);
        QCOMPARE(count.saveBody(QStringLiteral("u-1"), QDate(2025, 3, 15), QStringLiteral("Oy oxiri")).at("comment"),
                 boost::json::value("Oy oxiri"));
    }

    void whatBlocksASave_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("letters") << "abc" << true;
        QTest::newRow("negative") << "-2" << true;
        QTest::newRow("not a number") << "nan" << true;
        QTest::newRow("two separators") << "1,5.2" << true;
        QTest::newRow("zero: none found") << "0" << false;
        QTest::newRow("an emptied field") << "" << true;
        QTest::newRow("blanks") << " " << true;
        QTest::newRow("decimal comma") << "1,5" << false;
    }
    void whatBlocksASave() {
        QFETCH(QString, typed);
        StockCount count(QStringLiteral("b-1"));
        count.add(line(QStringLiteral("p-1"), std::nullopt, 3, QString()));
        count.setQuantityText(0, typed);
        QTEST(count.problem().has_value(), "blocked");
    }

    void sameProductRules_data() {
        QTest::addColumn<bool>("eitherId");
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QString>("variantId");
        QTest::addColumn<bool>("added");
        QTest::newRow("both ids: another variant is another line") << false << "p-1"
                                                                   << "v-2" << true;
        QTest::newRow("both ids: the same pair") << false << "p-1"
                                                 << "v-1" << false;
        QTest::newRow("either id: the same product") << true << "p-1"
                                                     << "v-2" << false;
        QTest::newRow("either id: the same variant") << true << "p-9"
                                                     << "v-1" << false;
        QTest::newRow("either id: nothing shared") << true << "p-9"
                                                   << "v-9" << true;
    }
    void sameProductRules() {
        QFETCH(bool, eitherId);
        QFETCH(QString, productId);
        QFETCH(QString, variantId);
        StockCount count(QStringLiteral("b-1"));
        count.add(line(QStringLiteral("p-1"), QStringLiteral("v-1"), 1, QString()));
        const StockCount::Sameness rule = eitherId ? StockCount::Sameness::EitherId : StockCount::Sameness::BothIds;
        QTEST(count.add(line(productId, variantId, 1, QString()), rule), "added");
    }

    void totalsFollowEveryChange() {
        StockCount count(QStringLiteral("b-1"));
        count.add(line(QStringLiteral("p-1"), std::nullopt, 10, QStringLiteral("7.5")));
        count.add(line(QStringLiteral("p-2"), std::nullopt, 1, QStringLiteral("3")));
        QCOMPARE(count.totals(), (StockCount::Totals{2, 0, -2.5, 2.0}));
        count.setQuantityText(0, QStringLiteral("x"));
        QCOMPARE(count.totals(), (StockCount::Totals{2, 1, 0.0, 2.0}));
        count.remove(1);
        QCOMPARE(count.totals(), (StockCount::Totals{1, 1, 0.0, 0.0}));
        QCOMPARE(count.indexOfBarcode(QStringLiteral("2900001")), 0);
    }

    void historyReads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("counts");
        QTest::addColumn<bool>("thrown");
        QTest::newRow("two counts")
            << 200
            << QByteArray(
                   R"({"success":true,"object":{"list":[{"id":"l-1","userName":"Ali","date":1700000000000},{"id":"l-2","userName":"Vali","date":1700000000001,"comment":"x"}]}})")
            << 2 << false;
        // A refusal or a fault is no history without counts.
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"no"})") << 0 << true;
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":true})") << 0 << true;
        QTest::newRow("no list is another shape") << 200 << QByteArray(R"({"success":true,"object":{}})") << 0 << true;
        QTest::newRow("a count without a user")
            << 200 << QByteArray(R"({"success":true,"object":{"list":[{"id":"l-1","date":1}]}})") << 0 << true;
    }
    void historyReads() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, thrown);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/loss/by-branch/"),
                                FakeResponse::json(status, body));
        ReviziyaService service(*m_fixture->client);
        bool failed = false;
        QList<ReviziyaModel> counts;
        try {
            counts = runTask(service.getLosses(QStringLiteral("b-1")));
        } catch (const std::exception&) {
            failed = true;
        }
        QCOMPARE(failed, thrown);
        QTEST(int(counts.size()), "counts");
        QCOMPARE(m_fixture->server.lastRequest().target, QByteArray("/api/loss/by-branch/b-1?page=0&size=10"));
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void theUncountedQuery_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("no search: the key alone")
            << ""
            << QByteArray(
                   "/api/loss/"
                   "unrevised-summary?branchId=b-1&search&startDate=2025-02-13&endDate=2025-03-16&page=1&size=10");
        QTest::newRow("a search") << "olma qizil"
                                  << QByteArray(
                                         "/api/loss/"
                                         "unrevised-summary?branchId=b-1&search=olma%20qizil&startDate=2025-02-13&"
                                         "endDate=2025-03-16&page=1&size=10");
    }
    void theUncountedQuery() {
        QFETCH(QString, search);
        m_fixture->server.route("GET", Match::Exact, QStringLiteral("/api/loss/unrevised-summary"),
                                FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"totalHarm":5}})")));
        ReviziyaService service(*m_fixture->client);
        const std::optional<UnrevisedSummaryModel> summary = runTask(service.getUnrevisedSummary(
            QStringLiteral("b-1"), QDate(2025, 2, 13), QDate(2025, 3, 16), 1, search));
        QTEST(m_fixture->server.lastRequest().target, "target");
        QVERIFY(summary);
        QCOMPARE(summary->totalHarm, 5.0);
        QCOMPARE(summary->totalPages, 1);
        QVERIFY(summary->content.empty());
    }

    // The figures over the uncounted list: a missing or null one is nought, anything that is
    // no finite number refuses the answer.
    void theUncountedFigures_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("harm");
        QTest::newRow("whole and decimal") << QByteArray(R"({"totalHarm":5,"difference":-1.5})") << true << 5.0;
        QTest::newRow("null") << QByteArray(R"({"totalHarm":null})") << true << 0.0;
        QTest::newRow("text") << QByteArray(R"({"totalHarm":"5"})") << false << 0.0;
        QTest::newRow("past any number") << QByteArray(R"({"difference":-1e400})") << false << 0.0;
    }
    void theUncountedFigures() {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        std::optional<stock_counts::UnrevisedSummaryModel> summary;
        try {
            summary = stock_counts::UnrevisedSummaryModel::fromJson(toolkit::json::parse(json));
        } catch (const toolkit::json::JsonTypeError&) {
        }
        QCOMPARE(summary.has_value(), reads);
        if (summary)
            QTEST(summary->totalHarm, "harm");
    }

    void aScannedCodeBecomesALineOnce() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/product/search/"),
                                StockFixture::ok(boost::json::array{searchEntry("p-1", nullptr, "", 12)}));
        StockCount count(QStringLiteral("b-1"));
        NewReviziyaScreen screen(*m_fixture->client, *m_fixture->tr, count, &m_fixture->window);
        screen.show();
        auto* search = screen.findChild<QLineEdit*>(QStringLiteral("newCountSearch"));
        for (int scan = 0; scan < 2; ++scan) {
            QTest::keyClicks(search, QStringLiteral("4780001"));
            QTest::keyClick(search, Qt::Key_Return);
            QTRY_COMPARE(m_fixture->sent("GET", QStringLiteral("/api/product/search/b-1")).size(), scan + 1);
            QTRY_VERIFY(search->text().isEmpty());
        }
        QCOMPARE(count.lines().size(), qsizetype(1));
        QCOMPARE(count.lines().first().barcode, QStringLiteral("4780001"));
        QCOMPARE(m_fixture->server.lastRequest().target, QByteArray("/api/product/search/b-1?name=4780001"));
        auto* table = screen.findChild<QTableWidget*>(QStringLiteral("newCountLines"));
        table->item(0, 2)->setText(QStringLiteral("7,5"));
        QCOMPARE(count.lines().first().quantity(), std::optional<double>(7.5));
        QCOMPARE(table->item(0, 3)->text().right(4), QStringLiteral("-4.5"));
    }

    void savingTheCount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("message");
        QTest::newRow("201 saves") << "7,5" << 201 << true << true << "✅ Reviziya muvaffaqiyatli qo‘shildi!";
        QTest::newRow("400 with a message") << "7,5" << 400 << true << false << "Server xatosi: Filial yopiq";
        QTest::newRow("an amount that does not read")
            << "7.5kg" << 201 << false << false << "❌ \"Olma\" uchun sanalgan miqdor noto‘g‘ri: 7.5kg";
        // A proxy answered in the server's place: the count was not stored.
        QTest::newRow("a proxy's page with 200")
            << "7,5" << -200 << true << false << "⚠️ Server bilan bog‘lanishda xatolik";
    }
    void savingTheCount() {
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(bool, sent);
        QFETCH(bool, saved);
        // A proxy's page leaves it unknown whether the count was stored: the history, holding
        // none, says it was not.
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/loss/by-branch/b-1"),
                                StockFixture::ok(boost::json::object{{"list", boost::json::array()}}));
        // A negative status stands for a proxy's page sent with that status.
        m_fixture->server.on(
            "POST", QStringLiteral("/api/loss"),
            status < 0 ? FakeResponse::text(-status, "<html><body>502 Bad Gateway</body></html>", "text/html")
                       : FakeResponse::json(status, QByteArray(R"({"success":false,"message":"Filial yopiq"})")));
        StockCount count(QStringLiteral("b-1"));
        count.add(CountLine::fromSearchEntry(searchEntry("p-1", nullptr, "111", 5), QString()));
        count.setQuantityText(0, typed);
        NewReviziyaScreen screen(*m_fixture->client, *m_fixture->tr, count, &m_fixture->window);
        QSignalSpy finished(&screen, &NewReviziyaScreen::finished);
        screen.show();
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("newCountSave")), Qt::LeftButton);
        QFETCH(QString, message);
        QTRY_COMPARE(screen.message(), message);
        QCOMPARE(m_fixture->sent("POST", QStringLiteral("/api/loss")).size(), sent ? 1 : 0);
        if (sent) {
            const boost::json::value body = m_fixture->sent("POST", QStringLiteral("/api/loss"))[0].json();
            QCOMPARE(body.at("branchId").as_string(), "b-1");
            QCOMPARE(body.at("userId").as_string(), "u-1");
            QCOMPARE(body.at("lossProductDtoList").at(0).at("quantity").as_double(), 2.5);
        }
        if (saved)
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        else
            QCOMPARE(finished.size(), 0);
        QCOMPARE(count.lines().size(), qsizetype(1));
    }

    // A count whose answer is lost is stored once, however often "save" is pressed: the
    // branch's history (a count of its comment since it was sent, with its lines) tells whether
    // the server took it; while it cannot be read the screen says so, keeps the count and
    // sends nothing.
    void aLostCountIsStoredOnce_data() {
        QTest::addColumn<QList<LostCount>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the history unreadable
        QTest::addColumn<int>("presses");            // until the count is stored
        QTest::addColumn<int>("posts");
        QTest::newRow("stored, then dropped") << QList<LostCount>{LostCount::DropAfterStoring} << 0 << 1 << 1;
        QTest::newRow("stored, then cut") << QList<LostCount>{LostCount::CutAfterStoring} << 0 << 1 << 1;
        QTest::newRow("dropped before storing") << QList<LostCount>{LostCount::DropBeforeStoring} << 0 << 2 << 2;
        QTest::newRow("stored, dropped, the history unreadable")
            << QList<LostCount>{LostCount::DropAfterStoring} << 2 << 3 << 1;
    }
    void aLostCountIsStoredOnce() {
        QFETCH(QList<LostCount>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, posts);
        CountBook book;
        book.lost = lost;
        // Another count of the same comment, stored before this one was sent, is not this one.
        book.stored.append({QStringLiteral("loss-0"), QDateTime::currentMSecsSinceEpoch() - 3600 * 1000,
                            QStringLiteral("Reviziya qo'shildi"),
                            boost::json::array{boost::json::object{{"name", "Olma"}, {"quantity", 2.5}}}});
        book.route(m_fixture->server);
        StockCount count(QStringLiteral("b-1"));
        count.add(CountLine::fromSearchEntry(searchEntry("p-1", nullptr, "111", 5), QString()));
        count.setQuantityText(0, QStringLiteral("7,5"));
        NewReviziyaScreen screen(*m_fixture->client, *m_fixture->tr, count, &m_fixture->window);
        QSignalSpy finished(&screen, &NewReviziyaScreen::finished);
        screen.show();
        auto* save = screen.findChild<QPushButton*>(QStringLiteral("newCountSave"));
        const QString unknown = m_fixture->tr->text(QStringLiteral("lost_answer.outcome_unknown"));
        for (int press = 1; press <= presses; ++press) {
            book.readsDropped = press <= unreadablePresses;
            QTRY_VERIFY(save->isEnabled());
            QTest::mouseClick(save, Qt::LeftButton);
            if (press == presses)
                break;
            QTRY_VERIFY(save->isEnabled());
            QCOMPARE(screen.message() == unknown, book.readsDropped);
            QCOMPARE(finished.size(), 0);
        }
        QTRY_COMPARE(screen.message(), QStringLiteral("✅ Reviziya muvaffaqiyatli qo‘shildi!"));
        QCOMPARE(book.stored.size(), qsizetype(2));
        QCOMPARE(book.posts, posts);
        QCOMPARE(count.lines().size(), qsizetype(1));
    }

    // The counted field shows what the line counts: a typed amount itself. A new line starts
    // blank, and a blank or emptied field counts nothing and holds the save back.
    void aLineCountsWhatItsFieldShows_data() {
        QTest::addColumn<bool>("typing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("difference");  // empty: the line shows none
        QTest::addColumn<double>("sent");         // NaN: nothing is sent
        QTest::newRow("as it starts") << false << ""
                                      << ""
                                      << "" << qQNaN();
        QTest::newRow("emptied") << true << ""
                                 << ""
                                 << "" << qQNaN();
        QTest::newRow("blanks") << true << "  "
                                << "  "
                                << "" << qQNaN();
        QTest::newRow("typed as in stock") << true << "21"
                                           << "21"
                                           << "0.0" << 0.0;
        QTest::newRow("typed with a decimal comma") << true << "18,5"
                                                    << "18,5"
                                                    << "-2.5" << -2.5;
        QTest::newRow("none found") << true << "0"
                                    << "0"
                                    << "-21.0" << -21.0;
    }
    void aLineCountsWhatItsFieldShows() {
        QFETCH(bool, typing);
        QFETCH(QString, typed);
        QFETCH(QString, difference);
        QFETCH(double, sent);
        m_fixture->server.on("POST", QStringLiteral("/api/loss"),
                             FakeResponse::json(201, QByteArray(R"({"success":true,"message":"ok"})")));
        StockCount count(QStringLiteral("b-1"));
        count.add(CountLine::fromSearchEntry(searchEntry("p-1", nullptr, "111", 21), QString()));
        NewReviziyaScreen screen(*m_fixture->client, *m_fixture->tr, count, &m_fixture->window);
        screen.show();
        auto* table = screen.findChild<QTableWidget*>(QStringLiteral("newCountLines"));
        if (typing)
            table->item(0, 2)->setText(typed);
        QTEST(table->item(0, 2)->text(), "shown");
        const QString shownDifference = difference.isEmpty()
                                            ? QStringLiteral("—")
                                            : m_fixture->tr->text(QStringLiteral("reviziya.difference"))
                                                  .replace(QStringLiteral("{difference}"), difference);
        QCOMPARE(table->item(0, 3)->text(), shownDifference);
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("newCountSave")), Qt::LeftButton);
        if (qIsNaN(sent)) {
            QTRY_COMPARE(screen.message(), QStringLiteral("❌ \"Olma\" uchun sanalgan miqdor noto‘g‘ri"));
            QCOMPARE(m_fixture->sent("POST", QStringLiteral("/api/loss")).size(), 0);
            return;
        }
        QTRY_COMPARE(m_fixture->sent("POST", QStringLiteral("/api/loss")).size(), 1);
        const boost::json::value body = m_fixture->sent("POST", QStringLiteral("/api/loss"))[0].json();
        QCOMPARE(body.at("lossProductDtoList").at(0).at("quantity").as_double(), sent);
        QCOMPARE(body.at("lossProductDtoList").at(0).at("amount").as_double(), sent);
    }

    // The body is written off the event thread from a copy: what the count becomes meanwhile
    // is not what goes out.
    void theBodyIsWrittenFromTheCountAsItWas() {
        StockCount count(QStringLiteral("b-1"));
        for (int i = 0; i < 500; ++i) {
            QVERIFY(count.add(line(QStringLiteral("p-%1").arg(i),
                                   i % 3 == 0 ? std::optional<QString>(QStringLiteral("v-%1").arg(i)) : std::nullopt,
                                   i % 7 + 0.25, QStringLiteral("%1,5").arg(i % 5))));
        }
        const QByteArray expected = toolkit::json::toBytes(
            count.saveBody(QStringLiteral("u-1"), QDate(2025, 3, 15), QStringLiteral("Oy oxiri")));
        QFuture<QByteArray> writing =
            count.writeSaveBody(QStringLiteral("u-1"), QDate(2025, 3, 15), QStringLiteral("Oy oxiri"));
        count.setQuantityText(0, QStringLiteral("99"));
        count.remove(1);
        count.restart(QStringLiteral("b-2"));
        writing.waitForFinished();
        QCOMPARE(writing.result(), expected);
    }

    // What goes out is the count's body to the byte, and the progress shows only while it goes.
    void aLongCountGoesOutWhole() {
        m_fixture->server.on("POST", QStringLiteral("/api/loss"),
                             FakeResponse::json(201, QByteArray(R"({"success":true,"message":"ok"})"))
                                 .withDelay(std::chrono::milliseconds(200)));
        StockCount count(QStringLiteral("b-1"));
        for (int i = 0; i < 2000; ++i) {
            CountLine counted = line(QStringLiteral("p-%1").arg(i),
                                     i % 4 == 0 ? std::optional<QString>(QStringLiteral("v-%1").arg(i)) : std::nullopt,
                                     i % 9 + 0.5, i % 2 ? QStringLiteral("7,5") : QString::number(i % 11));
            counted.barcode = QString::number(4780000000000LL + i);
            QVERIFY(count.add(std::move(counted)));
        }
        NewReviziyaScreen screen(*m_fixture->client, *m_fixture->tr, count, &m_fixture->window);
        screen.show();
        screen.findChild<QLineEdit*>(QStringLiteral("newCountComment"))->setText(QStringLiteral("Yil oxiri"));
        auto* progress = screen.findChild<QProgressBar*>(QStringLiteral("newCountProgress"));
        QVERIFY(progress->isHidden());
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("newCountSave")), Qt::LeftButton);
        // Two thousand lines make a long body for a loaded machine: the waits allow for it.
        QTRY_VERIFY_WITH_TIMEOUT(progress->isVisible(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(screen.message(), QStringLiteral("✅ Reviziya muvaffaqiyatli qo‘shildi!"), 20000);
        QVERIFY(progress->isHidden());
        const QList<RecordedRequest> sent = m_fixture->sent("POST", QStringLiteral("/api/loss"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(sent[0].body, toolkit::json::toBytes(count.saveBody(QStringLiteral("u-1"), QDate::currentDate(),
                                                                     QStringLiteral("Yil oxiri"))));
    }

    void aBranchChangeWithCountedLinesAsksFirst() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/loss/by-branch/"),
                                StockFixture::ok(boost::json::object{{"list", boost::json::array{}}}));
        ReviziyaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.show();
        QTRY_COMPARE(page.chosenBranch(), QStringLiteral("b-1"));
        page.pickProduct(CountLine::fromSearchEntry(searchEntry("p-1", nullptr, "111", 5), QString()));
        QCOMPARE(page.count().lines().size(), qsizetype(1));
        auto* branch = page.findChild<QComboBox*>(QStringLiteral("reviziyaBranch"));

        // Cancelled: the branch and its lines stay.
        branch->setCurrentIndex(1);
        Q_EMIT branch->activated(1);
        QDialog* question = nullptr;
        QTRY_VERIFY((question = visibleDialog(QStringLiteral("confirmDialog"))));
        QCOMPARE(branch->currentIndex(), 0);
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("confirmDialogCancel")), Qt::LeftButton);
        QTRY_VERIFY(!visibleDialog(QStringLiteral("confirmDialog")));
        QCOMPARE(page.chosenBranch(), QStringLiteral("b-1"));
        QCOMPARE(page.count().branchId(), QStringLiteral("b-1"));
        QCOMPARE(page.count().lines().size(), qsizetype(1));

        // Confirmed: the other branch starts an empty count of its own.
        branch->setCurrentIndex(1);
        Q_EMIT branch->activated(1);
        QTRY_VERIFY((question = visibleDialog(QStringLiteral("confirmDialog"))));
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept")), Qt::LeftButton);
        QTRY_COMPARE(page.chosenBranch(), QStringLiteral("b-2"));
        QCOMPARE(page.count().branchId(), QStringLiteral("b-2"));
        QVERIFY(page.count().isEmpty());
        QTRY_COMPARE(m_fixture->sent("GET", QStringLiteral("/api/loss/by-branch/b-2")).size(), 1);
    }

    // A count being prepared when the server refuses the token opens again, on its branch and
    // with its comment, as the same user's next stock-taking page opens, once; it is what is
    // then saved; another user's page starts afresh.
    void aSessionEndedByTheServerKeepsTheCount() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/loss/by-branch/"),
                                StockFixture::ok(boost::json::object{{"list", boost::json::array{}}}));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/product/search/b-2"),
                                StockFixture::ok(boost::json::array{searchEntry("p-1", "v-1", "", 12)}));
        m_fixture->server.on("POST", QStringLiteral("/api/loss"), FakeResponse::json(401, QByteArray("{}")));
        KeptDrafts kept(*m_fixture, QString::fromLatin1(kStockCountDraftKey));
        std::unique_ptr<ReviziyaScreen> page;
        const auto open = [&] {
            page =
                std::make_unique<ReviziyaScreen>(*m_fixture->client, *m_fixture->tr, &m_fixture->window, &kept.drafts);
            page->show();
            (void)QTest::qWaitFor([&] { return !page->chosenBranch().isEmpty(); }, 5000);
            // The kept count, if any, was looked for.
            QTest::qWait(50);
        };
        const auto countScreen = [&] { return page->findChild<NewReviziyaScreen*>(); };

        open();
        auto* branch = page->findChild<QComboBox*>(QStringLiteral("reviziyaBranch"));
        branch->setCurrentIndex(1);
        Q_EMIT branch->activated(1);
        QCOMPARE(page->chosenBranch(), QStringLiteral("b-2"));
        page->openNewCount();
        QVERIFY(countScreen());
        auto* search = countScreen()->findChild<QLineEdit*>(QStringLiteral("newCountSearch"));
        QTest::keyClicks(search, QStringLiteral("4780001"));
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_COMPARE(page->count().lines().size(), qsizetype(1));
        countScreen()
            ->findChild<QTableWidget*>(QStringLiteral("newCountLines"))
            ->item(0, 2)
            ->setText(QStringLiteral("7,5"));
        QTest::keyClicks(countScreen()->findChild<QLineEdit*>(QStringLiteral("newCountComment")),
                         QStringLiteral("Yil oxiri"));
        QTest::mouseClick(countScreen()->findChild<QPushButton*>(QStringLiteral("newCountSave")), Qt::LeftButton);
        QTRY_VERIFY(kept.keptForTheUser());
        page.reset();

        // Another user signs in: the page starts on the first branch with nothing counted.
        QCOMPARE(kept.signIn(QStringLiteral("u-2")), QStringList());
        open();
        QCOMPARE(page->chosenBranch(), QStringLiteral("b-1"));
        QVERIFY(page->count().isEmpty());
        QVERIFY(!countScreen());
        page.reset();

        QCOMPARE(kept.signInAgain(), QStringList({kept.draftKey()}));
        m_fixture->server.on("POST", QStringLiteral("/api/loss"),
                             FakeResponse::json(201, QByteArray(R"({"success":true,"message":"ok"})")));
        open();
        QCOMPARE(page->chosenBranch(), QStringLiteral("b-2"));
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("reviziyaBranch"))->currentIndex(), 1);
        QCOMPARE(page->count().branchId(), QStringLiteral("b-2"));
        QCOMPARE(page->count().lines().size(), qsizetype(1));
        QCOMPARE(page->count().lines().first().productTypePriceId, std::optional<QString>(QStringLiteral("v-1")));
        QCOMPARE(page->count().lines().first().quantityText, QStringLiteral("7,5"));
        QVERIFY(countScreen());
        QCOMPARE(countScreen()->comment(), QStringLiteral("Yil oxiri"));
        QVERIFY(!kept.draftStands());
        QTest::mouseClick(countScreen()->findChild<QPushButton*>(QStringLiteral("newCountSave")), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->sent("POST", QStringLiteral("/api/loss")).size(), 2);
        const boost::json::value body = m_fixture->sent("POST", QStringLiteral("/api/loss"))[1].json();
        QCOMPARE(body.at("branchId").as_string(), "b-2");
        QCOMPARE(body.at("comment").as_string(), "Yil oxiri");
        QCOMPARE(body.at("lossProductDtoList").at(0).at("quantity").as_double(), -4.5);
        page.reset();

        // Given back once.
        open();
        QVERIFY(page->count().isEmpty());
        QVERIFY(!countScreen());
    }

    void theUncountedTabAsksForThePeriodWithItsLastDay() {
        m_fixture->server.route(
            "GET", Match::Exact, QStringLiteral("/api/loss/unrevised-summary"),
            StockFixture::ok(boost::json::object{
                {"unrevisedProducts", boost::json::object{{"content", boost::json::array{}}, {"totalPages", 1}}}}));
        UnrevisedTab tab(
            *m_fixture->client, *m_fixture->tr, QStringLiteral("b-1"), true, [](const CountLine&) {},
            &m_fixture->window);
        QTRY_COMPARE(m_fixture->sent("GET", QStringLiteral("/api/loss/unrevised-summary")).size(), 1);
        tab.setPeriod(QDate(2025, 2, 13), QDate(2025, 3, 15));
        QTRY_COMPARE(m_fixture->sent("GET", QStringLiteral("/api/loss/unrevised-summary")).size(), 2);
        const RecordedRequest asked = m_fixture->sent("GET", QStringLiteral("/api/loss/unrevised-summary")).last();
        QCOMPARE(asked.queryValue(QStringLiteral("startDate")), QStringLiteral("2025-02-13"));
        QCOMPARE(asked.queryValue(QStringLiteral("endDate")), QStringLiteral("2025-03-16"));
        QCOMPARE(asked.queryValue(QStringLiteral("page")), QStringLiteral("1"));
    }

    // The totals are grouped as the current locale groups numbers (it follows the interface
    // language), whatever number format is chosen.
    // A read of the uncounted products that failed is told in the list's place, with a retry,
    // and no figure or "nothing found" stands for it.
    void aFailedUncountedReadIsToldWithARetry_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("refused") << FakeResponse::json(200, QByteArray(R"({"success":false,"message":"Yo‘q"})"));
        QTest::newRow("a server failure") << FakeResponse::json(500, QByteArray(R"({})"));
        QTest::newRow("a proxy's page")
            << FakeResponse::text(200, "<html><body>Bad Gateway</body></html>", "text/html");
    }
    void aFailedUncountedReadIsToldWithARetry() {
        QFETCH(FakeResponse, answer);
        m_fixture->server.route("GET", Match::Exact, QStringLiteral("/api/loss/unrevised-summary"), answer);
        UnrevisedTab tab(
            *m_fixture->client, *m_fixture->tr, QStringLiteral("b-1"), true, [](const CountLine&) {},
            &m_fixture->window);
        tab.show();
        QWidget* failure = nullptr;
        QTRY_VERIFY((failure = tab.findChild<QWidget*>(QStringLiteral("loadFailure"))) && failure->isVisible());
        QVERIFY(!tab.findChild<QListWidget*>(QStringLiteral("unrevisedList"))->isVisible());
        QCOMPARE(tab.findChild<QLabel*>(QStringLiteral("unrevisedHarm"))->text(), QStringLiteral("—"));
        m_fixture->server.route(
            "GET", Match::Exact, QStringLiteral("/api/loss/unrevised-summary"),
            StockFixture::ok(boost::json::object{
                {"totalHarm", 12.0},
                {"unrevisedProducts", boost::json::object{{"content", boost::json::array{}}, {"totalPages", 1}}}}));
        QPushButton* retry = failure->findChild<QPushButton*>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(tab.findChild<QListWidget*>(QStringLiteral("unrevisedList"))->isVisible());
        QCOMPARE(tab.findChild<QLabel*>(QStringLiteral("unrevisedHarm"))->text(), QStringLiteral("12"));
    }

    void theUncountedTotalsUseTheLocalesGrouping_data() {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("harm");
        QTest::newRow("Russian") << QLocale::Russian << NumberFormatOption::dotComma2
                                 << QString::fromUtf8("1\u00a0234\u00a0568");
        QTest::newRow("English") << QLocale::English << NumberFormatOption::spaceDot2 << "1,234,568";
    }
    void theUncountedTotalsUseTheLocalesGrouping() {
        QFETCH(QLocale::Language, language);
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, harm);
        const QLocale before;
        QLocale::setDefault(QLocale(language));
        const auto restore = qScopeGuard([this, &before] {
            QLocale::setDefault(before);
            runTask(m_fixture->formats->setOption(NumberFormatOption::spaceDot2));
        });
        runTask(m_fixture->formats->setOption(option));
        m_fixture->server.route(
            "GET", Match::Exact, QStringLiteral("/api/loss/unrevised-summary"),
            StockFixture::ok(boost::json::object{
                {"totalHarm", 1234567.6},
                {"unrevisedProducts", boost::json::object{{"content", boost::json::array{}}, {"totalPages", 1}}}}));
        UnrevisedTab tab(
            *m_fixture->client, *m_fixture->tr, QStringLiteral("b-1"), true, [](const CountLine&) {},
            &m_fixture->window);
        QTRY_COMPARE(tab.findChild<QLabel*>(QStringLiteral("unrevisedHarm"))->text(), harm);
    }

    void theUncountedTabFollowsTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("withProduct");
        // The search hint, the three card headings, then the list's line.
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("uz, empty") << QStringLiteral("uz") << false
                                   << QStringList{"Mahsulot izlash...", "Kamomad", "Daromad", "Farqi",
                                                  "Ma'lumot topilmadi"};
        QTest::newRow("ru, empty") << QStringLiteral("ru") << false
                                   << QStringList{"Поиск товара...", "Недостача", "Доход", "Разница",
                                                  "Данные не найдены"};
        QTest::newRow("en, a product")
            << QStringLiteral("en") << true
            << QStringList{"Search products...", "Shortage", "Gain", "Difference", "Olma\nQuantity in stock: 4.0"};
        QTest::newRow("ru, a product") << QStringLiteral("ru") << true
                                       << QStringList{"Поиск товара...", "Недостача", "Доход", "Разница",
                                                      "Olma\nКоличество на складе: 4.0"};
    }
    void theUncountedTabFollowsTheLanguage() {
        QFETCH(QString, language);
        QFETCH(bool, withProduct);
        QFETCH(QStringList, texts);
        const auto restore = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        boost::json::array content;
        if (withProduct)
            content.push_back(boost::json::object{{"product", boost::json::object{{"name", "Olma"}}}, {"amount", 4}});
        m_fixture->server.route(
            "GET", Match::Exact, QStringLiteral("/api/loss/unrevised-summary"),
            StockFixture::ok(boost::json::object{
                {"difference", 7},
                {"unrevisedProducts", boost::json::object{{"content", content}, {"totalPages", 1}}}}));
        QVERIFY(m_fixture->tr->setLanguage(language == u"uz" ? QStringLiteral("en") : QStringLiteral("uz")));
        UnrevisedTab tab(
            *m_fixture->client, *m_fixture->tr, QStringLiteral("b-1"), true, [](const CountLine&) {},
            &m_fixture->window);
        tab.show();
        auto* list = tab.findChild<QListWidget*>(QStringLiteral("unrevisedList"));
        // The figures and the list are shown together once the answer came.
        QTRY_COMPARE(tab.findChild<QLabel*>(QStringLiteral("unrevisedDifference"))->text(), QStringLiteral("7"));
        QCOMPARE(list->count(), 1);
        QCOMPARE(tab.itemCount(), withProduct ? 1 : 0);
        // Chosen on the open tab, after its products came.
        QVERIFY(m_fixture->tr->setLanguage(language));
        QStringList shown{tab.findChild<QLineEdit*>(QStringLiteral("unrevisedSearch"))->placeholderText()};
        for (const char* value : {"unrevisedHarm", "unrevisedBenefit", "unrevisedDifference"}) {
            // Each card holds its heading above its figure.
            const QList<QLabel*> card =
                tab.findChild<QLabel*>(QString::fromLatin1(value))->parentWidget()->findChildren<QLabel*>();
            shown.append(card.isEmpty() ? QString() : card.first()->text());
        }
        shown.append(list->item(0)->text());
        QCOMPARE(shown, texts);
    }

    // The period button opens the kit's picker over the current period; a cancelled picker
    // changes nothing, a chosen range loads again from its first page.
    void theUncountedPeriodIsPickedInTheKitsPicker() {
        m_fixture->server.route(
            "GET", Match::Exact, QStringLiteral("/api/loss/unrevised-summary"),
            StockFixture::ok(boost::json::object{
                {"unrevisedProducts", boost::json::object{{"content", boost::json::array{}}, {"totalPages", 1}}}}));
        UnrevisedTab tab(
            *m_fixture->client, *m_fixture->tr, QStringLiteral("b-1"), true, [](const CountLine&) {},
            &m_fixture->window);
        tab.show();
        QTRY_COMPARE(m_fixture->sent("GET", QStringLiteral("/api/loss/unrevised-summary")).size(), 1);
        auto* period = tab.findChild<QPushButton*>(QStringLiteral("unrevisedPeriod"));
        QTest::mouseClick(period, Qt::LeftButton);
        QDialog* picker = nullptr;
        QTRY_VERIFY((picker = m_fixture->window.findChild<QDialog*>(QStringLiteral("dateRangePicker"))));
        auto* first = picker->findChild<QDateEdit*>(QStringLiteral("firstDate"));
        QCOMPARE(first->date(), tab.periodStart());
        QCOMPARE(first->displayFormat(), QStringLiteral("yyyy-MM-dd"));
        picker->reject();
        QTRY_VERIFY(!m_fixture->window.findChild<QDialog*>(QStringLiteral("dateRangePicker")));
        QTest::qWait(50);
        QCOMPARE(m_fixture->sent("GET", QStringLiteral("/api/loss/unrevised-summary")).size(), 1);

        QTest::mouseClick(period, Qt::LeftButton);
        QTRY_VERIFY((picker = m_fixture->window.findChild<QDialog*>(QStringLiteral("dateRangePicker"))));
        picker->findChild<QDateEdit*>(QStringLiteral("firstDate"))->setDate(QDate(2025, 3, 15));
        picker->findChild<QDateEdit*>(QStringLiteral("lastDate"))->setDate(QDate(2025, 2, 13));
        picker->accept();
        QTRY_COMPARE(m_fixture->sent("GET", QStringLiteral("/api/loss/unrevised-summary")).size(), 2);
        QCOMPARE(tab.periodStart(), QDate(2025, 2, 13));
        const RecordedRequest asked = m_fixture->sent("GET", QStringLiteral("/api/loss/unrevised-summary")).last();
        QCOMPARE(asked.queryValue(QStringLiteral("startDate")), QStringLiteral("2025-02-13"));
        QCOMPARE(asked.queryValue(QStringLiteral("endDate")), QStringLiteral("2025-03-16"));
    }

    void anUncountedVariantMakesALineWithoutAProduct() {
        const boost::json::object entry =
            boost::json::parse(R"({"product":null,"productTypePrice":{"id":"v-3","name":"Olma 1 kg","barcode":"555",
                "product":{"measurement":{"name":"dona"}}},"amount":12})")
                .as_object();
        const CountLine made = CountLine::fromUncounted(entry);
        QCOMPARE(made.productId, std::nullopt);
        QCOMPARE(made.productTypePriceId, std::optional<QString>(QStringLiteral("v-3")));
        QCOMPARE(made.name, QStringLiteral("Olma 1 kg"));
        QCOMPARE(made.measurementName, QStringLiteral("dona"));
        QCOMPARE(made.barcode, QStringLiteral("555"));
        QCOMPARE(made.amount, 12.0);
        QCOMPARE(uncountedName(boost::json::object()), QStringLiteral("Noma'lum"));
    }

    void anEmptyVariantIdIsNoVariant() {
        boost::json::object entry = searchEntry("p-5", nullptr, "777", 2);
        entry["productTypePriceId"] = "";
        const boost::json::object element = StockCount::lossProductDto(CountLine::fromSearchEntry(entry, QString()));
        QCOMPARE(element.at("productId"), boost::json::value("p-5"));
        QVERIFY(element.at("productTypePriceId").is_null());
    }

    // A kept count's line as its draft holds it: what is missing or null keeps the line's
    // default, a value of another kind makes the line unreadable (the draft is then dropped).
    void aKeptLineReadsBack_data() {
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<CountLine>("read");
        QTest::newRow("every field") << QByteArray(kKeptLine) << true
                                     << line(QStringLiteral("p-1"), QStringLiteral("v-1"), 2.5, QStringLiteral("3,5"));
        QTest::newRow("nothing") << QByteArray("{}") << true << CountLine{};
        QTest::newRow("all null") << QByteArray(kNullLine) << true << CountLine{};
        CountLine wholeAmount;
        wholeAmount.amount = 7;
        QTest::newRow("a whole amount") << QByteArray("{\"amount\":7}") << true << wholeAmount;
        QTest::newRow("a number for the name") << QByteArray("{\"name\":12}") << false << CountLine{};
        QTest::newRow("a number for the product") << QByteArray("{\"productId\":5}") << false << CountLine{};
        QTest::newRow("a number for the type") << QByteArray("{\"type\":1}") << false << CountLine{};
        QTest::newRow("text for the amount") << QByteArray("{\"amount\":\"5\"}") << false << CountLine{};
        QTest::newRow("a number for the typed text") << QByteArray("{\"quantityText\":3}") << false << CountLine{};
        QTest::newRow("not an object") << QByteArray("[\"p-1\"]") << false << CountLine{};
    }
    void aKeptLineReadsBack() {
        QFETCH(QByteArray, kept);
        QFETCH(bool, readable);
        QFETCH(CountLine, read);
        const boost::json::value json = toolkit::json::parse(kept);
        if (!readable) {
            QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, CountLine::fromJson(json));
            return;
        }
        QCOMPARE(CountLine::fromJson(json), read);
    }

    // The draft writes every field, in its order, none as null, and reads back the same line.
    void aKeptLineIsWrittenWhole() {
        const CountLine counted = line(QStringLiteral("p-1"), std::nullopt, 2.5, QStringLiteral("3,5"));
        const QByteArray written = toolkit::json::toBytes(counted.toJson());
        QCOMPARE(written, QByteArray(kWrittenLine));
        QCOMPARE(CountLine::fromJson(toolkit::json::parse(written)), counted);
    }

    void severalFoundAreTickedIntoTheCount_data() {
        QTest::addColumn<bool>("add");
        QTest::addColumn<QStringList>("handed");
        QTest::newRow("ticked and added") << true << QStringList{"Olma", "Nok"};
        QTest::newRow("cancelled") << false << QStringList{};
    }
    void severalFoundAreTickedIntoTheCount() {
        QFETCH(bool, add);
        QFETCH(QStringList, handed);
        QWidget window;
        window.show();
        const QList<boost::json::object> found{{{"name", "Olma"}, {"amount", 3}, {"measurementName", "kg"}},
                                               {{"name", "Anor"}, {"amount", 1}, {"measurementName", "kg"}},
                                               {{"name", "Nok"}, {"amount", 2.5}, {"measurementName", "kg"}}};
        QStringList names;
        int calls = 0;
        kavsar::stock::pickSearchEntries(&window, *m_fixture->tr, found, QStringLiteral("countPick"),
                                         QStringLiteral("📦 Miqdor: "), [&](const QList<boost::json::object>& ticked) {
                                             ++calls;
                                             for (const boost::json::object& entry : ticked)
                                                 names.append(QString::fromUtf8(entry.at("name").as_string().c_str()));
                                         });
        QDialog* dialog = window.findChild<QDialog*>(QStringLiteral("countPickDialog"));
        QVERIFY(dialog);
        const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>(QStringLiteral("countPickEntry"));
        QCOMPARE(boxes.size(), qsizetype(3));
        boxes[0]->setChecked(true);
        boxes[2]->setChecked(true);
        if (add)
            dialog->findChild<QPushButton*>(QStringLiteral("countPickAdd"))->click();
        else
            dialog->reject();
        QTRY_VERIFY(!window.findChild<QDialog*>(QStringLiteral("countPickDialog")));
        QCOMPARE(calls, add ? 1 : 0);
        QCOMPARE(names, handed);
    }

private:
    std::unique_ptr<StockFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestStockTaking)
#include "test_stock_taking.moc"
