#include "standards_fixture.h"
#include "support/main/test_main.h"

#include "features/standards/panel/staff_score_widget.h"
#include "features/standards/scores/hr_user_score_history_page.h"
#include "features/standards/scores/hr_user_score_page.h"
#include "features/standards/scores/score_user_search.h"
#include "features/standards/service/hr_user_score_api_service.h"
#include "features/standards/standards/employee_standards_page.h"
#include "features/standards/standards/hr_standards_page.h"
#include "features/standards/standards/standard_detail_page.h"
#include "features/standards/standards/standard_form_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::standards;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

QStringList standardsLabelTexts(const QWidget& root, const QString& objectName) {
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>(objectName))
        texts << label->text();
    return texts;
}

const char* const kStandardsList =
    "{\"success\":true,\"object\":[{\"id\":4,\"businessId\":\"biz-1\",\"name\":\"Kassa\",\"description\":\"\","
    "\"rulesCount\":7,\"roleIds\":[]},{\"id\":5,\"businessId\":\"biz-1\",\"name\":\"Ombor\",\"description\":\"Qabul\","
    "\"rulesCount\":0}]}";

}  // namespace

// The standards and scores pages against the fake server, driven offscreen.
class TestStandardsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        qputenv("TZ", "UTC");
        m_fixture = std::make_unique<testing::ShellFixture>();
    }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-std"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-boss"), {});
    }

    void theListShowsTheServersCountsNotTheRules() {
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards"),
                             FakeResponse::json(200, QByteArray(kStandardsList)));
        HrStandardsPage page({*m_fixture->client, *m_fixture->tr}, QStringLiteral("biz-1"));
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.standards().size(), 2);
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("hrStandardsCount")), QStringList{"Standartlar (2)"});
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("hrStandardRules")),
                 (QStringList{"Qoidalar: 7", "Qoidalar: 0"}));
        // An empty description is not shown at all.
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("hrStandardDescription")), QStringList{"Qabul"});
        QVERIFY(page.findChildren<QWidget*>(QStringLiteral("hrStandardsEmpty")).isEmpty());
    }

    void anEmptyBusinessShowsTheEmptyState() {
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[]}")));
        HrStandardsPage page({*m_fixture->client, *m_fixture->tr}, QStringLiteral("biz-1"));
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("hrStandardsCount")), QStringList{"Standartlar (0)"});
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("hrStandardsEmptyTitle")),
                 QStringList{"Standartlar topilmadi"});
    }

    // A create the server turns down is reported in the form, which keeps what was typed; nothing is added.
    void aRefusedStandardIsNotShownAsSaved() {
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards"),
                             FakeResponse::json(200, QByteArray(kStandardsList)));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/role/get-by-business/biz-1"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":3,\"name\":\"Kassir\"}]}")));
        m_fixture->server.on("POST", QStringLiteral("/api/hr/standards"),
                             FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"Nom band\"}")));
        QWidget window;
        auto* page = new HrStandardsPage({*m_fixture->client, *m_fixture->tr}, QStringLiteral("biz-1"), &window);
        window.show();
        QTRY_VERIFY(!page->isLoading());
        page->createStandard();
        QDialog* form = nullptr;
        QTRY_VERIFY((form = window.findChild<QDialog*>(QStringLiteral("standardFormDialog"))));
        QPushButton* role = nullptr;
        QTRY_VERIFY((role = form->findChild<QPushButton*>(QStringLiteral("standardFormRole"))));
        role->click();
        auto* save = form->findChild<QPushButton*>(QStringLiteral("standardFormSave"));
        save->click();
        // Without a name the form stays open and sends nothing.
        QVERIFY(form->isVisible());
        form->findChild<QLineEdit*>(QStringLiteral("standardFormName"))->setText(QStringLiteral(" Kassa "));
        save->click();
        QTRY_COMPARE(m_fixture->server.requests().last().method, QByteArray("POST"));
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"businessId\":\"biz-1\",\"name\":\"Kassa\",\"description\":null,\"roleIds\":[\"3\"]}"));
        // The form stays with what was typed and says why.
        QLabel* error = form->findChild<QLabel*>(QStringLiteral("formError"));
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Xatolik: Exception: Nom band"));
        QVERIFY(form->isVisible());
        QVERIFY(save->isEnabled());
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("standardFormName"))->text(), QStringLiteral(" Kassa "));
        QVERIFY(!page->isLoading());
        QCOMPARE(page->standards().size(), 2);
        QVERIFY(!window.findChild<QLabel*>(QStringLiteral("standardsSuccessText")));
    }

    void aFailedScoreSaveKeepsTheFormUntilTheBarHasGone() {
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards"),
                             FakeResponse::json(200, QByteArray(kStandardsList)));
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards/5"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"id\":5,\"rules\":[{\"id\":51,\"name\":"
                                                                "\"Ombor qoidasi\",\"score\":3}]}}")));
        m_fixture->server.on("POST", QStringLiteral("/api/hr/standard-scores"),
                             FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Qoida yopilgan\"}")));
        QWidget window;
        auto* page = new HrUserScorePage({*m_fixture->client, *m_fixture->tr}, QStringLiteral("biz-1"), &window);
        window.show();
        QSignalSpy done(page, &HrUserScorePage::saved);
        auto* standards = page->findChild<QComboBox*>(QStringLiteral("hrUserScoreStandard"));
        QTRY_COMPARE(standards->count(), 2);
        UserShort seller;
        seller.id = QStringLiteral("u-7");
        page->chooseUser(seller);
        standards->setCurrentIndex(1);
        auto* rules = page->findChild<QComboBox*>(QStringLiteral("hrUserScoreRule"));
        QTRY_COMPARE(rules->count(), 1);
        rules->setCurrentIndex(0);
        auto* save = page->findChild<QPushButton*>(QStringLiteral("hrUserScoreSave"));
        save->click();
        QLabel* error = nullptr;
        QTRY_VERIFY((error = window.findChild<QLabel*>(QStringLiteral("hrUserScoreErrorText"))));
        QCOMPARE(error->text(), QStringLiteral("Xatolik: Exception: Qoida yopilgan"));
        QVERIFY(!save->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), 6000);
        QCOMPARE(done.count(), 0);
        QCOMPARE(rules->currentIndex(), 0);
        QCOMPARE(page->signedScore(), 3);
    }

    void theStandardFormGivesBackWhatTheServerNeeds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("sentName");
        QTest::addColumn<std::optional<QString>>("sentDescription");
        QTest::newRow("spaces around") << "  Kassa  "
                                       << " Tartib "
                                       << "Kassa" << std::optional<QString>("Tartib");
        QTest::newRow("blank description") << "Kassa"
                                           << "   "
                                           << "Kassa" << std::optional<QString>();
    }
    void theStandardFormGivesBackWhatTheServerNeeds() {
        QFETCH(QString, name);
        QFETCH(QString, description);
        Standard initial;
        initial.id = 4;
        initial.roleIds = {QStringLiteral("gone-role")};
        const Standard sent = standardFromForm(initial, QStringLiteral("biz-1"), name, description, initial.roleIds);
        QTEST(sent.name, "sentName");
        QTEST(sent.description, "sentDescription");
        QCOMPARE(sent.id, std::optional<qint64>(4));
        QCOMPARE(sent.businessId, QStringLiteral("biz-1"));
        QCOMPARE(sent.roleIds, QStringList{"gone-role"});
    }

    void theRuleFormChecksItsNumbers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("scoreError");
        QTest::addColumn<qint64>("savedScore");
        QTest::addColumn<std::optional<qint64>>("savedOrder");
        QTest::newRow("the new rule's zero") << "Chek"
                                             << "0"
                                             << ""
                                             << ""
                                             << "" << qint64(0) << std::optional<qint64>();
        QTest::newRow("signed") << "Chek"
                                << " +5 "
                                << "3"
                                << ""
                                << "" << qint64(5) << std::optional<qint64>(3);
        QTest::newRow("negative") << "Chek"
                                  << "-1"
                                  << ""
                                  << ""
                                  << "common.number_positive" << qint64(0) << std::optional<qint64>();
        QTest::newRow("decimal") << "Chek"
                                 << "2.5"
                                 << ""
                                 << ""
                                 << "common.enter_number" << qint64(0) << std::optional<qint64>();
        QTest::newRow("letters") << "Chek"
                                 << "besh"
                                 << ""
                                 << ""
                                 << "common.enter_number" << qint64(0) << std::optional<qint64>();
        QTest::newRow("blank score and name")
            << "  "
            << " "
            << ""
            << "hr_manager.rule_name_required"
            << "hr_manager.rule_score_required" << qint64(0) << std::optional<qint64>();
        QTest::newRow("order not a number") << "Chek"
                                            << "4"
                                            << "2a"
                                            << ""
                                            << "" << qint64(4) << std::optional<qint64>();
    }
    void theRuleFormChecksItsNumbers() {
        QFETCH(QString, name);
        QFETCH(QString, score);
        QFETCH(QString, order);
        QFETCH(QString, nameError);
        QFETCH(QString, scoreError);
        const RuleFormCheck check = ruleFromForm(std::nullopt, name, QStringLiteral("  "), score, order);
        QCOMPARE(check.nameError, nameError);
        QCOMPARE(check.scoreError, scoreError);
        QCOMPARE(check.rule.has_value(), nameError.isEmpty() && scoreError.isEmpty());
        if (check.rule) {
            QTEST(check.rule->score, "savedScore");
            QTEST(check.rule->orderIndex, "savedOrder");
            QCOMPARE(check.rule->description, QString());
        }
    }

    // Editing and deleting change the page's own list only as the server answered.
    void ruleChangesFollowTheServersAnswers() {
        Standard standard;
        standard.id = 4;
        standard.name = QStringLiteral("Kassa");
        for (qint64 id : {1, 2, 1}) {
            StandardRule rule;
            rule.id = id;
            rule.name = QStringLiteral("Qoida %1").arg(id);
            standard.rules << rule;
        }
        m_fixture->server.on("DELETE", QStringLiteral("/api/hr/standards/4/rules/1"), FakeResponse::empty(200));
        m_fixture->server.on("DELETE", QStringLiteral("/api/hr/standards/4/rules/2"),
                             FakeResponse::json(200, QByteArray("{\"success\":false}")));
        HrStandardApiService service(*m_fixture->client);
        int reloads = 0;
        StandardDetailPage page({*m_fixture->client, *m_fixture->tr}, standard, service,
                                [&reloads]() -> QCoro::Task<void> {
                                    ++reloads;
                                    co_return;
                                });
        runTask(page.removeRule(standard.rules[1]));
        QCOMPARE(page.standard().rules.size(), 3);
        QCOMPARE(reloads, 0);
        runTask(page.removeRule(standard.rules[0]));
        QCOMPARE(page.standard().rules.size(), 1);
        QCOMPARE(page.standard().rules[0].id, std::optional<qint64>(2));
        QCOMPARE(reloads, 1);
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("standardDetailRulesCount")), QStringList{"Qoidalar (1)"});
    }

    void aStandardWithoutRulesShowsTheEmptyState() {
        Standard standard;
        standard.id = 4;
        standard.description = QStringLiteral("   ");
        HrStandardApiService service(*m_fixture->client);
        StandardDetailPage page({*m_fixture->client, *m_fixture->tr}, standard, service,
                                []() -> QCoro::Task<void> { co_return; });
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("standardDetailRulesCount")), QStringList{"Qoidalar (0)"});
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("standardDetailNoRules")),
                 QStringList{"Qoidalar mavjud emas"});
        QVERIFY(page.findChildren<QWidget*>(QStringLiteral("standardDetailDescriptionCard")).isEmpty());
    }

    void theEmployeePageShowsTheSameTextForNoneAndFailure_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("no standards") << FakeResponse::json(200, QByteArray("[]"));
        QTest::newRow("failure") << FakeResponse::json(500, QByteArray("{}"));
    }
    void theEmployeePageShowsTheSameTextForNoneAndFailure() {
        QFETCH(FakeResponse, answer);
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards/by-role/r-1"), answer);
        EmployeeStandardsPage page({*m_fixture->client, *m_fixture->tr}, QStringLiteral("r-1"));
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("employeeStandardsEmpty")),
                 QStringList{"Sizning lavozimingiz uchun qoidalar topilmadi."});
    }

    void theEmployeePageNamesAMissingDescriptionOnly() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/hr/standards/by-role/r-1"),
            FakeResponse::json(200,
                               QByteArray("[{\"id\":1,\"name\":\"A\",\"description\":\"\"},{\"id\":2,\"name\":\"B\","
                                          "\"rules\":[{\"id\":3,\"name\":\"Salom\",\"score\":0,\"orderIndex\":9}]}]")));
        EmployeeStandardsPage page({*m_fixture->client, *m_fixture->tr}, QStringLiteral("r-1"));
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("employeeStandardSubtitle")),
                 (QStringList{"", "Tavsif yo'q"}));
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("employeeStandardNoRules")),
                 QStringList{"Hozircha qoidalar yo'q"});
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("employeeRuleScore")), QStringList{"0 ball"});
    }

    void thePenaltySignsTheRulesScore_data() {
        QTest::addColumn<std::optional<qint64>>("rule");
        QTest::addColumn<bool>("penalty");
        QTest::addColumn<qint64>("score");
        QTest::newRow("reward") << std::optional<qint64>(5) << false << qint64(5);
        QTest::newRow("fine") << std::optional<qint64>(5) << true << qint64(-5);
        QTest::newRow("negative rule as reward") << std::optional<qint64>(-3) << false << qint64(3);
        QTest::newRow("negative rule as fine") << std::optional<qint64>(-3) << true << qint64(-3);
        QTest::newRow("no rule") << std::optional<qint64>() << true << qint64(0);
    }
    void thePenaltySignsTheRulesScore() {
        QFETCH(std::optional<qint64>, rule);
        QFETCH(bool, penalty);
        QTEST(signedRuleScore(rule, penalty), "score");
    }

    // Rules of a standard chosen before another arrive late: they must not be offered, or a
    // rule would be saved under a standard it does not belong to.
    // The score form: each choice and the comment under its label, the comment's box two lines
    // high and growing to four.
    void theScoreFormsFieldsStandUnderTheirLabels() {
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards"),
                             FakeResponse::json(200, QByteArray(kStandardsList)));
        HrUserScorePage page({*m_fixture->client, *m_fixture->tr}, QStringLiteral("biz-1"));
        const Tr& tr = *m_fixture->tr;
        for (const auto& [field, key] : {std::pair{"hrUserScoreStandard", "hr_manager.standard_select"},
                                         std::pair{"hrUserScoreRule", "hr_manager.rule_select"},
                                         std::pair{"hrUserScoreComment", "hr_manager.user_score_comment"}}) {
            auto* shown = page.findChild<QWidget*>(QString::fromLatin1(field));
            QVERIFY(shown);
            auto* column = qobject_cast<QBoxLayout*>(shown->parentWidget()->layout());
            QVERIFY(column);
            const int at = column->indexOf(shown);
            QVERIFY(at > 0);
            auto* label = qobject_cast<QLabel*>(column->itemAt(at - 1)->widget());
            QVERIFY(label);
            QCOMPARE(label->objectName(), QString::fromLatin1(field) + QStringLiteral("Label"));
            QCOMPARE(label->text(), tr.text(QString::fromLatin1(key)));
        }
        auto* comment = page.findChild<QPlainTextEdit*>(QStringLiteral("hrUserScoreComment"));
        const int line = comment->fontMetrics().lineSpacing();
        QCOMPARE(comment->minimumHeight(), line * 2 + 16);
        QCOMPARE(comment->maximumHeight(), line * 4 + 16);
    }

    void onlyTheLastChosenStandardsRulesAreOffered() {
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards"),
                             FakeResponse::json(200, QByteArray(kStandardsList)));
        FakeResponse slow = FakeResponse::json(
            200, QByteArray("{\"object\":{\"id\":4,\"rules\":[{\"id\":41,\"name\":\"Kassa qoidasi\",\"score\":2}]}}"));
        slow.withDelay(std::chrono::milliseconds(400));
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards/4"), slow);
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards/5"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"id\":5,\"rules\":[{\"id\":51,\"name\":"
                                                                "\"Ombor qoidasi\",\"score\":3}]}}")));
        HrUserScorePage page({*m_fixture->client, *m_fixture->tr}, QStringLiteral("biz-1"));
        auto* standards = page.findChild<QComboBox*>(QStringLiteral("hrUserScoreStandard"));
        QTRY_COMPARE(standards->count(), 2);
        standards->setCurrentIndex(0);
        standards->setCurrentIndex(1);
        QTRY_COMPARE(page.rules().size(), 1);
        QTest::qWait(600);
        QCOMPARE(page.rules().size(), 1);
        QCOMPARE(page.rules()[0].id, std::optional<qint64>(51));
        auto* rules = page.findChild<QComboBox*>(QStringLiteral("hrUserScoreRule"));
        QCOMPARE(rules->count(), 1);
        QCOMPARE(rules->itemText(0), QStringLiteral("Ombor qoidasi"));
    }

    void aScoreIsSavedOnceWithTheSignedRuleScore() {
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards"),
                             FakeResponse::json(200, QByteArray(kStandardsList)));
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards/5"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"id\":5,\"rules\":[{\"id\":51,\"name\":"
                                                                "\"Ombor qoidasi\",\"score\":3}]}}")));
        FakeResponse saved = FakeResponse::json(200, QByteArray("{\"success\":true}"));
        saved.withDelay(std::chrono::milliseconds(200));
        m_fixture->server.on("POST", QStringLiteral("/api/hr/standard-scores"), saved);
        HrUserScorePage page({*m_fixture->client, *m_fixture->tr}, QStringLiteral("biz-1"));
        QSignalSpy done(&page, &HrUserScorePage::saved);
        auto* standards = page.findChild<QComboBox*>(QStringLiteral("hrUserScoreStandard"));
        QTRY_COMPARE(standards->count(), 2);
        UserShort seller;
        seller.id = QStringLiteral("u-7");
        seller.fullName = QStringLiteral("Dilnoza");
        page.chooseUser(seller);
        standards->setCurrentIndex(1);
        auto* rules = page.findChild<QComboBox*>(QStringLiteral("hrUserScoreRule"));
        QTRY_COMPARE(rules->count(), 1);
        rules->setCurrentIndex(0);
        page.findChild<QCheckBox*>(QStringLiteral("hrUserScorePenalty"))->setChecked(true);
        page.findChild<QPlainTextEdit*>(QStringLiteral("hrUserScoreComment"))->setPlainText("   ");
        auto* save = page.findChild<QPushButton*>(QStringLiteral("hrUserScoreSave"));
        save->click();
        save->click();
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(m_fixture->server.requests().size() - 2, 1);
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"userId\":\"u-7\",\"standardId\":5,\"ruleId\":51,\"comment\":null,\"score\":-3,"
                            "\"appliedById\":\"u-boss\"}"));
    }

    void aSearchClearedWhileOutLeavesNoBusyRing() {
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards"),
                             FakeResponse::json(200, QByteArray(kStandardsList)));
        FakeResponse found = FakeResponse::json(
            200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"u-7\",\"firstName\":\"Ali\"}]}"));
        found.withDelay(std::chrono::milliseconds(300));
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standard-scores/search-users"), found);
        HrUserScorePage page({*m_fixture->client, *m_fixture->tr}, QStringLiteral("biz-1"));
        auto* search = page.findChild<QLineEdit*>(QStringLiteral("hrUserScoreSearch"));
        auto* ring = page.findChild<QWidget*>(QStringLiteral("hrUserScoreSearchProgress"));
        QTest::keyClicks(search, QStringLiteral("Ali"));
        QTRY_VERIFY(ring->isVisibleTo(&page));
        search->selectAll();
        QTest::keyClick(search, Qt::Key_Backspace);
        QVERIFY(!ring->isVisibleTo(&page));
        // The dropped answer comes in later and neither fills the list nor brings the ring back.
        QTest::qWait(500);
        QVERIFY(!ring->isVisibleTo(&page));
        QVERIFY(page.results().isEmpty());
    }

    void savingStopsAtTheFirstMissingChoice() {
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards"),
                             FakeResponse::json(200, QByteArray(kStandardsList)));
        HrUserScorePage page({*m_fixture->client, *m_fixture->tr}, QStringLiteral("biz-1"));
        QTRY_COMPARE(page.findChild<QComboBox*>(QStringLiteral("hrUserScoreStandard"))->count(), 2);
        UserShort seller;
        seller.id = QStringLiteral("u-7");
        page.chooseUser(seller);
        runTask(page.save());
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(1));
        QCOMPARE(page.signedScore(), 0);
    }

    void theHistoryPagesByTheServersMarks() {
        const QByteArray first(
            "{\"success\":true,\"object\":{\"content\":[{\"id\":1,\"userId\":\"u\",\"userFullName\":\"Ali\",\"score\":"
            "0}],"
            "\"page\":0,\"last\":false,\"size\":10,\"totalPages\":2,\"totalElements\":2}}");
        const QByteArray second(
            "{\"success\":true,\"object\":{\"content\":[{\"id\":2,\"userId\":\"u\",\"userFullName\":\"Ali\",\"score\":-"
            "4}],"
            "\"page\":1,\"last\":true,\"size\":10,\"totalPages\":2,\"totalElements\":2}}");
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standard-scores/applied-by-users"),
                             FakeResponse::json(500, QByteArray("{}")));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/hr/standard-scores/search"), [&](const testing::RecordedRequest& request) {
                return FakeResponse::json(200, request.queryValue(QStringLiteral("page")) == u"0" ? first : second);
            });
        HrUserScoreHistoryPage page({*m_fixture->client, *m_fixture->tr}, QStringLiteral("biz-1"));
        QTRY_COMPARE(page.items().size(), 1);
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("hrUserScoreItemKind")), QStringList{"Mukofot"});
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("hrUserScoreItemScore")), QStringList{"+0"});
        auto* more = page.findChild<QPushButton*>(QStringLiteral("hrUserScoreHistoryMore"));
        QVERIFY(more);
        more->click();
        QTRY_COMPARE(page.items().size(), 2);
        QTRY_VERIFY(!page.isLoadingMore());
        QCOMPARE(standardsLabelTexts(page, QStringLiteral("hrUserScoreItemScore")), (QStringList{"+0", "-4"}));
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("hrUserScoreHistoryMore")));
        QCOMPARE(page.findChild<QComboBox*>(QStringLiteral("hrUserScoreGiver"))->count(), 0);
    }

    // Under a host's header the page's own title hides; its refresh button keeps the right end.
    void theRefreshStaysAtTheRightUnderAHostsHeader() {
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standard-scores/applied-by-users"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[]}")));
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standard-scores/search"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"content\":[],"
                                                                "\"last\":true}}")));
        HrUserScoreHistoryPage page({*m_fixture->client, *m_fixture->tr}, QStringLiteral("biz-1"));
        page.setProperty("titledByStack", true);
        page.resize(900, 600);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QTRY_VERIFY(!page.findChild<QLabel*>(QStringLiteral("hrUserScoreHistoryTitle"))->isVisible());
        auto* refresh = page.findChild<QToolButton*>(QStringLiteral("hrUserScoreHistoryRefresh"));
        QVERIFY(refresh);
        QTRY_VERIFY(refresh->geometry().right() > page.width() - 40);
    }

    void thePanelShowsFiguresOnlyWithHistory_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("totals without history")
            << QByteArray("{\"object\":{\"totalPlus\":5,\"totalMinus\":-4,\"balance\":1,\"history\":[]}}")
            << QStringList();
        QTest::newRow("with history")
            << QByteArray(
                   "{\"object\":{\"totalPlus\":0,\"totalMinus\":-4,\"balance\":-4,\"history\":["
                   "{\"id\":1,\"userId\":\"u\",\"userFullName\":\"Ali\",\"score\":-4}]}}")
            << QStringList{"0", "-4", "-4"};
        QTest::newRow("failure") << QByteArray("not json") << QStringList();
    }
    void thePanelShowsFiguresOnlyWithHistory() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, figures);
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standard-scores/statistics/u-7"),
                             FakeResponse::text(200, body, "application/json"));
        const QDateTime before = QDateTime::currentDateTime();
        StaffScoreWidget panel({*m_fixture->client, *m_fixture->tr}, QStringLiteral("u-7"));
        QTRY_VERIFY(!panel.isLoading());
        QVERIFY(panel.periodEnd() >= before && panel.periodEnd() <= QDateTime::currentDateTime());
        QCOMPARE(panel.periodStart().secsTo(panel.periodEnd()), 30 * 86400);
        QStringList shown;
        for (const char* name : {"staffScorePlusValue", "staffScoreMinusValue", "staffScoreBalanceValue"})
            shown << standardsLabelTexts(panel, QString::fromLatin1(name));
        QCOMPARE(shown, figures);
        QCOMPARE(standardsLabelTexts(panel, QStringLiteral("staffScoreEmptyText")).size(), figures.isEmpty() ? 1 : 0);
    }

    void aChosenPeriodIsSentFromMidnightToMidnight() {
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standard-scores/statistics/u-7"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"history\":[]}}")));
        StaffScoreWidget panel({*m_fixture->client, *m_fixture->tr}, QStringLiteral("u-7"));
        QTRY_VERIFY(!panel.isLoading());
        panel.setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 10));
        QTRY_VERIFY(!panel.isLoading());
        const testing::RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.queryValue(QStringLiteral("startDate")),
                 QString::number(QDate(2026, 3, 1).startOfDay().toMSecsSinceEpoch()));
        QCOMPARE(sent.queryValue(QStringLiteral("endDate")),
                 QString::number(QDate(2026, 3, 10).startOfDay().toMSecsSinceEpoch()));
    }

    // Two searches overlap: "Ali" is typed first, then "Vali"; the first answer is the slow one.
    void theNewestUserSearchDecides_data() {
        QTest::addColumn<int>("firstStatus");
        QTest::addColumn<int>("secondStatus");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("failuresShown");
        QTest::newRow("older answer dropped") << 200 << 200 << QStringList{QStringLiteral("Vali")} << 0;
        QTest::newRow("older failure not shown") << 500 << 200 << QStringList{QStringLiteral("Vali")} << 0;
        QTest::newRow("newest failure shown once") << 200 << 500 << QStringList{} << 1;
    }

    void theNewestUserSearchDecides() {
        QFETCH(int, firstStatus);
        QFETCH(int, secondStatus);
        QFETCH(QStringList, names);
        QFETCH(int, failuresShown);
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standard-scores/search-users"),
                             [&](const testing::RecordedRequest& request) {
                                 const QString query = request.queryValue(QStringLiteral("query"));
                                 const bool first = query == QStringLiteral("Ali");
                                 FakeResponse answer = FakeResponse::json(
                                     first ? firstStatus : secondStatus,
                                     QByteArray("{\"success\":true,\"object\":[{\"id\":\"u-1\",\"firstName\":\"") +
                                         query.toUtf8() + QByteArray("\"}]}"));
                                 if (first)
                                     answer.withDelay(std::chrono::milliseconds(400));
                                 return answer;
                             });
        HrUserScoreApiService service(*m_fixture->client);
        QLineEdit input;
        int shown = 0;
        bool busyWhileShown = false;
        ScoreUserSearch::Hooks hooks;
        hooks.changed = [] {};
        ScoreUserSearch* search = nullptr;
        hooks.showFailure = [&](QString) -> QCoro::Task<void> {
            ++shown;
            busyWhileShown = search->searching();
            co_return;
        };
        search = new ScoreUserSearch(service, QStringLiteral("biz-1"), input, 10, "search failed:", std::move(hooks),
                                     &input);
        input.setText(QStringLiteral("Ali"));
        search->edited(input.text());
        QTRY_COMPARE(m_fixture->server.requests().size(), 1);
        input.setText(QStringLiteral("Vali"));
        search->edited(input.text());
        QTRY_COMPARE(m_fixture->server.requests().size(), 2);
        QTRY_VERIFY(!search->searching());
        // The first answer arrives after the second and changes nothing.
        QTest::qWait(500);
        QStringList found;
        for (const UserShort& user : search->results())
            found << user.fullName;
        QCOMPARE(found, names);
        QCOMPARE(shown, failuresShown);
        QCOMPARE(busyWhileShown, failuresShown > 0);
        QVERIFY(!search->searching());
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestStandardsPages)
#include "test_standards_pages.moc"
