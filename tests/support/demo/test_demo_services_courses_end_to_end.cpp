// The program against the demo server, driven through its real pages offscreen: the owner
// sees all seven service categories over the demo's two pages and adds one; adds a service
// with a price typed with a decimal comma, its category and unit; adds a course with a picture
// and finds it on the course page and in the home screen's strip. The course pictures come
// with the bearer token, and the list follows a change of the interface language.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/courses/cached_image_url.h"
#include "features/courses/course_card_widget.h"
#include "features/courses/course_page.h"
#include "features/courses/edit_course_dialog.h"
#include "features/services/service_category_page.h"
#include "features/services/service_list_page.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::courses;
using namespace kavsar::services;

namespace {

template <typename T>
T* shownChild(QObject& root, const QString& name) {
    for (T* widget : root.findChildren<T*>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

QStringList rowTitles(QWidget& page, const QString& name) {
    QStringList titles;
    for (const QLabel* label : page.findChildren<QLabel*>(name))
        titles.append(label->text());
    return titles;
}

}  // namespace

class TestDemoServicesCoursesEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void ownerAddsAServiceCategoryAfterReadingEveryPage() {
        const qsizetype start = m_program.server().requests().size();
        auto& page = open<ServiceCategoryPage>(QStringLiteral("/service-categories"), QStringLiteral("serviceCategoryPage"));
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        QCOMPARE(page.categories().size(), std::size_t(7));
        QStringList pagesAsked;
        for (const testing::RecordedRequest& request : m_program.server().requests().mid(start)) {
            if (request.path.startsWith(QStringLiteral("/api/service-category/get-by-business/")))
                pagesAsked.append(request.queryValue(QStringLiteral("page")));
        }
        QCOMPARE(pagesAsked, (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
        QVERIFY(rowTitles(page, QStringLiteral("servicesRowSubtitle")).contains(QStringLiteral("Izoh yo'q")));

        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("serviceCategoryAdd")), Qt::LeftButton);
        QDialog* form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = shownChild<QDialog>(m_program.app(), QStringLiteral("serviceCategoryForm"))), 5000);
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("serviceCategoryName")), QStringLiteral("Dizayn"));
        QTest::keyClicks(form->findChild<QPlainTextEdit*>(QStringLiteral("serviceCategoryDescription")),
                         QStringLiteral("Interyer dizayni"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("serviceCategorySave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page.categories().size(), std::size_t(8), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!shownChild<QDialog>(m_program.app(), QStringLiteral("serviceCategoryForm")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(rowTitles(page, QStringLiteral("servicesRowTitle")).contains(QStringLiteral("Dizayn")), 5000);
        const boost::json::object body = lastBody("POST", QStringLiteral("/api/service-category"));
        QCOMPARE(body.at("name"), boost::json::value("Dizayn"));
        QCOMPARE(body.at("description"), boost::json::value("Interyer dizayni"));
        QCOMPARE(body.at("businessId"), boost::json::value(toolkit::json::toJsonString(businessId())));
        QCOMPARE(body.at("branchIdList"), boost::json::value(boost::json::array()));
    }

    void ownerAddsAServiceWithItsPriceCategoryAndUnit() {
        auto& page = open<ServiceListPage>(QStringLiteral("/services"), QStringLiteral("serviceListPage"));
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        QCOMPARE(page.servicesList().size(), std::size_t(3));
        QCOMPARE(page.categoryChoices().size(), std::size_t(8));
        QVERIFY(!page.unitChoices().empty());
        const QStringList lines = rowTitles(page, QStringLiteral("servicesRowSubtitle"));
        QVERIFY2(lines.first().endsWith(QStringLiteral(" sum / dona")), qPrintable(lines.first()));

        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("serviceListAdd")), Qt::LeftButton);
        QDialog* form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = shownChild<QDialog>(m_program.app(), QStringLiteral("serviceForm"))), 5000);
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("serviceName")), QStringLiteral("Xona dizayni"));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("serviceBuyPrice")), QStringLiteral("12,5"));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("serviceSalePrice")), QStringLiteral("30 000"));
        auto* category = form->findChild<QComboBox*>(QStringLiteral("serviceCategory"));
        const int designIndex = category->findText(QStringLiteral("Dizayn"));
        QVERIFY(designIndex >= 0);
        category->setCurrentIndex(designIndex);
        Q_EMIT category->activated(designIndex);
        auto* unit = form->findChild<QComboBox*>(QStringLiteral("serviceUnit"));
        unit->setCurrentIndex(0);
        Q_EMIT unit->activated(0);
        const QString categoryId = category->itemData(designIndex).toString();
        const QString unitId = unit->itemData(0).toString();
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("serviceSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page.servicesList().size(), std::size_t(4), 10000);
        const boost::json::object body = lastBody("POST", QStringLiteral("/api/service"));
        QCOMPARE(body.at("buyPrice"), boost::json::value(12.5));
        QCOMPARE(body.at("salePrice"), boost::json::value(30000.0));
        QCOMPARE(body.at("categoryId"), boost::json::value(toolkit::json::toJsonString(categoryId)));
        QCOMPARE(body.at("measurementId"), boost::json::value(toolkit::json::toJsonString(unitId)));
        QTRY_VERIFY_WITH_TIMEOUT(rowTitles(page, QStringLiteral("servicesRowTitle")).contains(QStringLiteral("Xona dizayni")),
                                 5000);
    }

    void ownerAddsACourseThatTheHomeStripShows() {
        const qsizetype start = m_program.server().requests().size();
        auto& page = open<CoursePage>(QStringLiteral("/sourse"), QStringLiteral("coursePage"));
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        QCOMPARE(page.courses().size(), 3);
        QCOMPARE(page.courses().first().name, QStringLiteral("Kassada sotuv"));
        // The pictures come from the server's own address with the user's token.
        QList<CachedImageUrl*> pictures = page.findChildren<CachedImageUrl*>();
        QCOMPARE(pictures.size(), 2);
        for (CachedImageUrl* picture : pictures)
            QTRY_COMPARE_WITH_TIMEOUT(picture->state(), CachedImageUrl::State::shown, 10000);
        bool tokenSent = false;
        for (const testing::RecordedRequest& request : m_program.server().requests().mid(start)) {
            if (request.path.startsWith(QStringLiteral("/api/attachment/download/course-photo-")))
                tokenSent = request.header("Authorization").startsWith("Bearer demo-owner-");
        }
        QVERIFY(tokenSent);

        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("coursePageAdd")), Qt::LeftButton);
        EditCourseDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownChild<EditCourseDialog>(m_program.app(), QStringLiteral("editCourseDialog"))),
                                 5000);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("courseName")), QStringLiteral("Xizmatlar savdosi"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("courseDescription")),
                         QStringLiteral("Xizmatlarni sotish va narxlash"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("courseLink")), QStringLiteral("https://learn.example/xizmat"));
        // A new course without a picture is refused before anything is sent.
        const qsizetype before = sentSince(start, "POST");
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("courseSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->saving(), 5000);
        QCOMPARE(sentSince(start, "POST"), before);
        QVERIFY(dialog->isVisible());

        QTemporaryDir folder;
        const QString picturePath = folder.filePath(QStringLiteral("xizmat.png"));
        QImage picture(200, 200, QImage::Format_RGB32);
        picture.fill(QColor(0x8E, 0x24, 0xAA));
        QVERIFY(picture.save(picturePath));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("coursePickPicture")), Qt::LeftButton);
        QFileDialog* files = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((files = m_program.app().findChild<QFileDialog*>(QStringLiteral("pickImageDialog"))), 10000);
        files->selectFile(picturePath);
        static_cast<QDialog*>(files)->accept();
        QTRY_COMPARE_WITH_TIMEOUT(dialog->findChild<QLabel*>(QStringLiteral("coursePictureLine"))->text(),
                                  QStringLiteral("xizmat.png"), 5000);
        const QPointer<EditCourseDialog> alive(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("courseSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page.courses().size(), 4, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!alive || !alive->isVisible(), 5000);
        const boost::json::object body = lastBody("POST", QStringLiteral("/api/course"));
        QCOMPARE(body.at("name"), boost::json::value("Xizmatlar savdosi"));
        QVERIFY(body.at("photo").as_object().at("id").is_string());
        QVERIFY(rowTitles(page, QStringLiteral("courseRowName")).contains(QStringLiteral("Xizmatlar savdosi")));

        // The home screen built again shows it in its strip.
        m_program.router().go(QStringLiteral("/a"));
        // The home screen makes its strip anew when its layout changes: the shown one is looked up each time.
        const auto loadedStrip = [this]() -> CourseCardWidget* {
            CourseCardWidget* shown = shownChild<CourseCardWidget>(m_program.app(), QStringLiteral("courseCardWidget"));
            return shown && !shown->loading() && shown->courses().size() == 4 ? shown : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(loadedStrip(), 10000);
        CourseCardWidget* strip = loadedStrip();
        QCOMPARE(strip->courses().last().name, QStringLiteral("Xizmatlar savdosi"));
        QCOMPARE(strip->cards().size(), 4);
    }

    void theCoursesFollowTheLanguage() {
        auto& page = open<CoursePage>(QStringLiteral("/sourse"), QStringLiteral("coursePage"));
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 10000);
        QVERIFY(m_program.app().tr().setLanguage(QStringLiteral("en")));
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading() && page.courses().first().name == u"Selling at the till", 10000);
        QByteArray language;
        for (const testing::RecordedRequest& request : m_program.server().requests()) {
            if (request.method == "GET" && request.path == u"/api/course")
                language = request.header("Accept-Language");
        }
        QCOMPARE(language, QByteArray("en"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("coursePageTitle"))->text(), QStringLiteral("Courses"));
        QVERIFY(m_program.app().tr().setLanguage(QStringLiteral("ru")));
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading() && page.courses().first().name == u"Продажа на кассе", 10000);
        QVERIFY(m_program.app().tr().setLanguage(QStringLiteral("uz")));
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading() && page.courses().first().name == u"Kassada sotuv", 10000);
    }

private:
    QString businessId() { return m_program.server().catalogue().businessId; }

    template <typename Page>
    Page& open(const QString& location, const QString& name) {
        m_program.router().go(location);
        Page* page = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT((page = shownChild<Page>(m_program.app(), name)), 10000); }();
        return *page;
    }

    qsizetype sentSince(qsizetype start, const QByteArray& method) {
        qsizetype count = 0;
        for (const testing::RecordedRequest& request : m_program.server().requests().mid(start))
            count += request.method == method ? 1 : 0;
        return count;
    }

    boost::json::object lastBody(const QByteArray& method, const QString& path) {
        boost::json::object body;
        for (const testing::RecordedRequest& request : m_program.server().requests()) {
            if (request.method == method && request.path == path)
                body = request.json().as_object();
        }
        return body;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoServicesCoursesEndToEnd)
#include "test_demo_services_courses_end_to_end.moc"
