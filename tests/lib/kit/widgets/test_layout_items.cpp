#include "kit/widgets/layout_items.h"
#include "support/main/test_main.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;

namespace {

// Three labels and a closing stretch in a column of `host`.
QList<QPointer<QLabel>> threeRowsAndAStretch(QWidget& host, QVBoxLayout& column) {
    QList<QPointer<QLabel>> rows;
    for (int i = 0; i < 3; ++i) {
        rows.append(new QLabel(QString::number(i), &host));
        column.addWidget(rows.last());
    }
    column.addStretch(1);
    return rows;
}

}  // namespace

class TestLayoutItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deletedItemsAndWidgetsGoAtOnceButTheKeptOnes_data() { keptRows(); }
    void deletedItemsAndWidgetsGoAtOnceButTheKeptOnes() {
        QFETCH(int, kept);
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        const QList<QPointer<QLabel>> rows = threeRowsAndAStretch(host, *column);

        deleteLayoutItems(*column, kept);

        QCOMPARE(column->count(), kept);
        if (kept == 1)
            QVERIFY(column->itemAt(0)->spacerItem());
        for (const QPointer<QLabel>& row : rows)
            QVERIFY(!row);
    }

    void retiredItemsLeaveAtOnceAndWidgetsLaterButTheKeptOnes_data() { keptRows(); }
    void retiredItemsLeaveAtOnceAndWidgetsLaterButTheKeptOnes() {
        QFETCH(int, kept);
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        const QList<QPointer<QLabel>> rows = threeRowsAndAStretch(host, *column);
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
        // Out of the page at once: a search of the page no longer finds what is going.
        QVERIFY(host.findChildren<QLabel*>().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QLabel>& row : rows)
            QVERIFY(!row);
    }

    void aButtonOfItsOwnMayRetireItsLayout() {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* remove = new QPushButton(QStringLiteral("remove"), &page);
        column->addWidget(remove);
        bool stillThere = false;
        QObject::connect(remove, &QPushButton::clicked, &page, [column] { retireLayoutItems(*column); });
        // A later handler of the same click runs while the button still stands.
        QObject::connect(remove, &QPushButton::clicked, remove, [&] { stillThere = remove->text() == u"remove"; });
        page.show();
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(stillThere);
        QCOMPARE(column->count(), 0);
    }

private:
    static void keptRows() {
        QTest::addColumn<int>("kept");
        QTest::newRow("all") << 0;
        QTest::newRow("the closing stretch kept") << 1;
    }
};

KAVSAR_TEST_MAIN(TestLayoutItems)
#include "test_layout_items.moc"
