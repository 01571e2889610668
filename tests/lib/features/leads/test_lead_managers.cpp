#include "lead_dialog_fixture.h"
#include "support/main/test_main.h"

#include "features/leads/create/lid_create_dialogs.h"
#include "features/leads/managers/lid_manager_dialog.h"
#include "features/leads/managers/lid_managers.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <boost/json/parse.hpp>

using namespace kavsar;
using namespace kavsar::leads;
using namespace kavsar::testing;

namespace {

boost::json::object managersBody(const RecordedRequest& request) {
    return boost::json::parse(request.body.toStdString()).as_object();
}

QList<RecordedRequest> managersSent(const FakeHttpServer& server, const QByteArray& method, const QString& prefix) {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
        if (request.method == method && QString::fromUtf8(request.rawPath).startsWith(prefix))
            found << request;
    return found;
}

QPushButton* managersButton(QWidget* dialog, const QString& name) {
    return dialog ? dialog->findChild<QPushButton*>(name) : nullptr;
}

}  // namespace

class TestLeadManagers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_page = std::make_unique<LeadDialogFixture>();
        m_snacks = std::make_unique<QSignalSpy>(m_page->state.get(), &LidsPageState::snackShown);
        m_questions.clear();
        m_answer = true;
        LidsPageAsks asks;
        asks.confirm = [this](QString message, QString title) -> QCoro::Task<bool> {
            m_questions << title + "|" + message;
            const bool answer = m_answer;
            co_return answer;
        };
        m_page->state->setAsks(asks);
        m_page->state->sources = {{"s1", "Instagram", std::nullopt}, {"s2", "Sayt", QStringLiteral("biz-1")},
                                  {"s3", "Do‘kon", QStringLiteral("biz-1")}};
        m_page->state->fields = {{"f1", "Shahar", "SELECT", false, {"Toshkent", "Buxoro"}, QStringLiteral("biz-1")},
                                 {"f2", "Yosh", " integer ", false, {}, std::nullopt},
                                 {"f3", "Izoh", "TEXT", false, {}, std::nullopt}};
        FakeHttpServer& server = m_page->fixture.server;
        server.route("GET", Match::Prefix, "/api/", FakeResponse::json(200, leadEnvelope(true, "[]")));
    }
    void cleanup() {
        closeLeadDialogs();
        m_snacks.reset();
        m_page.reset();
    }

    void creationNeedsAStatusThenABusinessSource_data() {
        QTest::addColumn<bool>("allHidden");
        QTest::addColumn<bool>("onlyStandardSources");
        QTest::addColumn<QString>("message");
        QTest::newRow("all statuses hidden, no sources") << true << true << "Avval lid status qo‘shing";
        QTest::newRow("only standard sources") << false << true << "Avval biznesga tegishli manba qo‘shing";
    }
    void creationNeedsAStatusThenABusinessSource() {
        QFETCH(bool, allHidden);
        QFETCH(bool, onlyStandardSources);
        QFETCH(QString, message);
        if (allHidden)
            for (LidStatus& status : m_page->state->statuses)
                status.hidden = true;
        if (onlyStandardSources)
            m_page->state->sources = {{"s1", "Instagram", std::nullopt}, {"s4", "Eski", QString()}};
        runTask(createLid(*m_page->state));
        QCOMPARE(m_snacks->size(), 1);
        QCOMPARE(m_snacks->constFirst().at(0).toString(), message);
        QVERIFY(!LeadDialogFixture::visible<ManualLidDialog>());
    }

    void aManualLeadSendsTrimmedAnswersAndKeepsThemWhenRefused() {
        UserModel user;
        user.firstName = " Aziz ";
        runTask(m_page->fixture.userStorage->setUser(user));
        m_page->state->statusFilterId = "gone";
        m_page->state->sourceFilterId = "s3";
        int posts = 0;
        m_page->fixture.server.on("POST", "/api/lid/manual", [&posts](const RecordedRequest&) {
            ++posts;
            return posts == 1 ? FakeResponse::json(400, leadEnvelope(false, "null", "Telefon band"))
                              : FakeResponse::json(200, leadEnvelope(true));
        });
        createLid(*m_page->state);
        auto* dialog = m_page->waitForDialog<ManualLidDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->statusBox()->currentData().toString(), QStringLiteral("new"));
        QCOMPARE(dialog->statusBox()->count(), 4);
        QCOMPARE(dialog->sourceBox()->currentData().toString(), QStringLiteral("s3"));
        QCOMPARE(dialog->sourceBox()->count(), 2);
        // The one adding the lead is not its name: the name starts blank and goes out as typed.
        QCOMPARE(dialog->nameField()->text(), QString());
        dialog->nameField()->setText(QStringLiteral("  Sabina "));
        QVERIFY(qobject_cast<QComboBox*>(dialog->fieldInput("f1")));
        dialog->setFieldText("f1", "Buxoro");
        dialog->setFieldText("f2", "   ");
        dialog->setFieldText("f3", "  VIP  ");
        dialog->descriptionField()->setPlainText("  Qayta yozish ");
        QTest::mouseClick(managersButton(dialog, "lidManualAdd"), Qt::LeftButton);
        QTRY_COMPARE(m_snacks->size(), 1);
        QCOMPARE(m_snacks->constFirst().at(0).toString(), QStringLiteral("Telefon band"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->descriptionField()->toPlainText(), QStringLiteral("  Qayta yozish "));
        QTest::mouseClick(managersButton(dialog, "lidManualAdd"), Qt::LeftButton);
        QTRY_VERIFY(m_snacks->size() >= 2 && m_snacks->at(1).at(0).toString() == QStringLiteral("Lid qo‘shildi"));
        const QList<RecordedRequest> created = managersSent(m_page->fixture.server, "POST", "/api/lid/manual");
        QCOMPARE(created.size(), 2);
        const boost::json::object body = managersBody(created.constLast());
        QCOMPARE(QString::fromStdString(boost::json::serialize(body)),
                 QStringLiteral("{\"businessId\":\"biz-1\",\"lidStatusId\":\"new\",\"sourceId\":\"s3\",\"userName\":"
                                "\"Sabina\",\"description\":\"Qayta yozish\",\"values\":{\"f1\":\"Buxoro\",\"f3\":\"VIP\"}}"));
        QTRY_VERIFY(!managersSent(m_page->fixture.server, "GET", "/api/lid-status/").isEmpty());
    }

    void theFieldFormSendsWhatItsTypeAllows_data() {
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("choice") << 4 << "Toshkent\nSamarqand\nToshkent\n\nBuxoro;Samarqand"
                                << QStringList{"Toshkent", "Samarqand", "Buxoro"};
        QTest::newRow("number drops typed options") << 1 << "a, b" << QStringList{};
    }
    void theFieldFormSendsWhatItsTypeAllows() {
        QFETCH(int, typeIndex);
        QFETCH(QString, options);
        QFETCH(QStringList, sent);
        LidFieldFormDialog form(std::nullopt, "biz-1", *m_page->fixture.tr);
        form.show();
        QCOMPARE(form.typeBox()->currentData().toString(), QStringLiteral("TEXT"));
        form.typeBox()->setCurrentIndex(4);
        QVERIFY(form.optionsField()->isVisibleTo(&form));
        form.optionsField()->setPlainText(options);
        form.typeBox()->setCurrentIndex(typeIndex);
        QCOMPARE(form.optionsField()->isVisibleTo(&form), typeIndex == 4);
        QCOMPARE(form.optionsField()->toPlainText(), options);
        form.nameField()->setText("  Shahar ");
        const LidField made = form.result();
        QCOMPARE(made.name, QStringLiteral("Shahar"));
        QCOMPARE(made.options, sent);
        QCOMPARE(made.businessId, std::optional<QString>("biz-1"));
        bool saved = false;
        form.setOnSave([&saved](LidField) -> QCoro::Task<void> {
            saved = true;
            co_return;
        });
        form.nameField()->setText("   ");
        QTest::mouseClick(managersButton(&form, "lidFieldFormSave"), Qt::LeftButton);
        QVERIFY(!saved);
        QVERIFY(form.isVisible());
    }

    void theStatusFormKeepsColourAndOrder_data() {
        QTest::addColumn<QString>("storedColour");
        QTest::addColumn<int>("markedCircle");
        QTest::addColumn<QString>("sortText");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QString>("colour");
        QTest::newRow("palette colour in lower case") << "12b76a" << 1 << "4" << 4 << "#12B76A";
        QTest::newRow("colour not in the palette") << "#ABCDEF" << -1 << "x" << 3 << "#ABCDEF";
        QTest::newRow("no colour") << "rang" << 0 << " 7 " << 7 << "#0A84FF";
    }
    void theStatusFormKeepsColourAndOrder() {
        QFETCH(QString, storedColour);
        QFETCH(int, markedCircle);
        QFETCH(QString, sortText);
        QFETCH(int, sort);
        QFETCH(QString, colour);
        LidStatus edited = leadFixtureStatus("talk", "Suhbat");
        edited.sort = 3;
        edited.increase = false;
        edited.color = storedColour;
        LidStatusFormDialog form("biz-1", 6, edited, *m_page->fixture.tr);
        const QList<QToolButton*> circles = form.paletteButtons();
        for (int i = 0; i < circles.size(); ++i)
            QCOMPARE(circles.at(i)->isChecked(), i == markedCircle);
        form.sortField()->setText(sortText);
        const LidStatus made = form.result();
        QCOMPARE(made.sort, sort);
        QCOMPARE(made.color, std::optional<QString>(colour));
        QCOMPARE(made.increase, false);
        QCOMPARE(made.businessId, std::optional<QString>("biz-1"));
        LidStatusFormDialog fresh("biz-1", 6, std::nullopt, *m_page->fixture.tr);
        QCOMPARE(fresh.sortField()->text(), QStringLiteral("6"));
        fresh.sortField()->clear();
        QCOMPARE(fresh.result().sort, 6);
        QCOMPARE(fresh.result().increase, true);
    }

    void aReasonIsAddedTrimmedAndTheBoardReloadsAfterTheManager() {
        m_page->fixture.server.on("POST", "/api/lid-rejection-reason", FakeResponse::json(200, leadEnvelope(true)));
        m_page->fixture.server.on("GET", "/api/lid-rejection-reason/getByBusinessId/biz-1",
                                  FakeResponse::json(200, leadEnvelope(true, "[{\"id\":\"r9\",\"name\":\"Qimmat\"}]")));
        showRejectionReasonManager(*m_page->state);
        auto* manager = m_page->waitForDialog<LidManagerDialog>();
        QVERIFY(manager);
        QCOMPARE(manager->findChildren<QLabel*>("lidManagerRowName").size(), 2);
        QVERIFY(m_page->fixture.server.requests().isEmpty());
        QTest::mouseClick(manager->addButton(), Qt::LeftButton);
        auto* form = m_page->waitForDialog<LidNameFormDialog>();
        QVERIFY(form);
        form->field()->setText("  Qimmat  ");
        QTest::mouseClick(managersButton(form, "lidNameFormSave"), Qt::LeftButton);
        QTRY_COMPARE(m_page->state->rejectionReasons.size(), 1);
        const QList<RecordedRequest> posts = managersSent(m_page->fixture.server, "POST", "/api/lid-rejection-reason");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(QString::fromStdString(boost::json::serialize(managersBody(posts.constFirst()))),
                 QStringLiteral("{\"businessId\":\"biz-1\",\"name\":\"Qimmat\"}"));
        QTRY_COMPARE(manager->findChildren<QLabel*>("lidManagerRowName").size(), 1);
        const int before = managersSent(m_page->fixture.server, "GET", "/api/lid-status/").size();
        QTest::mouseClick(managersButton(manager, "lidManagerClose"), Qt::LeftButton);
        QTRY_VERIFY(managersSent(m_page->fixture.server, "GET", "/api/lid-status/").size() > before);
    }

    void aRefusedFormKeepsItsName() {
        m_page->fixture.server.on("PUT", "/api/source/s1",
                                  FakeResponse::json(400, leadEnvelope(false, "null", "Standart manba")));
        showSourceManager(*m_page->state);
        auto* manager = m_page->waitForDialog<LidManagerDialog>();
        QVERIFY(manager);
        QCOMPARE(manager->findChildren<QLabel*>("lidManagerRowLine").constFirst()->text(),
                 QStringLiteral("Standart manba"));
        QTest::mouseClick(manager->findChildren<QToolButton*>("lidManagerEdit").constFirst(), Qt::LeftButton);
        auto* form = m_page->waitForDialog<LidNameFormDialog>();
        QVERIFY(form);
        form->field()->setText("Instagram Ads");
        QTest::mouseClick(managersButton(form, "lidNameFormSave"), Qt::LeftButton);
        QTRY_VERIFY(form->errorLine()->isVisibleTo(form));
        QCOMPARE(form->field()->text(), QStringLiteral("Instagram Ads"));
        QCOMPARE(m_snacks->constLast().at(0).toString(), QStringLiteral("Standart manba"));
        const QList<RecordedRequest> puts = managersSent(m_page->fixture.server, "PUT", "/api/source/s1");
        QCOMPARE(QString::fromStdString(boost::json::serialize(managersBody(puts.constFirst()))),
                 QStringLiteral("{\"name\":\"Instagram Ads\",\"businessId\":\"biz-1\"}"));
    }

    void deletingASourceAsksByName_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deletingASourceAsksByName() {
        QFETCH(bool, answer);
        m_answer = answer;
        m_page->fixture.server.on("DELETE", "/api/source/s1", FakeResponse::json(200, leadEnvelope(true)));
        showSourceManager(*m_page->state);
        auto* manager = m_page->waitForDialog<LidManagerDialog>();
        QVERIFY(manager);
        QTest::mouseClick(manager->findChildren<QToolButton*>("lidManagerDelete").constFirst(), Qt::LeftButton);
        QTRY_COMPARE(m_questions.size(), 1);
        QCOMPARE(m_questions.constFirst(), QStringLiteral("Manbani o‘chirish|\"Instagram\" manbasini o‘chirmoqchimisiz?"));
        QTest::qWait(50);
        QCOMPARE(managersSent(m_page->fixture.server, "DELETE", "/api/source/").size(), answer ? 1 : 0);
    }

    // The board reloads after the status manager only when a change was read back.
    void theStatusManagerReloadsOnlyAfterAChange_data() {
        QTest::addColumn<bool>("act");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("no action") << false << false << false;
        QTest::newRow("a refused action") << true << true << false;
        QTest::newRow("hiding a status") << true << false << true;
    }
    void theStatusManagerReloadsOnlyAfterAChange() {
        QFETCH(bool, act);
        QFETCH(bool, refused);
        QFETCH(bool, reloads);
        m_page->fixture.server.on("PUT", "/api/lid-status/toggle-visibility/talk",
                                  refused ? FakeResponse::json(400, leadEnvelope(false, "null", "Yo‘q"))
                                          : FakeResponse::json(200, leadEnvelope(true)));
        m_page->fixture.server.on("GET", "/api/lid-status/getByBusinessId/biz-1",
                                  FakeResponse::json(200, leadEnvelope(true,
                                                                       "[{\"id\":\"new\",\"name\":\"Yangi\",\"sort\":1},"
                                                                       "{\"id\":\"talk\",\"name\":\"Suhbat\",\"sort\":2,"
                                                                       "\"hidden\":true}]")));
        QCoro::Task<void> managing = showStatusManager(*m_page->state);
        auto* manager = m_page->waitForDialog<LidManagerDialog>();
        QVERIFY(manager);
        if (act) {
            QTest::mouseClick(manager->findChildren<QToolButton*>("lidStatusVisibility").at(1), Qt::LeftButton);
            if (refused) {
                QTRY_COMPARE(m_snacks->size(), 1);
            } else {
                QTRY_COMPARE(m_page->state->statuses.size(), 2);
                QVERIFY(m_page->state->statuses.at(1).hidden);
                QVERIFY(m_page->state->visibleStatuses().size() == 1);
            }
        }
        const int before = managersSent(m_page->fixture.server, "GET", "/api/lid-status/").size();
        QTest::mouseClick(managersButton(manager, "lidManagerClose"), Qt::LeftButton);
        runTask(std::move(managing));
        QCOMPARE(managersSent(m_page->fixture.server, "GET", "/api/lid-status/").size() > before, reloads);
    }

private:
    std::unique_ptr<LeadDialogFixture> m_page;
    std::unique_ptr<QSignalSpy> m_snacks;
    QStringList m_questions;
    bool m_answer = true;
};

KAVSAR_TEST_MAIN(TestLeadManagers)
#include "test_lead_managers.moc"
