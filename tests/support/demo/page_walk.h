#pragma once

// What the walks over every built page share: the paths they visit, waiting until a page has
// had its say, and the messages that say an answer could not be read.

#include "demo_program.h"
#include "support/http/request_watch.h"

#include "shell/root/app.h"
#include "shell/root/app_view.h"
#include "shell/router/app_router.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>

namespace kavsar::demo::walk {

// The signed-in pages: the signed-out ones send the owner back home.
inline QStringList signedInPaths(DemoProgram& program) {
    QStringList paths = program.app().view()->appRouter().builtPagePaths();
    paths.removeIf(
        [](const QString& path) { return path == u"/login" || path.startsWith(QLatin1String("/register")); });
    return paths;
}

// A page sends its first requests as it opens, and the answers on loopback take
// milliseconds: once no request has arrived for this long, the page has had its say.
// KAVSAR_WALK_QUIET_MS stretches it for slow runs (scripts/memcheck).
inline qint64 quietMs() {
    static const qint64 quiet = qEnvironmentVariableIntValue("KAVSAR_WALK_QUIET_MS") > 0
                                    ? qEnvironmentVariableIntValue("KAVSAR_WALK_QUIET_MS")
                                    : 300;
    return quiet;
}

// The replies the program has open, watched from the first wait on (a walk signs in with one).
inline testing::RequestWatch& openReplies() {
    static testing::RequestWatch* const watch = new testing::RequestWatch(qApp);
    return *watch;
}

// Quiet is no new request and none of the program's replies open for quietMs(): the page has
// read what it asked for, however long a loaded machine kept the answers on their way.
inline void waitUntilQuiet(DemoServer& server) {
    const qint64 quietMs = walk::quietMs();
    const qint64 longestMs = 10 * quietMs;
    const testing::RequestWatch& replies = openReplies();
    QElapsedTimer total;
    total.start();
    QElapsedTimer quiet;
    quiet.start();
    qsizetype seen = server.http().requestCount();
    while (quiet.elapsed() < quietMs && total.elapsed() < longestMs) {
        QTest::qWait(25);
        const qsizetype now = server.http().requestCount();
        if (now != seen || replies.outstanding() > 0) {
            seen = now;
            quiet.restart();
        }
    }
}

// Dialogs are shown, never run in a loop of their own, so one left open blocks nothing;
// closing them keeps each step to the page it is about.
inline void rejectOpenDialogs() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
}

// A bar of NoticeBar::show (kit/widgets/notice_bar.h): its text is named after it.
inline bool isNoticeBar(const QFrame* frame) {
    return frame->findChild<QLabel*>(frame->objectName() + QStringLiteral("Text"), Qt::FindDirectChildrenOnly);
}

// Toasts and notice bars belong to the window and outlive their page by seconds: dropped, they
// leave each step to be judged by what it showed itself.
inline void clearNotices() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("appToast")))
            delete card;
        for (QWidget* notice : window->findChildren<QWidget*>(QStringLiteral("appNotice")))
            delete notice;
        for (QFrame* bar : window->findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
            if (isNoticeBar(bar))
                delete bar;
        }
    }
}

// A text as the user reads it: markup gone, surrounding space gone.
inline QString plainText(const QString& text) {
    if (Qt::mightBeRichText(text))
        return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
    return text.trimmed();
}

// What a user can read on the visible widgets under `root`.
inline QStringList shownTexts(QWidget* root) {
    QStringList texts;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->isVisible())
            continue;
        if (widget->isWindow())
            texts.append(widget->windowTitle());
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts.append(label->textFormat() == Qt::PlainText ? label->text() : plainText(label->text()));
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text() << button->toolTip();
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            texts.append(field->placeholderText());
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts.append(tabs->tabText(i));
        }
        if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
            for (int section = 0; section < header->count(); ++section) {
                if (!header->isSectionHidden(section))
                    texts.append(header->model()->headerData(section, header->orientation()).toString());
            }
        }
    }
    for (QString& text : texts)
        text = text.trimmed();
    texts.removeAll(QString());
    return texts;
}

// Collects, for the whole run, the messages that say an answer could not be read.
class ReadErrorLog {
public:
    ReadErrorLog() {
        s_errors.clear();
        s_previous = qInstallMessageHandler(record);
    }
    ~ReadErrorLog() { qInstallMessageHandler(s_previous); }
    ReadErrorLog(const ReadErrorLog&) = delete;
    ReadErrorLog& operator=(const ReadErrorLog&) = delete;

    QStringList errors() const { return s_errors; }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QLatin1String("JSON value")) || message.contains(QLatin1String("malformed JSON")))
            s_errors.append(message);
        s_previous(type, context, message);
    }

    static inline QStringList s_errors;
    static inline QtMessageHandler s_previous = nullptr;
};

}  // namespace kavsar::demo::walk
