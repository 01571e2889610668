#include "../stock/stock_fixture.h"
#include "support/http/failed_loads.h"
#include "support/http/kept_drafts.h"
#include "support/main/test_main.h"

#include "features/write_offs/new_waste_screen.h"
#include "features/write_offs/waste_screen.h"
#include "features/write_offs/waste_service.h"
#include "kit/style/app_style.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>

using namespace kavsar;
using namespace kavsar::write_offs;
using namespace kavsar::testing;

namespace {

boost::json::object found(const char* productId, const char* variantId, const char* name) {
    boost::json::object entry{{"productId", productId}, {"name", name}, {"measurementName", "dona"}, {"amount", 12.0}};
    entry["productTypePriceId"] = variantId ? boost::json::value(variantId) : boost::json::value(nullptr);
    return entry;
}

// The search answers with the product whose name was asked for.
FakeResponse searchAnswer(const RecordedRequest& request) {
    const QString name = request.queryValue(QStringLiteral("name"));
    return StockFixture::ok(boost::json::array{found(name.toUtf8().constData(), nullptr, name.toUtf8().constData())});
}

// How the server treats one write-off: it stores it and the answer is lost on the way back
// (dropped or cut), or the connection drops before it stored anything.
enum class LostWriteOff { DropAfterStoring, CutAfterStoring, DropBeforeStoring };

// The branch's write-offs as the server holds them.
struct WriteOffBook {
    QList<boost::json::object> stored;
    // Per write-off sent, by its place in the order sent (1, 2, ...); the others are answered.
    QHash<int, LostWriteOff> lost;
    int posts = 0;
    bool readsDropped = false;
    // The history's answer comes this late; refused, it is the token's refusal.
    std::chrono::milliseconds readsDelay{0};
    bool readsRefused = false;

    void route(FakeHttpServer& server) {
        server.on("POST", QStringLiteral("/api/waste"), [this](const RecordedRequest& request) {
            const std::optional<LostWriteOff> how =
                lost.contains(++posts) ? std::optional(lost.value(posts)) : std::nullopt;
            if (how == LostWriteOff::DropBeforeStoring)
                return FakeResponse::drop();
            boost::json::object off = request.json().as_object();
            off["createdAt"] = QDateTime::currentMSecsSinceEpoch();
            stored.prepend(off);
            const FakeResponse answer = StockFixture::ok(nullptr);
            if (how == LostWriteOff::DropAfterStoring)
                return FakeResponse::drop();
            if (how == LostWriteOff::CutAfterStoring)
                return FakeResponse::cutHalfWay(answer);
            return answer;
        });
        server.route("GET", Match::Prefix, QStringLiteral("/api/waste/history/b-1"),
                     [this](const RecordedRequest& request) {
                         if (readsDropped)
                             return FakeResponse::drop();
                         if (readsRefused)
                             return FakeResponse::json(401, QByteArray("{}")).withDelay(readsDelay);
                         boost::json::array content;
                         for (const boost::json::object& off : stored) {
                             if (QString::fromUtf8(off.at("productId").as_string().c_str()) ==
                                 request.queryValue(QStringLiteral("productId")))
                                 content.push_back(boost::json::object{{"amount", off.at("amount")},
                                                                       {"description", off.at("description")},
                                                                       {"createdAt", off.at("createdAt")}});
                         }
                         return StockFixture::ok(boost::json::object{{"content", content}}).withDelay(readsDelay);
                     });
    }
};

}  // namespace

Q_DECLARE_METATYPE(LostWriteOff)

