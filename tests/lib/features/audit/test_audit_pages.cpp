#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/audit/cards/question_answer_page.h"
#include "features/audit/cards/question_flow.h"
#include "features/audit/manage/manage_questions_page.h"
#include "features/audit/models/audit_question.h"
#include "features/audit/widgets/chat_bubble.h"
#include "features/audit/widgets/profit_simulation_card.h"
#include "features/audit/widgets/typing_text.h"
#include "kit/images/image_source.h"
#include "kit/style/app_style.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::audit;
using namespace kavsar::testing;

namespace {

const char kAuditCategories[] = "[{\"id\":\"cat-a\",\"name\":\"Oziq-ovqat\"},{\"id\":\"cat-b\",\"name\":\"Kiyim\"}]";
const char kOnlyYesQuestion[] =
    "[{\"id\":\"q-1\",\"text\":\"Qoldiq bormi?\",\"businessCategoryIds\":[\"cat-z\"],"
    "\"options\":[{\"answerType\":\"YES\",\"recommendation\":\"Zo‘r\",\"score\":4,\"attachmentId\":\"att-1\"}]}]";

QList<RecordedRequest> auditRequests(const FakeHttpServer& server, const QByteArray& method, const QString& path) {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests()) {
        if (request.method == method && request.path == path)
            found.append(request);
    }
    return found;
}

}  // namespace

class TestAuditPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/business-category"),
                  FakeResponse::json(200, QByteArray(kAuditCategories)));
        server.on("GET", QStringLiteral("/api/questions/cat-a"), FakeResponse::json(200, QByteArray(kOnlyYesQuestion)));
        server.on("GET", QStringLiteral("/api/questions/cat-b"), FakeResponse::json(200, QByteArray("[]")));
        server.on("PUT", QStringLiteral("/api/questions/q-1"), FakeResponse::json(200, QByteArray("{}")));
        server.on("POST", QStringLiteral("/api/questions"), FakeResponse::json(200, QByteArray("{}")));
        server.on("DELETE", QStringLiteral("/api/questions/q-1"), FakeResponse::empty(200));
    }
    void cleanup() { m_fixture.reset(); }

    void theFirstTickedCategoryIsListed() {
        ManageQuestionsPage page(*m_fixture->client, *m_fixture->tr);
        page.show();
        auto* add = page.findChild<QPushButton*>(QStringLiteral("addQuestionButton"));
        QVERIFY(!add->isEnabled());
        page.resize(900, 600);
        auto* none = page.findChild<QLabel*>(QStringLiteral("noQuestions"));
        QVERIFY(none);
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("chooseCategoryHint")));
        // The empty text spans the list and is as tall as its wrapped lines need.
        QTRY_VERIFY(none->width() > 600);
        QVERIFY(none->height() >= none->heightForWidth(none->width()));
        QTRY_COMPARE(auditRequests(m_fixture->server, "GET", QStringLiteral("/api/business-category")).size(), 1);
        QCOMPARE(auditRequests(m_fixture->server, "GET", QStringLiteral("/api/questions/cat-a")).size(), 0);

        page.findChild<QPushButton*>(QStringLiteral("chooseCategoriesButton"))->click();
        QWidget* choice = nullptr;
        QTRY_VERIFY((choice = page.findChild<QWidget*>(QStringLiteral("categoryChoiceDialog"))));
        choice->findChild<QCheckBox*>(QStringLiteral("category_cat-b"))->setChecked(true);
        choice->findChild<QCheckBox*>(QStringLiteral("category_cat-a"))->setChecked(true);
        choice->findChild<QPushButton*>(QStringLiteral("categoryChooseButton"))->click();
        QCOMPARE(page.selectedCategoryIds(), (QStringList{QStringLiteral("cat-b"), QStringLiteral("cat-a")}));
        QVERIFY(add->isEnabled());
        QTRY_COMPARE(auditRequests(m_fixture->server, "GET", QStringLiteral("/api/questions/cat-b")).size(), 1);
        QCOMPARE(auditRequests(m_fixture->server, "GET", QStringLiteral("/api/questions/cat-a")).size(), 0);

        page.choose({QStringLiteral("cat-a")});
        QTRY_COMPARE(page.questions().size(), 1);
        QTRY_VERIFY(page.findChild<QLabel*>(QStringLiteral("questionCardText")));
        QTRY_VERIFY(!page.findChild<QLabel*>(QStringLiteral("chooseCategoryHint")));
    }

    void anEditSendsTheSelectionAndAllThreeOptions() {
        ManageQuestionsPage page(*m_fixture->client, *m_fixture->tr);
        page.show();
        page.choose({QStringLiteral("cat-a"), QStringLiteral("cat-b")});
        QToolButton* edit = nullptr;
        QTRY_VERIFY((edit = page.findChild<QToolButton*>(QStringLiteral("editQuestionButton"))));
        edit->click();
        auto* dialog = page.findChild<AddOrEditQuestionDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("questionText"))->text(),
                 QStringLiteral("Qoldiq bormi?"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("score_NO")), QStringLiteral("abc"));
        dialog->findChild<QPushButton*>(QStringLiteral("questionSaveButton"))->click();
        QTRY_COMPARE(auditRequests(m_fixture->server, "PUT", QStringLiteral("/api/questions/q-1")).size(), 1);
        const RecordedRequest sent =
            auditRequests(m_fixture->server, "PUT", QStringLiteral("/api/questions/q-1")).first();
        QCOMPARE(sent.body, QByteArray("{\"businessCategoryIds\":[\"cat-a\",\"cat-b\"],\"text\":\"Qoldiq bormi?\","
                                       "\"options\":[{\"answerType\":\"YES\",\"recommendation\":\"Zo‘r\",\"score\":4,"
                                       "\"attachmentId\":\"att-1\"},{\"answerType\":\"NO\",\"recommendation\":\"\","
                                       "\"score\":0,\"attachmentId\":null},{\"answerType\":\"AVERAGE\","
                                       "\"recommendation\":\"\",\"score\":0,\"attachmentId\":null}]}"));
        // Saved: the dialog closes and the list is read again.
        QTRY_COMPARE(auditRequests(m_fixture->server, "GET", QStringLiteral("/api/questions/cat-a")).size(), 2);
    }

    void aFailedSaveKeepsTheFormAndTheAcceptedPicture_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << FakeResponse::json(400, QByteArray("{\"message\":\"x\"}"))
                                 << QStringLiteral("Xatolik: x");
        QTest::newRow("refused without words")
            << FakeResponse::json(400, QByteArray("{}")) << QStringLiteral("Xatolik: 400");
        QTest::newRow("server error") << FakeResponse::json(500, QByteArray("{\"message\":\"x\"}"))
                                      << QStringLiteral("Xatolik: x");
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
            << QStringLiteral("Xatolik: Server bilan aloqa yo‘q");
    }
    void aFailedSaveKeepsTheFormAndTheAcceptedPicture() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shown);
        FakeHttpServer& server = m_fixture->server;
        server.on("POST", QStringLiteral("/api/questions"), answer);
        server.on("POST", QStringLiteral("/api/attachment/upload"),
                  FakeResponse::json(200, QByteArray("{\"object\":{\"id\":\"att-new\"}}")));
        const QString picture = m_fixture->filePath(QStringLiteral("answer.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(picture));

        QWidget window;
        AddOrEditQuestionDialog dialog(*m_fixture->client, *m_fixture->tr, {QStringLiteral("cat-a")}, std::nullopt,
                                       &window);
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("questionSaveButton"))->click();
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("questionTextError"))->isVisible());
        QCOMPARE(server.requestCount(), 0);

        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("questionText")), QStringLiteral("Yangi savol"));
        auto* pick = dialog.findChild<QPushButton*>(QStringLiteral("pictureButton_NO"));
        QCOMPARE(pick->text(), m_fixture->tr->text(QStringLiteral("Yo‘q javobi rasmi")));
        pick->click();
        QFileDialog* files = nullptr;
        QTRY_VERIFY((files = window.findChild<QFileDialog*>(QStringLiteral("pickImageDialog"))));
        files->selectFile(picture);
        static_cast<QDialog*>(files)->accept();
        QTRY_COMPARE(dialog.form().no.attachmentId, std::optional<QString>(QStringLiteral("att-new")));

        auto* save = dialog.findChild<QPushButton*>(QStringLiteral("questionSaveButton"));
        save->click();
        QVERIFY(!save->isEnabled());
        QTRY_VERIFY(save->isEnabled());
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("questionSaveError"))->isVisible());
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("questionSaveError"))->text(), shown);
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("questionText"))->text(), QStringLiteral("Yangi savol"));
        QCOMPARE(dialog.form().no.attachmentId, std::optional<QString>(QStringLiteral("att-new")));

        server.on("POST", QStringLiteral("/api/questions"), FakeResponse::json(200, QByteArray("{}")));
        save->click();
        QTRY_VERIFY(!dialog.isVisible());
        const RecordedRequest sent = auditRequests(server, "POST", QStringLiteral("/api/questions")).last();
        QVERIFY(sent.body.contains(
            "\"answerType\":\"NO\",\"recommendation\":\"\",\"score\":0,\"attachmentId\":\"att-new\""));
    }

    void aDeleteIsSentAtOnce() {
        ManageQuestionsPage page(*m_fixture->client, *m_fixture->tr);
        page.show();
        page.choose({QStringLiteral("cat-a")});
        QToolButton* remove = nullptr;
        QTRY_VERIFY((remove = page.findChild<QToolButton*>(QStringLiteral("deleteQuestionButton"))));
        remove->click();
        QTRY_COMPARE(auditRequests(m_fixture->server, "DELETE", QStringLiteral("/api/questions/q-1")).size(), 1);
        QTRY_COMPARE(auditRequests(m_fixture->server, "GET", QStringLiteral("/api/questions/cat-a")).size(), 2);
    }

    void theVerdict_data() {
        QTest::addColumn<int>("yes");
        QTest::addColumn<int>("no");
        QTest::addColumn<int>("average");
        QTest::addColumn<QString>("key");
        QTest::newRow("tie of yes and no") << 3 << 3 << 1 << QStringLiteral("result_needs_clarity");
        QTest::newRow("mostly no") << 2 << 4 << 3 << QStringLiteral("result_low_performance");
        QTest::newRow("yes tied with so-so") << 2 << 1 << 2 << QStringLiteral("result_needs_clarity");
        QTest::newRow("all yes") << 5 << 0 << 0 << QStringLiteral("result_high_potential");
        QTest::newRow("nothing") << 0 << 0 << 0 << QStringLiteral("result_needs_clarity");
    }
    void theVerdict() {
        QFETCH(int, yes);
        QFETCH(int, no);
        QFETCH(int, average);
        QFETCH(QString, key);
        QCOMPARE(verdictKey(yes, no, average), key);
    }

    void recommendationMarkUp_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("blocks");  // kind + ":" + text
        QTest::newRow("four blocks") << QStringLiteral("Intro <y>good</y> and <m>bad</m>")
                                     << QStringList{QStringLiteral(":Intro "), QStringLiteral("y:good"),
                                                    QStringLiteral(": and "), QStringLiteral("m:bad")};
        QTest::newRow("mismatched pair") << QStringLiteral("<y>x</m>") << QStringList{QStringLiteral(":<y>x</m>")};
        QTest::newRow("across lines") << QStringLiteral("<o>a\nb</o>") << QStringList{QStringLiteral("o:a\nb")};
        QTest::newRow("plain") << QStringLiteral("oddiy") << QStringList{QStringLiteral(":oddiy")};
    }
    void recommendationMarkUp() {
        QFETCH(QString, text);
        QFETCH(QStringList, blocks);
        QStringList found;
        for (const RecommendationBlock& block : recommendationBlocks(text))
            found.append(block.kind + QLatin1Char(':') + block.text);
        QCOMPARE(found, blocks);
    }

    void theLastCardGivesWayToTheResult() {
        const boost::json::value questions = toolkit::json::parse(
            QByteArray("[{\"text\":\"Bir\",\"options\":[{\"answerType\":\"yes\",\"recommendation\":\"kichik\"}]},"
                       "{\"text\":\"Ikki\",\"options\":[{\"answerType\":\"NO\",\"recommendation\":\"Sanang\"}]},"
                       "{\"text\":\"Uch\"}]"));
        QList<boost::json::object> list;
        for (const boost::json::value& question : questions.as_array())
            list.append(question.as_object());
        QuestionAnswerPage page(list, QStringLiteral("cat-a"), CardAuditServices{*m_fixture->tr, nullptr, {}, {}});
        page.show();
        auto* cards = page.findChild<QStackedWidget*>(QStringLiteral("auditCards"));
        const auto press = [cards](const char* answer) {
            cards->currentWidget()
                ->findChild<QPushButton*>(QStringLiteral("auditAnswer") + QString::fromLatin1(answer))
                ->click();
        };
        QCOMPARE(page.currentCard(), 0);
        press("YES");
        QCOMPARE(page.currentCard(), 1);
        press("NO");
        QCOMPARE(page.currentCard(), 2);
        press("AVERAGE");
        QCOMPARE(page.answers().size(), 3);
        QWidget* result = page.findChild<QWidget*>(QStringLiteral("auditResultPage"));
        QVERIFY(result);
        QTRY_VERIFY(!page.findChild<QWidget*>(QStringLiteral("auditCards")));
        auto* summary = result->findChild<BusinessStatusSummaryCard*>();
        QCOMPARE(summary->shares().size(), 3);
        QVERIFY(qFuzzyCompare(summary->shares().at(0), 100.0 / 3));
        QStringList shown;
        for (QLabel* label : result->findChildren<QLabel*>(QStringLiteral("auditRecommendationText")))
            shown.append(label->text());
        // A lower-case answer type does not match "YES"; a question without options has none.
        QCOMPARE(shown, (QStringList{m_fixture->tr->text(QStringLiteral("Tavsiya topilmadi")), QStringLiteral("Sanang"),
                                     m_fixture->tr->text(QStringLiteral("Tavsiya topilmadi"))}));
    }

    // Under the application's sheet an answered card's dot is green for yes, red for no and amber
    // in between; the result's recommendation boxes are tinted by their kind.
    void answersAndRecommendationsAreTintedUnderTheSheet() {
        const QString sheet = qApp->styleSheet();
        const auto restore = qScopeGuard([&sheet] { qApp->setStyleSheet(sheet); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        const boost::json::value questions = toolkit::json::parse(QByteArray(
            "[{\"text\":\"Bir\",\"options\":[{\"answerType\":\"AVERAGE\",\"recommendation\":\"<o>boshqa</o>\"}]},"
            "{\"text\":\"Ikki\",\"options\":[{\"answerType\":\"YES\",\"recommendation\":\"<y>zo'r</y><f>o'rtacha</f>\"}]},"
            "{\"text\":\"Uch\",\"options\":[{\"answerType\":\"NO\",\"recommendation\":\"<m>yomon</m>\"}]},"
            "{\"text\":\"To'rt\"}]"));
        QList<boost::json::object> list;
        for (const boost::json::value& question : questions.as_array())
            list.append(question.as_object());
        QuestionAnswerPage page(list, QStringLiteral("cat-a"), CardAuditServices{*m_fixture->tr, nullptr, {}, {}});
        page.show();
        auto* cards = page.findChild<QStackedWidget*>(QStringLiteral("auditCards"));
        QList<QLabel*> dots;
        for (const char* answer : {"AVERAGE", "YES", "NO"}) {
            QWidget* card = cards->currentWidget();
            card->findChild<QPushButton*>(QStringLiteral("auditAnswer") + QString::fromLatin1(answer))->click();
            dots.append(card->findChild<QLabel*>(QStringLiteral("auditAnswerDot")));
        }
        QCOMPARE(dots.at(0)->palette().color(QPalette::Window), QColor(0xFB, 0xC0, 0x2D));
        QCOMPARE(dots.at(1)->palette().color(QPalette::Window), QColor(0x4C, 0xAF, 0x50));
        QCOMPARE(dots.at(2)->palette().color(QPalette::Window), QColor(0xF4, 0x43, 0x36));
        cards->currentWidget()->findChild<QPushButton*>(QStringLiteral("auditAnswerAVERAGE"))->click();
        QWidget* result = page.findChild<QWidget*>(QStringLiteral("auditResultPage"));
        QVERIFY(result);
        const QHash<QString, QColor> tints{{QStringLiteral("o"), QColor(0xE0, 0xE0, 0xE0)},
                                           {QStringLiteral("y"), QColor(0xC8, 0xE6, 0xC9)},
                                           {QStringLiteral("f"), QColor(0xFF, 0xE0, 0xB2)},
                                           {QStringLiteral("m"), QColor(0xFF, 0xCD, 0xD2)}};
        QStringList kinds;
        for (QLabel* box : result->findChildren<QLabel*>(QStringLiteral("auditRecommendationBox"))) {
            box->ensurePolished();
            const QString kind = box->property("kind").toString();
            kinds.append(kind);
            QCOMPARE(box->palette().color(QPalette::Window), tints.value(kind));
        }
        QCOMPARE(kinds, (QStringList{QStringLiteral("o"), QStringLiteral("y"), QStringLiteral("f"), QStringLiteral("m")}));
    }

    // The main menu's assessment: a category is asked for, then its questions open the card
    // page; what stops it on the way is told in a notice.
    void theMenusQuestionFlow_data() {
        QTest::addColumn<int>("categoriesStatus");
        QTest::addColumn<QByteArray>("categories");
        QTest::addColumn<QString>("pick");
        // The location the card page opens at; empty: none opens.
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("notice");
        const QByteArray listed(kAuditCategories);
        QTest::newRow("questions") << 200 << listed << "0"
                                   << "/question-answer?categoryId=cat-a" << QString();
        QTest::newRow("a category without questions")
            << 200 << listed << "1" << QString() << QStringLiteral("Hozircha savollar mavjud emas");
        QTest::newRow("choice closed") << 200 << listed << QString() << QString() << QString();
        QTest::newRow("no category") << 200 << QByteArray("[]") << QString() << QString()
                                     << QStringLiteral("Hech qanday yo'nalish topilmadi");
        QTest::newRow("not a list") << 200 << QByteArray("{\"id\":\"cat-a\"}") << QString() << QString()
                                    << QStringLiteral("Xatolik yuz berdi: ");
        QTest::newRow("server fault") << 500 << QByteArray("{\"message\":\"Baza ishlamayapti\"}") << QString()
                                      << QString() << QStringLiteral("Xatolik yuz berdi: ");
    }

    void theMenusQuestionFlow() {
        QFETCH(int, categoriesStatus);
        QFETCH(QByteArray, categories);
        QFETCH(QString, pick);
        QFETCH(QString, opened);
        QFETCH(QString, notice);
        m_fixture->server.on("GET", QStringLiteral("/api/business-category"),
                             FakeResponse::json(categoriesStatus, categories));
        QWidget window;
        window.resize(600, 400);
        window.show();
        QString openedAt;
        QList<boost::json::object> handed;
        startQuestionFlow(&window, *m_fixture->client, *m_fixture->tr,
                          [&](const QString& location, QVariantList questions) {
                              openedAt = location;
                              handed = questionsFromVariant(questions);
                          });
        if (!pick.isEmpty() || (notice.isEmpty() && opened.isEmpty())) {
            QWidget* choice = nullptr;
            QTRY_VERIFY((choice = window.findChild<QWidget*>(QStringLiteral("questionCategoryChoice"))));
            QTRY_VERIFY(choice->isVisible());
            if (pick.isEmpty())
                static_cast<QDialog*>(choice)->reject();
            else
                choice->findChild<QPushButton*>(QStringLiteral("questionCategory_") + pick)->click();
        }
        if (!opened.isEmpty()) {
            QTRY_COMPARE(openedAt, opened);
            const boost::json::array expected = boost::json::parse(kOnlyYesQuestion).as_array();
            QCOMPARE(handed.size(), qsizetype(1));
            QCOMPARE(boost::json::value(handed.first()), expected.at(0));
            return;
        }
        if (!notice.isEmpty()) {
            const QString text = m_fixture->tr->text(notice);
            QTRY_VERIFY(std::ranges::any_of(window.findChildren<QLabel*>(QStringLiteral("appNotice")),
                                            [&](QLabel* label) { return label->text().startsWith(text); }));
        } else {
            QTRY_VERIFY(!window.findChild<QWidget*>(QStringLiteral("questionCategoryChoice")));
        }
        // Let any late answer arrive: nothing opens after all.
        QTest::qWait(100);
        QVERIFY(openedAt.isEmpty());
    }

    void withoutQuestionsThePageSaysSo() {
        QuestionAnswerPage page({}, QString(), CardAuditServices{*m_fixture->tr, nullptr, {}, {}});
        page.show();
        auto* none = page.findChild<QLabel*>(QStringLiteral("auditNoQuestions"));
        QVERIFY(none);
        QVERIFY(none->isVisible());
        QCOMPARE(none->text(), m_fixture->tr->text(QStringLiteral("Savollar mavjud emas")));
        QVERIFY(page.findChildren<QPushButton*>().isEmpty());
    }

    void aRecommendationsPictureOpensInTheViewer() {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/att-9"),
                             FakeResponse::text(200, png, "image/png"));
        ApiClient* client = m_fixture->client.get();
        ImageSource pictures([client](QString path, ImageProgress) { return client->downloadFile(std::move(path)); });
        const boost::json::object question{
            {"text", "Vitrina?"},
            {"options", boost::json::array{boost::json::object{
                            {"answerType", "YES"}, {"recommendation", "Ko‘ring"}, {"attachmentId", "att-9"}}}}};
        QWidget window;
        auto* result = new ResultPage({{0, QStringLiteral("YES")}}, {question}, QStringLiteral("cat-a"),
                                      CardAuditServices{*m_fixture->tr, &pictures, {}, {}}, &window);
        window.show();
        QWidget* picture = result->findChild<QWidget*>(QStringLiteral("auditRecommendationPicture"));
        QVERIFY(picture);
        QTRY_VERIFY(pictures.cached(QStringLiteral("att-9")).has_value());
        QTest::mouseClick(picture, Qt::LeftButton);
        QLabel* shown = nullptr;
        QTRY_VERIFY((shown = window.findChild<QLabel*>(QStringLiteral("auditImageViewerPicture"))));
        QVERIFY(!shown->pixmap().isNull());
    }

    void theSimulationsGrowth_data() {
        QTest::addColumn<int>("score");
        QTest::addColumn<double>("profit");
        QTest::addColumn<QString>("gauges");
        QTest::addColumn<QString>("newIncome");
        QTest::newRow("40 points") << 40 << 0.4 << QStringLiteral("10 8 6") << groupedSum(14000000);
        QTest::newRow("none") << 0 << 0.0 << QStringLiteral("0 0 0") << groupedSum(10000000);
        QTest::newRow("negative") << -20 << -0.2 << QStringLiteral("-5 -4 -3") << groupedSum(8000000);
        QTest::newRow("beyond the scale") << 250 << 2.5 << QStringLiteral("63 50 38") << groupedSum(35000000);
    }
    void theSimulationsGrowth() {
        QFETCH(int, score);
        QFETCH(double, profit);
        QFETCH(QString, gauges);
        QFETCH(QString, newIncome);
        const ProfitGrowth growth = ProfitGrowth::forScore(score);
        QVERIFY(qFuzzyCompare(1 + growth.profit, 1 + profit));
        QCOMPARE(QStringList({wholePercent(growth.cashFlow * 100), wholePercent(growth.employeeEfficiency * 100),
                              wholePercent(growth.productControl * 100)})
                     .join(QLatin1Char(' ')),
                 gauges);
        BusinessProfitSimulationCard card(score, 10000000, *m_fixture->tr);
        card.show();
        QTRY_VERIFY(qFuzzyCompare(1 + card.shown().profit, 1 + profit));
        QCOMPARE(groupedSum(card.newIncome()), newIncome);
        QVERIFY(card.sentence()->fullText().contains(newIncome));
        QVERIFY(card.sentence()->fullText().contains(groupedSum(10000000)));
    }

    void anIncomeOfNothingShowsTheFigureAlone() {
        BusinessProfitSimulationCard card(40, 0, *m_fixture->tr);
        card.show();
        QVERIFY(!card.sentence());
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("profitRing")));
    }

    void boldPartsTurnBoldOnceClosed_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("html");
        QTest::newRow("still open") << QStringLiteral("o‘sish __40") << QStringLiteral("o‘sish __40");
        QTest::newRow("closed") << QStringLiteral("o‘sish __40%__ ga")
                                << QStringLiteral("o‘sish <b style=\"color:#2196F3\">40%</b> ga");
        QTest::newRow("escaped") << QStringLiteral("<i>") << QStringLiteral("&lt;i&gt;");
    }
    void boldPartsTurnBoldOnceClosed() {
        QFETCH(QString, shown);
        QFETCH(QString, html);
        QCOMPARE(RichProfitTypewriterText::markUp(shown), html);
    }

    void typingNeverSplitsACharacterAndFinishesOnce() {
        int finished = 0;
        int progress = 0;
        TypingText typing(
            QStringLiteral("🟠 ok"), std::chrono::milliseconds(5), [&finished] { ++finished; },
            [&progress] { ++progress; });
        // Sampled faster than it types: no step shows half of the two-unit character.
        QStringList shown;
        for (int i = 0; i < 100 && !typing.text().startsWith(QStringLiteral("🟠 ")); ++i) {
            QTest::qWait(1);
            shown.append(typing.text());
        }
        for (QString text : shown) {
            if (text.endsWith(QLatin1Char('|')))
                text.chop(1);
            QVERIFY2(text.isEmpty() || !text.back().isHighSurrogate(), qPrintable(text));
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished, 1, 3000);
        QCOMPARE(typing.text(), QStringLiteral("🟠 ok"));
        QVERIFY(progress > 0);
        QTest::qWait(100);
        QCOMPARE(finished, 1);
    }

    void aBubbleKeepsItsTypedStateWhenItGainsAPicture() {
        ChatItem item;
        item.id = QStringLiteral("1");
        item.role = ChatRole::assistant;
        item.text = QStringLiteral("✅ Zo‘r");
        item.animate = true;
        item.youtubeUrl = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
        int finished = 0;
        item.onTypingFinished = [&finished] { ++finished; };
        ChatBubble bubble(item, nullptr, {});
        QVERIFY(!bubble.typed());
        QVERIFY(!bubble.findChild<QPushButton*>(QStringLiteral("auditVideoLink")));
        QTRY_VERIFY_WITH_TIMEOUT(bubble.typed(), 3000);
        QCOMPARE(finished, 1);
        QVERIFY(bubble.findChild<QPushButton*>(QStringLiteral("auditVideoLink")));
        ChatItem pictured =
            item.copyWith(QStringLiteral("http://127.0.0.1/api/attachment/download/a"), item.youtubeUrl);
        pictured.attachmentId = QStringLiteral("a");
        bubble.update(pictured);
        QVERIFY(bubble.typed());
        QVERIFY(bubble.findChild<QPushButton*>(QStringLiteral("auditVideoCover")));
        QCOMPARE(bubble.videoId(), std::optional<QString>(QStringLiteral("dQw4w9WgXcQ")));
        // A new text types again.
        pictured.text = QStringLiteral("Boshqa");
        bubble.update(pictured);
        QVERIFY(!bubble.typed());
    }

    void aUsersBubbleShowsItsVideoLinkAtOnce() {
        ChatItem item;
        item.id = QStringLiteral("2");
        item.role = ChatRole::user;
        item.text = QStringLiteral("qarang");
        item.youtubeUrl = QStringLiteral("dQw4w9WgXcQ");
        ChatBubble bubble(item, nullptr, {});
        QVERIFY(bubble.typed());
        auto* link = bubble.findChild<QPushButton*>(QStringLiteral("auditVideoLink"));
        QVERIFY(link);
        QCOMPARE(link->property("user").toBool(), true);
        item.youtubeUrl = QStringLiteral(" dQw4w9WgXcQ");
        ChatBubble unplayable(item, nullptr, {});
        QVERIFY(!unplayable.findChild<QPushButton*>(QStringLiteral("auditVideoLink")));
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestAuditPages)
#include "test_audit_pages.moc"
