#include "../manufacture_answers.h"
#include "../manufacture_fixture.h"
#include "features/manufacturing/edit_cost_type/edit_cost_type_bloc.h"
#include "features/manufacturing/edit_cost_type/edit_cost_type_dialog.h"
#include "support/main/test_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::testing;

class TestEditCostType : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ManufactureFixture>();
        m_fixture->server().on("POST", QStringLiteral("/api/cost-type"), FakeResponse::json(200, kNullObject));
        m_fixture->server().on("PUT", QStringLiteral("/api/cost-type/ct-1"), FakeResponse::json(200, kNullObject));
    }
    void cleanup() {
        m_task.reset();
        m_fixture.reset();
    }

    void savesTheCostType_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("new") << false << QByteArray("POST /api/cost-type")
                             << QByteArray(R"({"id":null,"name":"Svet","branchId":"b-2"})");
        QTest::newRow("existing keeps its id") << true << QByteArray("PUT /api/cost-type/ct-1")
                                               << QByteArray(R"({"id":"ct-1","name":"GazSvet","branchId":"b-2"})");
    }

    void savesTheCostType() {
        QFETCH(bool, existing);
        EditCostTypeDialog* dialog = open(
            existing
                ? std::optional(GetLessProduct{QStringLiteral("ct-1"), QStringLiteral("Gaz"), QStringLiteral("b-1")})
                : std::nullopt);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("costTypeName"));
        auto* branch = dialog->findChild<QWidget*>(QStringLiteral("costTypeBranch"))->findChild<QComboBox*>();
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("costTypeSave"));
        if (existing) {
            QCOMPARE(name->text(), QStringLiteral("Gaz"));
            QCOMPARE(branch->currentText(), QStringLiteral("Markaz"));
            QVERIFY(save->isEnabled());
            name->setCursorPosition(int(name->text().size()));
            QTest::keyClicks(name, QStringLiteral("Svet"));
        } else {
            QCOMPARE(branch->currentIndex(), -1);
            QTest::keyClicks(name, QStringLiteral("Svet"));
            QVERIFY(!save->isEnabled());
        }
        branch->setCurrentIndex(1);
        Q_EMIT branch->activated(1);
        QVERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(m_task->isReady());
        QVERIFY(runTask(std::move(*m_task)));
        const RecordedRequest sent = m_fixture->server().lastRequest();
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, body);
        QCOMPARE(sent.method + ' ' + sent.target, request);
        QCOMPARE(sent.body, body);
    }

    void clearedNameCannotSave() {
        EditCostTypeDialog* dialog =
            open(GetLessProduct{QStringLiteral("ct-1"), QStringLiteral("Gaz"), QStringLiteral("b-1")});
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("costTypeSave"));
        QVERIFY(save->isEnabled());
        dialog->findChild<QLineEdit*>(QStringLiteral("costTypeName"))->clear();
        QVERIFY(!save->isEnabled());
    }

    void failedSaveStaysOpen_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << 400 << "Malumot mavjud emas: 400";
        QTest::newRow("server error") << 500 << "Xatolik yuz berdi: 500";
    }

    void failedSaveStaysOpen() {
        QFETCH(int, status);
        m_fixture->server().on("POST", QStringLiteral("/api/cost-type"), FakeResponse::json(status, kNullObject));
        EditCostTypeDialog* dialog = open();
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("costTypeName")), QStringLiteral("Svet"));
        auto* branch = dialog->findChild<QWidget*>(QStringLiteral("costTypeBranch"))->findChild<QComboBox*>();
        branch->setCurrentIndex(0);
        Q_EMIT branch->activated(0);
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("costTypeSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(dialog->bloc().state().status, EditCostTypeStatus::failure);
        QTEST(m_fixture->toasts().value(0), "toast");
        QVERIFY(save->isEnabled());
        QVERIFY(!m_task->isReady());
    }

private:
    EditCostTypeDialog* open(std::optional<GetLessProduct> initial = std::nullopt) {
        m_task.emplace(showEditCostType(&m_fixture->window, m_fixture->services(), std::move(initial)));
        auto* dialog = m_fixture->window.findChild<EditCostTypeDialog*>(QStringLiteral("editCostTypeDialog"));
        if (dialog)
            (void)QTest::qWaitFor([dialog] { return dialog->bloc().state().branches.size() == 2; }, 5000);
        return dialog;
    }

    std::unique_ptr<ManufactureFixture> m_fixture;
    std::optional<QCoro::Task<bool>> m_task;
};

KAVSAR_TEST_MAIN(TestEditCostType)
#include "test_edit_cost_type.moc"
