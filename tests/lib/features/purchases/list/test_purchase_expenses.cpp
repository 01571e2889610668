#include "../purchase_fixture.h"
#include "features/purchases/list/view/purchase_expenses_page.h"
#include "kit/widgets/app_dialog.h"
#include "support/main/test_main.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::testing;

namespace {

const QString kListPath = QStringLiteral("/api/purchase-outlay-category/get-all-by-business-id/biz-1");
const QByteArray kOkAnswer = R"({"success":true,"object":null})";

}  // namespace

class TestPurchaseExpenses : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_fixture->serveEditorLists();
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void emptyBusinessShowsTheEmptyView() {
        m_fixture->server().on("GET", kListPath, FakeResponse::json(200, QByteArray(R"({"object":[]})")));
        HaridXarajatlari& page = open();
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("purchaseExpensesEmpty"))->isVisible());
        QVERIFY(page.findChildren<QFrame*>(QStringLiteral("purchaseExpenseCard")).isEmpty());
    }

    void deleteRemovesTheCardWithoutAReload() {
        m_fixture->server().on("DELETE", QStringLiteral("/api/purchase-outlay-category/delete/pc-1"),
                               FakeResponse::json(200, kOkAnswer));
        HaridXarajatlari& page = open();
        QCOMPARE(page.findChildren<QFrame*>(QStringLiteral("purchaseExpenseCard")).size(), 2);
        page.findChildren<QPushButton*>(QStringLiteral("purchaseExpenseDelete")).first()->click();
        QTRY_COMPARE(page.categories().size(), 1);
        QCOMPARE(page.categories().first().id, QStringLiteral("pc-2"));
        QCOMPARE(page.findChildren<QFrame*>(QStringLiteral("purchaseExpenseCard")).size(), 1);
        QCOMPARE(m_fixture->count("GET", kListPath), 1);
        QTRY_VERIFY(toasts().contains(QStringLiteral("Xarajat muvaffaqiyatli o'chirildi")));
    }

    void refusedDeleteKeepsTheList_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << FakeResponse::json(404, QByteArray(R"({"success":false})"))
                                 << QStringLiteral("Xarajatni o'chirishda xatolik: 404");
        // A proxy answered with its own page: nothing was deleted.
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
            << QStringLiteral("Xatolik: Server bilan aloqa yo‘q");
    }
    void refusedDeleteKeepsTheList() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, toast);
        m_fixture->server().on("DELETE", QStringLiteral("/api/purchase-outlay-category/delete/pc-1"), answer);
        HaridXarajatlari& page = open();
        page.findChildren<QPushButton*>(QStringLiteral("purchaseExpenseDelete")).first()->click();
        QTRY_VERIFY(toasts().contains(toast));
        QCOMPARE(page.categories().size(), 2);
    }

    // What a deletion tells is in the chosen language; the status stays as the server gave it.
    void deletionIsToldInTheChosenLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("toast");
        const FakeResponse ok = FakeResponse::json(200, kOkAnswer);
        const FakeResponse refused = FakeResponse::json(404, QByteArray(R"({"success":false})"));
        QTest::newRow("ru deleted") << QStringLiteral("ru") << ok << QStringLiteral("Расход удалён");
        QTest::newRow("ru refused") << QStringLiteral("ru") << refused
                                    << QStringLiteral("Ошибка удаления расхода: 404");
        QTest::newRow("en deleted") << QStringLiteral("en") << ok << QStringLiteral("Expense deleted");
        QTest::newRow("en refused") << QStringLiteral("en") << refused
                                    << QStringLiteral("Could not delete the expense: 404");
    }
    void deletionIsToldInTheChosenLanguage() {
        QFETCH(QString, language);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, toast);
        Tr& tr = *m_fixture->shell.tr;
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        QVERIFY(tr.setLanguage(language));
        m_fixture->server().on("DELETE", QStringLiteral("/api/purchase-outlay-category/delete/pc-1"), answer);
        HaridXarajatlari& page = open();
        page.findChildren<QPushButton*>(QStringLiteral("purchaseExpenseDelete")).first()->click();
        QTRY_VERIFY(toasts().contains(toast));
    }

    void renameSendsTheIdAndTheNewName() {
        m_fixture->server().on("PUT", QStringLiteral("/api/purchase-outlay-category/edit/pc-2"),
                               FakeResponse::json(200, kOkAnswer));
        HaridXarajatlari& page = open();
        page.findChildren<QPushButton*>(QStringLiteral("purchaseExpenseEdit")).at(1)->click();
        AppDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<AppDialog*>(QStringLiteral("purchaseExpenseDialog"))));
        QCOMPARE(dialog->title(), QStringLiteral("Kategoriyani Tahrirlash"));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("purchaseExpenseName"));
        QCOMPARE(field->text(), QStringLiteral("Yuklash"));
        field->setText(QStringLiteral("Yuk tushirish"));
        dialog->findChild<QPushButton*>(QStringLiteral("purchaseExpenseDialogAction"))->click();
        QTRY_VERIFY(toasts().contains(QStringLiteral("Xarajat muvaffaqiyatli tahrirlandi")));
        const std::optional<RecordedRequest> sent =
            m_fixture->lastRequest("PUT", QStringLiteral("/api/purchase-outlay-category/edit/pc-2"));
        QVERIFY(sent);
        QCOMPARE(sent->body, QByteArray(R"({"name":"Yuk tushirish","businessId":"biz-1"})"));
        // The reload starts before the toast and is answered after it.
        QTRY_COMPARE(m_fixture->count("GET", kListPath), 2);
        QTRY_VERIFY(!page.isLoading());
    }

    void addWithAnEmptyNameSendsNothing() {
        HaridXarajatlari& page = open();
        page.findChild<QPushButton*>(QStringLiteral("purchaseExpensesAdd"))->click();
        AppDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<AppDialog*>(QStringLiteral("purchaseExpenseDialog"))));
        QCOMPARE(dialog->title(), QStringLiteral("Yangi Xarajat Kategoriyasi"));
        dialog->findChild<QPushButton*>(QStringLiteral("purchaseExpenseDialogAction"))->click();
        QTRY_VERIFY(!dialog->isVisible());
        QTest::qWait(50);
        QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/purchase-outlay-category/create")), 0);
    }

    void addSendsTheNameAndReloads() {
        m_fixture->server().on("POST", QStringLiteral("/api/purchase-outlay-category/create"),
                               FakeResponse::json(200, kOkAnswer));
        HaridXarajatlari& page = open();
        page.findChild<QPushButton*>(QStringLiteral("purchaseExpensesAdd"))->click();
        AppDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<AppDialog*>(QStringLiteral("purchaseExpenseDialog"))));
        dialog->findChild<QLineEdit*>(QStringLiteral("purchaseExpenseName"))->setText(QStringLiteral("Bojxona"));
        dialog->findChild<QPushButton*>(QStringLiteral("purchaseExpenseDialogAction"))->click();
        QTRY_VERIFY(toasts().contains(QStringLiteral("Xarajat muvaffaqiyatli qo'shildi")));
        QCOMPARE(m_fixture->lastRequest("POST", QStringLiteral("/api/purchase-outlay-category/create"))->body,
                 QByteArray(R"({"name":"Bojxona","businessId":"biz-1"})"));
        // The reload starts before the toast and is answered after it.
        QTRY_COMPARE(m_fixture->count("GET", kListPath), 2);
        QTRY_VERIFY(!page.isLoading());
    }

    void withoutATokenNothingIsSent() {
        runTask(m_fixture->shell.client->unauthenticate());
        m_page =
            std::make_unique<HaridXarajatlari>(QStringLiteral("biz-1"), *m_fixture->shell.client, *m_fixture->shell.tr);
        m_page->resize(800, 600);
        m_page->show();
        QTRY_VERIFY(toasts().contains(QStringLiteral("Token mavjud emas!")));
        QVERIFY(!m_page->isLoading());
        QCOMPARE(m_fixture->count("GET", kListPath), 0);
    }

private:
    HaridXarajatlari& open() {
        m_page =
            std::make_unique<HaridXarajatlari>(QStringLiteral("biz-1"), *m_fixture->shell.client, *m_fixture->shell.tr);
        m_page->resize(800, 600);
        m_page->show();
        [&] { QTRY_VERIFY(m_fixture->count("GET", kListPath) == 1 && !m_page->isLoading()); }();
        return *m_page;
    }
    QStringList toasts() const {
        QStringList texts;
        for (QFrame* toast : m_page->findChildren<QFrame*>(QStringLiteral("appToast"))) {
            if (auto* message = toast->findChild<QLabel*>(QStringLiteral("appToastMessage")))
                texts.append(message->text());
        }
        return texts;
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<HaridXarajatlari> m_page;
};

KAVSAR_TEST_MAIN(TestPurchaseExpenses)
#include "test_purchase_expenses.moc"
