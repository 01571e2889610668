// A layout emptied for a rebuild, also from the click of a button it holds.
#include "kit/widgets/retired_layout_items.h"
#include "support/main/test_main.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;

class TestRetiredLayoutItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itsWidgetsLeaveAtOnceAndAreDeletedLater();
    void aButtonOfItsOwnMayEmptyIt();
};

void TestRetiredLayoutItems::itsWidgetsLeaveAtOnceAndAreDeletedLater() {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    const QPointer<QWidget> first = new QWidget(&page);
    const QPointer<QWidget> second = new QWidget(&page);
    column->addWidget(first);
    column->addStretch(1);
    column->addWidget(second);
    page.show();
    retireLayoutItems(*column);
    QCOMPARE(column->count(), 0);
    for (const QPointer<QWidget>& widget : {first, second}) {
        QVERIFY(widget);
        QVERIFY(!widget->isVisible());
        // Out of the page at once: a search of the page no longer finds what is going.
        QVERIFY(widget->parent() != &page);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!second);
}

void TestRetiredLayoutItems::aButtonOfItsOwnMayEmptyIt() {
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

KAVSAR_TEST_MAIN(TestRetiredLayoutItems)
#include "test_retired_layout_items.moc"
