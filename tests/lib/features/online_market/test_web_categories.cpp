// The market categories: what is read of a category, the service's requests and refusals
// against the fake server, the page's deletions and its columns.

#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "features/online_market/categories/web_categories_page.h"
#include "features/online_market/categories/web_category_service.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::online_market;
using namespace kavsar::testing;

namespace {

const char* const kCategories = R"([
            {"id":7,"featured":"true","subCategories":null,"webSubCategories":[{"name":"A"},{"id":"s-2"}]},
            {"name":"Yo‘q id"},
            {"id":"c-2","name":"Meva","featured":true,"subCategories":[],"webSubCategories":[{"id":"x"}]}])";

QList<RecordedRequest> categoryRequestsOf(const FakeHttpServer& server, const QByteArray& method, const QString& path) {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests()) {
        if (request.method == method && request.path == path)
            found.append(request);
    }
    return found;
}

QString failureOf(QCoro::Task<void> task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

}  // namespace

class TestWebCategories : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_service = std::make_unique<WebCategoryService>(*m_fixture->client);
    }
    void cleanup() {
        m_service.reset();
        m_fixture.reset();
    }

    void whatIsReadOfACategory() {
        m_fixture->server.on("GET", QStringLiteral("/api/web-category/by-business/biz-1"),
                             FakeResponse::json(200, QByteArray(kCategories)));
        const QList<ManagedWebCategory> categories = runTask(m_service->getCategories(QStringLiteral("biz-1")));
        QCOMPARE(categories.size(), 2);
        QCOMPARE(categories[0].id, QStringLiteral("7"));
        QCOMPARE(categories[0].name, QStringLiteral("Nomsiz kategoriya"));
        QVERIFY(!categories[0].featured);
        QCOMPARE(categories[0].subCategories.size(), 2);
        QCOMPARE(categories[0].subCategories[0].id, QString());
        QCOMPARE(categories[0].subCategories[1].name, QStringLiteral("Nomsiz subkategoriya"));
        QVERIFY(categories[1].featured);
        QVERIFY(categories[1].subCategories.isEmpty());
    }

    void aListThatIsNotAListFails() {
        m_fixture->server.on("GET", QStringLiteral("/api/web-category/by-business/biz-1"),
                             FakeResponse::json(200, QByteArray("{}")));
        QString message;
        try {
            runTask(m_service->getCategories(QStringLiteral("biz-1")));
        } catch (const std::exception& error) {
            message = QString::fromUtf8(error.what());
        }
        QCOMPARE(message, QStringLiteral("Exception: Web kategoriyalar yuklanmadi"));
    }

    void createSendsNullsForBlanksAndOnly200Passes() {
        m_fixture->server.on("POST", QStringLiteral("/api/web-category"), FakeResponse::json(200, QByteArray("{}")));
        QCOMPARE(failureOf(m_service->createCategory(QStringLiteral("biz-1"), QStringLiteral(" Meva "),
                                                     QStringLiteral("   "), QString(), QStringLiteral("t-1"), true)),
                 QString());
        const boost::json::object body = m_fixture->server.lastRequest().json().as_object();
        QCOMPARE(body.at("description"), boost::json::value(nullptr));
        QCOMPARE(body.at("bannerImage"), boost::json::value(nullptr));
        QCOMPARE(body.at("thumbnailImage"), boost::json::value("t-1"));
        QCOMPARE(body.at("businessId"), boost::json::value("biz-1"));
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));

        m_fixture->server.on("POST", QStringLiteral("/api/web-category"),
                             FakeResponse::json(201, QByteArray(R"({"message":"Nom band"})")));
        QCOMPARE(failureOf(m_service->createCategory(QStringLiteral("biz-1"), QStringLiteral("Meva"), std::nullopt,
                                                     std::nullopt, std::nullopt, false)),
                 QStringLiteral("Exception: Nom band"));
        m_fixture->server.on("DELETE", QStringLiteral("/api/web-category/c-1"), FakeResponse::empty(404));
        QCOMPARE(failureOf(m_service->deleteCategory(QStringLiteral("biz-1"), QStringLiteral("c-1"))),
                 QStringLiteral("Exception: Server xatosi: 404"));
    }

    void generatedPicturesNeedBothIds() {
        m_fixture->server.on("POST", QStringLiteral("/api/web-category/generate-images"),
                             FakeResponse::json(200, QByteArray(R"({"object":{"bannerImage":"b-1","thumbnailImage":""}})")));
        QString message;
        try {
            runTask(m_service->generateImages(QStringLiteral("biz-1"), QStringLiteral("Meva"), std::nullopt));
        } catch (const std::exception& error) {
            message = QString::fromUtf8(error.what());
        }
        QCOMPARE(message, QStringLiteral("Exception: AI rasmlar javobdan olinmadi"));
        // The long wait keeps the token.
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        m_fixture->server.on("POST", QStringLiteral("/api/web-category/generate-images"),
                             FakeResponse::json(200, QByteArray(R"({"object":{"bannerImage":"b-1","thumbnailImage":"t-1"}})")));
        const GeneratedWebCategoryImages images =
            runTask(m_service->generateImages(QStringLiteral("biz-1"), QStringLiteral("Meva"), std::nullopt));
        QCOMPARE(images.bannerImage, QStringLiteral("b-1"));
        QCOMPARE(images.thumbnailImage, QStringLiteral("t-1"));
    }

    void deletingFromThePage_data() {
        QTest::addColumn<bool>("sub");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("deletePath");
        QTest::addColumn<QString>("notice");  // empty: no notice and no reload
        QTest::newRow("category confirmed") << false << true << 200 << QStringLiteral("/api/web-category/c-2")
                                            << QStringLiteral("Kategoriya o‘chirildi");
        QTest::newRow("sub-category confirmed")
            << true << true << 200 << QStringLiteral("/api/web-category/sub-categories/s-2")
            << QStringLiteral("Subkategoriya o‘chirildi");
        QTest::newRow("category refused") << false << true << 400 << QStringLiteral("/api/web-category/c-2")
                                          << QStringLiteral("O‘chirishda xatolik: Global kategoriya");
        QTest::newRow("sub-category declined")
            << true << false << 200 << QStringLiteral("/api/web-category/sub-categories/s-2") << QString();
    }
    void deletingFromThePage() {
        QFETCH(bool, sub);
        QFETCH(bool, confirm);
        QFETCH(int, status);
        QFETCH(QString, deletePath);
        QFETCH(QString, notice);
        const QString listPath = QStringLiteral("/api/web-category/by-business/biz-1");
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", listPath, FakeResponse::json(200, QByteArray(kCategories)));
        server.on("DELETE", deletePath, FakeResponse::json(status, QByteArray(R"({"message":"Global kategoriya"})")));
        WebCategoriesPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"));
        QTRY_COMPARE(page.categories().size(), 2);
        if (sub)
            page._deleteSubCategory(page.categories()[0].subCategories[1]);
        else
            page._deleteCategory(page.categories()[1]);
        QPushButton* answer = nullptr;
        QTRY_VERIFY((answer = page.findChild<QPushButton*>(confirm ? QStringLiteral("confirmDialogAccept")
                                                                   : QStringLiteral("confirmDialogCancel"))));
        QTest::mouseClick(answer, Qt::LeftButton);
        if (notice.isEmpty()) {
            QTest::qWait(100);
            QVERIFY(categoryRequestsOf(server, "DELETE", deletePath).isEmpty());
            QCOMPARE(page.findChild<QLabel*>(QStringLiteral("webCategoriesNoticeText")), nullptr);
            return;
        }
        QTRY_COMPARE(categoryRequestsOf(server, "DELETE", deletePath).size(), 1);
        QCOMPARE(categoryRequestsOf(server, "DELETE", deletePath)[0].queryItems,
                 (QList<std::pair<QString, QString>>{{QStringLiteral("businessId"), QStringLiteral("biz-1")}}));
        QLabel* shown = nullptr;
        QTRY_VERIFY((shown = page.findChild<QLabel*>(QStringLiteral("webCategoriesNoticeText"))));
        QCOMPARE(shown->text(), notice);
        // Only a deletion the server took reloads the list.
        QTRY_COMPARE(categoryRequestsOf(server, "GET", listPath).size(), status == 200 ? 2 : 1);
    }

    void theGridsColumns() {
        QCOMPARE(WebCategoriesPage::columnsFor(759), 1);
        QCOMPARE(WebCategoriesPage::columnsFor(760), 2);
        QCOMPARE(WebCategoriesPage::columnsFor(1179), 2);
        QCOMPARE(WebCategoriesPage::columnsFor(1180), 3);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<WebCategoryService> m_service;
};

KAVSAR_TEST_MAIN(TestWebCategories)
#include "test_web_categories.moc"
