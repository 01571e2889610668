// A long test's shards between them take each of its items exactly once, whatever their count,
// and a KAVSAR_TEST_SHARD that names no shard is refused rather than read as some shard.

#include "support/main/test_main.h"
#include "support/main/test_shard.h"

#include <QTest>

#include <numeric>

using kavsar::testing::TestShard;

class TestShards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyItemFallsIntoExactlyOneShard_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("items");
        QTest::newRow("one shard") << 1 << 5;
        QTest::newRow("fewer items than shards") << 7 << 3;
        QTest::newRow("as many items as shards") << 3 << 3;
        QTest::newRow("items not a multiple of the count") << 5 << 23;
        QTest::newRow("items a multiple of the count") << 4 << 20;
    }

    void everyItemFallsIntoExactlyOneShard() {
        QFETCH(int, count);
        QFETCH(int, items);
        QList<int> all(items);
        std::iota(all.begin(), all.end(), 0);
        QList<int> taken(items, 0);
        qsizetype largest = 0;
        qsizetype smallest = items;
        for (int number = 1; number <= count; ++number) {
            const std::optional<TestShard> shard =
                TestShard::parse(QByteArray::number(number) + '/' + QByteArray::number(count));
            QVERIFY(shard);
            const QList<int> mine = shard->of(all);
            for (int item : mine) {
                QVERIFY(shard->has(item));
                ++taken[item];
            }
            largest = std::max(largest, mine.size());
            smallest = std::min(smallest, mine.size());
        }
        QCOMPARE(taken, QList<int>(items, 1));
        // Shared out evenly: the shards run side by side, so the largest sets the time.
        QVERIFY(largest - smallest <= 1);
    }

    void valuesThatNameNoShard_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("no count") << QByteArray("3");
        QTest::newRow("shard 0") << QByteArray("0/3");
        QTest::newRow("past the count") << QByteArray("4/3");
        QTest::newRow("no shards") << QByteArray("1/0");
        QTest::newRow("negative") << QByteArray("-1/3");
        QTest::newRow("not a number") << QByteArray("first/3");
        QTest::newRow("three parts") << QByteArray("1/3/5");
        QTest::newRow("empty parts") << QByteArray("/");
    }

    void valuesThatNameNoShard() {
        QFETCH(QByteArray, value);
        QVERIFY(!TestShard::parse(value));
    }
};

KAVSAR_TEST_APPLESS_MAIN(TestShards)
#include "test_shards.moc"
