// Where a paged list stands: the steps it may take and the range it shows, at the first, a
// middle and the last page, a last page that is full, and a list with nothing in it.

#include "support/main/test_main.h"

#include "features/sales/history/models/list_page.h"

#include <QTest>

using namespace kavsar::sales;

class TestListPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepsAndRange_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("hasPrevious");
        QTest::addColumn<bool>("hasNext");
        QTest::addColumn<QString>("range");
        QTest::newRow("first of three") << 0 << 10 << qint64(25) << 10 << false << true << QStringLiteral("1–10 / 25");
        QTest::newRow("middle") << 1 << 10 << qint64(25) << 10 << true << true << QStringLiteral("11–20 / 25");
        QTest::newRow("last, part full") << 2 << 10 << qint64(25) << 5 << true << false << QStringLiteral("21–25 / 25");
        QTest::newRow("last, full") << 1 << 20 << qint64(40) << 20 << true << false << QStringLiteral("21–40 / 40");
        QTest::newRow("nothing") << 0 << 20 << qint64(0) << 0 << false << false << QStringLiteral("0–0 / 0");
    }
    void stepsAndRange() {
        QFETCH(int, index);
        QFETCH(int, size);
        QFETCH(qint64, total);
        QFETCH(int, shown);
        QFETCH(bool, hasPrevious);
        QFETCH(bool, hasNext);
        QFETCH(QString, range);
        const ListPage page{index, size, total};
        QCOMPARE(page.hasPrevious(), hasPrevious);
        QCOMPARE(page.hasNext(), hasNext);
        QCOMPARE(page.range(shown), range);

        // A step is taken only where the page allows it, and stays put otherwise.
        ListPage back = page;
        QCOMPARE(back.stepBack(), hasPrevious);
        QCOMPARE(back.index, hasPrevious ? index - 1 : index);
        ListPage on = page;
        QCOMPARE(on.stepOn(), hasNext);
        QCOMPARE(on.index, hasNext ? index + 1 : index);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestListPage)
#include "test_list_page.moc"
