#include "features/assistant/answers/custom_ai_responses_page.h"
#include "kit/widgets/app_dialog.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::assistant;
using namespace kavsar::testing;

namespace {

const QByteArray kEditorAnswers =
    "[{\"id\":7,\"question\":\"Narxlar\",\"answer\":\"Narxlar sahifada\","
    "\"actionType\":null,\"actionTarget\":null,\"keywords\":\"narx\"}]";

QString editorNotice(QWidget& page) {
    auto* text = page.window()->findChild<QLabel*>(QStringLiteral("customAiResponsesNoticeText"));
    return text ? text->text() : QString();
}

}  // namespace

class TestCustomAnswersPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", QStringLiteral("/api/custom-ai-response/"),
                             FakeResponse::json(200, kEditorAnswers));
    }
    void cleanup() { m_fixture.reset(); }

    void saves_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("requestLine");
        QTest::addColumn<QString>("notice");
        QTest::newRow("create") << false << QStringLiteral(" Yangi savol ") << 201
                                << QByteArray("POST /api/custom-ai-response HTTP/1.1")
                                << QStringLiteral("Yangi savol-javob qo‘shildi");
        QTest::newRow("update") << true << QStringLiteral("Narxlar qayerda") << 200
                                << QByteArray("PUT /api/custom-ai-response/7 HTTP/1.1")
                                << QStringLiteral("Savol-javob yangilandi");
    }
    void saves() {
        QFETCH(bool, editing);
        QFETCH(QString, question);
        QFETCH(int, status);
        QFETCH(QByteArray, requestLine);
        QFETCH(QString, notice);
        m_fixture->server.on("POST", QStringLiteral("/api/custom-ai-response"),
                             FakeResponse::json(status, QByteArray("{}")));
        m_fixture->server.on("PUT", QStringLiteral("/api/custom-ai-response/7"),
                             FakeResponse::json(status, QByteArray("{}")));
        QWidget window;
        window.resize(800, 600);
        auto* page = new CustomAIResponsesPage(*m_fixture->client, *m_fixture->tr, &window);
        window.show();
        QTRY_COMPARE(page->responses().size(), 1);
        AppDialog* dialog = page->showEditDialog(editing ? std::optional(page->responses().first()) : std::nullopt);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fieldQuestion"));
        field->setText(question);
        dialog->findChild<QLineEdit*>(QStringLiteral("fieldAnswer"))->setText(QStringLiteral(" Javob "));
        const qsizetype before = m_fixture->server.requestCount();
        const QPointer<AppDialog> shown(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("customAiResponseSave")), Qt::LeftButton);
        QTRY_COMPARE(editorNotice(*page), notice);
        QVERIFY(!shown || !shown->isVisible());
        QVERIFY(m_fixture->server.requestCount() > before);
        RecordedRequest sent;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.requestLine == requestLine)
                sent = request;
        }
        QCOMPARE(sent.requestLine, requestLine);
        const boost::json::value body = sent.json();
        QCOMPARE(toolkit::json::Reader(body).text("question"), question.trimmed());
        QCOMPARE(toolkit::json::Reader(body).text("businessId"), QStringLiteral("biz-1"));
        QVERIFY(body.at("actionType").is_null());
    }

    // A failure or a missing field leaves the form open with what was typed and says why.
    void keepsTheFormOnFailure_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("error");
        QTest::newRow("server failure") << QStringLiteral("Savol") << 500 << true
                                        << QStringLiteral("Xatolik yuz berdi: 500");
        // A refusal is no save, whatever body it carries.
        QTest::newRow("refused") << QStringLiteral("Savol") << 400 << true << QStringLiteral("Xatolik yuz berdi: 400");
        QTest::newRow("forbidden") << QStringLiteral("Savol") << 403 << true
                                   << QStringLiteral("Xatolik yuz berdi: 403");
        QTest::newRow("empty question") << QStringLiteral("  ") << 500 << false
                                        << QStringLiteral("Savol va javob to‘ldirilishi kerak");
    }
    void keepsTheFormOnFailure() {
        QFETCH(QString, question);
        QFETCH(int, status);
        QFETCH(bool, sent);
        QFETCH(QString, error);
        m_fixture->server.on("POST", QStringLiteral("/api/custom-ai-response"),
                             FakeResponse::json(status, QByteArray("{}")));
        QWidget window;
        window.resize(800, 600);
        auto* page = new CustomAIResponsesPage(*m_fixture->client, *m_fixture->tr, &window);
        window.show();
        QTRY_COMPARE(page->responses().size(), 1);
        AppDialog* dialog = page->showEditDialog(std::nullopt);
        dialog->findChild<QLineEdit*>(QStringLiteral("fieldQuestion"))->setText(question);
        dialog->findChild<QLineEdit*>(QStringLiteral("fieldAnswer"))->setText(QStringLiteral(" Javob "));
        const qsizetype before = m_fixture->server.requestCount();
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("customAiResponseSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        auto* line = dialog->findChild<QLabel*>(QStringLiteral("formError"));
        QTRY_VERIFY(line && line->isVisible());
        QCOMPARE(line->text(), error);
        QVERIFY(dialog->isVisible());
        QVERIFY(save->isEnabled());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("fieldQuestion"))->text(), question);
        QCOMPARE(m_fixture->server.requestCount() > before, sent);
    }

    void deletes_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("sent");
        QTest::newRow("deleted") << true << FakeResponse::empty(204) << QStringLiteral("Savol-javob o‘chirildi")
                                 << true;
        QTest::newRow("200 is no success")
            << true << FakeResponse::empty(200) << QStringLiteral("O‘chirishda xatolik: 200") << true;
        QTest::newRow("no token") << false << FakeResponse::empty(204) << QStringLiteral("Iltimos, qayta kiring")
                                  << false;
        // No answer: a plain word, never the client's own text.
        QTest::newRow("dropped") << true << FakeResponse::drop()
                                 << QStringLiteral("O‘chirishda xatolik yuz berdi: Server bilan aloqa yo‘q") << true;
        QTest::newRow("server error in its words")
            << true << FakeResponse::json(500, QByteArray("{\"message\":\"Baza band\"}"))
            << QStringLiteral("O‘chirishda xatolik yuz berdi: Baza band") << true;
    }
    void deletes() {
        QFETCH(bool, signedIn);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, notice);
        QFETCH(bool, sent);
        m_fixture->server.on("DELETE", QStringLiteral("/api/custom-ai-response/7"), answer);
        QWidget window;
        window.resize(800, 600);
        auto* page = new CustomAIResponsesPage(*m_fixture->client, *m_fixture->tr, &window);
        window.show();
        QTRY_COMPARE(page->responses().size(), 1);
        if (!signedIn)
            m_fixture->signOut();
        page->deleteResponse(QStringLiteral("7"));
        QTRY_COMPARE(editorNotice(*page), notice);
        bool deleteSent = false;
        for (const RecordedRequest& request : m_fixture->server.requests())
            deleteSent = deleteSent || request.method == "DELETE";
        QCOMPARE(deleteSent, sent);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestCustomAnswersPage)
#include "test_custom_answers_page.moc"
