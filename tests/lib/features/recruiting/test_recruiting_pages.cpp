#include "recruiting_fixture.h"
#include "support/main/test_main.h"

#include "features/recruiting/board/hr_recruiting_applications_page.h"
#include "features/recruiting/card/ai_analysis_dialog.h"
#include "features/recruiting/card/recruiting_application_card.h"
#include "features/recruiting/card/resume_analysis.h"
#include "features/recruiting/dialogs/recruiting_stage_dialogs.h"
#include "features/recruiting/editor/hr_recruiting_vacancy_edit_page.h"
#include "features/recruiting/statuses/hr_recruiting_status_page.h"
#include "features/recruiting/vacancies/hr_recruiting_vacancy_list_page.h"
#include "kit/images/image_source.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QPointer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>


using namespace kavsar;
using namespace kavsar::recruiting;
using kavsar::testing::FakeResponse;

namespace {

boost::json::value recruitingPageJson(const QByteArray& text) {
    return toolkit::json::parse(text);
}

// The text of the recruiting notice shown over `page`'s window, or empty.
QString shownRecruitingNotice(QWidget* page) {
    const QList<QLabel*> texts = page->window()->findChildren<QLabel*>(QStringLiteral("recruitingNoticeText"));
    for (QLabel* text : texts) {
        if (text->isVisible())
            return text->text();
    }
    return {};
}

QDialog* shownRecruitingDialog(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible() && dialog->objectName() == name)
            return dialog;
    }
    return nullptr;
}

void closeRecruitingDialogs() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
            dialog->done(0);
    }
    QCoreApplication::processEvents();
}

QByteArray boardPage(const QByteArray& content, int page, int totalPages, int total, bool last) {
    return QByteArray("{\"success\":true,\"object\":{\"content\":") + content + ",\"page\":" + QByteArray::number(page) +
           ",\"totalPages\":" + QByteArray::number(totalPages) + ",\"totalElements\":" + QByteArray::number(total) +
           ",\"last\":" + (last ? "true" : "false") + "}}";
}

const char* const kBoardStatuses =
    "{\"success\":true,\"object\":[{\"id\":\"s1\",\"name\":\"Yangi\",\"businessId\":\"biz\"},"
    "{\"id\":\"s2\",\"name\":\"Zaxira\",\"businessId\":\"biz\",\"increase\":false},"
    "{\"id\":\"s3\",\"name\":\"Chaqirildi\",\"businessId\":\"biz\",\"originalName\":\"INVITED\"}]}";
// Each column's first page: the first status has three pages of 27 applications.
testing::FakeResponse boardColumnAnswer(const testing::RecordedRequest& request) {
    const QString status = request.queryValue(QStringLiteral("statusId"));
    if (status == u"s1")
        return FakeResponse::json(200, boardPage("[{\"id\":\"a1\",\"fullName\":\"Ali\",\"statusId\":\"s1\"},"
                                                 "{\"id\":\"a3\",\"fullName\":\"Soli\",\"statusId\":\"nowhere\"}]",
                                                 request.queryValue(QStringLiteral("page")).toInt(), 3, 27, false));
    if (status == u"s2")
        return FakeResponse::json(200, boardPage("[{\"id\":\"a2\",\"fullName\":\"Vali\",\"statusId\":\"s2\"}]", 0, 1, 1, true));
    return FakeResponse::json(200, boardPage("[]", 0, 1, 0, true));
}

}  // namespace

