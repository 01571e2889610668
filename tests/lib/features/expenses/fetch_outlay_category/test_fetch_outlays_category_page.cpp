#include "../outlay_fixture.h"
#include "features/expenses/fetch_outlay_category/fetch_outlays_category_page.h"
#include "support/main/test_main.h"

#include <QAction>
#include <QFrame>

using namespace kavsar;
using namespace kavsar::expenses;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const QString kListPath = QStringLiteral("/api/outlayCategory/get-by-businessId/biz-1");
const QByteArray kTwo =
    R"({"success":true,"object":[{"id":"c-1","title":"Ijara","branch":{"id":"b-1","name":"Markaz"}},)"
    R"({"id":"c-2","title":"Svet"}]})";
const QByteArray kOne = R"({"success":true,"object":[{"id":"c-2","title":"Svet"}]})";

}  // namespace

class TestFetchOutlaysCategoryPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<OutlayFixture>(); }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void listsTheCategoriesInServerOrder() {
        m_fixture->server().on("GET", kListPath, FakeResponse::json(200, kTwo));
        openPage();
        QCOMPARE(titles(), (QStringList{QStringLiteral("Ijara"), QStringLiteral("Svet")}));
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("categoriesEmpty")));
    }

    // Branches keep their own categories: a title that occurs in more than one branch names the
    // card's branch, other cards stay as they are.
    void aRepeatedTitleNamesItsBranch_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("branches");
        QTest::newRow("titles of their own") << kTwo << QStringList{QString(), QString()};
        QTest::newRow("one title in two branches")
            << QByteArray(
                   R"({"success":true,"object":[{"id":"c-1","title":"Ijara","branch":{"id":"b-1","name":"Markaz"}},)"
                   R"({"id":"c-2","title":"Svet","branch":{"id":"b-1","name":"Markaz"}},)"
                   R"({"id":"c-3","title":"Ijara","branch":{"id":"b-2","name":"Chilonzor"}}]})")
            << QStringList{QStringLiteral("Markaz"), QString(), QStringLiteral("Chilonzor")};
        QTest::newRow("a repeated title without a branch")
            << QByteArray(R"({"success":true,"object":[{"id":"c-1","title":"Svet"},)"
                          R"({"id":"c-2","title":"Svet","branch":{"id":"b-2","name":"Chilonzor"}}]})")
            << QStringList{QStringLiteral(""), QStringLiteral("Chilonzor")};
    }
    void aRepeatedTitleNamesItsBranch() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, branches);
        m_fixture->server().on("GET", kListPath, FakeResponse::json(200, answer));
        openPage();
        QStringList shown;
        for (const OutlayCategoryModel& category : m_page->categories()) {
            auto* card = m_page->findChild<QFrame*>(QStringLiteral("categoryCard_") + category.id);
            QVERIFY(card);
            auto* branch = card->findChild<QLabel*>(QStringLiteral("categoryBranch"));
            shown.append(branch ? branch->text() : QString());
        }
        QCOMPARE(shown, branches);
    }

    void emptyOrFailedListSaysSo_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("empty") << 200 << QByteArray(R"({"success":true,"object":[]})") << QString();
        QTest::newRow("refused") << 403 << QByteArray(R"({"success":false})") << "Malumot mavjud emas: 403";
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":false,"message":"down"})")
                                      << "Xatolik yuz berdi: down";
    }

    void emptyOrFailedListSaysSo() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        m_fixture->server().on("GET", kListPath, FakeResponse::json(status, answer));
        openPage();
        auto* empty = m_page->findChild<QLabel*>(QStringLiteral("categoriesEmpty"));
        QVERIFY(empty && empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("Hech qanday xarajat turi mavjud emas"));
        QCOMPARE(m_fixture->toasts(), toast.isEmpty() ? QStringList() : QStringList{toast});
    }

    // The list is read again when the server has answered the delete, so it shows the
    // server's list; a refused delete says so.
    void deleteReloadsOnTheAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("deleted") << 200 << QStringList();
        QTest::newRow("refused") << 409 << QStringList{QStringLiteral("Malumot mavjud emas: 409")};
    }

    void deleteReloadsOnTheAnswer() {
        QFETCH(int, status);
        m_fixture->server().on("GET", kListPath, FakeResponse::json(200, kTwo));
        m_fixture->server().on("DELETE", QStringLiteral("/api/outlayCategory/c-1"),
                               FakeResponse::json(status, kOk).withDelay(700ms));
        openPage();
        m_fixture->server().on("GET", kListPath, FakeResponse::json(200, status == 200 ? kOne : kTwo));
        auto* remove = m_page->findChild<QAction*>(QStringLiteral("categoryDelete_c-1"));
        QVERIFY(remove);
        remove->trigger();
        QTest::qWait(500);
        QCOMPARE(m_fixture->count("GET", kListPath), 1);
        QTRY_COMPARE(m_fixture->count("GET", kListPath), 2);
        QTRY_VERIFY(!m_page->isLoading());
        QCOMPARE(titles().size(), status == 200 ? 1 : 2);
        QCOMPARE(m_fixture->count("DELETE", QStringLiteral("/api/outlayCategory/c-1")), 1);
        QFETCH(QStringList, toasts);
        QCOMPARE(m_fixture->toasts(), toasts);
    }

private:
    void openPage() {
        m_page = std::make_unique<FetchOutlaysCategoryPage>(m_fixture->services(), &m_fixture->window);
        m_page->show();
        QVERIFY(m_page->isLoading());
        QTRY_VERIFY(!m_page->isLoading());
    }
    QStringList titles() const {
        QStringList found;
        for (const OutlayCategoryModel& category : m_page->categories()) {
            auto* card = m_page->findChild<QFrame*>(QStringLiteral("categoryCard_") + category.id);
            if (card)
                found.append(card->findChild<QLabel*>()->text());
        }
        return found;
    }

    std::unique_ptr<OutlayFixture> m_fixture;
    std::unique_ptr<FetchOutlaysCategoryPage> m_page;
};

KAVSAR_TEST_MAIN(TestFetchOutlaysCategoryPage)
#include "test_fetch_outlays_category_page.moc"