class TestWriteOffs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<StockFixture>();
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/product/search/"), searchAnswer);
    }
    void cleanup() { m_fixture.reset(); }

    void theBodyOfOneLine_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("variant");
        QTest::addColumn<QString>("body");
        QTest::newRow("a decimal comma, an empty reason")
            << "2,5"
            << "" << false
            << R"({"productId":"p-1","productTypePriceId":null,"branchId":"b-1","amount":2.5,"description":"Yaroqsiz mahsulot hisobdan chiqarildi"})";
        QTest::newRow("nothing typed is one, a blank reason as typed")
            << ""
            << " " << true
            << R"({"productId":"p-1","productTypePriceId":"v-1","branchId":"b-1","amount":1.0,"description":" "})";
        QTest::newRow("a weight")
            << "7.5"
            << "Muddati tugagan" << false
            << R"({"productId":"p-1","productTypePriceId":null,"branchId":"b-1","amount":7.5,"description":"Muddati tugagan"})";
    }
    void theBodyOfOneLine() {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        QFETCH(bool, variant);
        WasteLine line = WasteLine::fromSearchEntry(found("p-1", variant ? "v-1" : nullptr, "Olma"));
        line.amountText = typed;
        QTEST(
            QString::fromStdString(toolkit::json::toText(WasteService::saveBody(line, QStringLiteral("b-1"), reason))),
            "body");
    }

    void aQuantityThatMakesNoSenseBlocksTheSave_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-2";
        QTest::newRow("letters") << "abc";
    }
    void aQuantityThatMakesNoSenseBlocksTheSave() {
        QFETCH(QString, typed);
        m_fixture->server.on("POST", QStringLiteral("/api/waste"), StockFixture::ok(nullptr));
        NewWasteScreen form(*m_fixture->client, *m_fixture->tr, QStringLiteral("b-1"), &m_fixture->window);
        form.show();
        addByScan(form, QStringLiteral("p-1"));
        form.findChild<QTableWidget*>(QStringLiteral("newWasteLines"))->item(0, 2)->setText(typed);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("newWasteSave")), Qt::LeftButton);
        QTRY_VERIFY(form.message().contains(QStringLiteral("0 dan katta")));
        QVERIFY(m_fixture->sent("POST", QStringLiteral("/api/waste")).isEmpty());
    }

    void aRetryAfterAPartialFailureSendsOnlyTheRest_data() {
        QTest::addColumn<FakeResponse>("failed");
        QTest::newRow("refused") << FakeResponse::json(400, QByteArray(R"({"success":false})"));
        // A proxy's page with 200 wrote nothing off: that line is sent again.
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html");
    }
    void aRetryAfterAPartialFailureSendsOnlyTheRest() {
        QFETCH(FakeResponse, failed);
        // A proxy's page leaves it unknown whether the line was stored: the history, holding
        // none, says it was not.
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/waste/history/b-1"),
                                StockFixture::ok(boost::json::object{{"content", boost::json::array()}}));
        int posts = 0;
        m_fixture->server.on("POST", QStringLiteral("/api/waste"), [&posts, failed](const RecordedRequest&) {
            return ++posts == 2 ? failed : StockFixture::ok(nullptr);
        });
        // Under the program's sheet the message is red for the failure, then green once done.
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        NewWasteScreen form(*m_fixture->client, *m_fixture->tr, QStringLiteral("b-1"), &m_fixture->window);
        QSignalSpy finished(&form, &NewWasteScreen::finished);
        form.show();
        const auto ink = [&form] {
            return form.findChild<QLabel*>(QStringLiteral("newWasteMessage"))->palette().color(QPalette::WindowText);
        };
        for (const char* code : {"p-1", "p-2", "p-3"})
            addByScan(form, QString::fromLatin1(code));
        QCOMPARE(form.lines().size(), qsizetype(3));
        auto* save = form.findChild<QPushButton*>(QStringLiteral("newWasteSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(form.message(), QStringLiteral("⚠️ Saqlashda xatolik yuz berdi"));
        QCOMPARE(ink(), QColor(0xD3, 0x2F, 0x2F));
        QCOMPARE(posts, 2);
        QCOMPARE(form.lines().size(), qsizetype(2));
        QCOMPARE(form.lines().first().productId, QStringLiteral("p-2"));

        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(form.message(), QStringLiteral("✅ Mahsulotlar muvaffaqiyatli hisobdan chiqarildi!"));
        QCOMPARE(ink(), QColor(0x4C, 0xAF, 0x50));
        QStringList sent;
        for (const RecordedRequest& request : m_fixture->sent("POST", QStringLiteral("/api/waste")))
            sent << QString::fromUtf8(request.json().at("productId").as_string().c_str());
        QCOMPARE(sent, (QStringList{"p-1", "p-2", "p-2", "p-3"}));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(finished.first().first().toBool(), true);
    }

    // A write-off whose answer is lost is written off once, however often "save" is pressed: the
    // product's history tells whether the server took it; while it cannot be read the form says
    // so, keeps the line and sends nothing; the lines after it go out once it is known.
    void aLostWriteOffIsWrittenOffOnce_data() {
        QTest::addColumn<LostWriteOff>("how");       // what befalls the second line's first write-off
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the history unreadable
        QTest::addColumn<int>("presses");            // until every line is written off
        QTest::addColumn<int>("posts");
        QTest::newRow("stored, then dropped") << LostWriteOff::DropAfterStoring << 0 << 1 << 3;
        QTest::newRow("stored, then cut") << LostWriteOff::CutAfterStoring << 0 << 1 << 3;
        QTest::newRow("dropped before storing") << LostWriteOff::DropBeforeStoring << 0 << 2 << 4;
        QTest::newRow("stored, dropped, the history unreadable") << LostWriteOff::DropAfterStoring << 2 << 3 << 3;
    }
    void aLostWriteOffIsWrittenOffOnce() {
        QFETCH(LostWriteOff, how);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, posts);
        WriteOffBook book;
        book.lost.insert(2, how);
        book.route(m_fixture->server);
        NewWasteScreen form(*m_fixture->client, *m_fixture->tr, QStringLiteral("b-1"), &m_fixture->window);
        QSignalSpy finished(&form, &NewWasteScreen::finished);
        form.show();
        for (const char* code : {"p-1", "p-2", "p-3"})
            addByScan(form, QString::fromLatin1(code));
        auto* save = form.findChild<QPushButton*>(QStringLiteral("newWasteSave"));
        const QString unknown = m_fixture->tr->text(QStringLiteral("lost_answer.outcome_unknown"));
        for (int press = 1; press <= presses; ++press) {
            book.readsDropped = press <= unreadablePresses;
            QTRY_VERIFY(save->isEnabled());
            QTest::mouseClick(save, Qt::LeftButton);
            if (press == presses)
                break;
            QTRY_VERIFY(save->isEnabled());
            QCOMPARE(form.message() == unknown, book.readsDropped);
            QCOMPARE(form.lines().size(), qsizetype(2));
            QCOMPARE(form.lines().first().productId, QStringLiteral("p-2"));
        }
        QTRY_COMPARE(form.message(), QStringLiteral("✅ Mahsulotlar muvaffaqiyatli hisobdan chiqarildi!"));
        QStringList written;
        for (const boost::json::object& off : book.stored)
            written.prepend(QString::fromUtf8(off.at("productId").as_string().c_str()));
        QCOMPARE(written, (QStringList{"p-1", "p-2", "p-3"}));
        QCOMPARE(book.posts, posts);
    }

    void aSecondPressWhileSavingSendsNothingMore() {
        m_fixture->server.on("POST", QStringLiteral("/api/waste"),
                             StockFixture::ok(nullptr).withDelay(std::chrono::milliseconds(150)));
        NewWasteScreen form(*m_fixture->client, *m_fixture->tr, QStringLiteral("b-1"), &m_fixture->window);
        form.show();
        addByScan(form, QStringLiteral("p-1"));
        auto* save = form.findChild<QPushButton*>(QStringLiteral("newWasteSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(!save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(form.lines().isEmpty());
        QTest::qWait(200);
        QCOMPARE(m_fixture->sent("POST", QStringLiteral("/api/waste")).size(), 1);
    }

    // A write-off being entered when the server refuses the token opens again, on its branch,
    // as the same user's next write-offs page opens, once, and is what is then written off; a
    // line whose write-off may have been stored is not offered again; another user's page
    // opens no form.
    void aSessionEndedByTheServerKeepsTheWriteOff() {
        KeptDrafts kept(*m_fixture, QString::fromLatin1(kWriteOffDraftKey));
        // The first write-off's answer is lost and the history that would tell cannot be read;
        // on the next press that history is refused with the token, which ends the session.
        int posts = 0;
        m_fixture->server.on("POST", QStringLiteral("/api/waste"), [&posts](const RecordedRequest&) {
            return ++posts == 1 ? FakeResponse::drop() : StockFixture::ok(nullptr);
        });
        bool refused = false;
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/waste/history/"),
                                [&refused](const RecordedRequest&) {
                                    return refused ? FakeResponse::json(401, QByteArray("{}")) : FakeResponse::drop();
                                });
        std::unique_ptr<WasteScreen> page;
        const auto open = [&] {
            page = std::make_unique<WasteScreen>(*m_fixture->client, *m_fixture->tr, &m_fixture->window, &kept.drafts);
            page->show();
            auto* branches = page->findChild<QComboBox*>(QStringLiteral("wasteBranch"));
            (void)QTest::qWaitFor([branches] { return branches->count() == 2; }, 5000);
            // The kept write-off, if any, was looked for.
            QTest::qWait(50);
        };
        const auto form = [&] { return page->findChild<NewWasteScreen*>(); };

        open();
        auto* branches = page->findChild<QComboBox*>(QStringLiteral("wasteBranch"));
        branches->setCurrentIndex(1);
        Q_EMIT branches->activated(1);
        page->openNewWaste();
        QVERIFY(form());
        for (const char* code : {"p-1", "p-2", "p-3"})
            addByScan(*form(), QString::fromLatin1(code));
        form()->findChild<QTableWidget*>(QStringLiteral("newWasteLines"))->item(1, 2)->setText(QStringLiteral("2,5"));
        QTest::keyClicks(form()->findChild<QLineEdit*>(QStringLiteral("newWasteReason")),
                         QStringLiteral("Muddati tugagan"));
        auto* save = form()->findChild<QPushButton*>(QStringLiteral("newWasteSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(form()->message(), m_fixture->tr->text(QStringLiteral("lost_answer.outcome_unknown")));
        refused = true;
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(kept.keptForTheUser());
        QCOMPARE(posts, 1);
        page.reset();

        QCOMPARE(kept.signIn(QStringLiteral("u-2")), QStringList());
        open();
        QVERIFY(!form());
        page.reset();

        QCOMPARE(kept.signInAgain(), QStringList({kept.draftKey()}));
        open();
        QVERIFY(form());
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("wasteBranch"))->currentIndex(), 1);
        QStringList offered;
        for (const WasteLine& line : form()->lines())
            offered << line.productId;
        QCOMPARE(offered, (QStringList{"p-2", "p-3"}));
        QCOMPARE(form()->lines().first().amountText, QStringLiteral("2,5"));
        QCOMPARE(form()->findChild<QLineEdit*>(QStringLiteral("newWasteReason"))->text(),
                 QStringLiteral("Muddati tugagan"));
        QVERIFY(!kept.draftStands());
        QTest::mouseClick(form()->findChild<QPushButton*>(QStringLiteral("newWasteSave")), Qt::LeftButton);
        QTRY_COMPARE(form()->message(), QStringLiteral("✅ Mahsulotlar muvaffaqiyatli hisobdan chiqarildi!"));
        QStringList sent;
        for (const RecordedRequest& request : m_fixture->sent("POST", QStringLiteral("/api/waste")).mid(1))
            sent << QString::fromUtf8(StockFixture::bodyText(request));
        QCOMPARE(
            sent,
            (QStringList{
                R"({"productId":"p-2","productTypePriceId":null,"branchId":"b-2","amount":2.5,"description":"Muddati tugagan"})",
                R"({"productId":"p-3","productTypePriceId":null,"branchId":"b-2","amount":1.0,"description":"Muddati tugagan"})"}));
        page.reset();

        // Given back once.
        open();
        QVERIFY(!form());
    }

    // The session ends while the history is being asked for a write-off whose answer was lost:
    // it may be stored, so its line is not kept to be written off again after the sign-in,
    // whether the look-up itself is refused or another request is while it waits.
    void aSessionEndedWhileTheLostWriteOffIsLookedUp_data() {
        QTest::addColumn<bool>("lookUpRefused");
        QTest::newRow("the look-up refused") << true;
        QTest::newRow("another request refused while the look-up waits") << false;
    }
    void aSessionEndedWhileTheLostWriteOffIsLookedUp() {
        QFETCH(bool, lookUpRefused);
        KeptDrafts kept(*m_fixture, QString::fromLatin1(kWriteOffDraftKey));
        WriteOffBook book;
        book.lost.insert(1, LostWriteOff::DropAfterStoring);
        book.readsDelay = std::chrono::milliseconds(lookUpRefused ? 300 : 1500);
        book.readsRefused = lookUpRefused;
        book.route(m_fixture->server);
        m_fixture->server.on("GET", QStringLiteral("/api/notifications"), FakeResponse::json(401, QByteArray("{}")));
        std::unique_ptr<WasteScreen> page;
        const auto open = [&] {
            page = std::make_unique<WasteScreen>(*m_fixture->client, *m_fixture->tr, &m_fixture->window, &kept.drafts);
            page->show();
            auto* branches = page->findChild<QComboBox*>(QStringLiteral("wasteBranch"));
            (void)QTest::qWaitFor([branches] { return branches->count() == 2; }, 5000);
            QTest::qWait(50);
        };
        const auto form = [&] { return page->findChild<NewWasteScreen*>(); };
        const auto lookUps = [this] {
            qsizetype count = 0;
            for (const RecordedRequest& request : m_fixture->server.requests())
                count += request.method == "GET" && request.path.startsWith(QStringLiteral("/api/waste/history/"));
            return count;
        };

        open();
        page->openNewWaste();
        QVERIFY(form());
        for (const char* code : {"p-1", "p-2", "p-3"})
            addByScan(*form(), QString::fromLatin1(code));
        QTest::mouseClick(form()->findChild<QPushButton*>(QStringLiteral("newWasteSave")), Qt::LeftButton);
        QTRY_COMPARE(lookUps(), qsizetype(1));
        std::optional<QCoro::Task<bool>> other;
        if (!lookUpRefused)
            other.emplace(m_fixture->client->fetchAccepted(apiRequest("GET", QStringLiteral("notifications"))));
        QTRY_VERIFY(kept.keptForTheUser());
        QCOMPARE(book.posts, 1);
        page.reset();
        book.readsRefused = false;
        book.readsDelay = {};

        QCOMPARE(kept.signInAgain(), QStringList({kept.draftKey()}));
        open();
        QVERIFY(form());
        QStringList offered;
        for (const WasteLine& line : form()->lines())
            offered << line.productId;
        QCOMPARE(offered, (QStringList{"p-2", "p-3"}));
        QTest::mouseClick(form()->findChild<QPushButton*>(QStringLiteral("newWasteSave")), Qt::LeftButton);
        QTRY_COMPARE(form()->message(), QStringLiteral("✅ Mahsulotlar muvaffaqiyatli hisobdan chiqarildi!"));
        QStringList written;
        for (const boost::json::object& off : book.stored)
            written.prepend(QString::fromUtf8(off.at("productId").as_string().c_str()));
        QCOMPARE(written, (QStringList{"p-1", "p-2", "p-3"}));
    }

    void theGroupedListAsksPageByPage() {
        m_fixture->server.route(
            "GET", Match::Prefix, QStringLiteral("/api/waste/grouped/"), [](const RecordedRequest& request) {
                const int page = request.queryValue(QStringLiteral("page")).toInt();
                boost::json::array rows;
                for (int i = 0; i < (page == 0 ? 10 : 3); ++i)
                    rows.push_back(boost::json::object{{"productId", "p"}, {"totalAmount", 1}});
                return StockFixture::ok(boost::json::object{{"wastePage", boost::json::object{{"content", rows}}},
                                                            {"totalAllAmount", 7},
                                                            {"totalAllSum", 1500.6}});
            });
        WasteScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(600, 300);
        page.show();
        QTRY_COMPARE(page.rowCount(), 10);
        QCOMPARE(m_fixture->server.lastRequest().target, QByteArray("/api/waste/grouped/b-1?page=0&size=10"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("wasteTotalAmount"))->text(), QStringLiteral("7.0 dona"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("wasteTotalCost"))->text(), QStringLiteral("1\u00A0501 UZS"));
        // The shown page follows a language change, the rows drawn from data already read too.
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("wasteTotalAmount"))->text(), QStringLiteral("7.0 шт."));
        auto* rows = page.findChild<QListWidget*>(QStringLiteral("wasteRows"));
        QVERIFY(rows->item(0)->text().contains(QStringLiteral("Всего: 1 шт.")));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        auto* search = page.findChild<QLineEdit*>(QStringLiteral("wasteSearch"));
        search->setText(QStringLiteral("olma"));
        QTRY_COMPARE(m_fixture->server.lastRequest().target,
                     QByteArray("/api/waste/grouped/b-1?name=olma&page=0&size=10"));
        QTRY_COMPARE(page.rowCount(), 10);
    }

    // A grouped list that could not be read is told, never shown as "no write-offs yet".
    void anUnreadListIsToldNotEmpty_data() { addFailedLoadRows(); }
    void anUnreadListIsToldNotEmpty() {
        QFETCH(FakeResponse, failure);
        failRequestsTo(m_fixture->server, {QStringLiteral("/api/waste/grouped/")}, failure);
        WasteScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(600, 300);
        page.show();
        auto* notice = page.findChild<QLabel*>(QStringLiteral("wasteNotice"));
        QTRY_COMPARE_WITH_TIMEOUT(notice->text(), QStringLiteral("Ma'lumot yuklashda xato yuz berdi"), 5000);
        QVERIFY(!page.findChild<QLabel*>(QStringLiteral("wasteEmpty"))->isVisible());
        QCOMPARE(page.rowCount(), 0);
    }

    void readsGiveNothingForRefusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"object":{"content":[]}})");
        QTest::newRow("404") << 404 << QByteArray(R"({"object":{"content":[]}})");
        QTest::newRow("502") << 502 << QByteArray(R"({"success":true,"object":{"content":[]}})");
        QTest::newRow("object null") << 200 << QByteArray(R"({"success":true,"object":null})");
    }
    void readsGiveNothingForRefusals() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/waste/history/"),
                                FakeResponse::json(status, body));
        WasteService service(*m_fixture->client);
        QCOMPARE(runTask(service.getWasteHistory(QStringLiteral("b-1"), 0, QStringLiteral("p-1"), std::nullopt)),
                 boost::json::object());
        QCOMPARE(m_fixture->server.lastRequest().target,
                 QByteArray("/api/waste/history/b-1?productId=p-1&page=0&size=10"));
    }

    void money_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("rounded up") << 1500.6 << "uz"
                                    << "1\u00A0501 UZS";
        QTest::newRow("zero") << 0.0 << "uz"
                              << "0 UZS";
        QTest::newRow("millions") << 1250000.0 << "uz"
                                  << "1\u00A0250\u00A0000 UZS";
        QTest::newRow("negative") << -2500.0 << "uz"
                                  << "-2\u00A0500 UZS";
        QTest::newRow("in Russian") << 1500.6 << "ru" << QString::fromUtf8("1\u00A0501 сум");
        QTest::newRow("in English") << 1500.6 << "en"
                                    << "1\u00A0501 UZS";
    }
    void money() {
        QFETCH(double, value);
        QFETCH(QString, language);
        Tr& tr = *m_fixture->tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        QVERIFY(tr.setLanguage(language));
        QTEST(wasteMoney(value, tr), "text");
    }

private:
    void addByScan(NewWasteScreen& form, const QString& code) {
        auto* search = form.findChild<QLineEdit*>(QStringLiteral("newWasteSearch"));
        const qsizetype before = form.lines().size();
        QTest::keyClicks(search, code);
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_COMPARE(form.lines().size(), before + 1);
    }

    std::unique_ptr<StockFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestWriteOffs)
#include "test_write_offs.moc"
