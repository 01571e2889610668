// Every check box and switch of every built page clicked once against the demo server: a
// click may reload, rebuild or delete what it sits in, and the program must live through it
// (a check box was once deleted inside its own click).

#include "page_walk.h"
#include "support/main/test_main.h"
#include "support/main/test_shard.h"

#include "kit/widgets/toggle_switch.h"
#include "toolkit/router/router.h"

#include <QCheckBox>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using namespace kavsar;

namespace {

// A check box takes clicks on its box and its text only, and it may be laid out much wider.
QPoint checkBoxClickPoint(QAbstractButton* button) {
    auto* box = qobject_cast<QCheckBox*>(button);
    if (!box)
        return button->rect().center();
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
}

// A page with a row of switches: the walk is only worth something where it finds them. The
// walk is shared out among shards page by page, and most pages hold none, so the shard that
// walks this page is the one to tell.
constexpr QStringView kPageWithSwitches = u"/botsettings";

}  // namespace

class TestDemoCheckBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        connect(&m_program.server(), &demo::DemoServer::unknownRequest, this,
                [this](const QString& line) { m_unknown.append(line); });
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void everyCheckBoxAndSwitchClickedOnce() {
        toolkit::router::Router& router = m_program.router();
        const QStringList paths = demo::walk::signedInPaths(m_program);
        QVERIFY(paths.contains(kPageWithSwitches));
        const QStringList shardPaths = testing::TestShard::current().of(paths);
        QVERIFY(!shardPaths.isEmpty());
        for (const QString& path : shardPaths) {
            router.go(path);
            demo::walk::waitUntilQuiet(m_program.server());
            const QString shown = router.currentLocation();
            QList<QPointer<QAbstractButton>> buttons;
            for (QCheckBox* box : router.currentPage()->findChildren<QCheckBox*>())
                buttons.append(box);
            for (ToggleSwitch* toggle : router.currentPage()->findChildren<ToggleSwitch*>())
                buttons.append(toggle);
            qsizetype clicked = 0;
            for (const QPointer<QAbstractButton>& button : buttons) {
                // Gone with what an earlier click rebuilt, or not offered to the user now.
                if (!button || !button->isVisible() || !button->isEnabled())
                    continue;
                const QString name = button->objectName().isEmpty() ? button->text() : button->objectName();
                QTest::mouseClick(button, Qt::LeftButton, {}, checkBoxClickPoint(button));
                ++clicked;
                demo::walk::waitUntilQuiet(m_program.server());
                demo::walk::rejectOpenDialogs();
                QVERIFY2(m_unknown.isEmpty(),
                         qPrintable(path + u' ' + name + QStringLiteral(" asked: ") + m_unknown.join(u", ")));
                QVERIFY2(m_readErrors.errors().isEmpty(),
                         qPrintable(path + u' ' + name + QStringLiteral(": ") + m_readErrors.errors().join(u"; ")));
                // A click that led elsewhere: back to the page, whose other boxes are new ones.
                if (router.currentLocation() != shown) {
                    router.go(shown);
                    demo::walk::waitUntilQuiet(m_program.server());
                }
            }
            if (path == kPageWithSwitches)
                QVERIFY2(clicked > 0, qPrintable(path + QStringLiteral(" showed no switch to click")));
        }
    }

private:
    demo::walk::ReadErrorLog m_readErrors;
    demo::DemoProgram m_program;
    QStringList m_unknown;
};

KAVSAR_TEST_MAIN(TestDemoCheckBoxes)
#include "test_demo_check_boxes.moc"
