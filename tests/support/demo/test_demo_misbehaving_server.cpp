// Every built page against a server that misbehaves: the owner opens each page while the demo's
// answers are dropped, replaced by a proxy's page, spoilt in their value types, cut, refused or
// faulted (support/http/answer_mangler.h). No page may crash, stall the event loop or keep
// asking, show a raw body, a type name or a reader's message, report success, or show the data
// a fault's body carries; and a page whose read failed must say so, not look like a page of
// nothing.
//
// What pages still show is listed in misbehaving_server_findings.txt, one "<path> <misbehaviour>"
// a line: a finding not listed fails the walk, and so does a listed one that no longer happens,
// so the list only shrinks.

#include "page_walk.h"
#include "support/http/answer_mangler.h"
#include "support/main/test_main.h"
#include "support/main/test_shard.h"

#include "kit/style/error_and_retry.h"
#include "kit/style/shown_messages.h"
#include "kit/widgets/notice_bar.h"
#include "toolkit/router/router.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>

using namespace kavsar;
using testing::Misbehaviour;

namespace {

// How long this thread has waited, runnable, for a processor (Linux's schedstat; 0 where the
// kernel keeps none). A slice of the event loop that stood still only while the suite's other
// tests had the cores is the machine's load, not the page's stall.
qint64 waitedForProcessorMs() {
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() / 1000000 : 0;
}

// Texts that are a body, a type or a reader's message rather than words for a user.
const QStringList& rawMarks() {
    static const QStringList marks{
        QStringLiteral("<html"),       QStringLiteral("<!DOCTYPE"),
        QStringLiteral("Bad Gateway"), QStringLiteral("{\""),
        QStringLiteral("at com."),     QStringLiteral("Exception"),
        QStringLiteral("HttpFailure"), QStringLiteral("JSON value"),
        QStringLiteral("malformed"),   QStringLiteral("expected array"),
        QStringLiteral("ServerFault"), QStringLiteral("ServerRefusal"),
    };
    return marks;
}

// A text with one of the marks, or a name qualified the C++ way ("std::", "kavsar::…").
bool showsRaw(const QString& text) {
    static const QRegularExpression qualified(QStringLiteral("\\b[A-Za-z_][A-Za-z0-9_]*::[A-Za-z_]"));
    for (const QString& mark : rawMarks()) {
        if (text.contains(mark, Qt::CaseInsensitive))
            return true;
    }
    return qualified.match(text).hasMatch();
}

// Under these every answer spoilt is a failure (a spoilt type or a cut body may still read),
// so a success said meanwhile is said of nothing.
bool everyAnswerFails(Misbehaviour misbehaviour) {
    return misbehaviour != Misbehaviour::WrongValueTypes && misbehaviour != Misbehaviour::CutBody;
}

// What the item views show beyond the labels: a body can land in a list's rows as well.
void appendItemTexts(QWidget* root, QStringList& texts) {
    constexpr int kRowsLooked = 40;
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!view->isVisible() || !model)
            continue;
        for (int row = 0; row < std::min(model->rowCount(), kRowsLooked); ++row) {
            for (int column = 0; column < model->columnCount(); ++column)
                texts.append(model->index(row, column).data(Qt::DisplayRole).toString());
        }
    }
    for (QTextEdit* edit : root->findChildren<QTextEdit*>()) {
        if (edit->isVisible())
            texts.append(edit->toPlainText());
    }
    for (QPlainTextEdit* edit : root->findChildren<QPlainTextEdit*>()) {
        if (edit->isVisible())
            texts.append(edit->toPlainText());
    }
}

// A toast titled "Success", or a notice bar in the kit's green or with the tick before its text.
bool saysSuccess(const QWidget* window) {
    for (const QWidget* toast : window->findChildren<QWidget*>(QStringLiteral("appToast"))) {
        if (toast->isVisible() && toast->property("kind").toString() == u"success")
            return true;
    }
    for (const QFrame* bar : window->findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
        if (!bar->isVisible() || !demo::walk::isNoticeBar(bar))
            continue;
        const QLabel* icon = bar->findChild<QLabel*>(bar->objectName() + QStringLiteral("Icon"));
        if (bar->styleSheet().contains(NoticeBar::kGreen.name()) ||
            (icon && icon->property("iconName").toString() == u"check_circle"))
            return true;
    }
    return false;
}

