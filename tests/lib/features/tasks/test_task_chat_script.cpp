#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/media/fake_audio.h"

#include "features/tasks/chat/task_chat_page.h"
#include "features/tasks/chat/task_chat_script.h"
#include "toolkit/json/json.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::tasks;
using namespace kavsar::testing;

Q_DECLARE_METATYPE(kavsar::tasks::TaskStep)

namespace {

const QDateTime kChatNow(QDate(2026, 5, 17), QTime(10, 30, 15, 250));

BranchModel chatBranch(const QString& id, const QString& name) {
    BranchModel branch;
    branch.id = id;
    branch.name = name;
    return branch;
}

QList<BranchModel> chatBranches() {
    return {chatBranch(QStringLiteral("b1"), QStringLiteral("Markaz  Filial")),
            chatBranch(QStringLiteral("b2"), QStringLiteral("Chilonzor"))};
}

QList<TaskType> chatTypes() {
    return {TaskType{QStringLiteral("t1"), QStringLiteral("Savdo")},
            TaskType{QStringLiteral("t2"), QStringLiteral("Ombor")}};
}

// The answers that lead from the greeting to each step, the branch's types arriving at once.
const QStringList kChatWalk = {QStringLiteral("Ha"),        QStringLiteral("Kassa"), QStringLiteral("Tavsif"),
                               QStringLiteral("Chilonzor"), QStringLiteral("Savdo"), QStringLiteral("HIGH"),
                               QStringLiteral("Bugun"),     QStringLiteral("otkaz"), QStringLiteral("150000"),
                               QStringLiteral("otkaz")};

TaskChatScript scriptAt(TaskStep step) {
    TaskChatScript script(QStringLiteral("u7"), QStringLiteral("Ali Valiyev"), std::nullopt, [] { return kChatNow; });
    script.setBranches(chatBranches());
    script.start();
    for (const QString& answer : kChatWalk) {
        if (script.step() == step)
            break;
        if (script.handleInput(answer) == TaskChatScript::Action::loadTaskTypes)
            script.taskTypesLoaded(chatTypes());
    }
    return script;
}

QString lastBot(const TaskChatScript& script) {
    for (auto it = script.messages().crbegin(); it != script.messages().crend(); ++it) {
        if (it->sender == u"bot")
            return it->text;
    }
    return {};
}

}  // namespace

class TestTaskChatScript : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answersMoveTheScript_data();
    void answersMoveTheScript();
    void pricesAreReadOrRefused_data();
    void pricesAreReadOrRefused();
    void aBranchWithoutTypesIsOfferedAgain();
    void theSummaryAndTheBodyCarryTheAnswers();
    void aVoiceNoteAtTheDescriptionBecomesIt();
    void thePageRecordsUploadsAndSubmitsThenTakesNoMore();
    void argumentsFillTheirPlacesOnce_data();
    void argumentsFillTheirPlacesOnce();
    void everyLineReadsInUzbekAsTheScriptSaysIt();
    void theConversationFollowsTheLanguage();
    void theImportanceIsShownByItsName_data();
    void theImportanceIsShownByItsName();
};

