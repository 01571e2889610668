// The market categories: what is read of a category, the service's requests and refusals
// against the fake server, and the page's columns.

#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "features/online_market/categories/web_categories_page.h"
#include "features/online_market/categories/web_category_service.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::online_market;
using namespace kavsar::testing;

namespace {

const char* const kCategories = R"([
            {"id":7,"featured":"true","subCategories":null,"webSubCategories":[{"name":"A"},{"id":"s-2"}]},
            {"name":"Yo‘q id"},
            {"id":"c-2","name":"Meva","featured":true,"subCategories":[],"webSubCategories":[{"id":"x"}]}])";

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
        m_fixture = std::make_unique<ClientFixture>();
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
        // Its own client for the long wait, with the same token.
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        m_fixture->server.on("POST", QStringLiteral("/api/web-category/generate-images"),
                             FakeResponse::json(200, QByteArray(R"({"object":{"bannerImage":"b-1","thumbnailImage":"t-1"}})")));
        const GeneratedWebCategoryImages images =
            runTask(m_service->generateImages(QStringLiteral("biz-1"), QStringLiteral("Meva"), std::nullopt));
        QCOMPARE(images.bannerImage, QStringLiteral("b-1"));
        QCOMPARE(images.thumbnailImage, QStringLiteral("t-1"));
    }

    void theGridsColumns() {
        QCOMPARE(WebCategoriesPage::columnsFor(759), 1);
        QCOMPARE(WebCategoriesPage::columnsFor(760), 2);
        QCOMPARE(WebCategoriesPage::columnsFor(1179), 2);
        QCOMPARE(WebCategoriesPage::columnsFor(1180), 3);
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<WebCategoryService> m_service;
};

KAVSAR_TEST_MAIN(TestWebCategories)
#include "test_web_categories.moc"
