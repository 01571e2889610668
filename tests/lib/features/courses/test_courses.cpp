// The courses: what is read and written of a course, the requests of the course service and
// the upload against the fake server, the pictures (the token only to the server's own
// address, never to another or through a redirect), the strip and the dialog.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/repositories/image_repository.h"
#include "features/courses/cached_image_url.h"
#include "kit/images/remote/scaled_image_cache.h"
#include "features/courses/course_card_widget.h"
#include "features/courses/course_page.h"
#include "features/courses/course_service.h"
#include "features/courses/edit_course_dialog.h"
#include "kit/widgets/app_dialog.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QGestureRecognizer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::courses;
using namespace kavsar::testing;

namespace {

QByteArray png() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString failureOf(QCoro::Task<QList<CourseDto>> task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

const QByteArray kCourses =
    "{\"success\":true,\"object\":[ {\"id\":7,\"name\":\"Kassa\",\"description\":\"Sotuv\",\"photoId\":12,\"link\":\"https://learn.example/k\"}, {\"id\":\"c-2\",\"description\":null,\"photoId\":null}]}";

// Eight courses without pictures: a row wider than a narrow strip.
QByteArray manyCourses() {
    QByteArray items;
    for (int index = 1; index <= 8; ++index)
        items += (index > 1 ? "," : "") + QByteArray("{\"id\":\"c-") + QByteArray::number(index) +
                 "\",\"name\":\"Kurs " + QByteArray::number(index) + "\"}";
    return "{\"success\":true,\"object\":[" + items + "]}";
}

// Takes nothing: registering one tells which gesture type the application hands out next.
class IdleRecognizer : public QGestureRecognizer {
public:
    Result recognize(QGesture*, QObject*, QEvent*) override { return Ignore; }
};

}  // namespace

class TestCourses : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        CachedImageUrl::clearCache();
    }
    void cleanup() { m_fixture.reset(); }

    void whatIsReadAndWrittenOfACourse() {
        const boost::json::value list = toolkit::json::parse(kCourses).at("object");
        const CourseDto first = CourseDto::fromJson(list.at(0));
        QCOMPARE(first.id, std::optional<QString>(QStringLiteral("7")));
        QCOMPARE(first.photoId, std::optional<QString>(QStringLiteral("12")));
        const CourseDto second = CourseDto::fromJson(list.at(1));
        QCOMPARE(second.name, QString());
        QCOMPARE(second.link, QString());
        QVERIFY(!second.description && !second.photoId);

        CourseDto course{std::nullopt, QStringLiteral("Ombor"), QString(), std::nullopt, QStringLiteral("https://x")};
        QCOMPARE(QString::fromStdString(toolkit::json::toText(course.toJson())),
                 QStringLiteral("{\"id\":null,\"name\":\"Ombor\",\"link\":\"https://x\"}"));
        course.id = QStringLiteral("c-1");
        course.description = QStringLiteral("Qoldiq");
        course.photoId = QStringLiteral("p-1");
        QCOMPARE(QString::fromStdString(toolkit::json::toText(course.toJson())),
                 QStringLiteral("{\"id\":\"c-1\",\"name\":\"Ombor\",\"description\":\"Qoldiq\",\"photo\":{\"id\":\"p-1\"},\"link\":\"https://x\"}"));
    }

    void theCoursesAreAskedForInTheLanguage() {
        m_fixture->server.on("GET", QStringLiteral("/api/course"), FakeResponse::json(200, kCourses));
        CourseService service(*m_fixture->client);
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(runTask(service.getAllCourses(*m_fixture->tr)).size(), 2);
        QCOMPARE(m_fixture->server.lastRequest().header("Accept-Language"), QByteArray("ru"));
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
    }

    void aRefusedListSaysWhy_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("success false") << 200 << QByteArray("{\"success\":false,\"message\":\"Ruxsat yo'q\"}")
                                       << QStringLiteral("Exception: Failed to load courses: Ruxsat yo'q");
        QTest::newRow("no message") << 404 << QByteArray("{\"success\":false}")
                                    << QStringLiteral("Exception: Failed to load courses: 404");
    }
    void aRefusedListSaysWhy() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        m_fixture->server.on("GET", QStringLiteral("/api/course"), FakeResponse::json(status, body));
        CourseService service(*m_fixture->client);
        QCOMPARE(failureOf(service.getAllCourses(*m_fixture->tr)), text);
    }

    void theUploadGivesTheStoredId() {
        const QString path = m_fixture->filePath(QStringLiteral("course.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png());
        file.close();
        FileUploadService upload(*m_fixture->client);
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"id\":42}}")));
        QCOMPARE(runTask(upload.uploadFileToServer(path)), std::optional<QString>(QStringLiteral("42")));
        QVERIFY(m_fixture->server.lastRequest().header("Content-Type").startsWith("multipart/form-data"));
        QVERIFY(m_fixture->server.lastRequest().body.contains("filename=\"course.png\""));
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"), FakeResponse::json(413, QByteArray("{}")));
        QCOMPARE(runTask(upload.uploadFileToServer(path)), std::nullopt);
        // Nobody signed in: nothing is sent.
        m_fixture->signOut();
        const qsizetype sent = m_fixture->server.requestCount();
        QCOMPARE(runTask(upload.uploadFileToServer(path)), std::nullopt);
        QCOMPARE(m_fixture->server.requestCount(), sent);
    }

    void theServersOwnAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("own");
        QTest::newRow("an attachment") << "https://shop.example/api/attachment/download/p-1" << true;
        QTest::newRow("host in capitals") << "https://SHOP.example/api/attachment/download/p-1" << true;
        QTest::newRow("another host") << "https://cdn.example/api/attachment/download/p-1" << false;
        QTest::newRow("a host that begins alike") << "https://shop.example.evil/api/x" << false;
        QTest::newRow("another port") << "https://shop.example:8443/api/x" << false;
        QTest::newRow("plain http") << "http://shop.example/api/x" << false;
        QTest::newRow("a user name") << "https://me@shop.example/api/x" << false;
        QTest::newRow("outside the base path") << "https://shop.example/other/x" << false;
        QTest::newRow("climbing out") << "https://shop.example/api/../admin" << false;
        QTest::newRow("climbing out, encoded") << "https://shop.example/api/%2E%2E/admin" << false;
    }
    void theServersOwnAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, own);
        QCOMPARE(CachedImageUrl::isOwnAddress(QUrl(QStringLiteral("https://shop.example/api/")), QUrl(address)), own);
    }

    void theTokenGoesOnlyToTheServer() {
        FakeHttpServer outside;
        QVERIFY(outside.listen());
        outside.on("GET", QStringLiteral("/p.png"), FakeResponse::text(200, png(), "image/png"));
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/p-1"), FakeResponse::text(200, png(), "image/png"));
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/p-2"),
                             FakeResponse::empty(302).withHeader("Location", outside.url(QStringLiteral("/p.png")).toEncoded()));

        CachedImageUrl own(*m_fixture->client, m_fixture->client->getImageUrl(QStringLiteral("p-1")), 40, 40);
        QTRY_COMPARE(own.state(), CachedImageUrl::State::shown);
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(m_fixture->server.lastRequest().header("Accept"), QByteArray("image/*"));

        CachedImageUrl foreign(*m_fixture->client, outside.url(QStringLiteral("/p.png")).toString(), 40, 40);
        QTRY_COMPARE(foreign.state(), CachedImageUrl::State::shown);
        QVERIFY(!outside.lastRequest().hasHeader("Authorization"));

        // A redirect of the server is not followed with the token.
        const qsizetype outsideAsked = outside.requestCount();
        CachedImageUrl redirected(*m_fixture->client, m_fixture->client->getImageUrl(QStringLiteral("p-2")), 40, 40);
        QTRY_COMPARE(redirected.state(), CachedImageUrl::State::failed);
        QCOMPARE(outside.requestCount(), outsideAsked);

        // Other kinds of address are not fetched at all.
        CachedImageUrl file(*m_fixture->client, QStringLiteral("file:///etc/passwd"), 40, 40);
        QTRY_COMPARE(file.state(), CachedImageUrl::State::failed);

        // A picture past the size taken is stopped, not read whole.
        QByteArray huge = png();
        huge.append(QByteArray(ScaledImageCache::kMaxBytes, '\0'));
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/p-3"),
                             FakeResponse::text(200, huge, "image/png"));
        CachedImageUrl tooLarge(*m_fixture->client, m_fixture->client->getImageUrl(QStringLiteral("p-3")), 40, 40);
        QTRY_COMPARE(tooLarge.state(), CachedImageUrl::State::failed);
    }

    void theStripsSizesAndColours() {
        QCOMPARE(CourseCardWidget::cardWidthFor(std::nullopt, 600.0), 180.0);
        QCOMPARE(CourseCardWidget::cardWidthFor(std::nullopt, 390.0), 120.0);
        QCOMPARE(CourseCardWidget::cardWidthFor(std::nullopt, 480.0), 144.0);
        QCOMPARE(CourseCardWidget::cardWidthFor(std::nullopt, std::nullopt), 120.0);
        QCOMPARE(CourseCardWidget::cardWidthFor(140.0, 600.0), 140.0);
        QCOMPARE(CourseCardWidget::cardWidthFor(400.0, 600.0), 180.0);
        QCOMPARE(CourseCardWidget::stripHeight(std::nullopt), 150.0);
        QCOMPARE(CourseCardWidget::stripHeight(100.0), 120.0);
        QCOMPARE(CourseCardWidget::pictureSize(150.0), 63.0);
        QCOMPARE(CourseCardWidget::pictureSize(CourseCardWidget::stripHeight(100.0)), 50.4);
        QCOMPARE(CourseCardWidget::pictureSize(180.0), 72.0);
        QCOMPARE(CourseCardWidget::gradientFor(QStringLiteral("Top Games")).first, QColor::fromRgba(0xFFCC8400));
        QCOMPARE(CourseCardWidget::gradientFor(QStringLiteral("PRODUCTIVITY")).second, QColor::fromRgba(0xFF87CEFA));
        QCOMPARE(CourseCardWidget::gradientFor(QStringLiteral("Kassa")).first, QColor::fromRgba(0xFF005EFF));
    }

    void theStripTakesNoRoomWithoutCoursesAndSaysWhyItFailed() {
        ImageRepository images(*m_fixture->userStorage, ApiClientSettings{{m_fixture->server.apiBase()}, nullptr});
        m_fixture->server.on("GET", QStringLiteral("/api/course"), FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[]}")));
        CourseCardWidget empty(*m_fixture->client, images, *m_fixture->tr);
        empty.show();
        QTRY_VERIFY(!empty.loading());
        QCOMPARE(empty.height(), 0);

        m_fixture->server.on("GET", QStringLiteral("/api/course"),
                             FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Yopiq\"}")));
        CourseCardWidget failed(*m_fixture->client, images, *m_fixture->tr);
        failed.show();
        QTRY_VERIFY(!failed.loading());
        QCOMPARE(failed.findChild<QLabel*>(QStringLiteral("courseStripFailure"))->text(),
                 QStringLiteral("Error: Failed to load courses: Yopiq"));

        m_fixture->server.on("GET", QStringLiteral("/api/course"), FakeResponse::json(200, kCourses));
        CourseCardWidget strip(*m_fixture->client, images, *m_fixture->tr);
        strip.resize(600, 150);
        strip.show();
        QTRY_COMPARE(strip.cards().size(), 2);
        QCOMPARE(strip.cards().first()->width(), 180);
        // No picture: the dialog's no-image icon.
        AppDialog* dialog = strip.openCourse(strip.courses().at(1));
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("courseDialogNoImage")));
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("courseDialogDescription")));
        dialog->close();
    }

    // The home screen builds a new strip each time it is arranged; a strip must leave nothing
    // registered with the application behind, and a finger still drags it sideways.
    void aFingerDragsTheStripAndItLeavesNoRecognizerBehind() {
        ImageRepository images(*m_fixture->userStorage, ApiClientSettings{{m_fixture->server.apiBase()}, nullptr});
        m_fixture->server.on("GET", QStringLiteral("/api/course"), FakeResponse::json(200, manyCourses()));
        // A recognizer registered with the application stays until it ends, whatever is unregistered.
        const Qt::GestureType before = QGestureRecognizer::registerRecognizer(new IdleRecognizer);
        for (int built = 0; built < 3; ++built) {
            CourseCardWidget strip(*m_fixture->client, images, *m_fixture->tr);
            strip.resize(300, 150);
            strip.show();
            QTRY_COMPARE(strip.cards().size(), 8);
        }
        QCOMPARE(QGestureRecognizer::registerRecognizer(new IdleRecognizer), Qt::GestureType(before + 1));

        CourseCardWidget strip(*m_fixture->client, images, *m_fixture->tr);
        strip.resize(300, 150);
        strip.show();
        QTRY_COMPARE(strip.cards().size(), 8);
        auto* scroll = strip.findChild<QScrollArea*>(QStringLiteral("courseStrip"));
        QVERIFY(scroll);
        QScrollBar* bar = scroll->horizontalScrollBar();
        // The strip's width is known once its layout has run.
        QTRY_VERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        QPointingDevice* finger = QTest::createTouchDevice();
        QPoint at(260, 60);
        QTest::touchEvent(scroll->viewport(), finger).press(0, at);
        for (int step = 0; step < 10; ++step) {
            QTest::qWait(16);
            at.rx() -= 20;
            QTest::touchEvent(scroll->viewport(), finger).move(0, at);
        }
        QTest::touchEvent(scroll->viewport(), finger).release(0, at);
        QTRY_VERIFY(bar->value() >= 150);
    }

    void theStoredPictureIsNamedWithoutItsId() {
        CourseDto course{QStringLiteral("c-3"), QStringLiteral("Kassa"), QString(), QStringLiteral("course-photo-12"),
                         QString()};
        EditCourseDialog dialog(*m_fixture->client, *m_fixture->tr, course, [] {});
        QCOMPARE(dialog.pictureText(), QStringLiteral("Mavjud rasm"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("coursePictureLine"))->text(), QStringLiteral("Current picture"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
    }

    void theDialogSendsOnlyWhatIsThere() {
        m_fixture->server.on("PUT", QStringLiteral("/api/course/c-2"), FakeResponse::json(200, QByteArray("{\"success\":true}")));
        CourseDto course{QStringLiteral("c-2"), QStringLiteral("Ombor"), QStringLiteral("Eski"), std::nullopt,
                         QStringLiteral("https://x")};
        bool reloaded = false;
        auto* dialog = new EditCourseDialog(*m_fixture->client, *m_fixture->tr, course, [&reloaded] { reloaded = true; });
        dialog->show();
        QCOMPARE(dialog->pictureText(), QStringLiteral("Rasm tanlanmadi"));
        dialog->findChild<QLineEdit*>(QStringLiteral("courseDescription"))->clear();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("courseSave")), Qt::LeftButton);
        QTRY_VERIFY(reloaded);
        const boost::json::object body = m_fixture->server.lastRequest().json().as_object();
        QVERIFY(!body.contains("photo"));
        QVERIFY(!body.contains("description"));
        QCOMPARE(body.at("id"), boost::json::value("c-2"));
        delete dialog;

        // A new course needs a name, a link and a picture before anything is sent.
        const qsizetype sent = m_fixture->server.requestCount();
        EditCourseDialog fresh(*m_fixture->client, *m_fixture->tr, std::nullopt, {});
        fresh.show();
        QTest::mouseClick(fresh.findChild<QPushButton*>(QStringLiteral("courseSave")), Qt::LeftButton);
        QVERIFY(fresh.findChild<QLabel*>(QStringLiteral("courseNameError"))->isVisible());
        QVERIFY(fresh.findChild<QLabel*>(QStringLiteral("courseLinkError"))->isVisible());
        QTest::keyClicks(fresh.findChild<QLineEdit*>(QStringLiteral("courseName")), QStringLiteral(" "));
        QTest::keyClicks(fresh.findChild<QLineEdit*>(QStringLiteral("courseLink")), QStringLiteral(" "));
        QTest::mouseClick(fresh.findChild<QPushButton*>(QStringLiteral("courseSave")), Qt::LeftButton);
        QTRY_VERIFY(!fresh.saving());
        QVERIFY(!fresh.findChild<QLabel*>(QStringLiteral("courseNameError"))->isVisible());
        QCOMPARE(m_fixture->server.requestCount(), sent);
    }

    void deleteActsWithoutAsking() {
        m_fixture->server.on("GET", QStringLiteral("/api/course"), FakeResponse::json(200, kCourses));
        m_fixture->server.on("DELETE", QStringLiteral("/api/course/7"), FakeResponse::json(200, QByteArray("{\"success\":true}")));
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/12"), FakeResponse::text(200, png(), "image/png"));
        CoursePage page(*m_fixture->client, *m_fixture->tr);
        page.resize(600, 500);
        page.show();
        QTRY_COMPARE(page.courses().size(), 2);
        QCOMPARE(page.findChildren<QLabel*>(QStringLiteral("courseNoImage")).size(), 1);
        // The no-picture tile takes a picture's place, so the rows' texts line up.
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("courseNoImage"))->size(), QSize(50, 50));
        QTest::mouseClick(page.findChildren<QToolButton*>(QStringLiteral("courseRowDelete")).first(), Qt::LeftButton);
        QTRY_VERIFY(page.findChild<QLabel*>(QStringLiteral("courseSnackText")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("courseSnackText"))->text(), m_fixture->tr->text(QStringLiteral("Course deleted")));
        bool deleted = false;
        for (const RecordedRequest& request : m_fixture->server.requests())
            deleted = deleted || (request.method == "DELETE" && request.path == u"/api/course/7");
        QVERIFY(deleted);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestCourses)
#include "test_courses.moc"