void TestTaskChatScript::answersMoveTheScript_data() {
    QTest::addColumn<TaskStep>("at");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<TaskStep>("next");
    QTest::addColumn<QString>("bot");
    const QString started =
        QStringLiteral("Ajoyib! 1) Vazifa nomini kiriting (masalan: “Yangi mijozlarni qo‘shish kampaniyasi”).");
    const QString notNow = QStringLiteral("Xo‘p, hozircha bekor qilindi. Keyinroq qaytishingiz mumkin.");
    QTest::newRow("Ha") << TaskStep::confirmHasTask << QStringLiteral("Ha") << TaskStep::title << started;
    QTest::newRow("yes in any case") << TaskStep::confirmHasTask << QStringLiteral(" YES ") << TaskStep::title
                                     << started;
    const QStringList noes = {QStringLiteral("Yo‘q"), QStringLiteral("yo'q"), QStringLiteral("yoq"),
                              QStringLiteral("Yo’q"), QStringLiteral("YOʻQ"), QStringLiteral(" yo‘q ")};
    for (const QString& no : noes) {
        QTest::addRow("start: %s", qPrintable(no)) << TaskStep::confirmHasTask << no << TaskStep::done << notNow;
        QTest::addRow("summary: %s", qPrintable(no))
            << TaskStep::summary << no << TaskStep::done << QStringLiteral("Bekor qilindi.");
    }
    QTest::newRow("something else at the start")
        << TaskStep::confirmHasTask << QStringLiteral("keyin") << TaskStep::done << notNow;
    QTest::newRow("branch by name, case and spacing aside")
        << TaskStep::branch << QStringLiteral("markaz filial") << TaskStep::taskType
        << QStringLiteral("4) Vazifa tipini tanlang.");
    QTest::newRow("branch by id") << TaskStep::branch << QStringLiteral("B1") << TaskStep::taskType
                                  << QStringLiteral("4) Vazifa tipini tanlang.");
    QTest::newRow("unknown branch") << TaskStep::branch << QStringLiteral("Yunusobod") << TaskStep::branch
                                    << QStringLiteral("Filial topilmadi. Ro‘yxatdan birini tanlang.");
    QTest::newRow("type by id") << TaskStep::taskType << QStringLiteral("t2") << TaskStep::importance
                                << QStringLiteral("5) Muhimlik darajasini tanlang.");
    QTest::newRow("unknown type") << TaskStep::taskType << QStringLiteral("Kassa") << TaskStep::taskType
                                  << QStringLiteral("Vazifa tipi topilmadi. Iltimos ro‘yxatdan tanlang.");
    QTest::newRow("importance in lower case") << TaskStep::importance << QStringLiteral("low") << TaskStep::startDate
                                              << QStringLiteral("6) Boshlanish sanasini tanlang.");
    QTest::newRow("unknown importance") << TaskStep::importance << QStringLiteral("urgent") << TaskStep::importance
                                        << QStringLiteral("Noto‘g‘ri qiymat. LOW/MEDIUM/HIGH dan birini tanlang.");
    QTest::newRow("today with blanks and capitals")
        << TaskStep::startDate << QStringLiteral("  BUGUN ") << TaskStep::deadLine
        << QStringLiteral("7) Deadline tanlang (ixtiyoriy).");
    QTest::newRow("a start date typed") << TaskStep::startDate << QStringLiteral("ertaga") << TaskStep::startDate
                                        << QStringLiteral("Sana tanlash uchun tugmalardan birini bosing.");
    const QString askPrice =
        QStringLiteral("8) Hodimga belgilangan to‘lov (bonus) summasini kiriting (masalan 150000).");
    QTest::newRow("skip choice") << TaskStep::deadLine << QStringLiteral("O‘tkazib yuborish") << TaskStep::price
                                 << askPrice;
    QTest::newRow("skip typed without apostrophe")
        << TaskStep::deadLine << QStringLiteral("otkazamiz") << TaskStep::price << askPrice;
    QTest::newRow("skip typed with a plain apostrophe")
        << TaskStep::deadLine << QStringLiteral("o'tkazib") << TaskStep::price << askPrice;
    QTest::newRow("a deadline typed") << TaskStep::deadLine << QStringLiteral("juma") << TaskStep::deadLine
                                      << QStringLiteral("Sana tanlash uchun tugmani bosing.");
    QTest::newRow("files skipped") << TaskStep::files << QStringLiteral("O‘tkazib yuborish") << TaskStep::summary
                                   << QStringLiteral("Yuboraymi?");
    QTest::newRow("files answered otherwise")
        << TaskStep::files << QStringLiteral("ha") << TaskStep::files << QStringLiteral("Tugmalardan birini tanlang.");
    QTest::newRow("send choice") << TaskStep::summary << QStringLiteral("Ha, yubor") << TaskStep::submitting
                                 << QStringLiteral("Yuboraymi?");
    QTest::newRow("send as plain yes") << TaskStep::summary << QStringLiteral("ha") << TaskStep::submitting
                                       << QStringLiteral("Yuboraymi?");
    QTest::newRow("summary answered otherwise")
        << TaskStep::summary << QStringLiteral("keyin") << TaskStep::done << QStringLiteral("Bekor qilindi.");
}

void TestTaskChatScript::answersMoveTheScript() {
    QFETCH(TaskStep, at);
    QFETCH(QString, answer);
    QFETCH(TaskStep, next);
    QFETCH(QString, bot);
    TaskChatScript script = scriptAt(at);
    QCOMPARE(script.step(), at);
    if (script.handleInput(answer) == TaskChatScript::Action::loadTaskTypes)
        script.taskTypesLoaded(chatTypes());
    QCOMPARE(script.step(), next);
    QCOMPARE(lastBot(script), bot);
    QCOMPARE(script.messages().last().sender == u"me", next == TaskStep::submitting);
}

