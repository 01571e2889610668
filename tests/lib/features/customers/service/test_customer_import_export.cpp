// The customer import and export against the fake server: the branch choice, the export
// file in Documents (and none after a refusal), the upload with its bearer token, the
// progress of the answer, the template, and the notices of each outcome. Documents is a
// folder of a temporary home.

#include "../customer_fixture.h"
#include "support/main/test_main.h"

#include "features/customers/list/bloc/fetch_customers_bloc.h"
#include "features/customers/service/customer_import_export.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;
using namespace std::chrono_literals;

class TestCustomerImportExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QVERIFY(m_fixture.init());
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents());
    }
    void init() {
        m_fixture.reset();
        m_fixture.server().on("GET", QStringLiteral("/api/customerGroup/get/biz1"), okObject(boost::json::array()));
        m_bloc = std::make_unique<FetchCustomersBloc>(m_fixture.customers(), m_fixture.users());
        m_bloc->add(customers::DataLoaded{});
        QTRY_COMPARE(m_bloc->state().status, FetchCustomersStatus::success);
        CustomerServices services = m_fixture.services();
        m_opened.clear();
        m_addresses.clear();
        services.openFile = [this](const QString& path) {
            m_opened << path;
            return true;
        };
        services.openUrl = [this](const QString& address) {
            m_addresses << address;
            return true;
        };
        m_service = std::make_unique<CustomerImportExportService>(services, *m_bloc);
        m_done = false;
    }
    void cleanup() {
        m_fixture.cleanup();
        m_service.reset();
        m_bloc.reset();
    }

    void exportFileNamesAreSafe_data() {
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << QStringLiteral("b1") << QStringLiteral("customers_b1.xlsx");
        QTest::newRow("parent folder") << QStringLiteral("../x") << QStringLiteral("customers____x.xlsx");
        QTest::newRow("slash and dot") << QStringLiteral("a/b.c") << QStringLiteral("customers_a_b_c.xlsx");
        QTest::newRow("uuid") << QStringLiteral("3f2a-9_Z") << QStringLiteral("customers_3f2a-9_Z.xlsx");
    }
    void exportFileNamesAreSafe() {
        QFETCH(QString, branchId);
        QFETCH(QString, fileName);
        QCOMPARE(exportFileName(branchId), fileName);
    }

    void anExportIsSavedIntoDocuments() {
        QVERIFY(QDir().mkpath(documents()));
        QFile earlier(exportPath(QStringLiteral("customers_b1.xlsx")));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier export, longer than the new one");
        earlier.close();
        m_fixture.server().on(
            "GET", QStringLiteral("/api/customer/export/b1"),
            FakeResponse::text(200, QByteArray("PK\x03\x04xlsx-bytes", 14), "application/octet-stream"));
        runExport();
        pickBranch(1);
        QTRY_VERIFY(m_done);
        QFile file(exportPath(QStringLiteral("customers_b1.xlsx")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("PK\x03\x04xlsx-bytes", 14));
        QVERIFY(
            m_fixture.toasts().contains(QStringLiteral("Muvaffaqiyatli: Fayl muvaffaqiyatli yuklandi va ochilmoqda.")));
        QCOMPARE(m_fixture.server().lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        // The saved file is opened as a file, not through the address opener.
        QCOMPARE(m_opened, QStringList{exportPath(QStringLiteral("customers_b1.xlsx"))});
        QVERIFY(m_addresses.isEmpty());
    }

    void aRefusedExportLeavesNoFile() {
        m_fixture.server().on("GET", QStringLiteral("/api/customer/export/b2"),
                              FakeResponse::json(403, QByteArray("{}")));
        runExport();
        pickBranch(2);
        QTRY_VERIFY(m_done);
        QVERIFY(!QFile::exists(exportPath(QStringLiteral("customers_b2.xlsx"))));
        QVERIFY(m_opened.isEmpty());
        QVERIFY2(m_fixture.toasts().contains(QStringLiteral("Xatolik: Eksport qilishda xatolik: 403")),
                 qPrintable(m_fixture.toasts().join(u'|')));
    }

    void anExportThatIsNotWholeKeepsTheEarlierFile_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("cause");
        const QString refused = QStringLiteral("%1");
        QTest::newRow("empty body") << FakeResponse::text(200, QByteArray(), "application/octet-stream")
                                    << refused.arg(200);
        QTest::newRow("no content") << FakeResponse::empty(204) << refused.arg(204);
        QTest::newRow("server error") << FakeResponse::text(500, QByteArray("oops")) << QString();
        QTest::newRow("dropped") << FakeResponse::drop() << QString();
        QTest::newRow("shorter than its length")
            << FakeResponse::text(200, QByteArray("PK\x03\x04half", 8), "application/octet-stream")
                   .withHeader("Content-Length", "4000")
                   .closingAfter(50ms)
            << QString();
    }
    // Only a whole spreadsheet replaces the earlier export and is opened; anything else says
    // it failed.
    void anExportThatIsNotWholeKeepsTheEarlierFile() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, cause);
        QVERIFY(QDir().mkpath(documents()));
        const QString path = exportPath(QStringLiteral("customers_b1.xlsx"));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        earlier.write("an earlier export");
        earlier.close();
        m_fixture.server().on("GET", QStringLiteral("/api/customer/export/b1"), answer);
        runExport();
        pickBranch(1);
        QTRY_VERIFY(m_done);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("an earlier export"));
        QVERIFY(m_opened.isEmpty());
        const QString prefix = QStringLiteral("Xatolik: Eksport qilishda xatolik: ");
        const QStringList toasts = m_fixture.toasts();
        QVERIFY2(std::any_of(toasts.begin(), toasts.end(),
                             [&](const QString& toast) {
                                 return cause.isEmpty() ? toast.startsWith(prefix) : toast == prefix + cause;
                             }),
                 qPrintable(toasts.join(u'|')));
        QVERIFY(!toasts.contains(QStringLiteral("Muvaffaqiyatli: Fayl muvaffaqiyatli yuklandi va ochilmoqda.")));
    }

    void noBranchMeansNoExport() {
        runExport();
        pickBranch(0);
        QTRY_VERIFY(m_done);
        QVERIFY(m_fixture.toasts().contains(QStringLiteral("Ogohlantirish: Iltimos, filialni tanlang!")));
        for (const RecordedRequest& request : m_fixture.server().requests())
            QVERIFY(!request.path.startsWith(QStringLiteral("/api/customer/export/")));
    }

    void importUploadsTheFile_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("created") << 201 << QStringLiteral("Muvaffaqiyatli: Fayl muvaffaqiyatli yuklandi.");
        QTest::newRow("refused") << 400 << QStringLiteral("Xatolik: Faylni import qilishda xatolik: 400");
    }
    void importUploadsTheFile() {
        QFETCH(int, status);
        QFETCH(QString, notice);
        const QString path = spreadsheet();
        m_service->setFileChooser([path](QWidget*) -> QCoro::Task<QString> { co_return path; });
        m_fixture.server().on("POST", QStringLiteral("/api/customer/import/b1"),
                              FakeResponse::json(status, QByteArray("{}")));
        runImport(QStringLiteral("b1"));
        QTRY_VERIFY(m_done);
        QVERIFY2(m_fixture.toasts().contains(notice), qPrintable(m_fixture.toasts().join(u'|')));
        const QList<RecordedRequest> sent = m_fixture.requestsTo("POST", QStringLiteral("/api/customer/import/b1"));
        QCOMPARE(sent.size(), qsizetype(1));
        QCOMPARE(sent.first().header("Authorization"), QByteArray("Bearer tok-1"));
        const QByteArray contentType = sent.first().header("Content-Type");
        QVERIFY2(contentType.startsWith("multipart/form-data; boundary="), contentType.constData());
        const QByteArray boundary = contentType.mid(contentType.indexOf('=') + 1);
        QCOMPARE(sent.first().body,
                 "--" + boundary +
                     "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"mijozlar.xlsx\"\r\n"
                     "Content-Type: application/octet-stream\r\n\r\nspreadsheet\r\n--" +
                     boundary + "--\r\n");
        QVERIFY(!m_fixture.window()->findChild<ProgressDialog*>() ||
                !m_fixture.window()->findChild<ProgressDialog*>()->isVisible());
    }

    // The dialog follows the answer's body against its declared length, then closes before
    // the outcome is told.
    void importShowsHowFarTheAnswerHasCome() {
        const QString path = spreadsheet();
        m_service->setFileChooser([path](QWidget*) -> QCoro::Task<QString> { co_return path; });
        m_fixture.server().on("POST", QStringLiteral("/api/customer/import/b1"),
                              FakeResponse::text(201, QByteArray(1000, 'r')).inPieces(400, 400ms));
        runImport(QStringLiteral("b1"));
        ProgressDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_fixture.window()->findChild<ProgressDialog*>()));
        const QPointer<ProgressDialog> shown(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Fayl yuklanmoqda..."));
        QCOMPARE(dialog->percentText(), QStringLiteral("0%"));
        QTRY_COMPARE(dialog->percentText(), QStringLiteral("40%"));
        QTRY_COMPARE(dialog->percentText(), QStringLiteral("80%"));
        QTRY_VERIFY(m_done);
        QVERIFY(!shown || !shown->isVisible());
        QVERIFY2(m_fixture.toasts().contains(QStringLiteral("Muvaffaqiyatli: Fayl muvaffaqiyatli yuklandi.")),
                 qPrintable(m_fixture.toasts().join(u'|')));
    }

    // A progress dialog the user closed is not touched again.
    void aClosedProgressDialogStaysClosed() {
        const QString path = spreadsheet();
        m_service->setFileChooser([path](QWidget*) -> QCoro::Task<QString> { co_return path; });
        m_fixture.server().on("POST", QStringLiteral("/api/customer/import/b1"),
                              FakeResponse::text(500, QByteArray(600, 'r')).inPieces(200, 200ms));
        runImport(QStringLiteral("b1"));
        ProgressDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_fixture.window()->findChild<ProgressDialog*>()));
        const QPointer<ProgressDialog> shown(dialog);
        dialog->close();
        QTRY_VERIFY(m_done);
        QVERIFY(!shown);
        QVERIFY2(m_fixture.toasts().contains(QStringLiteral("Xatolik: Faylni import qilishda xatolik: 500")),
                 qPrintable(m_fixture.toasts().join(u'|')));
    }

    void templateIsHandedOut_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("notice");
        QTest::newRow("offered") << QString()
                                 << QStringLiteral("Muvaffaqiyatli: Shablon tayyor: customers_template.xlsx");
        QTest::newRow("copy not written")
            << QStringLiteral("disk full") << QStringLiteral("Xatolik: Shablonni yuklashda xatolik: disk full");
    }
    void templateIsHandedOut() {
        QFETCH(QString, refusal);
        QFETCH(QString, notice);
        QString offeredPath;
        QString offeredText;
        FileSharer share = [&](QWidget*, QString path, QString text) -> QCoro::Task<void> {
            offeredPath = path;
            offeredText = text;
            if (!refusal.isEmpty())
                throw PlainException(refusal);
            co_return;
        };
        runTask(downloadCustomerTemplate(m_fixture.window(), share));
        QVERIFY2(m_fixture.toasts().contains(notice), qPrintable(m_fixture.toasts().join(u'|')));
        QCOMPARE(offeredText, QStringLiteral("Customers import shabloni"));
        QCOMPARE(offeredPath, QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                  .filePath(QStringLiteral("customers_template.xlsx")));
        QFile asset(QStringLiteral(":/assets/file/customers.xlsx"));
        QVERIFY(asset.open(QIODevice::ReadOnly));
        QFile written(offeredPath);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QCOMPARE(bytes, asset.readAll());
        QVERIFY(bytes.startsWith("PK\x03\x04"));
        QVERIFY(bytes.contains("xl/worksheets/sheet1.xml"));
    }

    void importWithoutAFileSendsNothing() {
        m_service->setFileChooser([](QWidget*) -> QCoro::Task<QString> { co_return QString(); });
        runImport(QStringLiteral("b1"));
        QTRY_VERIFY(m_done);
        QVERIFY(m_fixture.toasts().contains(QStringLiteral("Ogohlantirish: Hech qanday fayl tanlanmadi.")));
        QCOMPARE(m_fixture.requestsTo("POST", QStringLiteral("/api/customer/import/b1")).size(), 0);
    }

    void progressIsShownAsAPercentage() {
        ProgressDialog dialog(m_fixture.services().tr);
        dialog.setProgress(0.4);
        QCOMPARE(dialog.percentText(), QStringLiteral("40%"));
        dialog.setProgress(0.005);
        QCOMPARE(dialog.percentText(), QStringLiteral("1%"));
        dialog.setProgress(1.7);
        QCOMPARE(dialog.percentText(), QStringLiteral("100%"));
        dialog.setProgress(-0.5);
        QCOMPARE(dialog.percentText(), QStringLiteral("0%"));
    }

