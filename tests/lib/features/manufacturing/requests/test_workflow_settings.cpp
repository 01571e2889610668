#include "../manufacture_answers.h"
#include "../manufacture_fixture.h"
#include "../shown_texts.h"
#include "core/translation/tr.h"
#include "features/manufacturing/requests/workflow_settings_page.h"
#include "support/main/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::testing;

namespace {

const QString kOptions = QStringLiteral("/api/v1/production-requests/config-options");

boost::json::object storedConfig() {
    return {{"statuses", boost::json::array{boost::json::object{
                             {"id", "s-1"},
                             {"name", "Yangi"},
                             {"start", true},
                             {"finalStatus", true},
                             {"orderNumber", 1},
                             {"audiences", boost::json::array{boost::json::object{
                                               {"roleId", 1},
                                               {"roleName", "Oshpaz"},
                                               {"allUsersInRole", true},
                                               {"userIds", boost::json::array{}},
                                               {"actions", {"VIEW"}},
                                               {"note", "kept"}}}}}}},
            {"transitions", {"never read"}}};
}

boost::json::object offeredOptions() {
    return {{"roles", boost::json::array{boost::json::object{{"id", 1}, {"name", "Oshpaz"}},
                                         boost::json::object{{"id", 2}, {"name", "Kassir"}}}},
            {"users",
             boost::json::array{
                 boost::json::object{
                     {"id", 10}, {"firstName", "Ali"}, {"lastName", "Valiyev"}, {"username", "ali"}, {"roleId", 1}},
                 boost::json::object{{"id", 11}, {"firstName", "Vali"}, {"username", "vali"}, {"roleId", "1"}},
                 boost::json::object{{"id", 12}, {"firstName", "Soli"}, {"username", "soli"}, {"roleId", 2}}}}};
}

// The employees' rows are rebuilt and the old ones go at the next turn: only a shown one counts.
QCheckBox* shownBox(QWidget* root, const QString& name) {
    QCheckBox* found = nullptr;
    const bool seen = QTest::qWaitFor(
        [&] {
            for (QCheckBox* box : root->findChildren<QCheckBox*>(name)) {
                if (box->isVisible())
                    found = box;
            }
            return found != nullptr;
        },
        1000);
    return seen ? found : nullptr;
}

template <typename T>
T* findIn(QWidget* root, const QString& name) {
    T* found = nullptr;
    return QTest::qWaitFor([&] { return (found = root->findChild<T*>(name)) != nullptr; }, 3000) ? found : nullptr;
}

}  // namespace

class TestWorkflowSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<ManufactureFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void everyTextFollowsALanguageSwitch_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Russian") << QStringLiteral("ru");
        QTest::newRow("English") << QStringLiteral("en");
    }

    // With a status card open, the page's and the card's texts change with the language.
    void everyTextFollowsALanguageSwitch() {
        QFETCH(QString, language);
        m_fixture->server().route("GET", Match::Exact, kRequestsConfigPath, successAnswer(storedConfig()));
        m_fixture->server().route("GET", Match::Exact, kOptions, successAnswer(offeredOptions()));
        Tr& tr = *m_fixture->shell.tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        ProductionRequestWorkflowSettingsPage page(*m_fixture->shell.client, tr, QStringLiteral("biz-1"),
                                                   &m_fixture->window);
        page.resize(1000, 700);
        page.show();
        QTRY_VERIFY(!page.loading() && page.statuses().size() == 1);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("workflowStatusHeader")), Qt::LeftButton);
        // The open card is drawn anew and shows at the next turn of the event loop.
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("workflowGrant")) &&
                    page.findChild<QWidget*>(QStringLiteral("workflowGrant"))->isVisible());
        // The status and position names and the rights' codes are the server's.
        const QStringList data{QStringLiteral("workflowStatusHeader"), QStringLiteral("workflowAudience")};
        const QStringList sameWords;
        const QMap<QString, QString> before = shownTexts(page, data);
        QVERIFY(before.size() > 4);
        QVERIFY(tr.setLanguage(language));
        QStringList faults;
        QTRY_VERIFY2((faults = untranslatedTexts(before, shownTexts(page, data), sameWords)).isEmpty(),
                     qPrintable(faults.join(u'\n')));
    }

    void statusesAndRightsAreSavedWhole() {
        m_fixture->server().route("GET", Match::Exact, kRequestsConfigPath, successAnswer(storedConfig()));
        m_fixture->server().route("GET", Match::Exact, kOptions, successAnswer(offeredOptions()));
        m_fixture->server().route("PUT", Match::Exact, kRequestsConfigPath, successAnswer(boost::json::object{}));
        ProductionRequestWorkflowSettingsPage page(*m_fixture->shell.client, *m_fixture->shell.tr,
                                                   QStringLiteral("biz-1"), &m_fixture->window);
        page.resize(1000, 700);
        page.show();
        QTRY_VERIFY(!page.loading() && page.statuses().size() == 1);

        // A blank name adds nothing; the next status is neither first nor a start.
        addStatus(page, QStringLiteral("   "));
        QCOMPARE(page.statuses().size(), qsizetype(1));
        addStatus(page, QStringLiteral(" Tayyor "));
        QCOMPARE(page.statuses().size(), qsizetype(2));
        QCOMPARE(page.statuses()[1].name, QStringLiteral("Tayyor"));
        QCOMPARE(page.statuses()[1].orderNumber, qint64(2));
        QVERIFY(!page.statuses()[1].start);

        // Untouched, the dialog grants VIEW to everyone in the first position.
        QDialog* rights = openRights(page, 1);
        QVERIFY(rights);
        QTest::mouseClick(rights->findChild<QPushButton*>(QStringLiteral("workflowRightsSave")), Qt::LeftButton);
        QTRY_COMPARE(page.statuses()[1].audiences.size(), qsizetype(1));
        const boost::json::object first = page.statuses()[1].audiences[0];
        QCOMPARE(first.at("roleId").to_number<int>(), 1);
        QVERIFY(first.at("allUsersInRole").as_bool());
        QVERIFY(first.at("userIds").as_array().empty());
        QCOMPARE(first.at("actions").as_array().size(), 1u);

        // Employees chosen by hand; another position clears them; all employees again keeps
        // the ones chosen.
        rights = openRights(page, 1);
        QVERIFY(rights);
        rights->findChild<QCheckBox*>(QStringLiteral("workflowAllUsers"))->setChecked(false);
        shownBox(rights, QStringLiteral("workflowUser_10"))->setChecked(true);
        auto* role = rights->findChild<QComboBox*>(QStringLiteral("workflowRole"));
        role->setCurrentIndex(1);
        Q_EMIT role->activated(1);
        QVERIFY(!shownBox(rights, QStringLiteral("workflowUser_10")));
        QVERIFY(shownBox(rights, QStringLiteral("workflowUser_12")));
        role->setCurrentIndex(0);
        Q_EMIT role->activated(0);
        QVERIFY(!shownBox(rights, QStringLiteral("workflowUser_10"))->isChecked());
        shownBox(rights, QStringLiteral("workflowUser_10"))->setChecked(true);
        shownBox(rights, QStringLiteral("workflowUser_11"))->setChecked(true);
        rights->findChild<QCheckBox*>(QStringLiteral("workflowAction_APPROVE"))->setChecked(true);
        rights->findChild<QCheckBox*>(QStringLiteral("workflowAllUsers"))->setChecked(true);
        QTest::mouseClick(rights->findChild<QPushButton*>(QStringLiteral("workflowRightsSave")), Qt::LeftButton);
        QTRY_COMPARE(page.statuses()[1].audiences.size(), qsizetype(2));

        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("workflowSave")), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->count("PUT", kRequestsConfigPath), 1);
        QTRY_VERIFY(m_fixture->toasts().contains(QStringLiteral("Zayavka sozlamalari saqlandi")));
        boost::json::value sent;
        for (const RecordedRequest& request : m_fixture->server().requests()) {
            if (request.method == "PUT")
                sent = request.json();
        }
        QVERIFY(sent.at("transitions").as_array().empty());
        const boost::json::array& statuses = sent.at("statuses").as_array();
        QCOMPARE(statuses.size(), 2u);
        QVERIFY(statuses[0].at("final").as_bool());
        // What the server stored beyond the known keys goes back unchanged.
        QCOMPARE(statuses[0].at("audiences").at(0).at("note").as_string(), "kept");
        const boost::json::object& chosen = statuses[1].at("audiences").at(1).as_object();
        QVERIFY(chosen.at("allUsersInRole").as_bool());
        QCOMPARE(boost::json::serialize(chosen.at("userIds")), std::string(R"(["10","11"])"));
        QCOMPARE(boost::json::serialize(chosen.at("actions")), std::string(R"(["VIEW","APPROVE"])"));
    }

    // Saving replaces the whole workflow: after a failed load it would wipe what the server has.
    void nothingIsSavedAfterAFailedLoad() {
        m_fixture->server().route(
            "GET", Match::Exact, kRequestsConfigPath,
            FakeResponse::json(500, boost::json::value(boost::json::object{{"message", "Xato"}})));
        m_fixture->server().route("GET", Match::Exact, kOptions, successAnswer(offeredOptions()));
        ProductionRequestWorkflowSettingsPage page(*m_fixture->shell.client, *m_fixture->shell.tr,
                                                   QStringLiteral("biz-1"), &m_fixture->window);
        page.show();
        QTRY_VERIFY(!page.loading());
        QTRY_VERIFY(!m_fixture->toasts().isEmpty());
        auto* save = page.findChild<QPushButton*>(QStringLiteral("workflowSave"));
        QVERIFY(!save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(m_fixture->count("PUT", kRequestsConfigPath), 0);
    }

private:
    void addStatus(ProductionRequestWorkflowSettingsPage& page, const QString& name) {
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("workflowAddStatus")), Qt::LeftButton);
        QDialog* dialog = findIn<QDialog>(&page, QStringLiteral("workflowStatusDialog"));
        QVERIFY(dialog);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("workflowStatusName")), name);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("workflowStatusAdd")), Qt::LeftButton);
        QTRY_VERIFY(!page.findChild<QDialog*>(QStringLiteral("workflowStatusDialog")));
    }

    // The page rebuilds its cards, and the old ones go at the next turn: only shown ones count.
    static QList<QPushButton*> shown(QWidget& page, const QString& name) {
        QList<QPushButton*> found;
        for (QPushButton* button : page.findChildren<QPushButton*>(name)) {
            if (button->isVisible())
                found.append(button);
        }
        return found;
    }

    QDialog* openRights(ProductionRequestWorkflowSettingsPage& page, int status) {
        if (!QTest::qWaitFor([&] { return shown(page, QStringLiteral("workflowStatusHeader")).size() > status; }, 3000))
            return nullptr;
        // One card open at a time here: the grant button shown is the status's.
        if (shown(page, QStringLiteral("workflowGrant")).isEmpty())
            QTest::mouseClick(shown(page, QStringLiteral("workflowStatusHeader"))[status], Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return shown(page, QStringLiteral("workflowGrant")).size() == 1; }, 3000))
            return nullptr;
        QTest::mouseClick(shown(page, QStringLiteral("workflowGrant")).first(), Qt::LeftButton);
        return findIn<QDialog>(&page, QStringLiteral("workflowRightsDialog"));
    }

    std::unique_ptr<ManufactureFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestWorkflowSettings)
#include "test_workflow_settings.moc"