// Under these a read the page made failed outright; a spoilt type may still read as something.
bool readFails(Misbehaviour misbehaviour) {
    return misbehaviour != Misbehaviour::WrongValueTypes;
}

// Words with which a text says that something failed, in the walk's language: "xato(lik)",
// "... bo‘lmadi", "... yuklanmadi", "Server bilan aloqa yo‘q". "... topilmadi" and "mavjud emas"
// are not among them: they are what an empty page says, which is what a failure must not read as.
bool tellsFailure(const QString& text) {
    static const QRegularExpression words(
        QStringLiteral("xato|bo.lmadi|yuklanmadi|o.qilmadi|bajarilmadi|olinmadi|aloqa yo.q|muvaffaqiyatsiz"),
        QRegularExpression::CaseInsensitiveOption);
    return words.match(text).hasMatch();
}

// The kit's error box (its text is painted, no label carries it) or a text that tells a failure,
// on the page or in a dialog over it.
bool pageTellsFailure(QWidget* page) {
    QList<QWidget*> roots;
    if (page)
        roots.append(page);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QDialog*>(window))
            roots.append(window);
    }
    for (QWidget* root : std::as_const(roots)) {
        const QList<ErrorAndRetry*> boxes = root->findChildren<ErrorAndRetry*>();
        if (std::any_of(boxes.cbegin(), boxes.cend(), [](const ErrorAndRetry* box) { return box->isVisible(); }))
            return true;
        QStringList texts = demo::walk::shownTexts(root);
        appendItemTexts(root, texts);
        if (std::any_of(texts.cbegin(), texts.cend(), tellsFailure))
            return true;
    }
    return false;
}

struct WalkItem {
    QString path;
    Misbehaviour misbehaviour;
};

// Each page is opened four times: under a proxy's page, under spoilt value types (the two that
// pages most often show as they came), under one of the answers that fail a call outright and
// under one of those that end the session, these two in turn from page to page. Every page
// meets each kind of failure it could tell apart and each misbehaviour some thirty pages, at a
// third of what every page under every misbehaviour would take. (A fault with the real body is
// judged against the page loaded and failed plainly, two visits more: visit() below.)
QList<WalkItem> walkItems(const QStringList& paths) {
    const QList<Misbehaviour> failing{Misbehaviour::DropLate, Misbehaviour::CutBody, Misbehaviour::ServerError,
                                      Misbehaviour::ServerErrorWithTrace, Misbehaviour::ServerErrorWithRealBody};
    const QList<Misbehaviour> endingSession{Misbehaviour::Unauthorized, Misbehaviour::UnauthorizedWithBody,
                                            Misbehaviour::Forbidden, Misbehaviour::ForbiddenWithBody,
                                            Misbehaviour::ForbiddenWithRealBody};
    QList<WalkItem> items;
    for (qsizetype index = 0; index < paths.size(); ++index) {
        items.append({paths[index], Misbehaviour::HtmlPageWith200});
        items.append({paths[index], Misbehaviour::WrongValueTypes});
        items.append({paths[index], failing[index % failing.size()]});
        items.append({paths[index], endingSession[index % endingSession.size()]});
    }
    return items;
}

QString findingOf(const QString& path, Misbehaviour misbehaviour) {
    return path + u' ' + testing::misbehaviourName(misbehaviour);
}

// The findings still known, as "<path> <misbehaviour>" lines; "#" starts a comment.
QSet<QString> knownFindings(bool* read) {
    QFile file(qEnvironmentVariable("KAVSAR_SOURCE_DIR") +
               QStringLiteral("/tests/support/demo/misbehaving_server_findings.txt"));
    *read = file.open(QIODevice::ReadOnly | QIODevice::Text);
    QSet<QString> findings;
    while (*read && !file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).section(u'#', 0, 0).simplified();
        if (!line.isEmpty())
            findings.insert(line);
    }
    return findings;
}

}  // namespace

class TestDemoMisbehavingServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        bool read = false;
        m_known = knownFindings(&read);
        QVERIFY2(read, "misbehaving_server_findings.txt was not found (KAVSAR_SOURCE_DIR)");
        QVERIFY(m_program.start());
        signIn();
    }

    void everyPageUnderEveryMisbehaviour() {
        const QStringList paths = demo::walk::signedInPaths(m_program);
        QVERIFY(paths.contains(QStringLiteral("/trade-window")));
        const QList<WalkItem> walk = walkItems(paths);
        // A line for a page or misbehaviour the walk no longer has would never be checked.
        QSet<QString> stale = m_known;
        for (const WalkItem& item : walk)
            stale.remove(findingOf(item.path, item.misbehaviour));
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("listed but not walked: ") + stale.values().join(u", ")));
        const QList<WalkItem> items = testing::TestShard::current().of(walk);
        QVERIFY(!items.isEmpty());
        testing::AnswerMangler mangler(m_program.server().http(), [this](const testing::RecordedRequest& request) {
            const bool spoilt = request.path.startsWith(QLatin1String("/api/")) &&
                                !request.path.startsWith(QLatin1String("/api/auth/"));
            if (spoilt)
                m_spoilt.append(QString::fromLatin1(request.requestLine));
            return spoilt;
        });
        QStringList faults;
        QStringList found;
        qsizetype spoilt = 0;
        for (const WalkItem& item : items) {
            visit(item, mangler, faults, found);
            spoilt += mangler.takeSpoiltCount();
            if (QTest::currentTestFailed())
                return;
        }
        QStringList gone;
        for (const WalkItem& item : items) {
            const QString finding = findingOf(item.path, item.misbehaviour);
            if (m_known.contains(finding) && !found.contains(finding))
                gone.append(finding);
        }
        // One line each, past the test's cap on messages: a message of them all would be cut short.
        for (const QString& fault : std::as_const(faults))
            std::fprintf(stderr, "FINDING %s\n", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 findings, each in a line above").arg(faults.size())));
        QVERIFY2(gone.isEmpty(),
                 qPrintable(QStringLiteral("\nno longer found, take off the list:\n") + gone.join(u'\n')));
        // The walk is only worth something where the pages asked and were answered badly.
        QVERIFY(spoilt > items.size());
    }

