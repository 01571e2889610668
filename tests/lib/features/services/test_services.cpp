// The service categories and services against the fake server: the paged lists read to their
// last page, what counts as a saved or deleted row, the prices people type, and the pages.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/services/service_category_page.h"
#include "features/services/service_category_service.h"
#include "features/services/service_list_page.h"
#include "features/services/service_post_service.h"
#include "kit/widgets/app_dialog.h"
#include "toolkit/json/json.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace kavsar;
using namespace kavsar::services;
using namespace kavsar::testing;

namespace {

const QString kCategoryPages = QStringLiteral("/api/service-category/get-by-business/biz-1");

QByteArray pageAnswer(const QByteArray& content, const QByteArray& paging, bool success = true) {
    return QByteArray("{\"success\":") + (success ? "true" : "false") + ",\"object\":{\"content\":" + content +
           (paging.isEmpty() ? QByteArray() : "," + paging) + "}}";
}

QString failureOf(QCoro::Task<boost::json::array> task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

template <typename T>
T* shownChild(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (T* widget : top->findChildren<T*>(name)) {
            if (widget->isVisible())
                return widget;
        }
        if (auto* self = qobject_cast<T*>(top); self && self->objectName() == name && self->isVisible())
            return self;
    }
    return nullptr;
}

}  // namespace

class TestServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
    }
    void cleanup() {
        for (QWidget* top : QApplication::topLevelWidgets())
            delete top;
        m_fixture.reset();
    }

    void everyPageOfTheCategoriesIsRead_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("pagesAsked");
        QTest::newRow("marked last") << pageAnswer("[{\"id\":\"c-1\",\"name\":\"A\"},{\"id\":\"c-2\",\"name\":\"B\"}]",
                                                   "\"last\":false")
                                     << pageAnswer("[{\"id\":\"c-3\",\"name\":\"C\"}]", "\"last\":true")
                                     << QStringList{"A", "B", "C"} << 2;
        QTest::newRow("by total pages") << pageAnswer("[{\"id\":\"c-1\",\"name\":\"A\"}]", "\"totalPages\":2")
                                        << pageAnswer("[{\"id\":\"c-2\",\"name\":\"B\"}]", "\"totalPages\":2")
                                        << QStringList{"A", "B"} << 2;
        QTest::newRow("says nothing: one page")
            << pageAnswer("[{\"id\":\"c-1\",\"name\":\"A\"}]", {})
            << pageAnswer("[{\"id\":\"c-2\",\"name\":\"B\"}]", {}) << QStringList{"A"} << 1;
        QTest::newRow("an empty page ends it") << pageAnswer("[{\"id\":\"c-1\",\"name\":\"A\"}]", "\"last\":false")
                                               << pageAnswer("[]", "\"last\":false") << QStringList{"A"} << 2;
    }
    void everyPageOfTheCategoriesIsRead() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QStringList, names);
        QFETCH(int, pagesAsked);
        m_fixture->server.on("GET", kCategoryPages, [first, second](const RecordedRequest& request) {
            return FakeResponse::json(200, request.queryValue(QStringLiteral("page")) == u"0" ? first : second);
        });
        ServiceCategoryService service(*m_fixture->client);
        const boost::json::array rows = runTask(service.fetchCategories());
        QStringList read;
        for (const boost::json::value& row : rows)
            read.append(toolkit::json::toQString(row.at("name").as_string()));
        QCOMPARE(read, names);
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(pagesAsked));
        QCOMPARE(m_fixture->server.requests().first().target,
                 QByteArray("/api/service-category/get-by-business/biz-1?page=0"));
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void aRefusedPageFailsTheWholeList_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("success false") << 200 << pageAnswer("[]", {}, false);
        QTest::newRow("another status") << 404 << QByteArray("{\"success\":true,\"object\":{\"content\":[]}}");
        QTest::newRow("content no list") << 200 << QByteArray("{\"success\":true,\"object\":{\"content\":{}}}");
        QTest::newRow("no page object") << 200 << QByteArray("{\"success\":true,\"object\":[]}");
    }
    void aRefusedPageFailsTheWholeList() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // The first page is fine; the second one is refused, so nothing half-read is shown.
        m_fixture->server.on("GET", kCategoryPages, [status, body](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("page")) == u"0")
                return FakeResponse::json(200, pageAnswer("[{\"id\":\"c-1\",\"name\":\"A\"}]", "\"last\":false"));
            return FakeResponse::json(status, body);
        });
        ServiceCategoryService service(*m_fixture->client);
        QCOMPARE(failureOf(service.fetchCategories()), QStringLiteral("Exception: Kategoriyalarni yuklab bo'lmadi"));
    }

    void servicesWithoutContentAreNone() {
        m_fixture->server.on("GET", QStringLiteral("/api/service/get-by-business/biz-1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{}}")));
        ServicePostService service(*m_fixture->client);
        QVERIFY(runTask(service.fetchServices()).empty());
        m_fixture->server.on("GET", QStringLiteral("/api/service/get-by-business/biz-1"),
                             FakeResponse::json(200, QByteArray("{\"success\":false,\"object\":{}}")));
        QCOMPARE(failureOf(service.fetchServices()), QStringLiteral("Exception: Xizmatlarni yuklab bo'lmadi"));
    }

    void whatCountsAsSavedAndDeleted_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("proxyPage");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("200") << 200 << false << true << true;
        QTest::newRow("201") << 201 << false << true << false;
        QTest::newRow("400") << 400 << false << false << false;
        // What stands before the server answered with its own page: nothing was stored.
        QTest::newRow("a proxy's page with 200") << 200 << true << false << false;
    }
    void whatCountsAsSavedAndDeleted() {
        QFETCH(int, status);
        QFETCH(bool, proxyPage);
        QFETCH(bool, saved);
        QFETCH(bool, deleted);
        const FakeResponse answer =
            proxyPage ? FakeResponse::text(status, "<html><body>502 Bad Gateway</body></html>", "text/html")
                      : FakeResponse::json(status, QByteArray("{}"));
        for (const char* method : {"POST", "PUT", "DELETE"})
            m_fixture->server.route(method, Match::Prefix, QStringLiteral("/api/service"), answer);
        ServiceCategoryService categories(*m_fixture->client);
        ServicePostService services(*m_fixture->client);
        QCOMPARE(runTask(categories.saveCategory({{"name", "A"}}, std::nullopt)), saved);
        QCOMPARE(m_fixture->server.lastRequest().target, QByteArray("/api/service-category"));
        QCOMPARE(runTask(categories.saveCategory({{"name", "A"}}, QStringLiteral("c/1"))), saved);
        QCOMPARE(m_fixture->server.lastRequest().method, QByteArray("PUT"));
        QCOMPARE(m_fixture->server.lastRequest().target, QByteArray("/api/service-category/c%2F1"));
        QCOMPARE(runTask(categories.deleteCategory(QStringLiteral("c-1"))), deleted);
        QCOMPARE(runTask(services.saveService({{"name", "A"}}, QStringLiteral("s-1"))), saved);
        QCOMPARE(m_fixture->server.lastRequest().target, QByteArray("/api/service/s-1"));
        QCOMPARE(runTask(services.deleteService(QStringLiteral("s-1"))), deleted);
    }

    void pricesPeopleType_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<double>>("price");
        QTest::newRow("decimal comma") << "12,5" << std::optional(12.5);
        QTest::newRow("decimal point") << "12.5" << std::optional(12.5);
        QTest::newRow("grouped") << "30 000" << std::optional(30000.0);
        QTest::newRow("to the tiyin") << "9.999" << std::optional(10.0);
        QTest::newRow("nothing typed") << "  " << std::optional(0.0);
        QTest::newRow("words") << "abc" << std::optional<double>();
        QTest::newRow("nan") << "nan" << std::optional<double>();
        QTest::newRow("negative") << "-5" << std::optional<double>();
    }
    void pricesPeopleType() {
        QFETCH(QString, typed);
        QFETCH(std::optional<double>, price);
        QCOMPARE(ServiceListPage::typedPrice(configOf(NumberFormatOption::spaceDot2), typed), price);
    }

    void thePriceLineNamesTheUnit_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("line");
        const QByteArray dona = "{\"salePrice\":150000,\"measurement\":{\"id\":\"u-1\",\"name\":\"dona\"}}";
        QTest::newRow("uz, as sent") << "uz" << dona << "150000 sum / dona";
        QTest::newRow("ru") << "ru" << dona << "150000 сум / dona";
        QTest::newRow("en") << "en" << dona << "150000 UZS / dona";
        QTest::newRow("a fraction, no unit")
            << "uz" << QByteArray("{\"salePrice\":2.5,\"measurement\":null}") << "2.5 sum / ";
        QTest::newRow("price as text") << "uz" << QByteArray("{\"salePrice\":\"1500.5\"}") << "1500.5 sum / ";
        QTest::newRow("no number kept as sent")
            << "uz" << QByteArray("{\"salePrice\":\"kelishiladi\"}") << "kelishiladi sum / ";
    }
    void thePriceLineNamesTheUnit() {
        QFETCH(QString, language);
        QFETCH(QByteArray, json);
        QFETCH(QString, line);
        const auto backToUzbek = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_fixture->tr->setLanguage(language));
        QCOMPARE(ServiceListPage::priceLine(toolkit::json::parse(json).as_object(), *m_fixture->tr), line);
    }

    void theCategoryFormSavesOnceAndKeepsARefusal() {
        m_fixture->server.on(
            "GET", kCategoryPages,
            FakeResponse::json(200, pageAnswer("[{\"id\":\"c-1\",\"name\":\"Ta'mir\",\"description\":null},"
                                               "{\"id\":\"c-2\",\"name\":\"Tozalash\",\"description\":\"\"}]",
                                               "\"last\":true")));
        m_fixture->server.on("POST", QStringLiteral("/api/service-category"),
                             FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"Nom band\"}")));
        ServiceCategoryPage page(*m_fixture->client, *m_fixture->tr);
        page.resize(600, 500);
        page.show();
        QTRY_VERIFY(!page.loading());
        QStringList subtitles;
        for (const QLabel* label : page.findChildren<QLabel*>(QStringLiteral("servicesRowSubtitle")))
            subtitles.append(label->text());
        QCOMPARE(subtitles, (QStringList{QStringLiteral("Izoh yo'q"), QString()}));

        AppDialog* form = page._showForm();
        auto* save = form->findChild<QPushButton*>(QStringLiteral("serviceCategorySave"));
        // Only the save button is the form's main one (the default button is drawn filled).
        QTRY_VERIFY(form->isVisible());
        QVERIFY(save->isDefault());
        QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("serviceCategoryCancel"))->isDefault());
        // No name: nothing is sent.
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(1));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("serviceCategoryName")), QStringLiteral("  "));
        m_fixture->server.holdAnswers(true);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(m_fixture->server.heldAnswerCount(), qsizetype(1));
        QVERIFY(!save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTRY_VERIFY(save->isEnabled());
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(2));
        // A name of blanks goes as typed; the refusal keeps the form open and says so.
        QCOMPARE(m_fixture->server.lastRequest().json().at("name"), boost::json::value("  "));
        QCOMPARE(m_fixture->server.lastRequest().json().at("branchIdList"), boost::json::value(boost::json::array()));
        QVERIFY(form->isVisible());
        auto* notice = shownChild<QLabel>(QStringLiteral("serviceCategoryNoticeText"));
        QVERIFY(notice);
        QVERIFY2(notice->text().startsWith(QStringLiteral("Saqlashda xatolik")), qPrintable(notice->text()));
    }

    void aRefusedServiceDeletionKeepsTheQuestion() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/service/get-by-business/biz-1"),
            FakeResponse::json(200, pageAnswer("[{\"id\":\"s-1\",\"name\":\"Yetkazish\",\"salePrice\":5}]", {})));
        m_fixture->server.on("GET", QStringLiteral("/api/service-category/all-by-business/biz-1"),
                             FakeResponse::json(404, QByteArray("{\"success\":false}")));
        m_fixture->server.on("GET", QStringLiteral("/api/measurement/get-by-business/biz-1"),
                             FakeResponse::json(200, QByteArray("{\"object\":[{\"id\":\"u-1\",\"name\":\"dona\"}]}")));
        m_fixture->server.on("DELETE", QStringLiteral("/api/service/s-1"), FakeResponse::json(201, QByteArray("{}")));
        NumberFormatStore formats(m_fixture->preferences());
        ServiceListPage page(*m_fixture->client, *m_fixture->tr, formats);
        page.resize(600, 500);
        page.show();
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.servicesList().size(), std::size_t(1));
        // The categories' status plays no part: no "object" is no category.
        QVERIFY(page.categoryChoices().empty());
        QCOMPARE(page.unitChoices().size(), std::size_t(1));

        AppDialog* question = page._confirmDelete(QStringLiteral("s-1"));
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("serviceDeleteYes")), Qt::LeftButton);
        QTRY_VERIFY(shownChild<QLabel>(QStringLiteral("serviceListNoticeText")));
        QVERIFY(question->isVisible());

        // A price that is no amount is not sent as 0.
        AppDialog* form = page._showServiceForm();
        QTRY_VERIFY(form->isVisible());
        QVERIFY(form->findChild<QPushButton*>(QStringLiteral("serviceSave"))->isDefault());
        QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("serviceCancel"))->isDefault());
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("serviceSalePrice")), QStringLiteral("12 so'm"));
        const qsizetype before = m_fixture->server.requestCount();
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("serviceSave")), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(m_fixture->server.requestCount(), before);
        QVERIFY(form->isVisible());
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestServices)
#include "test_services.moc"