void TestTaskChatScript::pricesAreReadOrRefused_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("price");  // -1: refused
    QTest::newRow("groups of digits") << QStringLiteral("150 000") << 150000.0;
    QTest::newRow("decimal comma") << QStringLiteral("12,5") << 12.5;
    QTest::newRow("zero") << QStringLiteral("0") << 0.0;
    QTest::newRow("negative") << QStringLiteral("-5") << -1.0;
    QTest::newRow("a word") << QStringLiteral("ming") << -1.0;
    QTest::newRow("infinity") << QStringLiteral("inf") << -1.0;
    QTest::newRow("not a number") << QStringLiteral("nan") << -1.0;
    QTest::newRow("beyond a double") << QStringLiteral("1e999") << -1.0;
}

void TestTaskChatScript::pricesAreReadOrRefused() {
    QFETCH(QString, answer);
    QFETCH(double, price);
    TaskChatScript script = scriptAt(TaskStep::price);
    script.handleInput(answer);
    if (price < 0) {
        QCOMPARE(script.step(), TaskStep::price);
        QCOMPARE(lastBot(script), QStringLiteral("Raqam kiriting. Misol: 150000 yoki 0"));
        QVERIFY(script.choices().isEmpty());
        return;
    }
    QCOMPARE(script.step(), TaskStep::files);
    QCOMPARE(script.draft().taskPrice, price);
}

void TestTaskChatScript::aBranchWithoutTypesIsOfferedAgain() {
    TaskChatScript script = scriptAt(TaskStep::branch);
    QCOMPARE(script.handleInput(QStringLiteral("Chilonzor")), TaskChatScript::Action::loadTaskTypes);
    script.taskTypesLoaded({});
    QCOMPARE(script.step(), TaskStep::branch);
    QCOMPARE(lastBot(script), QStringLiteral("Bu filial uchun vazifa tiplari topilmadi. Boshqa filialni tanlang."));
    QCOMPARE(script.choices(), (QStringList{QStringLiteral("Markaz  Filial"), QStringLiteral("Chilonzor")}));
    QCOMPARE(script.branchId(), std::optional<QString>(QStringLiteral("b2")));
}

void TestTaskChatScript::theSummaryAndTheBodyCarryTheAnswers() {
    TaskChatScript script = scriptAt(TaskStep::deadLine);
    script.dateChosen(false, QDate(2026, 6, 1));
    script.handleInput(QStringLiteral("150000"));
    QCOMPARE(script.handleInput(QStringLiteral("Fayl tanlash")), TaskChatScript::Action::openFiles);
    script.filesSheetClosed(false, {});
    QCOMPARE(script.step(), TaskStep::summary);
    const QList<ChatMsg>& messages = script.messages();
    QCOMPARE(messages[messages.size() - 2].text,
             QStringLiteral("Tekshirib chiqing:\n• Hodim: Ali Valiyev\n• Sarlavha: Kassa\n• Tavsif: Tavsif\n"
                            "• Filial: b2\n• Tip: t1\n• Muhimlik: HIGH\n• Boshlanish: 17.05.2026\n"
                            "• Deadline: 01.06.2026\n• Narx (bonus): 150000\n• Fayllar: 0 ta\n"));
    QCOMPARE(toolkit::json::toText(taskBody(script.draft())),
             std::string("{\"name\":\"Kassa\",\"branchId\":\"b2\",\"taskTypeId\":\"t1\","
                         "\"startDate\":\"2026-05-17T10:30:15.250\",\"deadLine\":\"2026-06-01T00:00:00.000\","
                         "\"importance\":\"HIGH\",\"productions\":false,\"goalAmount\":0.0,\"taskPrice\":150000.0,"
                         "\"description\":\"Tavsif\",\"taskPriceDtos\":[{\"userList\":[{\"id\":\"u7\"}],"
                         "\"price\":150000.0,\"each\":false}],\"fileDataList\":[]}"));
}

