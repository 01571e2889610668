#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/images/pick_image.h"
#include "support/main/test_main.h"

#include <QBuffer>
#include <QFileDialog>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <QCoroTimer>

#include <stdexcept>

using namespace kavsar;

namespace {

QByteArray pngBytes() {
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers each path after a short wait: its bytes, or a failure for an unknown one.
struct FakeLoader {
    QStringList requested;
    QHash<QString, QByteArray> answers;
    qint64 total = -1;
    int secondWait = 20;

    ImageLoader loader() {
        return [this](QString path, ImageProgress progress) -> QCoro::Task<QByteArray> {
            requested << path;
            QTimer timer;
            timer.start(20);
            co_await timer;
            progress(5, total);
            timer.start(secondWait);
            co_await timer;
            if (!answers.contains(path))
                throw std::runtime_error("Failed to download file: 404");
            co_return answers.value(path);
        };
    }
};

}  // namespace

class TestImage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void downloadPath_data();
    void downloadPath();
    void noIdShowsThePlaceholder();
    void loadsThroughTheLoaderOnce();
    void progressWithAndWithoutSize_data();
    void progressWithAndWithoutSize();
    void failuresShowTheErrorGlyph_data();
    void failuresShowTheErrorGlyph();
    void pickCancelledGivesNone();
};

void TestImage::downloadPath_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");  // empty: never requested

    QTest::newRow("plain") << "42"
                           << "attachment/download/42";
    QTest::newRow("uuid") << "3f2a-11"
                          << "attachment/download/3f2a-11";
    QTest::newRow("query and fragment stay in the segment") << "a?b#c"
                                                            << "attachment/download/a%3Fb%23c";
    QTest::newRow("percent is encoded") << "a%2Fb"
                                        << "attachment/download/a%252Fb";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("dot") << "."
                         << "";
    QTest::newRow("dot dot") << ".."
                             << "";
    QTest::newRow("slash") << "../user"
                           << "";
    QTest::newRow("backslash") << "a\\b"
                               << "";
    QTest::newRow("control character") << "a\nb"
                                       << "";
}

void TestImage::downloadPath() {
    QFETCH(QString, id);
    QTEST(ImageSource::downloadPath(id).value_or(QString()), "path");
}

void TestImage::noIdShowsThePlaceholder() {
    FakeLoader fake;
    ImageSource source(fake.loader());
    CachedImage image(source, QString());
    QCOMPARE(image.state(), CachedImage::State::placeholder);
    QCOMPARE(image.size(), QSize(120, 150));
    image.show();
    QTest::qWait(60);
    QVERIFY(fake.requested.isEmpty());
    QVERIFY(!QImage(QStringLiteral(":/images/noimage.png")).isNull());
}

void TestImage::loadsThroughTheLoaderOnce() {
    FakeLoader fake;
    fake.answers.insert(QStringLiteral("attachment/download/7"), pngBytes());
    ImageSource source(fake.loader());
    CachedImage first(source, QStringLiteral("7"), 4, 80, 60);
    CachedImage second(source, QStringLiteral("7"));
    QCOMPARE(first.size(), QSize(60, 80));
    QCOMPARE(first.state(), CachedImage::State::loading);
    QTRY_COMPARE(first.state(), CachedImage::State::shown);
    QCOMPARE(second.state(), CachedImage::State::shown);
    // A later view takes the kept picture at once.
    CachedImage third(source, QStringLiteral("7"));
    QCOMPARE(third.state(), CachedImage::State::shown);
    QCOMPARE(fake.requested, QStringList{QStringLiteral("attachment/download/7")});
}

void TestImage::progressWithAndWithoutSize_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("percent");
    QTest::newRow("known size") << qint64(20) << 25;
    QTest::newRow("unknown size") << qint64(-1) << 0;
}

void TestImage::progressWithAndWithoutSize() {
    QFETCH(qint64, total);
    FakeLoader fake;
    fake.total = total;
    fake.secondWait = 400;  // the picture stays on its way while the ring is read
    fake.answers.insert(QStringLiteral("attachment/download/9"), pngBytes());
    ImageSource source(fake.loader());
    QSignalSpy progressed(&source, &ImageSource::progress);
    CachedImage image(source, QStringLiteral("9"));
    QCOMPARE(image.progressPercent(), 0);
    QTRY_COMPARE(progressed.size(), 1);
    QCOMPARE(image.state(), CachedImage::State::loading);
    QTEST(image.progressPercent(), "percent");
    QTRY_COMPARE(image.state(), CachedImage::State::shown);
}

void TestImage::failuresShowTheErrorGlyph_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("bytes");  // what the server answers; null: a failure
    QTest::addColumn<int>("requests");

    QTest::newRow("deleted attachment") << "404" << QByteArray() << 1;
    QTest::newRow("not a picture") << "5" << QByteArray("<html>") << 1;
    QTest::newRow("dot dot is never requested") << ".." << QByteArray() << 0;
    QTest::newRow("a path is never requested") << "1/../../user" << QByteArray() << 0;
}

void TestImage::failuresShowTheErrorGlyph() {
    QFETCH(QString, id);
    QFETCH(QByteArray, bytes);
    FakeLoader fake;
    if (!bytes.isNull())
        fake.answers.insert(QStringLiteral("attachment/download/") + id, bytes);
    ImageSource source(fake.loader());
    CachedImage image(source, id);
    image.show();
    QTRY_COMPARE(image.state(), CachedImage::State::failed);
    QTEST(static_cast<int>(fake.requested.size()), "requests");
    // A failure is not kept: the next view asks again.
    QVERIFY(!source.cached(id));
}

void TestImage::pickCancelledGivesNone() {
    QWidget window;
    window.show();
    QCoro::Task<std::optional<QFileInfo>> task = pickImageFromGallery(&window);
    auto* dialog = window.findChild<QFileDialog*>(QStringLiteral("pickImageDialog"));
    QVERIFY(dialog);
    QVERIFY(!task.isReady());
    dialog->reject();
    QVERIFY(task.isReady());
    QCOMPARE(QCoro::waitFor(task), std::nullopt);
}

KAVSAR_TEST_MAIN(TestImage)
#include "test_image.moc"
