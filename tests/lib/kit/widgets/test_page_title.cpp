// One header per page: a host's way back beside the page's own title, a title that repeats the
// shell's hidden, and a page's own app bar following the shell's title bar.

#include "core/translation/tr.h"
#include "kit/widgets/page_title.h"
#include "support/main/test_main.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace kavsar;

namespace {

enum class TitleShape { AloneInColumn, InRowWithAction, InsideInnerPage, Unmarked };

// A page of the given shape: a title, a body under it, and a refresh button beside the title
// where the shape has one.
std::unique_ptr<QWidget> pageOf(TitleShape shape, QLabel*& title) {
    auto page = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(page.get());
    column->setContentsMargins(0, 0, 0, 0);
    QWidget* holder = page.get();
    QVBoxLayout* into = column;
    if (shape == TitleShape::InsideInnerPage) {
        holder = new QWidget(page.get());
        into = new QVBoxLayout(holder);
        column->addWidget(holder, 1);
    }
    title = new QLabel(QStringLiteral("Hisobot"), holder);
    title->setObjectName(QStringLiteral("ownTitle"));
    if (shape == TitleShape::InRowWithAction) {
        auto* row = new QHBoxLayout;
        row->addWidget(title, 1);
        auto* action = new QToolButton(holder);
        action->setObjectName(QStringLiteral("ownAction"));
        row->addWidget(action);
        into->addLayout(row);
    } else {
        into->addWidget(title);
    }
    auto* body = new QWidget(holder);
    body->setMinimumHeight(300);
    into->addWidget(body, 1);
    if (shape != TitleShape::Unmarked)
        markPageTitle(*title, Qt::black);
    return page;
}

// A frame as the shell makes it: its title bar names the page it holds.
std::unique_ptr<QWidget> shellFrame(const QString& shownTitle) {
    auto frame = std::make_unique<QWidget>();
    frame->setProperty(kShellTitleBar, true);
    frame->setProperty(kShellTitleText, shownTitle);
    new QVBoxLayout(frame.get());
    return frame;
}

}  // namespace

Q_DECLARE_METATYPE(TitleShape)

