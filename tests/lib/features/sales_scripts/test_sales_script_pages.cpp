#include "support/http/client_fixture.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/sales_scripts/canvas/sales_script_flow_canvas.h"
#include "features/sales_scripts/pages/sales_script_detail_page.h"
#include "features/sales_scripts/pages/sales_scripts_page.h"
#include "features/sales_scripts/widgets/sales_script_ai_assist_panel.h"
#include "features/sales_scripts/widgets/sales_script_form.h"
#include "features/sales_scripts/widgets/sales_script_reply_editor.h"
#include "features/sales_scripts/widgets/sales_script_step_panel.h"
#include "features/sales_scripts/widgets/script_field.h"
#include "kit/widgets/count_words.h"
#include "kit/widgets/toggle_switch.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::sales_scripts;
using kavsar::testing::FakeResponse;
using kavsar::testing::RecordedRequest;

namespace {

const char* const kFourUnplacedSteps =
    "{\"success\":true,\"object\":{\"id\":\"sc-1\",\"name\":\"Konsultatsiya\",\"steps\":["
    "{\"id\":\"s1\",\"title\":\"Bir\"},{\"id\":\"s2\",\"title\":\"Ikki\",\"sortOrder\":1},"
    "{\"id\":\"s3\",\"title\":\"Uch\",\"sortOrder\":2,\"positionY\":500},{\"id\":\"s4\",\"title\":\"To‘rt\","
    "\"sortOrder\":3}]}}";

const char* const kTwoScripts =
    "{\"success\":true,\"object\":[{\"id\":\"a\",\"name\":\"Konsultatsiya\",\"productPrompt\":\"klinika\"},"
    "{\"id\":\"b\",\"name\":\"Telefon\",\"productPrompt\":\"Arzon SMARTFON\",\"steps\":[{\"id\":\"x\"}]}]}";

template <typename T>
T* shownDialog() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<T*>(top); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QString shownNotice() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* text = top->findChild<QLabel*>(QStringLiteral("salesScriptNoticeText")); text && text->isVisible())
            return text->text();
    }
    return {};
}

SalesScriptStepDto pagesStep(const QString& id, const QString& title) {
    SalesScriptStepDto step;
    step.id = id;
    step.title = title;
    return step;
}

}  // namespace

