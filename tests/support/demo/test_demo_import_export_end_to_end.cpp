// The program against the demo server, driven through its real pages offscreen: the owner
// exports the customers of a branch from the customer quick actions into Documents (a
// folder of a temporary home), imports that file back and follows its progress to the
// result, then imports a spreadsheet of products from the products page's add menu.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/catalogue/list/view/product_screen.h"
#include "features/customers/list/view/fetch_customers_page.h"
#include "features/customers/service/customer_import_export.h"
#include "features/product_editor/view/import_product_dialog.h"
#include "shell/notifications/widgets/modal_sheet.h"
#include "shell/root/app.h"
#include "shell/title_bar/customer_quick_actions.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace kavsar;
using kavsar::testing::findShown;

namespace {

QStringList shownNotices() {
    QStringList texts;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (const QLabel* label : top->findChildren<QLabel*>(QStringLiteral("appNotice")))
            texts.append(label->text());
    }
    return texts;
}

}  // namespace

class TestDemoImportExportEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void customersOfABranchGoOutAndComeBack() {
        m_program.router().go(QStringLiteral("/c"));
        kavsar::customers::FetchCustomersPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<kavsar::customers::FetchCustomersPage*>()), 10000);
        const BranchModel branch = m_program.server().catalogue().branches.first();

        quickAction(QStringLiteral("Mijoz export"));
        pickBranch(branch.name);
        const QString exported =
            QDir(m_home.path()).filePath(QStringLiteral("Documents/") + kavsar::customers::exportFileName(branch.id));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(exported), 10000);
        QTRY_VERIFY(shownNotices().contains(QStringLiteral("Muvaffaqiyatli: Fayl muvaffaqiyatli yuklandi va ochilmoqda.")));
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray workbook = file.readAll();
        QVERIFY(workbook.startsWith("PK\x03\x04"));
        QVERIFY(workbook.contains("xl/worksheets/sheet1.xml"));

        quickAction(QStringLiteral("Mijoz import"));
        pickBranch(branch.name);
        QFileDialog* chooser = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((chooser = findShown<QFileDialog>()), 10000);
        // What the dialog shows of the answer, sampled while it is open.
        QStringList shown;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&shown] {
            auto* dialog = findShown<kavsar::customers::ProgressDialog>(QStringLiteral("importProgressDialog"));
            if (dialog && (shown.isEmpty() || shown.last() != dialog->percentText()))
                shown.append(dialog->percentText());
        });
        sampler.start(5);
        chooser->selectFile(exported);
        static_cast<QDialog*>(chooser)->accept();
        QTRY_VERIFY_WITH_TIMEOUT(shownNotices().contains(QStringLiteral("Muvaffaqiyatli: Fayl muvaffaqiyatli yuklandi.")),
                                 10000);
        sampler.stop();
        QVERIFY(!findShown<kavsar::customers::ProgressDialog>(QStringLiteral("importProgressDialog")));
        QVERIFY2(shown.size() >= 2 && shown.first() == u"0%", qPrintable(shown.join(u' ')));
        for (qsizetype i = 1; i < shown.size(); ++i)
            QVERIFY2(shown[i].chopped(1).toInt() > shown[i - 1].chopped(1).toInt(), qPrintable(shown.join(u' ')));

        const QList<testing::RecordedRequest> requests = m_program.server().requests();
        const auto upload = std::find_if(requests.cbegin(), requests.cend(), [&branch](const auto& request) {
            return request.method == "POST" && request.path == QStringLiteral("/api/customer/import/") + branch.id;
        });
        QVERIFY(upload != requests.cend());
        QVERIFY(upload->body.contains(workbook));
        QVERIFY(upload->body.contains("filename=\"" + kavsar::customers::exportFileName(branch.id).toUtf8() + '"'));
    }

    void productsComeInFromASpreadsheet() {
        m_program.router().go(QStringLiteral("/products"));
        QPushButton* addMenu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((addMenu = findShown<QPushButton>(QStringLiteral("productAddMenu"))), 10000);
        QAction* importEntry = nullptr;
        for (QAction* action : addMenu->menu()->actions()) {
            if (action->text() == m_program.app().tr().text(QStringLiteral("product_menu.import_excel")))
                importEntry = action;
        }
        QVERIFY(importEntry);
        importEntry->trigger();
        kavsar::product_editor::ImportProductDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = findShown<kavsar::product_editor::ImportProductDialog>()), 10000);
        const QPointer<kavsar::product_editor::ImportProductDialog> open(dialog);
        auto* branches = dialog->findChild<QComboBox*>(QStringLiteral("importBranch"));
        QTRY_VERIFY_WITH_TIMEOUT(branches->count() > 0, 10000);
        branches->setCurrentIndex(0);

        const QString sheet = QDir(m_home.path()).filePath(QStringLiteral("mahsulotlar.xlsx"));
        QFile template_(QStringLiteral(":/assets/file/customers.xlsx"));
        QVERIFY(template_.open(QIODevice::ReadOnly));
        QFile written(sheet);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(template_.readAll());
        written.close();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("importFileButton")), Qt::LeftButton);
        QFileDialog* chooser = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((chooser = findShown<QFileDialog>(QStringLiteral("importFileDialog"))), 10000);
        chooser->selectFile(sheet);
        static_cast<QDialog*>(chooser)->accept();
        QTRY_COMPARE(dialog->findChild<QPushButton*>(QStringLiteral("importFileButton"))->text(),
                     QStringLiteral("mahsulotlar.xlsx"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("importStart")), Qt::LeftButton);
        auto* notice = dialog->findChild<QLabel*>(QStringLiteral("importNotice"));
        QTRY_COMPARE_WITH_TIMEOUT(notice->text(), QStringLiteral("Import muvaffaqiyatli bajarildi!"), 10000);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("importPercent"))->text(), QStringLiteral("100.0% yuklandi"));
        QTRY_VERIFY_WITH_TIMEOUT(!open || !open->isVisible(), 10000);
        // The list of the first tab is read again after the import.
        const auto reloaded = [this] {
            const QList<testing::RecordedRequest> requests = m_program.server().requests();
            const auto upload = std::find_if(requests.cbegin(), requests.cend(),
                                             [](const auto& request) { return request.path == u"/api/excel/upload"; });
            return upload != requests.cend() &&
                   std::any_of(upload + 1, requests.cend(), [](const auto& request) {
                       return request.path.startsWith(u"/api/product/get-by-business-pageable/");
                   });
        };
        QTRY_VERIFY_WITH_TIMEOUT(reloaded(), 10000);
    }

private:
    void quickAction(const QString& label) {
        QToolButton* button = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((button = findShown<QToolButton>(QStringLiteral("customerQuickActionsButton"))), 10000);
        QTest::mouseClick(button, Qt::LeftButton);
        ModalSheet* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = findShown<ModalSheet>()), 10000);
        QuickActionTile* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QuickActionTile* candidate : sheet->findChildren<QuickActionTile*>()) {
                    if (candidate->label() == label)
                        tile = candidate;
                }
                return tile != nullptr;
            }(),
            10000);
        QTest::mouseClick(tile, Qt::LeftButton);
    }

    void pickBranch(const QString& name) {
        QDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = findShown<QDialog>(QStringLiteral("importBranchDialog"))), 10000);
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("branchFilter"));
        QTRY_VERIFY_WITH_TIMEOUT(combo->findText(name) > 0, 10000);
        const int index = combo->findText(name);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("chooseImportBranch")), Qt::LeftButton);
    }

    QTemporaryDir m_home;
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoImportExportEndToEnd)
#include "test_demo_import_export_end_to_end.moc"
