// The question asked before something is deleted: its texts in the chosen language, its
// destructive confirm button, and the deletion run only when confirmed on a page still open.
#include "core/translation/tr.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/deletion_question.h"
#include "support/main/test_main.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;

class TestDeletionQuestion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void asksInTheChosenLanguage();
    void deletesOnlyWhenConfirmedOnAStandingPage_data();
    void deletesOnlyWhenConfirmedOnAStandingPage();

private:
    QTemporaryDir m_dir;
};

void TestDeletionQuestion::initTestCase() {
    QVERIFY(m_dir.isValid());
    const auto write = [this](const char* name, const QByteArray& body) {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body);
    };
    write("en.json", R"({"q":{"title":"Attention","message":"Delete the task?","yes":"Delete","no":"Cancel"}})");
    write("ru.json", R"({"q":{"title":"Внимание","message":"Удалить задачу?","yes":"Удалить","no":"Отмена"}})");
}

void TestDeletionQuestion::asksInTheChosenLanguage() {
    QSettings settings(m_dir.filePath(QStringLiteral("texts.ini")), QSettings::IniFormat);
    Tr tr(settings, QStringLiteral("ru_RU"), m_dir.path());
    QWidget window;
    auto* page = new QWidget(&window);
    window.show();
    askBeforeDeleting(
        *page, tr,
        {QStringLiteral("q.title"), QStringLiteral("q.message"), QStringLiteral("q.yes"), QStringLiteral("q.no")},
        [] {});
    QPointer<AppDialog> dialog = window.findChild<AppDialog*>(QStringLiteral("confirmDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), QStringLiteral("Внимание"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("confirmDialogMessage"))->text(),
             QStringLiteral("Удалить задачу?"));
    auto* accept = dialog->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"));
    QCOMPARE(accept->text(), QStringLiteral("Удалить"));
    QCOMPARE(accept->property("role").toString(), QStringLiteral("danger"));
    QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("confirmDialogCancel"))->text(), QStringLiteral("Отмена"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog);
}

void TestDeletionQuestion::deletesOnlyWhenConfirmedOnAStandingPage_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("pageClosedFirst");
    QTest::addColumn<int>("deletions");
    QTest::newRow("confirmed") << "confirmDialogAccept" << false << 1;
    QTest::newRow("cancelled") << "confirmDialogCancel" << false << 0;
    QTest::newRow("closed") << "appDialogClose" << false << 0;
    QTest::newRow("confirmed after the page closed") << "confirmDialogAccept" << true << 0;
}

void TestDeletionQuestion::deletesOnlyWhenConfirmedOnAStandingPage() {
    QFETCH(QString, answer);
    QFETCH(bool, pageClosedFirst);
    QFETCH(int, deletions);
    QSettings settings(m_dir.filePath(QStringLiteral("answers.ini")), QSettings::IniFormat);
    Tr tr(settings, QStringLiteral("en_US"), m_dir.path());
    QWidget window;
    auto* page = new QWidget(&window);
    window.show();
    int deleted = 0;
    askBeforeDeleting(
        *page, tr,
        {QStringLiteral("q.title"), QStringLiteral("q.message"), QStringLiteral("q.yes"), QStringLiteral("q.no")},
        [&deleted] { ++deleted; });
    QPointer<AppDialog> dialog = window.findChild<AppDialog*>(QStringLiteral("confirmDialog"));
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    if (pageClosedFirst)
        delete page;
    QWidget* button = dialog->findChild<QWidget*>(answer);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(!dialog);
    QCOMPARE(deleted, deletions);
}

KAVSAR_TEST_MAIN(TestDeletionQuestion)
#include "test_deletion_question.moc"
