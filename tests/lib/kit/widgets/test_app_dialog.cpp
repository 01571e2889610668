// The dialog frame: title row, Escape, sizing to content, centring on its window, and the
// confirmation asked before actions that cannot be taken back.
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;

class TestAppDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void titleRowAndItsCloseButton();
    void escapeRejects();
    void colouredHeadingReachesTheEdges();
    void aDialogThatIsNotClosableStaysOpen_data();
    void aDialogThatIsNotClosableStaysOpen();
    void plainDialogIsSizedToItsContentAndCentred();
    void smallDialogIsAtLeastTheControlSetsWidth();
    void placedOnlyOnItsFirstShow();
    void growsWhenAnErrorLineAppears();
    void dialogTypeWindowClosesOnEscape();
    void confirmRunsTheActionOnlyWhenConfirmed_data();
    void confirmRunsTheActionOnlyWhenConfirmed();
    void confirmationTakesEnterAsCancel();

private:
    std::unique_ptr<QWidget> m_window;
};

void TestAppDialog::initTestCase() {
    AppStyle::apply(*qApp);
    DialogFrame::install(*qApp);
    DialogFrame::install(*qApp);
    QCOMPARE(qApp->findChildren<DialogFrame*>(QString(), Qt::FindDirectChildrenOnly).size(), qsizetype(1));
}

void TestAppDialog::init() {
    m_window = std::make_unique<QWidget>();
    // Inside the offscreen screen (800 × 600), so centring is not moved by the screen edges.
    m_window->setGeometry(50, 40, 700, 520);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestAppDialog::cleanup() {
    m_window.reset();
}

void TestAppDialog::titleRowAndItsCloseButton() {
    AppDialog dialog(QStringLiteral("Ushlab turilganlar"), m_window.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ushlab turilganlar"));
    auto* title = dialog.findChild<QLabel*>(QStringLiteral("appDialogTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Ushlab turilganlar"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    dialog.setTitle(QStringLiteral("<b>Yangi</b>"));
    QCOMPARE(dialog.title(), QStringLiteral("<b>Yangi</b>"));
    dialog.show();
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    auto* close = dialog.findChild<QToolButton*>(QStringLiteral("appDialogClose"));
    QVERIFY(close);
    QVERIFY(!close->icon().isNull());
    QVERIFY(!close->toolTip().isEmpty());
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(rejected.size(), 1);
    QVERIFY(!dialog.isVisible());
}

// The bar runs edge to edge above the content, which keeps the frame's margins, and its
// close button still rejects.
void TestAppDialog::colouredHeadingReachesTheEdges() {
    AppDialog dialog(QStringLiteral("Mahsulotni tahrirlash"), m_window.get());
    dialog.setHeadingColor(QColor::fromRgba(0xFF337AFF));
    auto* field = new QLabel(QStringLiteral("Nomi"), &dialog);
    dialog.content()->addWidget(field);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* heading = dialog.findChild<QWidget*>(QStringLiteral("appDialogHeading"));
    QVERIFY(heading);
    QCOMPARE(heading->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(heading->width(), dialog.width());
    QVERIFY(heading->isAncestorOf(dialog.findChild<QLabel*>(QStringLiteral("appDialogTitle"))));
    QVERIFY(field->geometry().left() > 0);
    QVERIFY(field->geometry().top() >= heading->geometry().bottom());
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("appDialogClose")), Qt::LeftButton);
    QCOMPARE(rejected.size(), 1);
}

void TestAppDialog::escapeRejects() {
    AppDialog dialog(QStringLiteral("Title"), m_window.get());
    auto* field = new QPushButton(QStringLiteral("x"), &dialog);
    dialog.content()->addWidget(field);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(rejected.size(), 1);
}

void TestAppDialog::aDialogThatIsNotClosableStaysOpen_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window closed") << "close";
    QTest::newRow("reject") << "reject";
}

// A wait or a request being sent cannot be left by the user; it becomes closable again.
void TestAppDialog::aDialogThatIsNotClosableStaysOpen() {
    QFETCH(QString, way);
    AppDialog dialog(QStringLiteral("Kuting"), m_window.get());
    dialog.content()->addWidget(new QLabel(QStringLiteral("..."), &dialog));
    dialog.setClosable(false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* close = dialog.findChild<QToolButton*>(QStringLiteral("appDialogClose"));
    QVERIFY(!close->isVisible());
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    const auto leave = [&] {
        if (way == u"escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (way == u"close")
            dialog.close();
        else
            dialog.reject();
    };
    leave();
    QVERIFY(dialog.isVisible());
    QCOMPARE(rejected.size(), 0);
    dialog.setClosable(true);
    QVERIFY(close->isVisible());
    leave();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(rejected.size(), 1);
}

void TestAppDialog::plainDialogIsSizedToItsContentAndCentred() {
    // A dialog fixed at a raw small size by hand still shows all of its content.
    QDialog dialog(m_window.get());
    auto* column = new QVBoxLayout(&dialog);
    auto* wide = new QLabel(QString(50, u'W'), &dialog);
    column->addWidget(wide);
    dialog.resize(200, 140);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.width() >= wide->sizeHint().width());
    QVERIFY(dialog.height() >= 140);
    const QPoint offset = dialog.frameGeometry().center() - m_window->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
}

void TestAppDialog::smallDialogIsAtLeastTheControlSetsWidth() {
    // The cash desk's menu: four short buttons in a column.
    QDialog dialog(m_window.get());
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QPushButton(QStringLiteral("Bekor qilish"), &dialog));
    dialog.resize(124, 128);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.width(), 320);
    QCOMPARE(dialog.height(), std::max(128, dialog.sizeHint().height()));
}

void TestAppDialog::placedOnlyOnItsFirstShow() {
    QDialog dialog(m_window.get());
    dialog.resize(300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.hide();
    // Moved by the user; shown again it stays where it was put.
    dialog.move(5, 5);
    dialog.show();
    QCOMPARE(dialog.pos(), QPoint(5, 5));
}

void TestAppDialog::growsWhenAnErrorLineAppears() {
    QDialog dialog(m_window.get());
    auto* column = new QVBoxLayout(&dialog);
    auto* error = new QLabel(&dialog);
    error->setWordWrap(true);
    column->addWidget(error);
    auto* next = new QLabel(QStringLiteral("Yangi narx"), &dialog);
    column->addWidget(next);
    dialog.resize(240, 60);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int before = dialog.height();
    error->setText(
        QStringLiteral("Ushbu filialda skidka qilish taqiqlangan (Asl narx: 12500). "
                       "Mahsulot narxini asl narxdan pastga tushirib bo'lmaydi."));
    QTRY_VERIFY(dialog.height() > before);
    // The wrapped text has its full height and ends above the next line.
    QTRY_VERIFY(error->height() >= error->heightForWidth(error->width()));
    QVERIFY(error->geometry().bottom() < next->geometry().top());
}

void TestAppDialog::dialogTypeWindowClosesOnEscape() {
    QPointer<QWidget> page = new QWidget(m_window.get());
    page->setWindowFlags(Qt::Dialog);
    page->setAttribute(Qt::WA_DeleteOnClose);
    auto* button = new QPushButton(QStringLiteral("x"), page);
    page->resize(600, 400);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    const QPoint offset = page->frameGeometry().center() - m_window->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Escape);
    QTRY_VERIFY(!page);
    // The main window itself is no dialog: Escape leaves it open.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(m_window->isVisible());
}

void TestAppDialog::confirmRunsTheActionOnlyWhenConfirmed_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("runs");
    QTest::newRow("confirmed") << "confirmDialogAccept" << 1;
    QTest::newRow("cancelled") << "confirmDialogCancel" << 0;
    QTest::newRow("closed") << "appDialogClose" << 0;
    QTest::newRow("escape") << QString() << 0;
}

