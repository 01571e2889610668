#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/debouncer.h"
#include "kit/style/dialog_result.h"
#include "kit/style/error_and_retry.h"
#include "kit/style/share_file.h"
#include "kit/style/shown_messages.h"
#include "kit/widgets/notice_bar.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QCoroTask>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace kavsar;
using namespace std::chrono_literals;

namespace {

struct Window {
    Window() {
        widget = std::make_unique<QWidget>();
        widget->resize(800, 600);
        auto* layout = new QVBoxLayout(widget.get());
        page = new QPushButton(QStringLiteral("page"), widget.get());
        layout->addWidget(page);
        widget->show();
    }
    QList<QFrame*> toasts() const { return widget->findChildren<QFrame*>(QStringLiteral("appToast")); }

    std::unique_ptr<QWidget> widget;
    QPushButton* page;
};

QString labelText(QWidget* parent, const QString& name) {
    auto* label = parent->findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

// Awaits the dialog's end as a statement of its own, the result left unread.
QCoro::Task<void> awaitDialogEnd(QDialog* dialog, bool* resumed) {
    DialogResult closed{dialog};
    co_await closed;
    *resumed = true;
}

QCoro::Task<void> awaitDialogResult(QDialog* dialog, int* result) {
    DialogResult closed{dialog};
    *result = co_await closed;
}

enum class DialogEnd { accepted, rejected, destroyed };

enum class ShownPiece { errorToast, successToast, notice, noticeBar, noticeBarUntitled };

}  // namespace

Q_DECLARE_METATYPE(DialogEnd)
Q_DECLARE_METATYPE(ShownPiece)

class TestWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void toastTitlesAndText_data();
    void toastTitlesAndText();
    void toastsStackInTheTopRightCorner();
    void toastFollowsTheWindowSize();
    void toastClosesByItself();
    void toastWithoutWindowShowsNothing();
    void noticeReplacesTheShownOne();
    void everyShownMessageIsReported_data();
    void everyShownMessageIsReported();
    void debouncerRunsOnlyTheLastAction();
    void debouncerDisposeCancels();
    void debouncerDestroyedCancels();
    void debouncerRunsAgainAfterFiring();
    void errorAndRetry_data();
    void errorAndRetry();
    void dialogResultResumes_data();
    void dialogResultResumes();
    void onlyAWrittenFileIsOpened();
};

void TestWidgets::initTestCase() {
    AppStyle::apply(*qApp);
    QVERIFY(!AppStyle::styleSheet().isEmpty());
}

void TestWidgets::toastTitlesAndText_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");

    QTest::newRow("error") << true << "Saqlashda xatolik: 500"
                           << "Error";
    QTest::newRow("success") << false << "Saqlandi"
                             << "Success";
    QTest::newRow("markup stays text") << true << "<b>x</b><img src='http://127.0.0.1:9/a.png'>"
                                       << "Error";
}

void TestWidgets::toastTitlesAndText() {
    QFETCH(bool, error);
    QFETCH(QString, message);
    Window window;
    if (error)
        AppToast::errorToast(window.page, message);
    else
        AppToast::successToast(window.page, message);
    QCOMPARE(window.toasts().size(), 1);
    QFrame* toast = window.toasts().first();
    QCOMPARE(toast->property("kind").toString(), error ? QStringLiteral("error") : QStringLiteral("success"));
    QTEST(labelText(toast, QStringLiteral("appToastTitle")), "title");
    auto* text = toast->findChild<QLabel*>(QStringLiteral("appToastMessage"));
    QCOMPARE(text->text(), message);
    QCOMPARE(text->textFormat(), Qt::PlainText);
    // The page keeps the focus and stays usable.
    QVERIFY(!toast->hasFocus());
}

void TestWidgets::toastsStackInTheTopRightCorner() {
    Window window;
    AppToast::errorToast(window.page, QStringLiteral("first"));
    AppToast::successToast(window.page, QStringLiteral("second"));
    const QList<QFrame*> toasts = window.toasts();
    QCOMPARE(toasts.size(), 2);
    auto* stack = window.widget->findChild<QWidget*>(QStringLiteral("appToastStack"));
    QVERIFY(stack->isVisible());
    QVERIFY(stack->geometry().right() > window.widget->width() - 40);
    QVERIFY(stack->geometry().top() < 40);
    // The stack covers only its cards: most of the page is left free.
    QVERIFY(stack->width() < window.widget->width() / 2);
    const QRect first = toasts[0]->geometry(), second = toasts[1]->geometry();
    QVERIFY(second.top() >= first.bottom());
    QCOMPARE(labelText(toasts[0], QStringLiteral("appToastMessage")), QStringLiteral("first"));
}

