#include "core/repositories/customer_repository.h"
#include "features/assistant/questions/customer_question_service.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::assistant;
using namespace kavsar::testing;

namespace {

const QByteArray kQuestionCustomers =
    "{\"statusCode\":200,\"message\":\"OK\",\"object\":{\"totalItems\":3,\"totalPages\":1,\"currentPage\":0,\"data\":["
    "{\"id\":\"c-ali\",\"name\":\"Ali\",\"toliqism\":\"Ali Valiyev\",\"debt\":1250000.4,\"phoneNumber\":\"+99890\"},"
    "{\"id\":\"c-alisher\",\"name\":\"Alisher\",\"toliqism\":\"\",\"debt\":0,\"phoneNumber\":\"+99891\"},"
    "{\"id\":\"c-bek\",\"name\":\"Bek\",\"toliqism\":\"Bekzod\",\"debt\":10,\"phoneNumber\":\"+99893\"}]}}";

QByteArray customerById(const char* id, const char* name, double debt) {
    return QByteArray("{\"statusCode\":200,\"message\":\"OK\",\"object\":{\"id\":\"") + id + "\",\"name\":\"" + name +
           "\",\"debt\":" + QByteArray::number(debt, 'f', 1) + ",\"phoneNumber\":\"+998\"}}";
}

}  // namespace

class TestCustomerQuestions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", QStringLiteral("/api/customer/get-all-pageable/biz-1"),
                             FakeResponse::json(200, kQuestionCustomers));
        m_fixture->server.on("GET", QStringLiteral("/api/customer/c-bek"),
                             FakeResponse::json(200, customerById("c-bek", "Bek", 10)));
        m_fixture->server.on("GET", QStringLiteral("/api/customer/c-ali"),
                             FakeResponse::json(200, customerById("c-ali", "Ali", 1250000.4)));
    }
    void cleanup() { m_fixture.reset(); }

    void answers_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("templateStatus");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("customerId");
        QTest::newRow("one customer, server template")
            << QStringLiteral("#bek qarzi qancha") << 200
            << QStringLiteral("Bek: 10 so'm[Mijoz sahifasi](/customer/c-bek)[Savdo qilish](/trade/c-bek) ")
            << QStringLiteral("c-bek");
        QTest::newRow("refused template is not used")
            << QStringLiteral("#Bek qarzi") << 404
            << QStringLiteral("Bek - 10 qarz[Mijoz sahifasi](/customer/c-bek)[Savdo qilish](/trade/c-bek) ")
            << QStringLiteral("c-bek");
        QTest::newRow("nobody") << QStringLiteral("#Zafar") << 200 << QStringLiteral("№Zafar ismli mijoz topilmadi.")
                                << QString();
        QTest::newRow("no tag") << QStringLiteral("# 5 ta") << 200 << QString() << QString();
    }
    void answers() {
        QFETCH(QString, prompt);
        QFETCH(int, templateStatus);
        QFETCH(QString, answer);
        QFETCH(QString, customerId);
        m_fixture->server.on("GET", QStringLiteral("/api/custom-ai-response/find-answer"),
                             FakeResponse::text(templateStatus, QByteArray("$customerName: $debt so'm")));
        CustomerRepository customers(*m_fixture->client);
        CustomerQuestionService service(customers, *m_fixture->client, *m_fixture->tr, nullptr);
        const std::optional<TaggedAnswer> result = runTask(service.handleCustomerTaggedQuery(prompt, QStringLiteral("biz-1")));
        QCOMPARE(result.has_value(), !answer.isNull());
        if (!result)
            return;
        QCOMPARE(result->text, answer);
        QCOMPARE(result->customerId.value_or(QString()), customerId);
    }

    // Two questions out at once: each answer names the customer of its own question.
    void overlappingQuestionsKeepTheirCustomers() {
        m_fixture->server.on("GET", QStringLiteral("/api/custom-ai-response/find-answer"),
                             FakeResponse::text(200, QByteArray("$customerName: $debt so'm")));
        m_fixture->server.on("GET", QStringLiteral("/api/customer/get-all-pageable/biz-1"),
                             [](const RecordedRequest& request) {
                                 QByteArray body = kQuestionCustomers;
                                 if (request.requestLine.contains("name=Ali"))
                                     body.replace("\"name\":\"Alisher\"", "\"name\":\"Zed\"");
                                 return FakeResponse::json(200, body);
                             });
        CustomerRepository customers(*m_fixture->client);
        CustomerQuestionService service(customers, *m_fixture->client, *m_fixture->tr, nullptr);
        QCoro::Task<std::optional<TaggedAnswer>> first = service.handleCustomerTaggedQuery(QStringLiteral("#Bek"), {});
        QCoro::Task<std::optional<TaggedAnswer>> second =
            service.handleCustomerTaggedQuery(QStringLiteral("#Ali"), {});
        const std::optional<TaggedAnswer> secondAnswer = runTask(std::move(second));
        const std::optional<TaggedAnswer> firstAnswer = runTask(std::move(first));
        QCOMPARE(firstAnswer->customerId.value_or(QString()), QStringLiteral("c-bek"));
        QCOMPARE(secondAnswer->customerId.value_or(QString()), QStringLiteral("c-ali"));
        QVERIFY(secondAnswer->text.startsWith(QStringLiteral("Ali: 1,250,000 so'm")));
    }

    void severalCustomersOneLineEach() {
        m_fixture->server.on("GET", QStringLiteral("/api/custom-ai-response/find-answer"),
                             FakeResponse::text(200, QByteArray("$customerName ($birthday)")));
        m_fixture->server.on("GET", QStringLiteral("/api/customer/get-customer-info/c-ali"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"customerDto\":{\"id\":\"c-ali\","
                                                                "\"name\":\"Ali\",\"toliqism\":\"Ali Valiyev\"}}}")));
        m_fixture->server.on("GET", QStringLiteral("/api/customer/get-customer-info/c-alisher"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"customerDto\":{\"id\":\"c-alisher\","
                                                                "\"name\":\"Alisher\",\"familya\":\"Sodiqov\"}}}")));
        CustomerRepository customers(*m_fixture->client);
        CustomerQuestionService service(customers, *m_fixture->client, *m_fixture->tr, nullptr);
        const std::optional<TaggedAnswer> result = runTask(service.handleCustomerTaggedQuery(QStringLiteral("#ali"), {}));
        QCOMPARE(result->text, QStringLiteral("Ali Valiyev  Ali (-)\nSodiqov Alisher (-)\n"));
        QVERIFY(!result->customerId.has_value());
    }

    void suggestions() {
        CustomerRepository customers(*m_fixture->client);
        CustomerQuestionService service(customers, *m_fixture->client, *m_fixture->tr, nullptr);
        CustomAIResponseModel debt;
        debt.question = QStringLiteral("Qarzi qancha?");
        debt.answer = QStringLiteral("$customerName qarzi $debt");
        CustomAIResponseModel plain;
        plain.question = QStringLiteral("Ish vaqti");
        plain.answer = QStringLiteral("9:00");
        service.setCustomResponses({plain, debt});
        QCOMPARE(runTask(service.getCustomerPromptSuggestions(QStringLiteral("ali"))),
                 QStringList({QStringLiteral("#Ali Valiyev qarzi qancha?"), QStringLiteral("#Alisher qarzi qancha?")}));
        QVERIFY(runTask(service.getCustomerPromptSuggestions(QString())).isEmpty());
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestCustomerQuestions)
#include "test_customer_questions.moc"