void TestTaskChatScript::aVoiceNoteAtTheDescriptionBecomesIt() {
    TaskChatScript script = scriptAt(TaskStep::description);
    script.audioSending();
    script.audioUploaded(QStringLiteral("voice-1"), false);
    QCOMPARE(script.step(), TaskStep::branch);
    QCOMPARE(script.draft().description, std::optional<QString>(QStringLiteral("🎤 Audio xabar biriktirilgan")));
    QCOMPARE(script.draft().fileDataList, QStringList{QStringLiteral("voice-1")});
    QCOMPARE(lastBot(script), QStringLiteral("3) Filialni tanlang."));
    QCOMPARE(script.handleInput(QStringLiteral("chilonzor")), TaskChatScript::Action::loadTaskTypes);
}

// The page over the fake server with a fake microphone: a voice note at the files step is
// uploaded and leads to the summary, the confirmation sends the chat's body, and afterwards
// the composer takes nothing.
void TestTaskChatScript::thePageRecordsUploadsAndSubmitsThenTakesNoMore() {
    ShellFixture fixture;
    fixture.signIn();
    fixture.setSession(QStringLiteral("biz"), QStringLiteral("me"), {}, chatBranches());
    fixture.server.on(
        "GET", QStringLiteral("/api/task/type/get-by-branch/b2"),
        FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"t1\",\"name\":\"Savdo\"}]}")));
    fixture.server.on("POST", QStringLiteral("/api/files"),
                      FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":\"voice-9\"}")));
    fixture.server.on("POST", QStringLiteral("/api/task"), FakeResponse::json(200, QByteArray("{\"success\":true}")));
    FakeAudioRecorder* recorder = nullptr;
    FakeAudioPlayer* player = nullptr;
    AudioDevices devices = fakeAudioDevices(recorder, player);
    TaskChatServices services{*fixture.client, *fixture.tr, devices.recorder};
    services.now = [] { return kChatNow; };
    TaskChatPage page(services, {QStringLiteral("u7"), QStringLiteral("Ali Valiyev"), QStringLiteral("b2")});
    page.show();
    QSignalSpy settled(&page, &TaskChatPage::settled);
    QVERIFY(settled.wait());
    for (const QString& answer : kChatWalk.mid(0, 9)) {
        runTask(page.handleInput(answer));
    }
    QCOMPARE(page.script().step(), TaskStep::files);
    auto* mic = page.findChild<QToolButton*>(QStringLiteral("taskChatMic"));
    QTest::mouseClick(mic, Qt::LeftButton);
    QVERIFY(recorder && recorder->recording);
    QCOMPARE(QFileInfo(recorder->path).fileName(),
             QStringLiteral("audio_msg_%1.m4a").arg(kChatNow.toMSecsSinceEpoch()));
    QCOMPARE(recorder->settings.bitRate, 128000);
    QCOMPARE(recorder->settings.sampleRate, 44100);
    QCOMPARE(recorder->settings.channels, 2);
    QTest::mouseClick(mic, Qt::LeftButton);
    QTRY_COMPARE(page.script().step(), TaskStep::summary);
    runTask(page.handleInput(QStringLiteral("Ha, yubor")));
    QCOMPARE(page.script().step(), TaskStep::done);
    QCOMPARE(page.script().messages().last().text, QStringLiteral("✅ Vazifa yuklatildi! Hodim: Ali Valiyev"));
    const boost::json::object body = fixture.server.lastRequest().json().as_object();
    QCOMPARE(body.at("fileDataList"), boost::json::value(boost::json::array{"voice-9"}));
    QCOMPARE(body.at("taskPriceDtos").as_array().size(), 1u);
    QVERIFY(!page.findChild<QLineEdit*>(QStringLiteral("taskChatInput"))->isEnabled());
    QVERIFY(mic->isHidden());
    const qsizetype said = page.script().messages().size();
    runTask(page.handleInput(QStringLiteral("yana")));
    QCOMPARE(page.script().messages().size(), said);
    QFile::remove(recorder->path);
}

void TestTaskChatScript::argumentsFillTheirPlacesOnce_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("filled");
    QTest::newRow("one") << QStringLiteral("Filial: %1 tanlandi.") << QStringList{QStringLiteral("Markaz")}
                         << QStringLiteral("Filial: Markaz tanlandi.");
    QTest::newRow("ten is not one followed by 0")
        << QStringLiteral("%1|%10") << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}
        << QStringLiteral("a|j");
    QTest::newRow("a typed argument keeps its own %1")
        << QStringLiteral("%1 / %2") << QStringList{QStringLiteral("50%1"), QStringLiteral("x")}
        << QStringLiteral("50%1 / x");
    QTest::newRow("a place without an argument stays") << QStringLiteral("%2 ta, 100%") << QStringList{"a"}
                                                      << QStringLiteral("%2 ta, 100%");
    QTest::newRow("no arguments") << QStringLiteral("%1") << QStringList{} << QStringLiteral("%1");
}

