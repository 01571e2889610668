// The page a stack shows in place of what a read brought: busy, failed or nothing found.
#include "kit/widgets/read_pages.h"
#include "support/main/test_main.h"

#include <QStackedLayout>
#include <QStackedWidget>
#include <QTest>

using namespace kavsar;

class TestReadPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheFirstStateThatHolds_data();
    void showsTheFirstStateThatHolds();
};

void TestReadPages::showsTheFirstStateThatHolds_data() {
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("withFailurePage");
    // "busy", "failure", "empty", or "content" where the caller is left to show what was read.
    QTest::addColumn<QString>("shown");
    QTest::newRow("a first read out") << true << false << true << true << "busy";
    QTest::newRow("read again after a failure") << true << true << false << true << "busy";
    QTest::newRow("failed, with nothing kept") << false << true << true << true << "failure";
    QTest::newRow("failed") << false << true << false << true << "failure";
    QTest::newRow("nothing found") << false << false << true << true << "empty";
    QTest::newRow("something read") << false << false << false << true << "content";
    QTest::newRow("nothing found, on a page without a failure") << false << false << true << false << "empty";
    QTest::newRow("read, on a page without a failure") << false << false << false << false << "content";
}

void TestReadPages::showsTheFirstStateThatHolds() {
    QFETCH(bool, loading);
    QFETCH(bool, failed);
    QFETCH(bool, empty);
    QFETCH(bool, withFailurePage);
    QFETCH(QString, shown);
    // The same in a stacked widget and in a stacked layout of a page's own.
    for (const bool inLayout : {false, true}) {
        QStackedWidget stackWidget;
        QWidget host;
        auto* stackLayout = new QStackedLayout(&host);
        QWidget* owner = inLayout ? &host : static_cast<QWidget*>(&stackWidget);
        auto* content = new QWidget(owner);
        auto* busy = new QWidget(owner);
        auto* failure = new QWidget(owner);
        auto* nothing = new QWidget(owner);
        for (QWidget* page : {content, busy, failure, nothing})
            inLayout ? stackLayout->addWidget(page) : stackWidget.addWidget(page);
        inLayout ? stackLayout->setCurrentWidget(content) : stackWidget.setCurrentWidget(content);
        const ReadPages pages{.busy = busy, .failure = withFailurePage ? failure : nullptr, .empty = nothing};
        const ReadState state{.loading = loading, .failed = failed, .empty = empty};
        const bool showed =
            inLayout ? showReadPage(*stackLayout, pages, state) : showReadPage(stackWidget, pages, state);
        const QHash<QString, QWidget*> byName{
            {"busy", busy}, {"failure", failure}, {"empty", nothing}, {"content", content}};
        QCOMPARE(showed, shown != QLatin1String("content"));
        // The content stays as it was for the caller to fill and show.
        QCOMPARE(inLayout ? stackLayout->currentWidget() : stackWidget.currentWidget(), byName.value(shown));
    }
}

KAVSAR_TEST_MAIN(TestReadPages)
#include "test_read_pages.moc"