private:
    QStringList m_opened;
    QStringList m_addresses;

    QString documents() const { return QDir(m_home.path()).filePath(QStringLiteral("Documents")); }
    QString exportPath(const QString& name) const { return QDir(documents()).filePath(name); }
    // A file to import, "mijozlar.xlsx" holding "spreadsheet".
    QString spreadsheet() {
        const QString path = m_dir.filePath(QStringLiteral("mijozlar.xlsx"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("spreadsheet");
        return path;
    }

    QCoro::Task<void> runExport() {
        auto run = m_service->exportCustomers(m_fixture.window());
        co_await run;
        m_done = true;
    }
    QCoro::Task<void> runImport(QString branchId) {
        auto run = m_service->importCustomers(m_fixture.window(), branchId);
        co_await run;
        m_done = true;
    }
    // Picks the entry of the branch choice (0 is "all") and presses "Tanlash".
    void pickBranch(int index) {
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_fixture.window()->findChild<QDialog*>(QStringLiteral("importBranchDialog"))));
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("branchFilter"));
        QCOMPARE(combo->count(), 3);
        if (index > 0) {
            combo->setCurrentIndex(index);
            Q_EMIT combo->activated(index);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("chooseImportBranch")), Qt::LeftButton);
    }

    QTemporaryDir m_home;
    CustomerFixture m_fixture;
    QTemporaryDir m_dir;
    std::unique_ptr<FetchCustomersBloc> m_bloc;
    std::unique_ptr<CustomerImportExportService> m_service;
    bool m_done = false;
};

KAVSAR_TEST_MAIN(TestCustomerImportExport)
#include "test_customer_import_export.moc"