// The two pages against the fake server, and the step panel and dialogs they open.
class TestSalesScriptPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<testing::ShellFixture>();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
    }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-pages"));
    }

    void cleanup() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(top))
                top->deleteLater();
        }
        QTest::qWait(0);
    }

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("blanks show all") << "   " << QStringList{"a", "b"};
        QTest::newRow("inside the prompt, any case") << "smart" << QStringList{"b"};
        QTest::newRow("the name") << "KONSUL" << QStringList{"a"};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        m_fixture->server.on("GET", QStringLiteral("/api/sales-script/business/biz-1"),
                             FakeResponse::json(200, QByteArray(kTwoScripts)));
        SalesScriptsPage page(*m_fixture->client, *m_fixture->tr, {});
        page.resize(1300, 800);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        page.findChild<QLineEdit*>(QStringLiteral("salesScriptSearch"))->setText(query);
        QStringList ids;
        for (const SalesScriptDto& script : page.shownScripts())
            ids.push_back(script.id.value_or(QString()));
        QCOMPARE(ids, shown);
        QCOMPARE(page.findChild<QWidget*>(QStringLiteral("salesScriptsEmpty"))->isVisible(), shown.isEmpty());
    }

    // Scripts that could not be read are no "no scripts yet": the failure is told in the user's
    // words in place of the list, and its retry shows the scripts.
    void aFailedLoadIsToldWithARetry_data() {
        testing::addFailedLoadRows();
        QTest::newRow("refused with success false")
            << FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Ruxsat yo'q\"}"));
    }
    void aFailedLoadIsToldWithARetry() {
        QFETCH(FakeResponse, failure);
        m_fixture->server.on("GET", QStringLiteral("/api/sales-script/business/biz-1"),
                             FakeResponse::json(200, QByteArray(kTwoScripts)));
        testing::failRequestsTo(m_fixture->server, {QStringLiteral("/api/sales-script/business/")}, failure);
        SalesScriptsPage page(*m_fixture->client, *m_fixture->tr, {});
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QVERIFY(testing::shownLoadFailure(&page));
        const QString told = testing::shownLoadFailure(&page)->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi")), qPrintable(told));
        QVERIFY2(!told.contains(u"Exception") && !told.contains(u"<html"), qPrintable(told));
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("salesScriptsEmpty"))->isVisible());

        testing::failRequestsTo(m_fixture->server, {}, failure);
        QVERIFY(testing::retryShownLoad(&page));
        QTRY_COMPARE(page.shownScripts().size(), qsizetype(2));
        QTRY_VERIFY(!testing::shownLoadFailure(&page));
    }

    // A refused create leaves the business known: the next create is sent for it again.
    void aRefusedCreateKeepsTheBusinessForTheNext() {
        m_fixture->server.on("GET", QStringLiteral("/api/sales-script/business/biz-1"),
                             FakeResponse::json(200, QByteArray(kTwoScripts)));
        m_fixture->server.on("POST", QStringLiteral("/api/sales-script"),
                             FakeResponse::json(400, QByteArray(R"({"success":false,"message":"Band"})")));
        SalesScriptsPage page(*m_fixture->client, *m_fixture->tr, {});
        page.resize(1300, 800);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QList<QByteArray> bodies;
        for (int attempt = 0; attempt < 2; ++attempt) {
            page.findChild<QPushButton*>(QStringLiteral("salesScriptsNew"))->click();
            QPointer<SalesScriptForm> form;
            QTRY_VERIFY((form = openForm(page)) != nullptr);
            form->findChild<QLineEdit*>(QStringLiteral("salesScriptFormName"))->setText(QStringLiteral("Yangi"));
            form->findChild<QPlainTextEdit*>(QStringLiteral("salesScriptFormPrompt"))
                ->setPlainText(QStringLiteral("Klinika"));
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("salesScriptFormSubmit")), Qt::LeftButton);
            QTRY_VERIFY(!form || !form->isVisible());
            QTRY_COMPARE(postsTo(QStringLiteral("/api/sales-script")).size(), attempt + 1);
            QTRY_VERIFY(!shownNotice().isEmpty());
        }
        for (const RecordedRequest& post : postsTo(QStringLiteral("/api/sales-script")))
            QCOMPARE(toolkit::json::parse(post.body).as_object().at("businessId").as_string(), "biz-1");
    }

    void unknownScriptShowsNotFound() {
        m_fixture->server.on("GET", QStringLiteral("/api/sales-script/nope"),
                             FakeResponse::json(404, QByteArray("{\"success\":false,\"message\":\"Topilmadi\"}")));
        QStringList went;
        SalesScriptDetailPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("nope"),
                                   [&went](const QString& to) { went.push_back(to); });
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("salesScriptNotFound"))->isVisible());
        QCOMPARE(shownNotice(), QStringLiteral("Exception: Topilmadi"));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("salesScriptBackToList")), Qt::LeftButton);
        QCOMPARE(went, QStringList{"/sales-scripts"});
    }

    void loadPlacesStepsAndAddStepSendsTheNextGridPlace() {
        m_fixture->server.on("GET", QStringLiteral("/api/sales-script/sc-1"),
                             FakeResponse::json(200, QByteArray(kFourUnplacedSteps)));
        m_fixture->server.on(
            "POST", QStringLiteral("/api/sales-script/sc-1/step"), [](const testing::RecordedRequest& request) {
                boost::json::value body = request.json();
                body.as_object()["id"] = "s5";
                return FakeResponse::json(200, boost::json::value{{"success", true}, {"object", body}});
            });
        SalesScriptDetailPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("sc-1"), {});
        page.resize(1300, 800);
        page.show();
        QTRY_VERIFY(!page.isLoading() && page.script());
        const QList<SalesScriptStepDto>& steps = page.script()->steps;
        QCOMPARE(QPoint(int(steps[0].positionX), int(steps[0].positionY)), QPoint(70, 70));
        QCOMPARE(QPoint(int(steps[1].positionX), int(steps[1].positionY)), QPoint(450, 70));
        QCOMPARE(QPoint(int(steps[2].positionX), int(steps[2].positionY)), QPoint(830, 500));
        QCOMPARE(steps[3].sortOrder, qint64(3));
        QCOMPARE(page.selectedStepId(), std::optional<QString>(QStringLiteral("s1")));
        QVERIFY(page.stepPanel());

        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("salesScriptAddStep")), Qt::LeftButton);
        QTRY_COMPARE(page.script()->steps.size(), 5);
        const boost::json::value sent = m_fixture->server.lastRequest().json();
        QCOMPARE(sent.at("sortOrder").as_int64(), 4);
        QCOMPARE(sent.at("positionX").as_int64(), 450);
        QCOMPARE(sent.at("positionY").as_int64(), 300);
        QCOMPARE(toolkit::json::toQString(sent.at("title").as_string()), QStringLiteral("Yangi bosqich"));
        QCOMPARE(page.selectedStepId(), std::optional<QString>(QStringLiteral("s5")));
        QTRY_COMPARE(shownNotice(), QStringLiteral("Bosqich qo‘shildi"));
    }

    // A new step, the step count and a new script's instruction are written in the user's
    // language; the Uzbek ones are the texts the server has always been sent.
    void newTextsFollowTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("instruction");
        QTest::newRow("uz") << "uz"
                            << "Yangi bosqich"
                            << "Mijoz bilan suhbatni davom ettiring."
                            << "4 bosqich"
                            << "Mijozga muloyim";
        QTest::newRow("ru") << "ru"
                            << "Новый этап"
                            << "Продолжите разговор с клиентом."
                            << "4 этапа"
                            << "Отвечай клиенту";
        QTest::newRow("en") << "en"
                            << "New step"
                            << "Continue the conversation with the customer."
                            << "4 steps"
                            << "Answer the customer";
    }
    void newTextsFollowTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, seller);
        QFETCH(QString, count);
        QFETCH(QString, instruction);
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        QVERIFY(tr.setLanguage(language));
        m_fixture->server.on("GET", QStringLiteral("/api/sales-script/sc-1"),
                             FakeResponse::json(200, QByteArray(kFourUnplacedSteps)));
        m_fixture->server.on(
            "POST", QStringLiteral("/api/sales-script/sc-1/step"), [](const testing::RecordedRequest& request) {
                boost::json::value body = request.json();
                body.as_object()["id"] = "s5";
                return FakeResponse::json(200, boost::json::value{{"success", true}, {"object", body}});
            });
        SalesScriptDetailPage page(*m_fixture->client, tr, QStringLiteral("sc-1"), {});
        page.show();
        QTRY_VERIFY(page.script().has_value());
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("salesScriptSummary"))
                    ->text()
                    .startsWith(count + QStringLiteral(" • ")));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("salesScriptAddStep")), Qt::LeftButton);
        QTRY_COMPARE(page.script()->steps.size(), 5);
        const boost::json::value sent = m_fixture->server.lastRequest().json();
        QCOMPARE(toolkit::json::toQString(sent.at("title").as_string()), title);
        QCOMPARE(toolkit::json::toQString(sent.at("sellerText").as_string()), seller);

        SalesScriptForm form(tr, std::nullopt, true);
        const QString text =
            form.findChild<QPlainTextEdit*>(QStringLiteral("salesScriptFormInstruction"))->toPlainText();
        QVERIFY2(text.startsWith(instruction), qPrintable(text));
        QCOMPARE(text.count(u'\n'), 17);
    }

    void deletingStepsMovesTheSelection() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/sales-script/sc-1"),
            FakeResponse::json(200, QByteArray("{\"object\":{\"id\":\"sc-1\",\"steps\":[{\"id\":\"s1\","
                                               "\"title\":\"Bir\"},{\"id\":\"s2\",\"sortOrder\":1}]}}")));
        m_fixture->server.route("DELETE", testing::Match::Prefix, QStringLiteral("/api/sales-script/step/"),
                                FakeResponse::json(200, QByteArray("{\"success\":true}")));
        SalesScriptDetailPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("sc-1"), {});
        page.resize(1300, 800);
        page.show();
        QTRY_VERIFY(!page.isLoading() && page.script());
        for (int remaining = 1; remaining >= 0; --remaining) {
            QTRY_VERIFY(page.stepPanel() && !page.isBusy());
            QTest::mouseClick(page.stepPanel()->findChild<QToolButton*>(QStringLiteral("salesScriptDeleteStep")),
                              Qt::LeftButton);
            QDialog* confirm = nullptr;
            QTRY_VERIFY((confirm = shownDialog<QDialog>()));
            QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept")), Qt::LeftButton);
            QTRY_COMPARE(page.script()->steps.size(), remaining);
        }
        QTRY_VERIFY(!page.isBusy());
        QVERIFY(!page.selectedStepId());
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("salesScriptSelectStepHint"))->isVisible());
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("salesScriptAssist"))->isEnabled());
    }

    void movedPositions_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("past the right and lower edges") << QPoint(1250, 800) << QPointF(100, 40) << QPoint(1300, 820);
        QTest::newRow("past the left and upper edges") << QPoint(10, 10) << QPointF(-30, -30) << QPoint(0, 0);
        QTest::newRow("halves away from zero") << QPoint(100, 100) << QPointF(0.5, -0.5) << QPoint(101, 99);
    }
    void movedPositions() {
        QFETCH(QPoint, from);
        QFETCH(QPointF, delta);
        QFETCH(QPoint, to);
        SalesScriptStepDto step;
        step.positionX = from.x();
        step.positionY = from.y();
        const auto [x, y] = movedPosition(step, delta);
        QCOMPARE(QPoint(int(x), int(y)), to);
    }

    // Every blank required field says so, however many come before it; the form passes only
    // once none is blank.
    void everyBlankRequiredFieldSaysSo() {
        QWidget form;
        auto* column = new QVBoxLayout(&form);
        auto* first = new ScriptField(*m_fixture->tr, QStringLiteral("Nomi"), {}, 1, true, QStringLiteral("first"));
        auto* second = new ScriptField(*m_fixture->tr, QStringLiteral("Nomi"), {}, 3, true, QStringLiteral("second"));
        column->addWidget(first);
        column->addWidget(second);
        form.show();
        const auto errors = [&form] {
            return QList<bool>{form.findChild<QLabel*>(QStringLiteral("firstError"))->isVisible(),
                               form.findChild<QLabel*>(QStringLiteral("secondError"))->isVisible()};
        };
        QVERIFY(!validateAll({first, second}));
        QCOMPARE(errors(), (QList<bool>{true, true}));
        first->setText(QStringLiteral("Bir"));
        QVERIFY(!validateAll({first, second}));
        QCOMPARE(errors(), (QList<bool>{false, true}));
        second->setText(QStringLiteral(" Ikki "));
        QVERIFY(validateAll({first, second}));
        QCOMPARE(errors(), (QList<bool>{false, false}));
    }

    void formStartsWithTheDefaultsAndChecksOnSubmit() {
        SalesScriptForm form(*m_fixture->tr, std::nullopt, true);
        form.show();
        // Opened at its own width, not squeezed to its narrowest content.
        QCOMPARE(form.width(), 520);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("salesScriptFormName"))->text(), QString());
        const QString instruction =
            form.findChild<QPlainTextEdit*>(QStringLiteral("salesScriptFormInstruction"))->toPlainText();
        QCOMPARE(instruction, defaultSalesScriptInstruction(*m_fixture->tr));
        QVERIFY(instruction.endsWith(QStringLiteral("aniq bo‘lsin.\n")));
        QVERIFY(instruction.contains(QStringLiteral("bo‘lsin.\n\nMajburiy bosqichlar:\n1. Rapport")));
        QVERIFY(form.findChild<ToggleSwitch*>(QStringLiteral("salesScriptFormActive"))->isChecked());
        form.findChild<QLineEdit*>(QStringLiteral("salesScriptFormName"))->setText(QStringLiteral("   "));
        form.findChild<QPlainTextEdit*>(QStringLiteral("salesScriptFormPrompt"))
            ->setPlainText(QStringLiteral("Klinika"));
        QPushButton* submit = form.findChild<QPushButton*>(QStringLiteral("salesScriptFormSubmit"));
        QTest::mouseClick(submit, Qt::LeftButton);
        QVERIFY(!form.submitted());
        QVERIFY(form.findChild<QLabel*>(QStringLiteral("salesScriptFormNameError"))->isVisible());
        form.findChild<QLineEdit*>(QStringLiteral("salesScriptFormName"))->setText(QStringLiteral(" Konsultatsiya "));
        form.findChild<QPlainTextEdit*>(QStringLiteral("salesScriptFormInstruction"))
            ->setPlainText(QStringLiteral("  "));
        QTest::mouseClick(submit, Qt::LeftButton);
        QCOMPARE(form.submitted(), std::optional<SalesScriptFormResult>(SalesScriptFormResult{
                                       QStringLiteral("Konsultatsiya"), QStringLiteral("Klinika"), QString(), true}));

        SalesScriptDto script;
        script.name = QStringLiteral("Bor");
        script.active = false;
        SalesScriptForm edit(*m_fixture->tr, script, false);
        QCOMPARE(edit.findChild<QPlainTextEdit*>(QStringLiteral("salesScriptFormInstruction"))->toPlainText(),
                 QString());
        QVERIFY(!edit.findChild<ToggleSwitch*>(QStringLiteral("salesScriptFormActive"))->isChecked());
    }

    void replyEditorKeepsWhatItCannotShow_data() {
        QTest::addColumn<QString>("nextStepId");  // empty: a new reply
        QTest::addColumn<int>("shownIndex");
        QTest::newRow("new reply") << QString() << 0;
        QTest::newRow("a known next step") << QStringLiteral("s2") << 2;
        QTest::newRow("a next step no longer there") << QStringLiteral("gone") << -1;
    }
    void replyEditorKeepsWhatItCannotShow() {
        QFETCH(QString, nextStepId);
        QFETCH(int, shownIndex);
        std::optional<SalesScriptReplyDto> reply;
        if (!nextStepId.isEmpty()) {
            reply = SalesScriptReplyDto{};
            reply->id = QStringLiteral("r1");
            reply->stepId = QStringLiteral("s1");
            reply->customerIntent = QStringLiteral("Qimmat");
            reply->sellerAnswer = QStringLiteral("Chegirma bor");
            reply->nextStepId = nextStepId;
            reply->deadEnd = true;
            reply->sortOrder = 3;
        }
        SalesScriptStepDto unnamed;
        const QList<SalesScriptStepDto> steps{pagesStep(QStringLiteral("s1"), QStringLiteral("Bir")), unnamed,
                                              pagesStep(QStringLiteral("s2"), QStringLiteral("Ikki"))};
        SalesScriptReplyEditor editor(*m_fixture->tr, reply, steps);
        editor.show();
        QCOMPARE(editor.width(), 480);
        auto* next = editor.findChild<QComboBox*>(QStringLiteral("salesScriptReplyNextStep"));
        QCOMPARE(next->count(), 3);
        QCOMPARE(next->currentIndex(), shownIndex);
        if (!reply) {
            editor.findChild<QLineEdit*>(QStringLiteral("salesScriptReplyIntent"))->setText(QStringLiteral(" Band "));
            editor.findChild<QPlainTextEdit*>(QStringLiteral("salesScriptReplyAnswer"))
                ->setPlainText(QStringLiteral("Keyin"));
        }
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("salesScriptReplySave")), Qt::LeftButton);
        QVERIFY(editor.submitted());
        const SalesScriptReplyDto submitted = *editor.submitted();
        if (!reply) {
            QVERIFY(!submitted.id && !submitted.stepId && !submitted.nextStepId);
            QCOMPARE(submitted.customerIntent, QStringLiteral("Band"));
            QCOMPARE(submitted.sortOrder, qint64(0));
            QVERIFY(!submitted.deadEnd);
        } else {
            QCOMPARE(submitted.id, reply->id);
            QCOMPARE(submitted.nextStepId, reply->nextStepId);
            QCOMPARE(submitted.sortOrder, qint64(3));
            QVERIFY(submitted.deadEnd);
        }
    }

    // A count takes the noun form its number wants in each language; Uzbek keeps one form.
    void countsTakeTheFormOfTheirNumber_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("shown");
        const QString steps = QStringLiteral("sales_scripts.steps_count");
        const QString replies = QStringLiteral("sales_scripts.replies_count");
        const QString leads = QStringLiteral("leads.count_pill_forms");
        QTest::newRow("ru 1") << "ru" << steps << qint64(1) << QStringLiteral("1 этап");
        QTest::newRow("ru 3") << "ru" << steps << qint64(3) << QStringLiteral("3 этапа");
        QTest::newRow("ru 5") << "ru" << steps << qint64(5) << QStringLiteral("5 этапов");
        QTest::newRow("ru 11") << "ru" << steps << qint64(11) << QStringLiteral("11 этапов");
        QTest::newRow("ru 12") << "ru" << replies << qint64(12) << QStringLiteral("12 ответов");
        QTest::newRow("ru 21") << "ru" << leads << qint64(21) << QStringLiteral("21 лид");
        QTest::newRow("ru 104") << "ru" << leads << qint64(104) << QStringLiteral("104 лида");
        QTest::newRow("ru 0") << "ru" << leads << qint64(0) << QStringLiteral("0 лидов");
        QTest::newRow("en 1") << "en" << replies << qint64(1) << QStringLiteral("1 reply");
        QTest::newRow("en 0") << "en" << steps << qint64(0) << QStringLiteral("0 steps");
        QTest::newRow("en 2") << "en" << leads << qint64(2) << QStringLiteral("2 leads");
        QTest::newRow("uz 1") << "uz" << steps << qint64(1) << QStringLiteral("1 bosqich");
        QTest::newRow("uz 3") << "uz" << replies << qint64(3) << QStringLiteral("3 reply");
        QTest::newRow("uz 57") << "uz" << leads << qint64(57) << QStringLiteral("57 Leads");
    }
    void countsTakeTheFormOfTheirNumber() {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(qint64, count);
        QFETCH(QString, shown);
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        QVERIFY(tr.setLanguage(language));
        const QString text = countWords(tr, count, key);
        tr.setLanguage(before);
        QCOMPARE(text, shown);
    }

    void stepPanelSavesTrimmedTexts_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sortText");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<qint64>("sortOrder");
        QTest::newRow("spaces round the number") << "Salom"
                                                 << " 7 " << true << qint64(7);
        QTest::newRow("not a whole number") << "Salom"
                                            << "7.5" << true << qint64(0);
        QTest::newRow("empty sort text") << "Salom"
                                         << "" << true << qint64(0);
        QTest::newRow("a title of spaces") << "   "
                                           << "1" << false << qint64(0);
    }
    void stepPanelSavesTrimmedTexts() {
        QFETCH(QString, title);
        QFETCH(QString, sortText);
        QFETCH(bool, saved);
        QFETCH(qint64, sortOrder);
        SalesScriptStepDto step = pagesStep(QStringLiteral("s1"), QStringLiteral("Eski"));
        step.sellerText = QStringLiteral("Salom!");
        step.positionX = 450;
        std::optional<SalesScriptStepDto> handed;
        StepPanelActions actions;
        actions.saveStep = [&handed](SalesScriptStepDto copy) -> QCoro::Task<void> {
            handed = copy;
            co_return;
        };
        SalesScriptStepPanel panel(*m_fixture->tr, step, {step}, std::move(actions));
        panel.show();
        panel.findChild<QLineEdit*>(QStringLiteral("salesScriptStepTitle"))->setText(title);
        panel.findChild<QPlainTextEdit*>(QStringLiteral("salesScriptStepGoal"))->setPlainText(QStringLiteral("   "));
        panel.findChild<QLineEdit*>(QStringLiteral("salesScriptStepSortOrder"))->setText(sortText);
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("salesScriptSaveStep")), Qt::LeftButton);
        QCOMPARE(handed.has_value(), saved);
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("salesScriptStepTitleError"))->isVisible(), !saved);
        if (!handed)
            return;
        QCOMPARE(handed->title, title.trimmed());
        QCOMPARE(handed->goal, QString());
        QCOMPARE(handed->sortOrder, sortOrder);
        QCOMPARE(handed->positionX, qint64(450));
        QVERIFY(!panel.isSaving());
    }

    void stepPanelShowsReplyChips() {
        SalesScriptStepDto step = pagesStep(QStringLiteral("s1"), QStringLiteral("Bir"));
        SalesScriptReplyDto ends;
        ends.customerIntent = QStringLiteral("Band");
        ends.deadEnd = true;
        ends.nextStepId = QStringLiteral("s2");
        SalesScriptReplyDto lost;
        lost.nextStepId = QStringLiteral("gone");
        step.replies = {ends, lost};
        SalesScriptStepPanel panel(*m_fixture->tr, step,
                                   {step, pagesStep(QStringLiteral("s2"), QStringLiteral("Ikki"))}, {});
        panel.show();
        QCOMPARE(panel.findChildren<QLabel*>(QStringLiteral("salesScriptReplyEnds")).size(), 1);
        QCOMPARE(panel.findChildren<QLabel*>(QStringLiteral("salesScriptReplyGoesOn")).size(), 1);
        const QList<QLabel*> next = panel.findChildren<QLabel*>(QStringLiteral("salesScriptReplyNext"));
        QCOMPARE(next.size(), 1);
        QCOMPARE(next.first()->text(), QStringLiteral("Keyingi: Ikki"));
        QVERIFY(panel.findChild<QLabel*>(QStringLiteral("salesScriptReplyCardIntent")));
        QCOMPARE(panel.findChildren<QLabel*>(QStringLiteral("salesScriptReplyCardIntent")).last()->text(),
                 QStringLiteral("Niyat kiritilmagan"));
    }

    void conversationLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("blank and padded lines")
            << "Sotuvchi: Salom\n\n  Mijoz: Qimmat  " << QStringList{"Sotuvchi: Salom", "Mijoz: Qimmat"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void conversationLines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(sales_scripts::conversationLines(text), lines);
    }

    void assistPanelAsksAndReportsAnAnswer() {
        QList<SalesScriptAiAssistRequest> asked;
        AssistOperation assist =
            [&asked](SalesScriptAiAssistRequest request) -> QCoro::Task<SalesScriptAiAssistResponse> {
            asked.push_back(request);
            SalesScriptAiAssistResponse response;
            response.suggestedSellerText = QStringLiteral("Chegirma bor");
            response.savedReply = SalesScriptReplyDto{};
            co_return response;
        };
        // No step with an id: asking does nothing.
        {
            SalesScriptAiAssistPanel panel(*m_fixture->tr, {SalesScriptStepDto{}}, std::nullopt, assist);
            panel.show();
            panel.findChild<QPlainTextEdit*>(QStringLiteral("salesScriptAssistMessage"))
                ->setPlainText(QStringLiteral("Qimmat"));
            QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("salesScriptAssistAsk")), Qt::LeftButton);
            QCOMPARE(asked.size(), 0);
            panel.reject();
            QCOMPARE(panel.result(), int(QDialog::Rejected));
        }
        // A starting step that names no step is still sent.
        SalesScriptAiAssistPanel panel(*m_fixture->tr, {pagesStep(QStringLiteral("s1"), QStringLiteral("Bir"))},
                                       QStringLiteral("gone"), assist);
        panel.show();
        QCOMPARE(panel.width(), 560);
        QCOMPARE(panel.findChild<QComboBox*>(QStringLiteral("salesScriptAssistStep"))->currentIndex(), -1);
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("salesScriptAssistAsk")), Qt::LeftButton);
        QCOMPARE(asked.size(), 0);
        panel.findChild<QPlainTextEdit*>(QStringLiteral("salesScriptAssistMessage"))
            ->setPlainText(QStringLiteral(" Qimmat "));
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("salesScriptAssistAsk")), Qt::LeftButton);
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.first().currentStepId, QStringLiteral("gone"));
        QCOMPARE(asked.first().customerMessage, QStringLiteral("Qimmat"));
        QVERIFY(asked.first().saveAsReply);
        QTRY_VERIFY(panel.findChild<QLabel*>(QStringLiteral("salesScriptAssistSaved")));
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("salesScriptAssistSuggestion"))->text(),
                 QStringLiteral("Chegirma bor"));
        panel.reject();
        QCOMPARE(panel.result(), int(QDialog::Accepted));
    }

private:
    static SalesScriptForm* openForm(SalesScriptsPage& page) {
        for (SalesScriptForm* form : page.window()->findChildren<SalesScriptForm*>())
            if (form->isVisible())
                return form;
        return nullptr;
    }
    QList<RecordedRequest> postsTo(const QString& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests())
            if (request.method == "POST" && request.path == path)
                found.append(request);
        return found;
    }
    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestSalesScriptPages)
#include "test_sales_script_pages.moc"
