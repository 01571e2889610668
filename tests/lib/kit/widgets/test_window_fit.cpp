// A dialog's size from the window it opens over: its widest, its share of the height, the
// margins of a wide and of a narrow window, and its smallest.
#include "kit/widgets/window_fit.h"
#include "support/main/test_main.h"

#include <QTest>
#include <QWidget>

using namespace kavsar;

namespace {

constexpr WindowFit kFit{.maxWidth = 540, .wide = {32, 32, 0.76}, .narrow = {14, 20, 0.86}};

}  // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sizeOverAWindow_data();
    void sizeOverAWindow();
    void takesTheWindowOfItsParent();
};

void TestWindowFit::sizeOverAWindow_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("wide: its widest, a share of the height") << QSize(1000, 700) << QSize(540, 532);
    QTest::newRow("600 wide is wide, within its sides' margins") << QSize(600, 610) << QSize(536, 463);
    QTest::newRow("599 wide is narrow") << QSize(599, 610) << QSize(540, 524);
    QTest::newRow("narrow: the sides' margins") << QSize(500, 810) << QSize(472, 696);
    QTest::newRow("narrow: top and bottom margins over the share") << QSize(400, 250) << QSize(372, 210);
    QTest::newRow("never under 200 by 200") << QSize(150, 150) << QSize(200, 200);
}

void TestWindowFit::sizeOverAWindow() {
    QFETCH(QSize, window);
    QFETCH(QSize, expected);
    QCOMPARE(fittedSize(window, kFit), expected);
}

void TestWindowFit::takesTheWindowOfItsParent() {
    QWidget window;
    window.resize(1000, 700);
    auto* inner = new QWidget(&window);
    inner->resize(300, 300);
    QWidget dialog(inner, Qt::Dialog);
    dialog.resize(100, 100);
    QCOMPARE(fittedSize(dialog, kFit), QSize(540, 532));
}

KAVSAR_TEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
