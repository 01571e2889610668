#include "kit/widgets/retire_layout_items.h"
#include "support/main/test_main.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;

class TestRetireLayoutItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemsLeaveAtOnceAndWidgetsLaterButTheKeptOnes_data() {
        QTest::addColumn<int>("kept");
        QTest::newRow("all") << 0;
        QTest::newRow("the closing stretch kept") << 1;
    }
    void itemsLeaveAtOnceAndWidgetsLaterButTheKeptOnes() {
        QFETCH(int, kept);
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        QList<QPointer<QLabel>> rows;
        for (int i = 0; i < 3; ++i) {
            rows.append(new QLabel(QString::number(i), &host));
            column->addWidget(rows.last());
        }
        column->addStretch(1);
        host.show();

        retireLayoutItems(*column, kept);

        QCOMPARE(column->count(), kept);
        if (kept == 1)
            QVERIFY(column->itemAt(0)->spacerItem());
        for (const QPointer<QLabel>& row : rows) {
            QVERIFY(row);
            QVERIFY(!row->parentWidget());
            QVERIFY(!row->isVisible());
        }
        QVERIFY(host.findChildren<QLabel*>().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QLabel>& row : rows)
            QVERIFY(!row);
    }
};

KAVSAR_TEST_MAIN(TestRetireLayoutItems)
#include "test_retire_layout_items.moc"
