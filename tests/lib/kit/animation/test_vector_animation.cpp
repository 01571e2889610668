#include "support/main/test_main.h"

#include "kit/animation/vector_animation.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;

namespace {

const char kAssistantFigure[] = "assets/images/asist.json";

// How many pixels of `image` are not transparent.
int paintedPixels(const QImage& image) {
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return painted;
}

}  // namespace

class TestVectorAnimation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theAssistantFigureIsDrawnAndMoves() {
        const auto animation = VectorAnimation::load(QString::fromLatin1(kAssistantFigure));
        QVERIFY(animation);
        QVERIFY(animation->frameCount() > 1);
        QCOMPARE(animation->size(), QSize(150, 150));
        const QImage first = animation->frame(0, QSize(150, 150));
        QCOMPARE(first.size(), QSize(150, 150));
        // The ground circle covers most of the square and leaves its corners clear.
        QVERIFY(paintedPixels(first) > 150 * 150 / 2);
        QCOMPARE(qAlpha(first.pixel(1, 1)), 0);
        const QColor centre = first.pixelColor(75, 75);
        QVERIFY2(centre.alpha() == 255, qPrintable(centre.name(QColor::HexArgb)));
        QVERIFY(animation->frame(animation->frameCount() / 2, QSize(150, 150)) != first);
        // The loop comes back to its start.
        QCOMPARE(animation->frame(animation->frameCount(), QSize(150, 150)), first);
    }

    void aFrameIsFittedWhole() {
        const auto animation = VectorAnimation::load(QString::fromLatin1(kAssistantFigure));
        QVERIFY(animation);
        const QImage wide = animation->frame(0, QSize(300, 100));
        QCOMPARE(wide.size(), QSize(300, 100));
        // Fitted into the middle 100 x 100: the sides stay clear.
        QCOMPARE(qAlpha(wide.pixel(40, 50)), 0);
        QCOMPARE(qAlpha(wide.pixel(260, 50)), 0);
        QVERIFY(qAlpha(wide.pixel(150, 50)) > 0);
    }

    void unreadableFilesGiveNoAnimation_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("<svg/>");
        QTest::newRow("JSON of another kind") << QByteArray("{\"choices\":[]}");
        QFile figure(QStringLiteral(":/assets/images/asist.json"));
        QVERIFY(figure.open(QIODevice::ReadOnly));
        const QByteArray whole = figure.readAll();
        QTest::newRow("cut short") << whole.left(whole.size() / 2);
    }
    void unreadableFilesGiveNoAnimation() {
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("figure.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QVERIFY(!VectorAnimation::load(file.fileName()));
        QVERIFY(!VectorAnimation::load(folder.filePath(QStringLiteral("missing.json"))));
    }

    void thePlayerLoopsWhileShownAndStopsWhenHidden() {
        VectorAnimationPlayer player(QString::fromLatin1(kAssistantFigure));
        QVERIFY(player.hasAnimation());
        QCOMPARE(player.sizeHint(), QSize(150, 150));
        QVERIFY(!player.isPlaying());
        QSignalSpy frames(&player, &VectorAnimationPlayer::frameShown);
        player.resize(150, 150);
        player.show();
        QVERIFY(player.isPlaying());
        QTRY_VERIFY(frames.count() >= 3);
        player.hide();
        QVERIFY(!player.isPlaying());
        const int shown = player.currentFrame();
        QTest::qWait(100);
        QCOMPARE(player.currentFrame(), shown);
    }

    void thePlayerShowsTheStillPictureWithoutAFile() {
        VectorAnimationPlayer player(QStringLiteral("assets/images/none.json"));
        QVERIFY(!player.hasAnimation());
        player.resize(100, 100);
        player.show();
        QVERIFY(!player.isPlaying());
        const QImage drawn = player.grab().toImage();
        QVERIFY(paintedPixels(drawn) > 100 * 100 / 2);
    }
};

KAVSAR_TEST_MAIN(TestVectorAnimation)
#include "test_vector_animation.moc"