void TestAppDialog::confirmRunsTheActionOnlyWhenConfirmed() {
    QFETCH(QString, answer);
    QFETCH(int, runs);
    auto* child = new QPushButton(m_window.get());
    int ran = 0;
    const AppDialog::Confirmation question{QStringLiteral("Chiqish"),
                                           QStringLiteral("<i>Tizimdan</i> chiqmoqchimisiz?"),
                                           QStringLiteral("Chiqish"), QStringLiteral("Bekor qilish"), true};
    QPointer<AppDialog> dialog = AppDialog::confirm(child, question, [&ran] { ++ran; });
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), m_window.get());
    QVERIFY(dialog->isVisible());
    QCOMPARE(ran, 0);
    auto* message = dialog->findChild<QLabel*>(QStringLiteral("confirmDialogMessage"));
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->property("role").toString(),
             QStringLiteral("danger"));
    if (answer.isEmpty())
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(answer), Qt::LeftButton);
    QCOMPARE(ran, runs);
    QTRY_VERIFY(!dialog);
    QCOMPARE(ran, runs);
}

void TestAppDialog::confirmationTakesEnterAsCancel() {
    int ran = 0;
    // Every text of the question is the interface language's text of its key.
    const auto bracketed = [](const QString& key) { return u'[' + key + u']'; };
    QPointer<AppDialog> dialog = AppDialog::confirmSignOut(m_window.get(), bracketed, [&ran] { ++ran; });
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("confirmDialogMessage"))->text(),
             QStringLiteral("[sign_out.question]"));
    QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->text(), QStringLiteral("[exit]"));
    QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("confirmDialogCancel"))->text(),
             QStringLiteral("[cancel]"));
    QTest::keyClick(dialog, Qt::Key_Return);
    QTRY_VERIFY(!dialog);
    QCOMPARE(ran, 0);
}

KAVSAR_TEST_MAIN(TestAppDialog)
#include "test_app_dialog.moc"
