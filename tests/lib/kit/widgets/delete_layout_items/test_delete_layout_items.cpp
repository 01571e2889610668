#include "kit/widgets/delete_layout_items.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;

class TestDeleteLayoutItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemsAndWidgetsGoAtOnceButTheKeptOnes_data() {
        QTest::addColumn<int>("kept");
        QTest::newRow("all") << 0;
        QTest::newRow("the closing stretch kept") << 1;
    }
    void itemsAndWidgetsGoAtOnceButTheKeptOnes() {
        QFETCH(int, kept);
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        QList<QPointer<QLabel>> rows;
        for (int i = 0; i < 3; ++i) {
            rows.append(new QLabel(QString::number(i), &host));
            column->addWidget(rows.last());
        }
        column->addStretch(1);

        deleteLayoutItems(*column, kept);

        QCOMPARE(column->count(), kept);
        if (kept == 1)
            QVERIFY(column->itemAt(0)->spacerItem());
        for (const QPointer<QLabel>& row : rows)
            QVERIFY(!row);
    }
};

KAVSAR_TEST_MAIN(TestDeleteLayoutItems)
#include "test_delete_layout_items.moc"
