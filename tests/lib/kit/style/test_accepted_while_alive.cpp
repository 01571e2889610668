#include "kit/style/open_until_accepted.h"
#include "support/main/test_main.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <memory>
#include <optional>

using namespace kavsar;

namespace {

enum class AskedEnd { accepted, rejected, ownerGone, dialogGone };

QCoro::Task<void> askAndKeep(QDialog* dialog, QObject* owner, std::optional<bool>* answer) {
    auto asking = acceptedWhileAlive(dialog, owner);
    *answer = co_await asking;
}

}  // namespace

Q_DECLARE_METATYPE(AskedEnd)

class TestAcceptedWhileAlive : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answersAcceptedOnlyWhileBothLive_data();
    void answersAcceptedOnlyWhileBothLive();
};

void TestAcceptedWhileAlive::answersAcceptedOnlyWhileBothLive_data() {
    QTest::addColumn<AskedEnd>("end");
    QTest::addColumn<bool>("expected");
    QTest::newRow("accepted") << AskedEnd::accepted << true;
    QTest::newRow("rejected") << AskedEnd::rejected << false;
    // The page that asked went away while the dialog was open, and the dialog was then accepted.
    QTest::newRow("owner gone, then accepted") << AskedEnd::ownerGone << false;
    QTest::newRow("dialog destroyed first") << AskedEnd::dialogGone << false;
}

void TestAcceptedWhileAlive::answersAcceptedOnlyWhileBothLive() {
    QFETCH(AskedEnd, end);
    QFETCH(bool, expected);
    auto owner = std::make_unique<QObject>();
    auto* dialog = new QDialog;
    const QPointer<QDialog> shown(dialog);
    std::optional<bool> answer;
    QCoro::Task<void> asking = askAndKeep(dialog, owner.get(), &answer);
    QVERIFY(dialog->isVisible());
    QVERIFY(!answer);
    switch (end) {
    case AskedEnd::accepted:
        dialog->accept();
        break;
    case AskedEnd::rejected:
        dialog->reject();
        break;
    case AskedEnd::ownerGone:
        owner.reset();
        dialog->accept();
        break;
    case AskedEnd::dialogGone:
        delete dialog;
        break;
    }
    QTRY_VERIFY(asking.isReady());
    QCOMPARE(answer, std::optional<bool>(expected));
    // Deleted once closed, whatever the answer.
    QTRY_VERIFY(shown.isNull());
}

KAVSAR_TEST_MAIN(TestAcceptedWhileAlive)
#include "test_accepted_while_alive.moc"
