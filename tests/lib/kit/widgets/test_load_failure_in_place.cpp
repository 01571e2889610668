// A page's failed read shown where its content stands, one failure at a time, and gone again
// with the next read that succeeds.
#include "core/translation/tr.h"
#include "kit/widgets/load_failure_in_place.h"
#include "support/main/test_main.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

using namespace kavsar;

class TestLoadFailureInPlace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failureTakesTheContentsPlaceUntilASuccess() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QSettings preferences(dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("en_US"));

        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* head = new QLabel(QStringLiteral("head"), &page);
        auto* content = new QWidget(&page);
        auto* foot = new QLabel(QStringLiteral("foot"), &page);
        column->addWidget(head);
        column->addWidget(content, 3);
        column->addWidget(foot);
        page.show();

        int retries = 0;
        const auto failed = std::make_exception_ptr(std::runtime_error("refused"));
        QPointer<QWidget> first = showLoadFailureInPlace(*content, nullptr, tr, failed, [&retries] { ++retries; });
        // The layout shows a widget it takes in on the next turn of the event loop.
        QCoreApplication::processEvents();
        QVERIFY(first && first->isVisible());
        QVERIFY(!content->isVisible());
        QCOMPARE(column->indexOf(first), 2);
        QCOMPARE(column->stretch(2), 3);
        QCOMPARE(column->indexOf(foot), 3);
        auto* retry = first->findChild<QPushButton*>(QStringLiteral("errorAndRetryButton"));
        QVERIFY(retry);
        retry->click();
        QCOMPARE(retries, 1);

        // A second failure replaces the first: the page never shows two.
        QPointer<QWidget> second = showLoadFailureInPlace(*content, first, tr, failed, [] {});
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(second && second->isVisible());
        QCOMPARE(column->count(), 4);
        QCOMPARE(column->indexOf(second), 2);

        QCOMPARE(showLoadFailureInPlace(*content, second, tr, nullptr, [] {}), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!second);
        QVERIFY(content->isVisible());
        QCOMPARE(column->count(), 3);
        QCOMPARE(column->indexOf(foot), 2);
    }
};

KAVSAR_TEST_MAIN(TestLoadFailureInPlace)
#include "test_load_failure_in_place.moc"