void TestWidgets::toastFollowsTheWindowSize() {
    Window window;
    AppToast::successToast(window.page, QStringLiteral("x"));
    auto* stack = window.widget->findChild<QWidget*>(QStringLiteral("appToastStack"));
    window.widget->resize(1200, 700);
    QTRY_VERIFY(stack->geometry().right() > 1200 - 40);
}

void TestWidgets::toastClosesByItself() {
    Window window;
    AppToast::errorToast(window.page, QStringLiteral("x"));
    QTest::qWait(static_cast<int>(AppToast::kDisplayTime.count()) - 500);
    QCOMPARE(window.toasts().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(window.toasts().isEmpty(), 3000);
    QTRY_VERIFY(!window.widget->findChild<QWidget*>(QStringLiteral("appToastStack"))->isVisible());
}

void TestWidgets::toastWithoutWindowShowsNothing() {
    AppToast::errorToast(nullptr, QStringLiteral("x"));
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            QApplication::topLevelWidgets().first()->findChildren<QFrame*>(QStringLiteral("appToast")).isEmpty());
}

void TestWidgets::noticeReplacesTheShownOne() {
    Window window;
    AppNotice::show(window.page, QStringLiteral("first"), 200ms);
    AppNotice::show(window.page, QStringLiteral("Video URL noto'g'ri"), 200ms);
    QList<QLabel*> notices = window.widget->findChildren<QLabel*>(QStringLiteral("appNotice"));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first()->text(), QStringLiteral("Video URL noto'g'ri"));
    auto* bar = window.widget->findChild<QWidget*>(QStringLiteral("appNoticeBar"));
    QVERIFY(bar->geometry().bottom() > window.widget->height() - 40);
    QTRY_VERIFY(window.widget->findChildren<QLabel*>(QStringLiteral("appNotice")).isEmpty());
}

void TestWidgets::everyShownMessageIsReported_data() {
    QTest::addColumn<ShownPiece>("piece");
    QTest::addColumn<QStringList>("reported");
    // With no translator installed the toasts' titles stay in English.
    QTest::newRow("error toast") << ShownPiece::errorToast << QStringList{"Error", "Saqlanmadi"};
    QTest::newRow("success toast") << ShownPiece::successToast << QStringList{"Success", "Saqlandi"};
    QTest::newRow("notice") << ShownPiece::notice << QStringList{"Manzil topilmadi"};
    QTest::newRow("notice bar") << ShownPiece::noticeBar << QStringList{"Diqqat", "Chek chiqarilmadi"};
    QTest::newRow("notice bar without a title") << ShownPiece::noticeBarUntitled << QStringList{"Chek chiqarilmadi"};
}

void TestWidgets::everyShownMessageIsReported() {
    QFETCH(ShownPiece, piece);
    Window window;
    QStringList reported;
    ShownMessages::watch([&reported](const QString& text) { reported.append(text); });
    const auto stopWatching = qScopeGuard([] { ShownMessages::watch({}); });
    switch (piece) {
    case ShownPiece::errorToast:
        AppToast::errorToast(window.page, QStringLiteral("Saqlanmadi"));
        break;
    case ShownPiece::successToast:
        AppToast::successToast(window.page, QStringLiteral("Saqlandi"));
        break;
    case ShownPiece::notice:
        AppNotice::show(window.page, QStringLiteral("Manzil topilmadi"), 200ms);
        break;
    case ShownPiece::noticeBar:
    case ShownPiece::noticeBarUntitled:
        NoticeBar::show(window.page, piece == ShownPiece::noticeBar ? QStringLiteral("Diqqat") : QString(),
                        QStringLiteral("Chek chiqarilmadi"), NoticeBar::kRed, NoticeBar::Edge::Top, 200ms);
        break;
    }
    QTEST(reported, "reported");
    // Nothing is reported for a context outside any window, where nothing shows.
    reported.clear();
    AppToast::errorToast(nullptr, QStringLiteral("x"));
    AppNotice::show(nullptr, QStringLiteral("x"), 200ms);
    QVERIFY(reported.isEmpty());
}