private:
    void signIn() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        demo::walk::waitUntilQuiet(m_program.server());
    }

    // What the windows show, and whether a toast among them says something succeeded.
    struct Shown {
        QStringList texts;
        bool success = false;
        // A failure told on the page, in a dialog, or by a toast or notice meanwhile.
        bool failureTold = false;
        // The session ended: the sign-in page is what the user sees of it.
        bool signedOut = false;
        // The requests whose answers were spoilt while the page opened.
        QStringList spoilt;
    };

    // Opens the page (from another one) under the misbehaviour and gives what it shows once it
    // has settled; then tidies up after it, signing in again where it ended the session.
    Shown open(const WalkItem& item, testing::AnswerMangler& mangler, QStringList& faults) {
        toolkit::router::Router& router = m_program.router();
        if (router.currentLocation() == item.path) {
            router.go(item.path == u"/a" ? QStringLiteral("/trade-window") : QStringLiteral("/a"));
            demo::walk::waitUntilQuiet(m_program.server());
        }
        Shown shown;
        m_spoilt.clear();
        ShownMessages::watch([&shown](const QString& text) {
            shown.failureTold = shown.failureTold || tellsFailure(text);
        });
        mangler.setMisbehaviour(item.misbehaviour);
        router.go(item.path);
        const QString settling = settle();
        if (!settling.isEmpty())
            faults.append(findingOf(item.path, item.misbehaviour) + QStringLiteral(": ") + settling);
        ShownMessages::watch({});
        shown.spoilt = m_spoilt;
        shown.signedOut = router.currentLocation() == u"/login";
        shown.failureTold = shown.failureTold || pageTellsFailure(router.currentPage());
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            shown.texts.append(demo::walk::shownTexts(window));
            appendItemTexts(window, shown.texts);
            shown.success = shown.success || saysSuccess(window);
        }
        mangler.setMisbehaviour(Misbehaviour::None);
        demo::walk::clearNotices();
        demo::walk::rejectOpenDialogs();
        if (router.currentLocation() == u"/login")
            signIn();
        return shown;
    }

    // The texts the page shows of its data: there when it loads, gone when its answers fail.
    QSet<QString> dataTexts(const QString& path, testing::AnswerMangler& mangler, QStringList& faults) {
        const Shown loaded = open({path, Misbehaviour::None}, mangler, faults);
        const Shown failed = open({path, Misbehaviour::ServerError}, mangler, faults);
        QSet<QString> data(loaded.texts.cbegin(), loaded.texts.cend());
        for (const QString& text : failed.texts)
            data.remove(text);
        return data;
    }

    // Opens the page under the misbehaviour and judges what it shows.
    void visit(const WalkItem& item, testing::AnswerMangler& mangler, QStringList& faults, QStringList& found) {
        const QString place = findingOf(item.path, item.misbehaviour);
        // A fault carrying the real answer's body must show as much of its data as a fault
        // without one: none.
        const QSet<QString> data = item.misbehaviour == Misbehaviour::ServerErrorWithRealBody
                                       ? dataTexts(item.path, mangler, faults)
                                       : QSet<QString>();
        const Shown shown = open(item, mangler, faults);
        QStringList wrong;
        for (const QString& text : shown.texts) {
            if (showsRaw(text) && !wrong.contains(text))
                wrong.append(QStringLiteral(" shows: ") + text.left(300));
            else if (data.contains(text))
                wrong.append(QStringLiteral(" shows the data of a failed answer: ") + text.left(300));
        }
        if (shown.success && everyAnswerFails(item.misbehaviour))
            wrong.append(QStringLiteral(" says it succeeded"));
        if (readFails(item.misbehaviour) && !shown.spoilt.isEmpty() && !shown.signedOut && !shown.failureTold)
            wrong.append(QStringLiteral(" shows its failed read as an ordinary page (") +
                         shown.spoilt.mid(0, 3).join(QStringLiteral(", ")) + u')');
        wrong.removeDuplicates();
        if (wrong.isEmpty())
            return;
        found.append(place);
        if (!m_known.contains(place)) {
            for (const QString& what : std::as_const(wrong))
                faults.append(place + what);
        }
    }

    // Waits until no request has come for a while, as the walks do, but with room for a page that
    // asks again after a failure. Empty when the page settled; else what went wrong.
    QString settle() {
        // A second's stall at the usual quiet of 300 ms, stretched with it for slow runs.
        const qint64 quietFor = demo::walk::quietMs();
        const qint64 longestMs = 20 * quietFor;
        const qint64 stallMs = quietFor * 10 / 3;
        QElapsedTimer total;
        total.start();
        // Since the last request came, and since the last one came or a reply was open: asking
        // again is judged by the requests alone, while an answer still on its way (a loaded
        // machine keeps them on the managers' threads) holds the judgement back until it is read.
        QElapsedTimer asked;
        asked.start();
        QElapsedTimer quiet;
        quiet.start();
        qint64 longestSlice = 0;
        qsizetype seen = m_program.server().http().requestCount();
        const testing::RequestWatch& replies = demo::walk::openReplies();
        while (quiet.elapsed() < quietFor && total.elapsed() < longestMs) {
            QElapsedTimer slice;
            slice.start();
            const qint64 waitedBefore = waitedForProcessorMs();
            QTest::qWait(25);
            longestSlice = std::max(longestSlice, slice.elapsed() - (waitedForProcessorMs() - waitedBefore));
            const qsizetype now = m_program.server().http().requestCount();
            if (now != seen) {
                seen = now;
                asked.restart();
                quiet.restart();
            } else if (replies.outstanding() > 0) {
                quiet.restart();
            }
        }
        if (longestSlice > stallMs)
            return QStringLiteral("the event loop stood still for %1 ms").arg(longestSlice);
        if (asked.elapsed() < quietFor) {
            const QList<testing::RecordedRequest> requests = m_program.server().http().requests();
            QStringList last;
            for (qsizetype index = std::max<qsizetype>(0, requests.size() - 4); index < requests.size(); ++index)
                last.append(QString::fromLatin1(requests[index].requestLine));
            return QStringLiteral("still asking after %1 ms: ").arg(longestMs) + last.join(QStringLiteral(", "));
        }
        return {};
    }

    demo::DemoProgram m_program;
    QSet<QString> m_known;
    QStringList m_spoilt;
};

KAVSAR_TEST_MAIN(TestDemoMisbehavingServer)
#include "test_demo_misbehaving_server.moc"
