// The spreadsheet import of products against the fake server: the exact upload with its
// branch and bearer token, the answers (only 200 is a success), the missing choices, and a
// dialog closed while its upload runs.

#include "../catalogue/catalogue_fixture.h"
#include "support/main/test_main.h"

#include "features/catalogue/list/view/product_screen.h"
#include "features/product_editor/view/import_product_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kavsar;
using namespace kavsar::catalogue;
using namespace kavsar::product_editor;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

BranchModel importBranch(const char* id, const char* name) {
    BranchModel model;
    model.id = QString::fromLatin1(id);
    model.name = QString::fromLatin1(name);
    return model;
}

}  // namespace

class TestImportProductDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.start());
        QVERIFY(m_dir.isValid());
        AccessToken token;
        token.accessToken = QStringLiteral("tok-7");
        token.tokenType = QStringLiteral("bearer");
        runTask(ApiClient::customStorage().write(token));
        runTask(m_fixture.storage().setBranches({importBranch("b-1", "Markaz"), importBranch("b-2", "Chilonzor")}));
        m_file = m_dir.filePath(QStringLiteral("tovarlar.xlsx"));
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PK\x03\x04 products");
    }

    void init() {
        m_fixture.server().clearRoutes();
        m_fixture.server().clearRequests();
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_window->show();
        m_result.reset();
    }
    void cleanup() { m_window.reset(); }

    void progressText_data() {
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("text");
        QTest::newRow("none yet") << 0.0 << QStringLiteral("0.0% uploaded");
        QTest::newRow("part") << 0.425 << QStringLiteral("42.5% uploaded");
        QTest::newRow("all") << 1.0 << QStringLiteral("100.0% uploaded");
    }
    void progressText() {
        QFETCH(double, share);
        QFETCH(QString, text);
        QCOMPARE(ImportProductDialog::progressText(m_fixture.tr(), share), text);
    }

    void anAcceptedFileClosesTheDialogWithTrue() {
        m_fixture.server().on("POST", QStringLiteral("/api/excel/upload"), FakeResponse::text(200, "12 ta mahsulot"));
        ImportProductDialog* dialog = open();
        choose(dialog, 2);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("importStart")), Qt::LeftButton);
        QTRY_COMPARE(noticeOf(dialog), QStringLiteral("Import completed!"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("importPercent"))->text(),
                 QStringLiteral("100.0% uploaded"));
        QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("importStart"))->isEnabled());
        QVERIFY(!m_result);
        QTRY_VERIFY(m_result.has_value());
        QVERIFY(*m_result);

        const QList<RecordedRequest> sent = m_fixture.server().requests();
        QCOMPARE(sent.size(), qsizetype(1));
        const RecordedRequest& upload = sent.first();
        QCOMPARE(upload.requestLine, QByteArray("POST /api/excel/upload HTTP/1.1"));
        QCOMPARE(upload.header("Authorization"), QByteArray("Bearer tok-7"));
        const QByteArray contentType = upload.header("Content-Type");
        QVERIFY2(contentType.startsWith("multipart/form-data; boundary="), contentType.constData());
        const QByteArray boundary = contentType.mid(contentType.indexOf('=') + 1);
        QCOMPARE(upload.body, "--" + boundary +
                                  "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"tovarlar.xlsx\"\r\n"
                                  "Content-Type: application/octet-stream\r\n\r\nPK\x03\x04 products\r\n--" +
                                  boundary + "\r\nContent-Disposition: form-data; name=\"branchId\"\r\n\r\nb-2\r\n--" +
                                  boundary + "--\r\n");
    }

    void otherAnswersAreFailures_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("201 is not 200") << FakeResponse::text(201, "ok") << QStringLiteral("Error: Created");
        QTest::newRow("refused, with the status phrase")
            << FakeResponse::text(400, "bad columns") << QStringLiteral("Error: Bad Request");
        FakeResponse noPhrase = FakeResponse::text(422, "Ustunlar noto'g'ri");
        noPhrase.reason = " ";
        QTest::newRow("no status phrase: the body") << noPhrase << QStringLiteral("Error: Ustunlar noto'g'ri");
        QTest::newRow("server error") << FakeResponse::text(500, "") << QStringLiteral("Error: Internal Server Error");
    }
    // The dialog stays open for another try.
    void otherAnswersAreFailures() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, notice);
        m_fixture.server().on("POST", QStringLiteral("/api/excel/upload"), answer);
        ImportProductDialog* dialog = open();
        choose(dialog, 1);
        auto* start = dialog->findChild<QPushButton*>(QStringLiteral("importStart"));
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(dialog->isUploading());
        QVERIFY(!start->isEnabled());
        QTRY_VERIFY(!dialog->isUploading());
        QCOMPARE(noticeOf(dialog), notice);
        QVERIFY(start->isEnabled());
        QTest::qWait(2200);
        QVERIFY(dialog->isVisible());
        QVERIFY(!m_result);
    }

    void aDroppedUploadIsAFailure() {
        m_fixture.server().on("POST", QStringLiteral("/api/excel/upload"), FakeResponse::drop());
        ImportProductDialog* dialog = open();
        choose(dialog, 1);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("importStart")), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isUploading());
        QVERIFY2(noticeOf(dialog).startsWith(QStringLiteral("Error: ")) &&
                     noticeOf(dialog).size() > QStringLiteral("Error: ").size(),
                 qPrintable(noticeOf(dialog)));
        QTest::qWait(200);
        QCOMPARE(m_fixture.server().requestCount(), qsizetype(1));
    }

    void bothChoicesAreNeeded_data() {
        QTest::addColumn<int>("branch");
        QTest::addColumn<bool>("file");
        QTest::newRow("neither") << -1 << false;
        QTest::newRow("no file") << 0 << false;
        QTest::newRow("no branch") << -1 << true;
    }
    void bothChoicesAreNeeded() {
        QFETCH(int, branch);
        QFETCH(bool, file);
        ImportProductDialog* dialog = open();
        auto* branches = dialog->findChild<QComboBox*>(QStringLiteral("importBranch"));
        QTRY_COMPARE(branches->count(), 2);
        QCOMPARE(branches->currentIndex(), -1);
        if (branch >= 0)
            branches->setCurrentIndex(branch);
        if (file)
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("importFileButton")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("importStart")), Qt::LeftButton);
        QCOMPARE(noticeOf(dialog), QStringLiteral("Choose a branch and a file!"));
        QVERIFY(!dialog->isUploading());
        QTest::qWait(100);
        QCOMPARE(m_fixture.server().requestCount(), qsizetype(0));
    }

    void aFailingPickerKeepsTheFile() {
        ImportProductDialog* dialog = open();
        choose(dialog, 1);
        dialog->setFileChooser([](QWidget*) -> QCoro::Task<QString> {
            throw PlainException(QStringLiteral("no access"));
            co_return QString();
        });
        auto* fileButton = dialog->findChild<QPushButton*>(QStringLiteral("importFileButton"));
        QTest::mouseClick(fileButton, Qt::LeftButton);
        QTRY_COMPARE(noticeOf(dialog), QStringLiteral("Could not choose the file: no access"));
        QCOMPARE(fileButton->text(), QStringLiteral("tovarlar.xlsx"));
    }

    // The upload goes on; its outcome is not shown and the opener gets no true.
    void closedWhileUploading() {
        m_fixture.server().on("POST", QStringLiteral("/api/excel/upload"), FakeResponse::text(200, "ok").withDelay(400ms));
        ImportProductDialog* dialog = open();
        choose(dialog, 1);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("importStart")), Qt::LeftButton);
        QVERIFY(m_fixture.server().waitForRequests(1));
        const QPointer<ImportProductDialog> shown(dialog);
        dialog->close();
        QTRY_VERIFY(m_result.has_value());
        QVERIFY(!*m_result);
        QTRY_VERIFY(!shown);
        QTest::qWait(600);
        QCOMPARE(m_fixture.server().requestCount(), qsizetype(1));
    }

    // The add menu hands out the template the import reads; a failure says why.
    void addMenuHandsOutTheTemplate_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("notice");  // the phrase's key, the reason follows it
        QTest::newRow("offered") << QString() << QString();
        QTest::newRow("refused") << QStringLiteral("disk full") << QStringLiteral("Faylni yuklab olishda xatolik: ");
    }
    void addMenuHandsOutTheTemplate() {
        QFETCH(QString, refusal);
        QFETCH(QString, notice);
        m_fixture.setPermissions({QStringLiteral("ADD_PRODUCT")});
        auto* screen = new ProductScreen(m_fixture.context(), {}, 0, m_window.get());
        screen->show();
        QString offered;
        screen->setFileSharer([&offered, refusal](QWidget*, QString path, QString text) -> QCoro::Task<void> {
            offered = path + u'|' + text;
            if (!refusal.isEmpty())
                throw PlainException(refusal);
            co_return;
        });
        QPushButton* addMenu = nullptr;
        QTRY_VERIFY((addMenu = screen->findChild<QPushButton*>(QStringLiteral("productAddMenu"))));
        QStringList labels;
        for (QAction* action : addMenu->menu()->actions())
            labels.append(action->text());
        QCOMPARE(labels, (QStringList{m_fixture.tr().text(QStringLiteral("product_menu.add")),
                                      m_fixture.tr().text(QStringLiteral("product_menu.import_excel")),
                                      m_fixture.tr().text(QStringLiteral("product_menu.download_template"))}));
        addMenu->menu()->actions().at(2)->trigger();
        const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                 .filePath(QStringLiteral("example-excel.xlsx"));
        QTRY_COMPARE(offered, path + QStringLiteral("|Shablon fayl: example-excel.xlsx"));
        QFile asset(QStringLiteral(":/assets/file/example-excel.xlsx"));
        QVERIFY(asset.open(QIODevice::ReadOnly));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), asset.readAll());
        QStringList notices;
        QTest::qWait(50);
        for (const QLabel* label : m_window->findChildren<QLabel*>(QStringLiteral("appNotice")))
            notices.append(label->text());
        // The phrase in the interface's language, the sharer's own words after it.
        QCOMPARE(notices, notice.isEmpty() ? QStringList() : QStringList{m_fixture.tr().text(notice) + refusal});
    }