void TestWidgets::debouncerRunsOnlyTheLastAction() {
    Debouncer debouncer(200ms);
    QStringList ran;
    QElapsedTimer sinceLast;
    qint64 waited = 0;
    debouncer.run([&] { ran << "first"; });
    QTest::qWait(60);
    debouncer.run([&] { ran << "second"; });
    QTest::qWait(60);
    debouncer.run([&] {
        waited = sinceLast.elapsed();
        ran << "third";
    });
    sinceLast.start();
    QTest::qWait(100);
    QVERIFY(ran.isEmpty());
    QTRY_COMPARE(ran, QStringList{QStringLiteral("third")});
    QVERIFY(waited >= 190);
    QTest::qWait(300);
    QCOMPARE(ran.size(), 1);
}

void TestWidgets::debouncerDisposeCancels() {
    Debouncer debouncer(100ms);
    bool ran = false;
    debouncer.run([&] { ran = true; });
    debouncer.dispose();
    QTest::qWait(250);
    QVERIFY(!ran);
}

void TestWidgets::debouncerDestroyedCancels() {
    bool ran = false;
    {
        Debouncer debouncer(50ms);
        debouncer.run([&] { ran = true; });
    }
    QTest::qWait(150);
    QVERIFY(!ran);
}

void TestWidgets::debouncerRunsAgainAfterFiring() {
    Debouncer debouncer(50ms);
    int runs = 0;
    debouncer.run([&] {
        ++runs;
        debouncer.run([&] { ++runs; });
    });
    QTRY_COMPARE(runs, 2);
    QTest::qWait(150);
    QCOMPARE(runs, 2);
}

void TestWidgets::errorAndRetry_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("short") << "Ma'lumot olishda xatolik: 500";
    QTest::newRow("very long") << QString("Serverga ulanib bo'lmadi, keyinroq qayta urinib ko'ring. ").repeated(40);
}

void TestWidgets::errorAndRetry() {
    QFETCH(QString, message);
    int retries = 0;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new ErrorAndRetry(
        message, [&] { ++retries; }, &window);
    layout->addWidget(view);
    window.resize(360, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = view->findChild<QFrame*>(QStringLiteral("errorAndRetryBox"));
    auto* button = view->findChild<QPushButton*>(QStringLiteral("errorAndRetryButton"));
    QCOMPARE(box->height(), ErrorAndRetry::kBoxHeight);
    QCOMPARE(button->text(), QStringLiteral("Retry"));
    QVERIFY(button->isVisible());
    // The button stays inside the box whatever the message's length.
    QVERIFY(box->rect().contains(button->geometry()));
    QCOMPARE(view->message(), message);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(retries, 1);
}

void TestWidgets::dialogResultResumes_data() {
    QTest::addColumn<DialogEnd>("end");
    QTest::addColumn<int>("expected");
    QTest::newRow("accepted") << DialogEnd::accepted << int(QDialog::Accepted);
    QTest::newRow("rejected") << DialogEnd::rejected << int(QDialog::Rejected);
    QTest::newRow("destroyed first") << DialogEnd::destroyed << int(QDialog::Rejected);
}

void TestWidgets::dialogResultResumes() {
    QFETCH(DialogEnd, end);
    QFETCH(int, expected);
    auto* first = new QDialog;
    auto* second = new QDialog;
    bool resumed = false;
    int result = -1;
    QCoro::Task<void> ending = awaitDialogEnd(first, &resumed);
    QCoro::Task<void> reading = awaitDialogResult(second, &result);
    QVERIFY(!resumed);
    switch (end) {
    case DialogEnd::accepted:
        first->accept();
        second->accept();
        break;
    case DialogEnd::rejected:
        first->reject();
        second->reject();
        break;
    case DialogEnd::destroyed:
        break;
    }
    delete first;
    delete second;
    QTRY_VERIFY(ending.isReady());
    QTRY_VERIFY(reading.isReady());
    QVERIFY(resumed);
    QCOMPARE(result, expected);
}

// What is not a file the program wrote never reaches the desktop's opener (which would open
// a folder, or a program named like the missing file).
void TestWidgets::onlyAWrittenFileIsOpened() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!openLocalFile(QString()));
    QVERIFY(!openLocalFile(dir.path()));
    QVERIFY(!openLocalFile(dir.filePath(QStringLiteral("missing.xlsx"))));
    QVERIFY(!openLocalFile(QStringLiteral("https://127.0.0.1/a.xlsx")));
}

KAVSAR_TEST_MAIN(TestWidgets)
#include "test_widgets.moc"