void TestTaskChatScript::argumentsFillTheirPlacesOnce() {
    QFETCH(QString, pattern);
    QFETCH(QStringList, args);
    QFETCH(QString, filled);
    QCOMPARE(TaskChatScript::fill(pattern, args), filled);
}

// The Uzbek translation of each line the script can say is the line itself, so a page in
// Uzbek shows what the conversation records; every line has ru and en too.
void TestTaskChatScript::everyLineReadsInUzbekAsTheScriptSaysIt() {
    ShellFixture fixture;
    QList<ChatMsg> said;
    for (const TaskStep step : {TaskStep::done, TaskStep::summary}) {
        TaskChatScript script = scriptAt(step);
        said += script.messages();
    }
    TaskChatScript refused = scriptAt(TaskStep::price);
    refused.handleInput(QStringLiteral("ko‘p"));
    refused.audioSending();
    refused.audioUploaded(std::nullopt, true);
    refused.submitted("task_chat_bot.refused", QStringLiteral("❌ Yuborishda xatolik: %1"), {QStringLiteral("Narx")});
    said += refused.messages();
    for (const ChatMsg& message : std::as_const(said)) {
        if (message.key.isEmpty())
            continue;
        QVERIFY(fixture.tr->setLanguage(QStringLiteral("uz")));
        // A tapped importance is kept as the code it answers with and shown by its name.
        if (message.sender == u"me" && message.text == u"HIGH") {
            QCOMPARE(fixture.tr->text(message.key), QStringLiteral("Yuqori"));
            continue;
        }
        QCOMPARE(TaskChatScript::fill(fixture.tr->text(message.key), message.args), message.text);
        const QString uzbek = fixture.tr->text(message.key);
        for (const QString& language : {QStringLiteral("ru"), QStringLiteral("en")}) {
            QVERIFY(fixture.tr->setLanguage(language));
            QVERIFY2(fixture.tr->text(message.key) != uzbek, qPrintable(language + u' ' + message.key));
        }
    }
    QVERIFY(fixture.tr->setLanguage(QStringLiteral("uz")));
}

// Switched with the conversation open, the bot's lines said so far, the choices and a tapped
// choice repeated as the user's answer all read in the new language; a typed answer stays.
void TestTaskChatScript::theConversationFollowsTheLanguage() {
    ShellFixture fixture;
    fixture.signIn();
    fixture.setSession(QStringLiteral("biz"), QStringLiteral("me"), {}, chatBranches());
    FakeAudioRecorder* recorder = nullptr;
    FakeAudioPlayer* player = nullptr;
    AudioDevices devices = fakeAudioDevices(recorder, player);
    QVERIFY(fixture.tr->setLanguage(QStringLiteral("uz")));
    TaskChatServices services{*fixture.client, *fixture.tr, devices.recorder};
    services.now = [] { return kChatNow; };
    TaskChatPage page(services, {QStringLiteral("u7"), QStringLiteral("Ali Valiyev"), QStringLiteral("b2")});
    page.show();
    QSignalSpy settled(&page, &TaskChatPage::settled);
    QVERIFY(settled.wait());
    const auto shown = [&page](const char* name) {
        QStringList texts;
        for (const QLabel* label : page.findChildren<QLabel*>(QLatin1String(name)))
            texts.append(label->text());
        return texts;
    };
    const auto choices = [&page] {
        QStringList texts;
        for (const QPushButton* button : page.findChildren<QPushButton*>(QStringLiteral("taskChatChoice"))) {
            if (!button->isHidden())
                texts.append(button->text());
        }
        return texts;
    };
    QCOMPARE(shown("taskChatBot"), QStringList{QStringLiteral("Assalomu alaykum! Men vazifani chat orqali yozib "
                                                              "olaman. Ali Valiyev ga vazifa beramizmi?")});
    QVERIFY(fixture.tr->setLanguage(QStringLiteral("ru")));
    QTRY_COMPARE(choices(), (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    QCOMPARE(shown("taskChatBot"),
             QStringList{QStringLiteral("Здравствуйте! Я запишу задачу через чат. Даём задачу сотруднику Ali Valiyev?")});
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("taskChatTitle"))->text(),
             QStringLiteral("Задача (чат) → Ali Valiyev"));
    for (QPushButton* button : page.findChildren<QPushButton*>(QStringLiteral("taskChatChoice"))) {
        if (button->text() == u"Да")
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QTRY_COMPARE(page.script().step(), TaskStep::title);
    runTask(page.handleInput(QStringLiteral("Kassa 100%1")));
    QVERIFY(fixture.tr->setLanguage(QStringLiteral("en")));
    QTRY_COMPARE(shown("taskChatMine"), (QStringList{QStringLiteral("Yes"), QStringLiteral("Kassa 100%1")}));
    QCOMPARE(shown("taskChatBot"),
             (QStringList{QStringLiteral("Hello! I will write the task down through the chat. Shall we give Ali "
                                         "Valiyev a task?"),
                          QStringLiteral("Great! 1) Enter the task's name (for example: “New customer campaign”)."),
                          QStringLiteral("2) Write the task's description (its aim and a short note).")}));
}

// The importance is offered and summed up by its name in the interface language, also after a
// change of language; the body still carries the code. Branch and type stay the ids listed.
void TestTaskChatScript::theImportanceIsShownByItsName_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("line");
    QTest::newRow("uz") << "uz" << QStringList{"Past", "O‘rta", "Yuqori"} << QStringLiteral("• Muhimlik: Yuqori\n");
    QTest::newRow("ru") << "ru" << QStringList{"Низкая", "Средняя", "Высокая"} << QStringLiteral("• Важность: Высокая\n");
    QTest::newRow("en") << "en" << QStringList{"Low", "Medium", "High"} << QStringLiteral("• Importance: High\n");
}