private:
    ImportProductDialog* open() {
        const QString file = m_file;
        watch(showImportProductDialog(m_window.get(), m_fixture.client(), m_fixture.tr(),
                                      [file](QWidget*) -> QCoro::Task<QString> { co_return file; }));
        ImportProductDialog* dialog = m_window->findChild<ImportProductDialog*>();
        if (dialog)
            dialog->setAttribute(Qt::WA_DeleteOnClose);
        return dialog;
    }
    QCoro::Task<void> watch(QCoro::Task<bool> running) {
        const bool accepted = co_await running;
        m_result = accepted;
    }
    // Picks the branch at `index` of the loaded list and the test's file.
    void choose(ImportProductDialog* dialog, int index) {
        auto* branches = dialog->findChild<QComboBox*>(QStringLiteral("importBranch"));
        QTRY_COMPARE(branches->count(), 2);
        QCOMPARE(branches->itemText(0), QStringLiteral("Markaz"));
        branches->setCurrentIndex(index - 1);
        auto* fileButton = dialog->findChild<QPushButton*>(QStringLiteral("importFileButton"));
        QCOMPARE(fileButton->text(), QStringLiteral("Choose a file"));
        QTest::mouseClick(fileButton, Qt::LeftButton);
        QTRY_COMPARE(fileButton->text(), QStringLiteral("tovarlar.xlsx"));
    }
    static QString noticeOf(ImportProductDialog* dialog) {
        auto* notice = dialog->findChild<QLabel*>(QStringLiteral("importNotice"));
        return notice && notice->isVisible() ? notice->text() : QString();
    }

    CatalogueFixture m_fixture;
    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<QWidget> m_window;
    std::optional<bool> m_result;
};

KAVSAR_TEST_MAIN(TestImportProductDialog)
#include "test_import_product_dialog.moc"
