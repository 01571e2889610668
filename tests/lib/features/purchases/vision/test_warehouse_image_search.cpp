#include "../purchase_fixture.h"
#include "features/purchases/vision/warehouse_image_search_page.h"
#include "support/main/test_main.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::testing;

namespace {

const QString kVisionPath = QStringLiteral("/api/purchase/vision-items");

// One result named by the match, one by what was read with five candidates, one by neither.
const QByteArray kVisionItems = R"({"object":[
 {"matchedName":"Choy 100 g","rawName":"choy","quantity":"2 quti","candidates":[{"name":"Choy 100 g","score":0.9}]},
 {"rawName":"shakar","quantity":3,"candidates":[{"name":"A","score":0.8},{"name":"B"},{"name":"C","score":0.5},
   {"name":"D","score":0.4},{"name":"E","score":0.3}]},
 {"candidates":[]}]})";

}  // namespace

class TestWarehouseImageSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        QVERIFY(m_folder.isValid());
        m_picture = m_folder.filePath(QStringLiteral("tokcha.png"));
        QFile file(m_picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PNGDATA");
        m_page = std::make_unique<WarehouseImageSearchPage>(*m_fixture->shell.client, *m_fixture->shell.tr);
        m_page->resize(800, 600);
        m_page->show();
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void resultsWithTheirCandidates() {
        m_fixture->server().on("POST", kVisionPath, FakeResponse::json(200, kVisionItems));
        m_page->search(m_picture);
        QVERIFY(m_page->isBusy());
        QVERIFY(!m_page->findChild<QPushButton*>(QStringLiteral("imageSearchGallery"))->isEnabled());
        QVERIFY(!m_page->findChild<QPushButton*>(QStringLiteral("imageSearchCamera"))->isEnabled());
        QTRY_VERIFY(!m_page->isBusy());
        QVERIFY(m_page->findChild<QPushButton*>(QStringLiteral("imageSearchGallery"))->isEnabled());
        QTreeWidget* results = m_page->results();
        QCOMPARE(results->topLevelItemCount(), 3);
        QCOMPARE(results->topLevelItem(0)->text(0), QStringLiteral("Choy 100 g\nMiqdor: 2 quti"));
        QCOMPARE(results->topLevelItem(1)->text(0), QStringLiteral("shakar\nMiqdor: 3"));
        QCOMPARE(results->topLevelItem(2)->text(0), QStringLiteral("Noma’lum mahsulot\nMiqdor: 1"));
        QCOMPARE(results->topLevelItem(1)->childCount(), 3);
        QCOMPARE(results->topLevelItem(1)->child(1)->text(0), QStringLiteral("B"));
        QCOMPARE(results->topLevelItem(1)->child(1)->text(1), QStringLiteral("0"));
        const std::optional<RecordedRequest> sent = m_fixture->lastRequest("POST", kVisionPath);
        QVERIFY(sent->body.contains("name=\"branchId\"\r\n\r\nb-1\r\n"));
        QVERIFY(sent->body.contains("filename=\"tokcha.png\""));
    }

    void failedSearchKeepsTheResults() {
        m_fixture->server().on("POST", kVisionPath, FakeResponse::json(200, kVisionItems));
        runTask(m_page->search(m_picture));
        QCOMPARE(m_page->results()->topLevelItemCount(), 3);
        m_fixture->server().on("POST", kVisionPath, FakeResponse::drop());
        runTask(m_page->search(m_picture));
        QCOMPARE(m_page->results()->topLevelItemCount(), 3);
        QVERIFY(!m_page->isBusy());
        // An answer without a list empties them.
        m_fixture->server().on("POST", kVisionPath, FakeResponse::json(200, QByteArray(R"({"object":null})")));
        runTask(m_page->search(m_picture));
        QCOMPARE(m_page->results()->topLevelItemCount(), 0);
    }

    // A refusal is reported with its status and leaves the results as they were.
    void refusedSearchIsAFailure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");  // the server's words, else its status
        QTest::newRow("refused") << 400 << QByteArray(R"({"success":false,"message":"Xato"})") << QStringLiteral("Xato");
        QTest::newRow("refused with results") << 400 << kVisionItems << QStringLiteral("400");
        QTest::newRow("refused without a body") << 404 << QByteArray("{}") << QStringLiteral("404");
    }
    void refusedSearchIsAFailure() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server().on("POST", kVisionPath,
                               FakeResponse::json(200, QByteArray(R"({"object":[{"rawName":"tuz"}]})")));
        runTask(m_page->search(m_picture));
        QCOMPARE(m_page->results()->topLevelItemCount(), 1);
        m_fixture->server().on("POST", kVisionPath, FakeResponse::json(status, body));
        runTask(m_page->search(m_picture));
        QVERIFY(!m_page->isBusy());
        QCOMPARE(m_page->results()->topLevelItemCount(), 1);
        QCOMPARE(m_page->results()->topLevelItem(0)->text(0), QStringLiteral("tuz\nMiqdor: 1"));
        QStringList notices;
        for (const QLabel* notice : m_page->findChildren<QLabel*>(QStringLiteral("appNotice")))
            notices << notice->text();
        QFETCH(QString, reason);
        QCOMPARE(notices, QStringList{QStringLiteral("Rasmni izlashda xatolik: ") + reason});
    }

    void withoutBranchesNothingIsSent() {
        m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
        runTask(m_page->search(m_picture));
        QCOMPARE(m_fixture->count("POST", kVisionPath), 0);
        QVERIFY(!m_page->isBusy());
    }

private:
    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<WarehouseImageSearchPage> m_page;
    QTemporaryDir m_folder;
    QString m_picture;
};

KAVSAR_TEST_MAIN(TestWarehouseImageSearch)
#include "test_warehouse_image_search.moc"