void TestTaskChatScript::theImportanceIsShownByItsName() {
    QFETCH(QString, language);
    QFETCH(QStringList, choices);
    QFETCH(QString, line);
    ShellFixture fixture;
    fixture.signIn();
    fixture.setSession(QStringLiteral("biz"), QStringLiteral("me"), {}, chatBranches());
    fixture.server.on(
        "GET", QStringLiteral("/api/task/type/get-by-branch/b2"),
        FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"t1\",\"name\":\"Savdo\"}]}")));
    FakeAudioRecorder* recorder = nullptr;
    FakeAudioPlayer* player = nullptr;
    AudioDevices devices = fakeAudioDevices(recorder, player);
    QVERIFY(fixture.tr->setLanguage(language));
    TaskChatServices services{*fixture.client, *fixture.tr, devices.recorder};
    services.now = [] { return kChatNow; };
    TaskChatPage page(services, {QStringLiteral("u7"), QStringLiteral("Ali Valiyev"), QStringLiteral("b2")});
    page.show();
    QSignalSpy settled(&page, &TaskChatPage::settled);
    QVERIFY(settled.wait());
    const auto shownChoices = [&page] {
        QStringList texts;
        for (const QPushButton* button : page.findChildren<QPushButton*>(QStringLiteral("taskChatChoice"))) {
            if (!button->isHidden())
                texts.append(button->text());
        }
        return texts;
    };
    const auto summary = [&page] {
        const QList<QLabel*> bubbles = page.findChildren<QLabel*>(QStringLiteral("taskChatBot"));
        return bubbles.size() < 2 ? QString() : bubbles.at(bubbles.size() - 2)->text();
    };
    for (const QString& answer : kChatWalk.mid(0, 5))
        runTask(page.handleInput(answer));
    QCOMPARE(page.script().step(), TaskStep::importance);
    QTRY_COMPARE(shownChoices(), choices);
    for (const QString& answer : kChatWalk.mid(5))
        runTask(page.handleInput(answer));
    QCOMPARE(page.script().step(), TaskStep::summary);
    QVERIFY2(summary().contains(line), qPrintable(summary()));
    QVERIFY2(summary().contains(u"b2") && summary().contains(u"t1"), qPrintable(summary()));
    QCOMPARE(page.script().draft().importance, QStringLiteral("HIGH"));

    const QString other = language == u"en" ? QStringLiteral("uz") : QStringLiteral("en");
    QVERIFY(fixture.tr->setLanguage(other));
    const QString otherLine = other == u"en" ? QStringLiteral("• Importance: High\n") : QStringLiteral("• Muhimlik: Yuqori\n");
    QTRY_VERIFY2(summary().contains(otherLine), qPrintable(summary()));
}

KAVSAR_TEST_MAIN(TestTaskChatScript)
#include "test_task_chat_script.moc"