// The recruiting pages and their pieces offscreen: the resume analysis reader, the colours and
// initials, the funnel dialog's values, the vacancy editor and the board against the fake server.
class TestRecruitingPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<testing::ShellFixture>();
        m_images = std::make_unique<ImageSource>([this](QString path, ImageProgress) {
            return m_fixture->client->downloadFile(std::move(path));
        });
    }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-rec"));
        m_fixture->setSession(QStringLiteral("biz"), QStringLiteral("u-1"), {});
    }

    void cleanup() { closeRecruitingDialogs(); }

    void resumeVariants_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("variants");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("age");  // "-" for none
        QTest::addColumn<QString>("match");
        QTest::newRow("one object") << QByteArray("{\"candidate\":{\"full_name\":\"Aziza\",\"age\":27.9},"
                                                  "\"overall_match_percent\":84.6}")
                                    << 1 << "Aziza" << "27" << "84.6";
        QTest::newRow("three variants") << QByteArray("[{},{\"full_name\":\"B\"},{}]") << 3 << "-" << "-" << "-";
        QTest::newRow("texts give no variant") << QByteArray("[\"a\",\"b\"]") << 0 << "-" << "-" << "-";
        QTest::newRow("name instead of full_name")
            << QByteArray("{\"candidate\":{\"name\":\"Bobur\",\"age\":\"27\"}}") << 1 << "Bobur" << "27" << "-";
        QTest::newRow("name at the top level, age in words")
            << QByteArray("{\"candidate\":\"x\",\"full_name\":\"Top\",\"age\":\"twenty-seven\","
                          "\"overall_match_percent\":\"85\"}")
            << 1 << "Top" << "-" << "-";
        QTest::newRow("a number at the top") << QByteArray("42") << 0 << "-" << "-" << "-";
    }
    void resumeVariants() {
        QFETCH(QByteArray, json);
        QFETCH(int, variants);
        QFETCH(QString, fullName);
        QFETCH(QString, age);
        QFETCH(QString, match);
        const QList<ResumeVariant> parsed = parseResumeVariants(recruitingPageJson(json));
        QCOMPARE(parsed.size(), qsizetype(variants));
        if (parsed.isEmpty())
            return;
        const ResumeVariant& first = fullName == u"-" && parsed.size() > 1 ? parsed.at(1) : parsed.first();
        if (fullName != u"-")
            QCOMPARE(first.fullName.value_or(QStringLiteral("-")), fullName);
        QCOMPARE(first.age ? QString::number(*first.age) : QStringLiteral("-"), age);
        QCOMPARE(first.overallMatchPercent ? QString::number(*first.overallMatchPercent) : QStringLiteral("-"), match);
    }

    void resumeDetails() {
        const ResumeVariant variant = parseResumeVariants(recruitingPageJson(
            "{\"requirements\":[{\"requirement\":\"Kassa\",\"type\":\"HARD\",\"score_percent\":120},7,"
            "{\"type\":\"must\",\"score_percent\":-5},{}],"
            "\"answers\":[{\"question\":\"Q\",\"answer\":\"A\",\"short_answer\":\"A\"}],"
            "\"risks\":\"late\",\"candidate_evidence\":[\"one\",\"two\"]}")).first();
        QCOMPARE(variant.requirements.size(), qsizetype(3));
        QCOMPARE(variant.requirements.at(0).type, QStringLiteral("HARD"));
        QCOMPARE(variant.requirements.at(1).scorePercent, qint64(-5));
        QVERIFY(!variant.requirements.at(2).scorePercent);
        QCOMPARE(variant.risks, QStringLiteral("late"));
        QCOMPARE(variant.candidateFacts, QStringLiteral("one, two"));
        const ResumeVariant object =
            parseResumeVariants(recruitingPageJson("{\"candidate_evidence\":{\"a\":1},\"strengths\":85.0}")).first();
        QCOMPARE(object.candidateFacts, QStringLiteral("a: 1"));
        QCOMPARE(object.strengths, QStringLiteral("85.0"));
    }

    void statusColours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("argb");
        QTest::newRow("bare digits") << "3498db" << 0xFF3498DBu;
        QTest::newRow("upper case") << "#3498DB" << 0xFF3498DBu;
        QTest::newRow("spaces around") << "  #3498db  " << 0xFF3498DBu;
        QTest::newRow("half opaque") << "#803498db" << 0x803498DBu;
        QTest::newRow("five digits are transparent") << "#12345" << 0x00012345u;
        QTest::newRow("not hexadecimal") << "xyz" << 0xFF3498DBu;
        QTest::newRow("a word") << "blue" << 0xFF3498DBu;
        QTest::newRow("empty") << "" << 0xFF3498DBu;
    }
    void statusColours() {
        QFETCH(QString, text);
        QFETCH(uint, argb);
        QCOMPARE(parseStatusColor(text).rgba(), QRgb(argb));
    }

    void matchChips_data() {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("band");
        QTest::newRow("green") << 84.6 << "85%" << "high";
        QTest::newRow("band follows the unrounded value") << 79.5 << "80%" << "middle";
        QTest::newRow("red below fifty") << 49.99 << "50%" << "low";
        QTest::newRow("half rounds away from zero") << 80.5 << "81%" << "high";
    }
    void matchChips() {
        QFETCH(double, percent);
        QFETCH(QString, text);
        QFETCH(QString, band);
        QCOMPARE(matchPercentText(percent), text);
        QCOMPARE(matchBand(percent), band);
    }

    void initialsAndTelephone() {
        QCOMPARE(candidateInitial(QStringLiteral("   ")), QStringLiteral("?"));
        QCOMPARE(candidateInitial(std::nullopt), QStringLiteral("?"));
        QCOMPARE(candidateInitial(QStringLiteral(" aziza")), QStringLiteral("A"));
        // A letter with a combining accent stays whole.
        QCOMPARE(candidateInitial(QStringLiteral("e\u0301lan")), QStringLiteral("E\u0301"));
        QCOMPARE(candidateInitialFirstUnit(QStringLiteral("  ")), QStringLiteral("?"));
        // Whatever the number holds stays in the path of a tel: address.
        const QUrl dial = telephoneUrl(QStringLiteral("+998 90 123?x=1#http://evil"));
        QCOMPARE(dial.scheme(), QStringLiteral("tel"));
        QVERIFY(dial.query().isEmpty());
        QVERIFY(dial.fragment().isEmpty());
        QCOMPARE(dial.path(), QStringLiteral("+998 90 123?x=1#http://evil"));
    }

    void statusDialogValues_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("sentColour");
        QTest::addColumn<qint64>("sentSort");
        QTest::newRow("edit, order with letters keeps the old") << true << "#FF0000" << "3a" << "#FF0000" << qint64(6);
        QTest::newRow("new, order with letters is one") << false << "" << "3a" << "#3498db" << qint64(1);
        QTest::newRow("leading zero") << false << " #FF0000 " << "07" << "#FF0000" << qint64(7);
    }
    void statusDialogValues() {
        QFETCH(bool, editing);
        QFETCH(QString, colour);
        QFETCH(QString, order);
        QFETCH(QString, sentColour);
        QFETCH(qint64, sentSort);
        RecruitingStatusDto old;
        old.id = QStringLiteral("s9");
        old.sort = 6;
        old.originalName = QStringLiteral("INVITED");
        const std::optional<RecruitingStatusDto> edited = editing ? std::optional(old) : std::nullopt;
        const RecruitingStatusDto sent =
            statusFromDialog(edited, QStringLiteral("biz"), QStringLiteral("  Yangi "), colour, order, true);
        QCOMPARE(sent.color, sentColour);
        QCOMPARE(sent.sort, sentSort);
        QCOMPARE(sent.name, QStringLiteral("Yangi"));
        QCOMPARE(sent.originalName.has_value(), editing);
    }

    void stageDialogValues() {
        const RecruitingApplicationStatusChangeReq bare = inviteChange(QStringLiteral("s3"), std::nullopt, QStringLiteral("   "));
        QCOMPARE(QByteArray::fromStdString(toolkit::json::toText(bare.toJson())), QByteArray("{\"statusId\":\"s3\"}"));
        QStringList ticked;
        tickBranch(ticked, QStringLiteral("B"), true);
        tickBranch(ticked, QStringLiteral("A"), true);
        tickBranch(ticked, QStringLiteral("B"), false);
        tickBranch(ticked, QStringLiteral("B"), true);
        QCOMPARE(ticked, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        const QList<staff::RoleModel> roles{{QStringLiteral("1"), QStringLiteral("Admin")},
                                            {QStringLiteral("2"), QStringLiteral("Sotuvchi")},
                                            {QStringLiteral("3"), QStringLiteral("ADMIN")}};
        const QList<staff::RoleModel> offered = probationRoles(roles);
        QCOMPARE(offered.size(), qsizetype(1));
        QCOMPARE(offered.first().id, QStringLiteral("2"));
    }

    void vacancyEditorOpensWithItsQuestions_data() {
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<int>("fields");
        QTest::newRow("new vacancy") << QStringList() << 1;
        QTest::newRow("three questions")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << 3;
    }
    void vacancyEditorOpensWithItsQuestions() {
        QFETCH(QStringList, questions);
        QFETCH(int, fields);
        std::optional<RecruitingVacancyDto> vacancy;
        if (!questions.isEmpty()) {
            vacancy = RecruitingVacancyDto{};
            vacancy->roleName = QStringLiteral("Kassir");
            vacancy->questions = questions;
        }
        HrRecruitingVacancyEditPage page(services(), QStringLiteral("biz"), vacancy);
        QCOMPARE(page.findChildren<QLineEdit*>(QStringLiteral("vacancyQuestion")).size(), qsizetype(fields));
        QCOMPARE(page.collectQuestions(), questions);
        // Removing every field leaves one empty one.
        for (int i = 0; i < fields; ++i)
            page.findChildren<QToolButton*>(QStringLiteral("vacancyRemoveQuestion")).first()->click();
        QCOMPARE(page.findChildren<QLineEdit*>(QStringLiteral("vacancyQuestion")).size(), qsizetype(1));
        QVERIFY(page.collectQuestions().isEmpty());
    }

    void vacancyEditorSaves_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QByteArray>("countJson");
        QTest::addColumn<QByteArray>("promptJson");
        QTest::newRow("letters and a blank prompt") << "abc" << "   " << QByteArray("null") << QByteArray("null");
        QTest::newRow("digits with spaces") << " 5 " << " Baholang " << QByteArray("5") << QByteArray("\"Baholang\"");
        QTest::newRow("a fraction") << "2.5" << "" << QByteArray("null") << QByteArray("null");
    }
    void vacancyEditorSaves() {
        QFETCH(QString, count);
        QFETCH(QString, prompt);
        QFETCH(QByteArray, countJson);
        QFETCH(QByteArray, promptJson);
        m_fixture->server.on("POST", QStringLiteral("/api/recruiting/vacancy"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"businessId\":\"biz\","
                                                                "\"roleName\":\"Kassir\"}}")));
        HrRecruitingVacancyEditPage page(services(), QStringLiteral("biz"), std::nullopt);
        QSignalSpy finished(&page, &HrRecruitingVacancyEditPage::finished);
        auto* save = page.findChild<QPushButton*>(QStringLiteral("vacancySave"));
        save->click();
        QVERIFY(!page.findChild<QLabel*>(QStringLiteral("vacancyRoleNameError"))->isHidden());
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(0));
        page.findChild<QLineEdit*>(QStringLiteral("vacancyRoleName"))->setText(QStringLiteral(" Kassir "));
        page.findChild<QLineEdit*>(QStringLiteral("vacancyCount"))->setText(count);
        page.findChild<QPlainTextEdit*>(QStringLiteral("vacancyAiPrompt"))->setPlainText(prompt);
        page.findChild<QLineEdit*>(QStringLiteral("vacancyQuestion"))->setText(QStringLiteral("   "));
        m_fixture->server.holdAnswers(true);
        save->click();
        QVERIFY(m_fixture->server.waitForRequests(1));
        QVERIFY(!save->isEnabled());
        save->click();
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(1));
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"id\":null,\"businessId\":\"biz\",\"roleId\":null,\"roleName\":\"Kassir\",\"aiPrompt\":") +
                     promptJson + ",\"requiredCount\":" + countJson + ",\"active\":true,\"questions\":[]}");
    }

    void aiGenerationReplacesTheQuestions() {
        m_fixture->server.on("POST", QStringLiteral("/api/recruiting/vacancy/ai-generate"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"questions\":"
                                                                "[\"1\",\"2\",\"3\",\"4\"]}}")));
        RecruitingVacancyDto vacancy;
        vacancy.roleName = QStringLiteral("Kassir");
        vacancy.aiPrompt = QStringLiteral("old prompt");
        vacancy.questions = {QStringLiteral("Eski savol")};
        HrRecruitingVacancyEditPage page(services(), QStringLiteral("biz"), vacancy);
        page.findChild<QToolButton*>(QStringLiteral("vacancyAiGenerate"))->click();
        QTRY_COMPARE(page.collectQuestions().size(), qsizetype(4));
        QCOMPARE(page.findChild<QPlainTextEdit*>(QStringLiteral("vacancyAiPrompt"))->toPlainText(), QString());
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"roleName\":\"Kassir\",\"currentQuestions\":[\"Eski savol\"]}"));
    }

    void deletionRefusals_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("notice");
        QTest::newRow("candidates in capitals") << QByteArray("Bu vakansiyada NOMZODLAR bor")
                                                << "Vakansiyani o‘chirib bo‘lmaydi. Nomzodlar (resume) mavjud!";
        QTest::newRow("the word in small letters")
            << QByteArray("nomzodlar bor") << "O‘chirishda xatolik: nomzodlar bor";
    }
    void deletionRefusals() {
        QFETCH(QByteArray, message);
        QFETCH(QString, notice);
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/vacancy/business/biz"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"v1\","
                                                                "\"businessId\":\"biz\",\"roleName\":\"Kassir\"}]}")));
        m_fixture->server.on("DELETE", QStringLiteral("/api/recruiting/vacancy/v1"),
                             FakeResponse::json(500, QByteArray("{\"message\":\"") + message + "\"}"));
        QWidget window;
        auto* page = new HrRecruitingVacancyListPage(services(), QStringLiteral("biz"), &window);
        window.resize(800, 600);
        window.show();
        QTRY_COMPARE(page->vacancies().size(), qsizetype(1));
        page->deleteVacancy(page->vacancies().first());
        QDialog* confirm = nullptr;
        QTRY_VERIFY((confirm = shownRecruitingDialog(QStringLiteral("confirmDialog"))));
        confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->click();
        QTRY_COMPARE(shownRecruitingNotice(page), notice);
    }

    void boardColumnsPageOnTheirOwn() {
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/status/business/biz"),
                             FakeResponse::json(200, QByteArray(kBoardStatuses)));
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/vacancy/business/biz"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[]}")));
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/application/page"), boardColumnAnswer);
        QWidget window;
        auto* board = new HrRecruitingApplicationsPage(services(), QStringLiteral("biz"), &window);
        window.resize(1200, 700);
        window.show();
        QTRY_VERIFY(!board->loading() && board->applications().size() == 3);
        QStringList asked;
        for (const testing::RecordedRequest& request : m_fixture->server.requests()) {
            if (request.path.endsWith(QLatin1String("application/page")))
                asked << request.queryValue(QStringLiteral("statusId"));
        }
        asked.sort();
        QCOMPARE(asked, (QStringList{QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")}));
        QCOMPARE(board->findChildren<QWidget*>(QStringLiteral("recruitingColumn")).size(), qsizetype(3));
        // An application of another status than its column's is not drawn there.
        QCOMPARE(board->findChildren<RecruitingApplicationCard*>().size(), qsizetype(2));
        const QList<QLabel*> texts = board->findChildren<QLabel*>(QStringLiteral("recruitingPageText"));
        QCOMPARE(texts.size(), qsizetype(1));
        QCOMPARE(texts.first()->text(), QStringLiteral("Sahifa 1 / 3  (jami: 27)"));
        QVERIFY(!board->findChild<QToolButton*>(QStringLiteral("recruitingPreviousPage"))->isEnabled());
        QToolButton* next = board->findChild<QToolButton*>(QStringLiteral("recruitingNextPage"));
        QVERIFY(next->isEnabled());
        QList<int> widths;
        for (QWidget* column : board->findChildren<QWidget*>(QStringLiteral("recruitingColumn")))
            widths << column->width();
        std::sort(widths.begin(), widths.end());
        QCOMPARE(widths, (QList<int>{260, 340, 340}));

        next->click();
        QTRY_VERIFY(!board->loading());
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("statusId")), QStringLiteral("s1"));
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QTRY_COMPARE(board->findChild<QLabel*>(QStringLiteral("recruitingPageText"))->text(),
                     QStringLiteral("Sahifa 2 / 3  (jami: 27)"));

        board->setStatusFilter(QStringLiteral("s2"));
        QTRY_VERIFY(!board->loading());
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("statusId")), QStringLiteral("s2"));
        QTRY_COMPARE(board->findChildren<QWidget*>(QStringLiteral("recruitingColumn")).size(), qsizetype(1));
    }

    void boardColumnWaitingForItsAnswerIsNotShownEmpty() {
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/status/business/biz"),
                             FakeResponse::json(200, QByteArray(kBoardStatuses)));
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/vacancy/business/biz"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[]}")));
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/application/page"),
                             [](const testing::RecordedRequest& request) {
                                 FakeResponse answer = boardColumnAnswer(request);
                                 if (request.queryValue(QStringLiteral("statusId")) == u"s2")
                                     answer.withDelay(std::chrono::milliseconds(1500));
                                 return answer;
                             });
        QWidget window;
        auto* board = new HrRecruitingApplicationsPage(services(), QStringLiteral("biz"), &window);
        window.resize(1200, 700);
        window.show();
        const auto columnOf = [board](const QString& statusId) -> QWidget* {
            for (QWidget* column : board->findChildren<QWidget*>(QStringLiteral("recruitingColumn"))) {
                if (column->property("statusId").toString() == statusId)
                    return column;
            }
            return nullptr;
        };
        // The quick columns are filled while the slow one still waits for its answer.
        QTRY_VERIFY(columnOf(QStringLiteral("s1")) &&
                    columnOf(QStringLiteral("s1"))->findChild<RecruitingApplicationCard*>());
        QTRY_VERIFY(columnOf(QStringLiteral("s3")) &&
                    columnOf(QStringLiteral("s3"))->findChild<QLabel*>(QStringLiteral("recruitingColumnEmpty")));
        QWidget* waiting = columnOf(QStringLiteral("s2"));
        QVERIFY(waiting);
        QVERIFY(waiting->findChild<QWidget*>(QStringLiteral("recruitingColumnProgress")));
        QVERIFY(!waiting->findChild<QLabel*>(QStringLiteral("recruitingColumnCount")));
        QVERIFY(!waiting->findChild<QLabel*>(QStringLiteral("recruitingColumnEmpty")));

        QTRY_VERIFY_WITH_TIMEOUT(!board->loading(), 5000);
        QWidget* answered = columnOf(QStringLiteral("s2"));
        QVERIFY(!answered->findChild<QWidget*>(QStringLiteral("recruitingColumnProgress")));
        QCOMPARE(answered->findChild<QLabel*>(QStringLiteral("recruitingColumnCount"))->text(), QStringLiteral("1"));
    }

    void boardMoves_data() {
        QTest::addColumn<QString>("statusId");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("statusAfter");
        QTest::addColumn<int>("requestsAfterDrop");  // page loads included
        QTest::newRow("a plain move") << "s2" << FakeResponse::json(200, QByteArray("{\"success\":true}"))
                                      << "Status o‘zgartirildi" << "s2" << 1;
        QTest::newRow("refused: both columns come back first")
            << "s2" << FakeResponse::json(400, QByteArray("{}"))
            << "Statusni o‘zgartirishda xatolik: Nomzod statusini o‘zgartirishda xatolik: 400"
            << "s1" << 3;
        QTest::newRow("an unknown status") << "zz" << FakeResponse::json(200, QByteArray("{}")) << "Status topilmadi"
                                           << "s1" << 0;
        QTest::newRow("the invitation asks first") << "s3" << FakeResponse::json(200, QByteArray("{}")) << QString()
                                                   << "s1" << 0;
    }
    void boardMoves() {
        QFETCH(QString, statusId);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, notice);
        QFETCH(QString, statusAfter);
        QFETCH(int, requestsAfterDrop);
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/status/business/biz"),
                             FakeResponse::json(200, QByteArray(kBoardStatuses)));
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/vacancy/business/biz"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[]}")));
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/application/page"), boardColumnAnswer);
        m_fixture->server.on("PUT", QStringLiteral("/api/recruiting/application/a1/status/") + statusId, answer);
        QWidget window;
        auto* board = new HrRecruitingApplicationsPage(services(), QStringLiteral("biz"), &window);
        window.resize(1200, 700);
        window.show();
        QTRY_VERIFY(!board->loading() && board->applications().size() == 3);
        const qsizetype before = m_fixture->server.requestCount();
        board->onAppDroppedOnStatus(board->applications().first(), statusId);
        if (!notice.isEmpty())
            QTRY_COMPARE(shownRecruitingNotice(board), notice);
        else
            QTRY_VERIFY(shownRecruitingDialog(QStringLiteral("inviteDialog")));
        const QList<RecruitingApplicationDto> shown = board->applications();
        const auto moved = std::find_if(shown.cbegin(), shown.cend(), [](const RecruitingApplicationDto& one) {
            return one.id == QStringLiteral("a1");
        });
        QVERIFY(moved != shown.cend());
        QCOMPARE(moved->statusId, statusAfter);
        QCOMPARE(m_fixture->server.requestCount() - before, qsizetype(requestsAfterDrop));
    }

    void analysisOpensOrFallsBack_data() {
        QTest::addColumn<QString>("resume");  // "-" for none
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("tabs");
        QTest::newRow("one variant") << "{\"full_name\":\"A\"}" << "aiAnalysisDialog" << 0;
        QTest::newRow("three variants") << "[{},{},{}]" << "aiAnalysisDialog" << 3;
        QTest::newRow("texts: the raw view") << "[\"a\"]" << "resumeJsonDialog" << 0;
        QTest::newRow("the text null: the raw view") << "null" << "resumeJsonDialog" << 0;
        QTest::newRow("no analysis: only a notice") << "-" << QString() << 0;
    }
    void analysisOpensOrFallsBack() {
        QFETCH(QString, resume);
        QFETCH(QString, dialog);
        QFETCH(int, tabs);
        RecruitingApplicationDto application;
        application.fullName = QStringLiteral("Aziza");
        if (resume != u"-")
            application.resumeJson = resume;
        QWidget window;
        window.resize(800, 600);
        window.show();
        showAiAnalysisDialog(*m_fixture->tr, application, &window, [&] {
            showResumeJson(*m_fixture->tr, application, &window);
        });
        if (dialog.isEmpty()) {
            QTRY_COMPARE(shownRecruitingNotice(&window), QStringLiteral("AI tahlil JSON topilmadi"));
            return;
        }
        QDialog* shown = nullptr;
        QTRY_VERIFY((shown = shownRecruitingDialog(dialog)));
        auto* tabWidget = shown->findChild<QTabWidget*>(QStringLiteral("aiAnalysisTabs"));
        QCOMPARE(tabWidget ? tabWidget->count() : 0, tabs);
        if (tabWidget)
            QCOMPARE(tabWidget->tabText(2), QStringLiteral("Variant 3"));
        if (dialog == u"resumeJsonDialog")
            QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("resumeJsonText"))->text(), resume);
        if (dialog != u"aiAnalysisDialog")
            return;
        // The analysis leads on to the whole resume data, and says on hover what that button shows.
        auto* raw = shown->findChild<QPushButton*>(QStringLiteral("aiAnalysisRaw"));
        QVERIFY(!raw->toolTip().isEmpty());
        QTest::mouseClick(raw, Qt::LeftButton);
        QTRY_VERIFY(shownRecruitingDialog(QStringLiteral("resumeJsonDialog")));
    }


    void aiSearchRunsOnceAndListsWhatItFound() {
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/vacancy/business/biz"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"v1\","
                                                                "\"businessId\":\"biz\",\"roleName\":\"Kassir\"},"
                                                                "{\"id\":\"v2\",\"businessId\":\"biz\",\"roleName\":\"Oshpaz\"}]}")));
        m_fixture->server.route("POST", testing::Match::Regex,
                                QStringLiteral("^/api/recruiting/vacancy/v[12]/ai-candidates/search$"),
                                FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"results\":"
                                                                   "[{\"fullName\":\"  \"},3]}}")));
        QWidget window;
        auto* page = new HrRecruitingVacancyListPage(services(), QStringLiteral("biz"), &window);
        window.resize(800, 600);
        window.show();
        QTRY_COMPARE(page->vacancies().size(), qsizetype(2));
        m_fixture->server.clearRequests();
        m_fixture->server.holdAnswers(true);
        page->aiSearch(page->vacancies().at(0));
        QVERIFY(m_fixture->server.waitForRequests(1));
        QVERIFY(shownRecruitingDialog(QStringLiteral("aiSearchProgress")));
        QVERIFY(page->aiSearchRunning());
        page->aiSearch(page->vacancies().at(1));
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QDialog* found = nullptr;
        QTRY_VERIFY((found = shownRecruitingDialog(QStringLiteral("aiCandidatesDialog"))));
        QVERIFY(!shownRecruitingDialog(QStringLiteral("aiSearchProgress")));
        QVERIFY(!page->aiSearchRunning());
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(1));
        const QList<QLabel*> names = found->findChildren<QLabel*>(QStringLiteral("aiCandidateName"));
        QCOMPARE(names.size(), qsizetype(1));
        QCOMPARE(names.first()->text(), QStringLiteral("Noma’lum nomzod"));
        QCOMPARE(found->findChild<QLabel*>(QStringLiteral("aiCandidateMatch"))->text(), QStringLiteral("0%"));
    }

    void aiSearchStages_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("stage");
        QTest::newRow("at the start") << 0 << 0;
        QTest::newRow("after 8 s") << 2 << 2;
        QTest::newRow("after 16 s, the last") << 4 << 4;
        QTest::newRow("after 30 s, still the last") << 7 << 4;
    }
    void aiSearchStages() {
        QFETCH(int, ticks);
        QFETCH(int, stage);
        QCOMPARE(aiSearchStage(ticks), stage);
    }

    void defaultStatusesAreNotDeleted_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<int>("deletes");
        QTest::newRow("the shop's own") << QByteArray("null") << 1;
        QTest::newRow("a default") << QByteArray("\"INVITED\"") << 0;
    }
    void defaultStatusesAreNotDeleted() {
        QFETCH(QByteArray, original);
        QFETCH(int, deletes);
        m_fixture->server.on("GET", QStringLiteral("/api/recruiting/status/business/biz"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"s1\","
                                                                "\"name\":\"Zaxira\",\"businessId\":\"biz\","
                                                                "\"originalName\":") + original + "}]}"));
        m_fixture->server.on("DELETE", QStringLiteral("/api/recruiting/status/s1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
        QWidget window;
        auto* page = new HrRecruitingStatusPage(services(), QStringLiteral("biz"), &window);
        window.resize(800, 600);
        window.show();
        QTRY_COMPARE(page->statuses().size(), qsizetype(1));
        page->confirmDelete(page->statuses().first());
        if (QDialog* confirm = shownRecruitingDialog(QStringLiteral("confirmDialog")))
            confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->click();
        const auto deletesSent = [this] {
            int sent = 0;
            for (const testing::RecordedRequest& request : m_fixture->server.requests())
                sent += request.method == "DELETE" ? 1 : 0;
            return sent;
        };
        if (deletes == 0) {
            QLabel* snack = page->window()->findChild<QLabel*>(QStringLiteral("recruitingStatusSnackText"));
            QVERIFY(snack && snack->isVisible());
            QCOMPARE(snack->text(), QStringLiteral("Bu default statusni o‘chirish mumkin emas"));
        }
        QTRY_COMPARE(deletesSent(), deletes);
    }

    void inviteSendsOnceAndKeepsItsInputOnFailure_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("saved") << FakeResponse::json(200, QByteArray("{\"success\":true}")) << true;
        QTest::newRow("refused") << FakeResponse::json(400, QByteArray("{}")) << false;
    }
    void inviteSendsOnceAndKeepsItsInputOnFailure() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, closes);
        m_fixture->server.on("PUT", QStringLiteral("/api/recruiting/application/a1/status-with-details"), answer);
        QWidget window;
        window.resize(800, 600);
        window.show();
        RecruitingApiService service(*m_fixture->client);
        RecruitingApplicationDto application;
        application.id = QStringLiteral("a1");
        application.inviteDescription = QStringLiteral("Eski izoh");
        application.inviteDateTime = QDateTime(QDate(2025, 3, 7), QTime(9, 5), Qt::LocalTime);
        QStringList reports;
        int savedCount = 0;
        QDialog* dialog = showInviteDialog(
            services(), service, &window, application, QStringLiteral("s3"),
            [&reports](const QString& message, bool) { reports << message; },
            [&savedCount](const RecruitingApplicationStatusChangeReq&) { ++savedCount; });
        QPointer<QDialog> shown(dialog);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("inviteTime"))->text(), QStringLiteral("2025-03-07 09:05"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("inviteSave"));
        m_fixture->server.holdAnswers(true);
        save->click();
        QVERIFY(m_fixture->server.waitForRequests(1));
        save->click();
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTRY_COMPARE(reports.size(), 1);
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(1));
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"statusId\":\"s3\",\"inviteDateTime\":\"2025-03-07T09:05:00.000\","
                            "\"inviteDescription\":\"Eski izoh\"}"));
        QCOMPARE(savedCount, closes ? 1 : 0);
        if (closes) {
            QTRY_VERIFY(!shown || !shown->isVisible());
            return;
        }
        QVERIFY(shown && shown->isVisible());
        QVERIFY(save->isEnabled());
        QCOMPARE(dialog->findChild<QPlainTextEdit*>(QStringLiteral("inviteNote"))->toPlainText(), QStringLiteral("Eski izoh"));
        QCOMPARE(reports.first(), QStringLiteral("Ofisga chaqirishda xatolik: "
                                                 "Nomzod statusini (detallar bilan) o‘zgartirishda xatolik: 400"));
    }

private:
    RecruitingServices services() { return {*m_fixture->client, *m_fixture->tr, *m_images, nullptr}; }

    std::unique_ptr<testing::ShellFixture> m_fixture;
    std::unique_ptr<ImageSource> m_images;
};

KAVSAR_TEST_MAIN(TestRecruitingPages)
#include "test_recruiting_pages.moc"