class TestPageTitle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz_UZ"));
    }

    // The host's arrow shares the title's row, left of it; without a marked title the host is told
    // to show a way back of its own.
    void theWayBackStandsBesideTheTitle_data() {
        QTest::addColumn<TitleShape>("shape");
        QTest::newRow("alone in a column") << TitleShape::AloneInColumn;
        QTest::newRow("in a row with an action") << TitleShape::InRowWithAction;
        QTest::newRow("inside a page in the page") << TitleShape::InsideInnerPage;
        QTest::newRow("not marked") << TitleShape::Unmarked;
    }
    void theWayBackStandsBesideTheTitle() {
        QFETCH(TitleShape, shape);
        QLabel* title = nullptr;
        std::unique_ptr<QWidget> page = pageOf(shape, title);
        int backs = 0;
        QToolButton* back = addWayBackToTitle(*page, *m_tr, [&backs] { ++backs; });
        if (shape == TitleShape::Unmarked) {
            QVERIFY(!back);
            return;
        }
        QVERIFY(back);
        page->resize(600, 400);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        const QRect arrow(back->mapTo(page.get(), QPoint()), back->size());
        const QRect named(title->mapTo(page.get(), QPoint()), title->size());
        // One row: the arrow's middle within the title's height, not on a row above it.
        QVERIFY2(arrow.center().y() >= named.top() && arrow.center().y() <= named.bottom(),
                 qPrintable(QStringLiteral("arrow %1, title %2-%3")
                                .arg(arrow.center().y())
                                .arg(named.top())
                                .arg(named.bottom())));
        QVERIFY(arrow.right() < named.left());
        QVERIFY(title->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(backs, 1);
    }

    // A title that says again what the shell's title bar says is hidden there, and only there.
    void aTitleRepeatingTheShellsIsHidden_data() {
        QTest::addColumn<bool>("inShell");
        QTest::addColumn<QString>("shellTitle");
        QTest::addColumn<bool>("wayBack");
        QTest::addColumn<bool>("shown");
        QTest::newRow("same words") << true << QStringLiteral("Hisobot") << false << false;
        QTest::newRow("same words, other case and spaces") << true << QStringLiteral(" hisobot ") << false << false;
        QTest::newRow("other words") << true << QStringLiteral("Hisobotlar") << false << true;
        QTest::newRow("beside a way back") << true << QStringLiteral("Hisobot") << true << true;
        QTest::newRow("outside the shell") << false << QStringLiteral("Hisobot") << false << true;
    }
    void aTitleRepeatingTheShellsIsHidden() {
        QFETCH(bool, inShell);
        QFETCH(QString, shellTitle);
        QFETCH(bool, wayBack);
        QFETCH(bool, shown);
        QLabel* title = nullptr;
        std::unique_ptr<QWidget> page = pageOf(TitleShape::InRowWithAction, title);
        if (wayBack)
            QVERIFY(addWayBackToTitle(*page, *m_tr, [] {}));
        std::unique_ptr<QWidget> frame = inShell ? shellFrame(shellTitle) : std::make_unique<QWidget>();
        if (!frame->layout())
            new QVBoxLayout(frame.get());
        frame->layout()->addWidget(page.release());
        frame->resize(600, 400);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        QCOMPARE(title->isVisible(), shown);
        // The action beside the title keeps its place at the row's end.
        auto* action = frame->findChild<QToolButton*>(QStringLiteral("ownAction"));
        QTRY_VERIFY(action->mapTo(frame.get(), QPoint()).x() > frame->width() / 2);
    }

    // A page learns, whenever it is shown, whether the shell's title bar stands over it: moved
    // from a frame of the shell to a plain one it shows its own bar again, and its title with it.
    void aPageFollowsTheFrameItIsShownIn() {
        QLabel* title = nullptr;
        std::unique_ptr<QWidget> page = pageOf(TitleShape::AloneInColumn, title);
        QList<bool> heard;
        followShellTitleBar(*page, [&heard](bool under) { heard.append(under); });
        std::unique_ptr<QWidget> shell = shellFrame(QStringLiteral("Hisobot"));
        auto plain = std::make_unique<QWidget>();
        new QVBoxLayout(plain.get());
        QWidget* shown = page.release();
        shell->layout()->addWidget(shown);
        shell->show();
        QTRY_COMPARE(heard, QList<bool>{true});
        QVERIFY(!title->isVisible());
        plain->layout()->addWidget(shown);
        plain->show();
        shown->show();
        QTRY_COMPARE(heard, (QList<bool>{true, false}));
        QVERIFY(title->isVisible());
        QVERIFY(!underShellTitleBar(shown));
    }

    // A band drawn blue of its own turns plain under the shell's title bar.
    void aTitleBandIsPlainUnderTheShell_data() {
        QTest::addColumn<bool>("inShell");
        QTest::addColumn<QString>("style");
        QTest::newRow("in the shell") << true << QStringLiteral("color:black;");
        QTest::newRow("alone") << false << QStringLiteral("background:blue;color:white;");
    }
    void aTitleBandIsPlainUnderTheShell() {
        QFETCH(bool, inShell);
        QFETCH(QString, style);
        auto page = std::make_unique<QWidget>();
        auto* band = new QLabel(QStringLiteral("Hodimlar"), page.get());
        new QVBoxLayout(page.get());
        page->layout()->addWidget(band);
        plainUnderShellTitleBar(*page, *band, QStringLiteral("background:blue;color:white;"),
                                QStringLiteral("color:black;"));
        std::unique_ptr<QWidget> frame = inShell ? shellFrame(QStringLiteral("Joriy xodimlar")) : std::make_unique<QWidget>();
        if (!frame->layout())
            new QVBoxLayout(frame.get());
        frame->layout()->addWidget(page.release());
        frame->show();
        QTRY_COMPARE(band->styleSheet(), style);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
};

KAVSAR_TEST_MAIN(TestPageTitle)
#include "test_page_title.moc"
