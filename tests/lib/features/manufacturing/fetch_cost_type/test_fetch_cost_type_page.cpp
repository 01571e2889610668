#include "../manufacture_fixture.h"
#include "features/manufacturing/fetch_cost_type/fetch_cost_type_page.h"
#include "kit/style/error_and_retry.h"
#include "kit/widgets/async_paged_table.h"
#include "support/main/test_main.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSvgRenderer>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::testing;

namespace {

// A page of the server's paging: `count` cost types from `first` on, of `total`.
FakeResponse costTypePage(const RecordedRequest& request) {
    const int page = request.queryValue(QStringLiteral("page")).toInt();
    const int size = request.queryValue(QStringLiteral("size")).toInt();
    const int total = 25;
    boost::json::array list;
    for (int i = page * size; i < std::min(total, (page + 1) * size); ++i)
        list.push_back(boost::json::object{{"id", QStringLiteral("ct-%1").arg(i).toStdString()},
                                           {"name", QStringLiteral("Xarajat %1").arg(i).toStdString()},
                                           {"branchId", "b-1"}});
    boost::json::object object{{"totalItem", total}, {"getLessProduct", list}, {"totalPage", 3}, {"currentPage", page}};
    return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"object", object}}));
}

QString text(QWidget* cell) {
    auto* label = qobject_cast<QLabel*>(cell);
    return label ? label->text() : QString();
}

}  // namespace

class TestFetchCostTypePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ManufactureFixture>();
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/cost-type/get-by-branch-pageable/"),
                                  costTypePage);
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void iconsExist() {
        for (const char* name : {"visibility", "delete"})
            QVERIFY(QSvgRenderer(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))).isValid());
    }

    void asksTheServerForEachPage() {
        openPage();
        AsyncPagedTable& table = m_page->table();
        QCOMPARE(m_fixture->server().lastRequest().target,
                 QByteArray("/api/cost-type/get-by-branch-pageable/b-1?page=0&size=10"));
        QCOMPARE(table.total(), 25);
        QTest::mouseClick(table.findChild<QPushButton*>(QStringLiteral("pagedTableNext")), Qt::LeftButton);
        QTRY_COMPARE(text(table.cellAt(0, 1)), QStringLiteral("Xarajat 10"));
        QCOMPARE(text(table.cellAt(0, 0)), QStringLiteral("1"));
        QCOMPARE(text(table.cellAt(9, 0)), QStringLiteral("10"));
        QCOMPARE(m_fixture->server().lastRequest().target,
                 QByteArray("/api/cost-type/get-by-branch-pageable/b-1?page=1&size=10"));
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/cost-type/get-by-branch-pageable/b-1")), 2);
    }

    void anotherBranchStartsAtItsFirstPage() {
        openPage();
        AsyncPagedTable& table = m_page->table();
        for (int page = 0; page < 2; ++page) {
            QTest::mouseClick(table.findChild<QPushButton*>(QStringLiteral("pagedTableNext")), Qt::LeftButton);
            QTRY_VERIFY(!table.isLoading());
        }
        QCOMPARE(table.startIndex(), 20);
        auto* combo = m_page->findChild<QWidget*>(QStringLiteral("costTypesBranch"))->findChild<QComboBox*>();
        combo->setCurrentIndex(1);
        Q_EMIT combo->activated(1);
        QTRY_COMPARE(m_fixture->server().lastRequest().target,
                     QByteArray("/api/cost-type/get-by-branch-pageable/b-2?page=0&size=10"));
        QTRY_VERIFY(!table.isLoading());
        QCOMPARE(table.startIndex(), 0);
    }

    void twoDeletesShowTwoToasts() {
        m_fixture->server().route("DELETE", Match::Prefix, QStringLiteral("/api/cost-type/"),
                                  FakeResponse::json(200, QByteArray(R"({"success":true})")));
        openPage();
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("costTypeDelete_ct-1")), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->toasts().size(), 1);
        QTRY_VERIFY(!m_page->table().isLoading());
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("costTypeDelete_ct-2")), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->toasts().size(), 2);
        QCOMPARE(m_fixture->toasts(), QStringList(2, QStringLiteral("Muvaffaqiyatli o'chirildi")));
        QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/cost-type/get-by-branch-pageable/b-1")), 3);
    }

    void failedDeleteSaysSo() {
        m_fixture->server().route("DELETE", Match::Prefix, QStringLiteral("/api/cost-type/"),
                                  FakeResponse::json(409, QByteArray(R"({"success":false})")));
        openPage();
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("costTypeDelete_ct-1")), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->toasts(), QStringList{QStringLiteral("Malumot mavjud emas: 409")});
        QCOMPARE(m_page->table().shownRows(), 10);
    }

    void failuresShowTheErrorView_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("server error") << 500 << "Xatolik yuz berdi: 500";
        QTest::newRow("refused") << 404 << "Malumot mavjud emas: 404";
    }

    void failuresShowTheErrorView() {
        QFETCH(int, status);
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/cost-type/get-by-branch-pageable/"),
                                  FakeResponse::json(status, QByteArray(R"({"success":false})")));
        m_page = std::make_unique<FetchCostTypePage>(m_fixture->services(), &m_fixture->window);
        m_page->show();
        QTRY_VERIFY(m_page->table().hasError());
        auto* error = m_page->findChild<ErrorAndRetry*>();
        QVERIFY(error);
        QTEST(error->message(), "message");
    }

    // A branch without cost types (a "NOT FOUND" answer) offers to add one; a cost type saved
    // from there reloads the table, while an editor left with its exit button reloads nothing.
    void aBranchWithoutCostTypesOffersToAddOne() {
        m_fixture->server().route(
            "GET", Match::Prefix, QStringLiteral("/api/cost-type/get-by-branch-pageable/"),
            FakeResponse::json(500, QByteArray(R"({"statusCode":0,"message":"Cost type NOT FOUND"})")));
        m_fixture->server().on("POST", QStringLiteral("/api/cost-type"),
                               FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})")));
        m_page = std::make_unique<FetchCostTypePage>(m_fixture->services(), &m_fixture->window);
        m_page->show();
        QTRY_VERIFY(m_page->findChild<QPushButton*>(QStringLiteral("costTypesEmptyAdd")));
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("costTypesEmptyAdd"))->text(),
                 QStringLiteral("Qo'shish"));
        QVERIFY(!m_page->findChild<ErrorAndRetry*>());
        const int asked = m_fixture->count("GET", QStringLiteral("/api/cost-type/get-by-branch-pageable/b-1"));

        const auto openEditor = [this] {
            auto* add = m_page->findChild<QPushButton*>(QStringLiteral("costTypesEmptyAdd"));
            if (!add)
                return static_cast<QDialog*>(nullptr);
            QTest::mouseClick(add, Qt::LeftButton);
            QDialog* editor = nullptr;
            (void)QTest::qWaitFor(
                [this, &editor] {
                    return (editor = m_fixture->window.findChild<QDialog*>(QStringLiteral("editCostTypeDialog")));
                },
                5000);
            return editor;
        };
        QDialog* editor = openEditor();
        QVERIFY(editor);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("costTypeExit")), Qt::LeftButton);
        QTRY_VERIFY(!m_fixture->window.findChild<QDialog*>(QStringLiteral("editCostTypeDialog")));
        QTest::qWait(50);
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/cost-type/get-by-branch-pageable/b-1")), asked);

        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/cost-type/get-by-branch-pageable/"),
                                  costTypePage);
        editor = openEditor();
        QVERIFY(editor);
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("costTypeName")), QStringLiteral("Gaz"));
        auto* branch = editor->findChild<QWidget*>(QStringLiteral("costTypeBranch"))->findChild<QComboBox*>();
        QTRY_VERIFY(branch->count() > 0);
        branch->setCurrentIndex(0);
        Q_EMIT branch->activated(0);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("costTypeSave")), Qt::LeftButton);
        QTRY_COMPARE(m_page->table().shownRows(), 10);
        QVERIFY(!m_page->findChild<QPushButton*>(QStringLiteral("costTypesEmptyAdd")));
    }

    // A language chosen while the list is shown renames the branch field, the add button and
    // the table's header at once, and reads no page again.
    void pageFollowsTheLanguage() {
        Tr& tr = *m_fixture->shell.tr;
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        // The language is saved with the preferences every test shares.
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        openPage();
        AsyncPagedTable& table = m_page->table();
        QCOMPARE(table.findChild<QLabel*>(QStringLiteral("pagedTableHeader1"))->text(), QStringLiteral("Nomi"));
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(table.findChild<QLabel*>(QStringLiteral("pagedTableHeader1"))->text(), QString::fromUtf8("Название"));
        QCOMPARE(table.findChild<QLabel*>(QStringLiteral("pagedTableHeader2"))->text(), QString::fromUtf8("Действия"));
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("costTypesAdd"))->text(),
                 QString::fromUtf8("Добавить"));
        QWidget* branch = m_page->findChild<QWidget*>(QStringLiteral("costTypesBranch"));
        QCOMPARE(branch->findChild<QLabel*>()->text(), QString::fromUtf8("Филиал"));
        QCOMPARE(branch->findChild<QComboBox*>()->placeholderText(), QString::fromUtf8("Выберите филиал"));
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/cost-type/get-by-branch-pageable/b-1")), 1);
        QCOMPARE(text(table.cellAt(0, 1)), QStringLiteral("Xarajat 0"));
    }

    void closedBeforeTheFirstAnswer() {
        const QString list = QStringLiteral("/api/cost-type/get-by-branch-pageable/b-1");
        m_fixture->server().route("GET", Match::Exact, list, [](const RecordedRequest& request) {
            return costTypePage(request).withDelay(std::chrono::milliseconds(300));
        });
        m_page = std::make_unique<FetchCostTypePage>(m_fixture->services(), &m_fixture->window);
        m_page->show();
        QTRY_COMPARE(m_fixture->count("GET", list), 1);
        m_page.reset();
        // Asked after the held one, this answer comes after it too.
        QCOMPARE(runTask(m_fixture->manufacture->fetchCostType(QStringLiteral("b-1"), 0, 10)).totalItem, qint64(25));
        QVERIFY(m_fixture->window.findChildren<QWidget*>().isEmpty());
        QVERIFY(m_fixture->toasts().isEmpty());
    }

private:
    void openPage() {
        m_page = std::make_unique<FetchCostTypePage>(m_fixture->services(), &m_fixture->window);
        m_page->show();
        QTRY_COMPARE(m_page->table().shownRows(), 10);
    }

    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<FetchCostTypePage> m_page;
};

KAVSAR_TEST_MAIN(TestFetchCostTypePage)
#include "test_fetch_cost_type_page.moc"
