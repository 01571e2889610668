#include "core/records/branch/branch_model.h"
#include "core/repositories/product_repository.h"
#include "features/assistant/questions/product_question_service.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::assistant;
using namespace kavsar::testing;

namespace {

// Products of branch "b1" by the word searched: "Cola" is a product without price types,
// "Choy" one with two (and a line of another product under the same word), "Bosh" a line
// with neither id.
QByteArray productsFor(const QString& word, const QString& size) {
    QByteArray list;
    if (word == QLatin1String("Cola")) {
        list = "{\"productId\":\"p-cola\",\"productTypePriceId\":\"\",\"name\":\"Cola\",\"barcode\":\"4780001\","
               "\"salePrice\":12500.5}";
    } else if (word == QLatin1String("Choy")) {
        list = "{\"productId\":\"p-choy\",\"productTypePriceId\":\"t-100\",\"name\":\"Choy 100g\",\"barcode\":\"1\","
               "\"salePrice\":9000},"
               "{\"productId\":\"p-choy\",\"productTypePriceId\":\"t-250\",\"name\":\"Choy 250g\",\"barcode\":\"2\","
               "\"salePrice\":21000}";
        // The type search is the one without a size of its own: it also finds the other product.
        if (size == QLatin1String("30"))
            list += ",{\"productId\":\"p-kofe\",\"productTypePriceId\":\"t-k\",\"name\":\"Choy-kofe\",\"salePrice\":1}";
    } else if (word == QLatin1String("Bosh")) {
        list = "{\"productId\":\"\",\"productTypePriceId\":\"\",\"name\":\"Bosh\",\"salePrice\":1}";
    }
    return "{\"statusCode\":200,\"message\":\"OK\",\"object\":{\"productHistoryDtoList\":[" + list + "]}}";
}

// Stock movements of one id in one branch.
QByteArray stockOf(const QString& id, const QString& branchId) {
    QByteArray amounts;
    if (id == QLatin1String("p-cola"))
        amounts = branchId == QLatin1String("b1") ? "3,2.5" : "4.6";
    else if (id == QLatin1String("t-100"))
        amounts = "7";
    else if (id == QLatin1String("t-250"))
        amounts = "1";
    QByteArray entries;
    for (const QByteArray& amount : amounts.split(',')) {
        if (amount.isEmpty())
            continue;
        if (!entries.isEmpty())
            entries += ',';
        entries += "{\"amount\":" + amount + "}";
    }
    return "{\"object\":{\"aboutDtoList\":[" + entries + "]}}";
}

CustomAIResponseModel response(const QString& question, const QString& answer, std::optional<QString> keywords = {}) {
    CustomAIResponseModel model;
    model.question = question;
    model.answer = answer;
    model.keywords = std::move(keywords);
    return model;
}

}  // namespace

class TestProductQuestions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_searches.clear();
        m_fixture->server.on("GET", QStringLiteral("/api/product/get-by-branch-for-trade/b1"),
                             [this](const RecordedRequest& request) {
                                 const QString word = request.queryValue(QStringLiteral("searchValue"));
                                 const QString size = request.queryValue(QStringLiteral("size"));
                                 m_searches << word + QLatin1Char('/') + size;
                                 return FakeResponse::json(200, productsFor(word, size));
                             });
        for (const char* id : {"p-cola", "t-100", "t-250"}) {
            m_fixture->server.on("GET", QStringLiteral("/api/productAbout/amount/") + QLatin1String(id),
                                 [id = QString::fromLatin1(id)](const RecordedRequest& request) {
                                     return FakeResponse::json(
                                         200, stockOf(id, request.queryValue(QStringLiteral("branchId"))));
                                 });
        }
        m_fixture->server.on("GET", QStringLiteral("/api/productAbout/amount/p-broken"),
                             FakeResponse::json(500, QByteArray("{}")));
    }
    void cleanup() { m_fixture.reset(); }

    void searchWord_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("word");
        QTest::newRow("one word") << QStringLiteral("@Cola narxi?") << QStringLiteral("Cola");
        QTest::newRow("first of two words") << QStringLiteral("@Coca Cola narxi") << QStringLiteral("Coca");
        QTest::newRow("stops at a Cyrillic letter") << QStringLiteral("@Colaнарх") << QStringLiteral("Cola");
        QTest::newRow("stops at a turned comma") << QStringLiteral("@Go‘sht") << QStringLiteral("Go");
        QTest::newRow("blanks before the name") << QStringLiteral("narxi @  Cola") << QStringLiteral("Cola");
        QTest::newRow("Cyrillic name") << QStringLiteral("@Кола нархи") << QString();
        QTest::newRow("only blanks") << QStringLiteral("@   ") << QString();
        QTest::newRow("no at sign") << QStringLiteral("Cola narxi") << QString();
    }
    void searchWord() {
        QFETCH(QString, prompt);
        QFETCH(QString, word);
        QCOMPARE(productSearchWord(prompt).value_or(QString()), word);
    }

    // The question against the products of branch b1 (stock also counted in b2) and the
    // templates `responses`.
    void answers_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<CustomAIResponses>("responses");
        QTest::addColumn<QString>("answer");  // null: no answer, the question goes on
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QStringList>("searches");

        const CustomAIResponses price{response(QStringLiteral("Narxi qancha"),
                                               QStringLiteral("$productName: $price so'm, qoldiq \\$amount (@barcode)"),
                                               QStringLiteral(" , narx ,qoldiq"))};
        QTest::newRow("one product, keyword, stock over both branches")
            << QStringLiteral("@Cola narx bormi") << price
            << QStringLiteral("Cola: 12,501 so'm, qoldiq 10 (4780001)\n\n[Mahsulot sahifasi](/product/p-cola)")
            << QStringLiteral("p-cola") << QStringList{QStringLiteral("Cola/10")};
        QTest::newRow("matched by the question in lower case")
            << QStringLiteral("@Cola narxi qancha?")
            << CustomAIResponses{response(QStringLiteral("Narxi QANCHA"),
                                          QStringLiteral("$productName: $price so'm, qoldiq \\$amount (@barcode)"))}
            << QStringLiteral("Cola: 12,501 so'm, qoldiq 10 (4780001)\n\n[Mahsulot sahifasi](/product/p-cola)")
            << QStringLiteral("p-cola") << QStringList{QStringLiteral("Cola/10")};
        QTest::newRow("each price type of the product")
            << QStringLiteral("@Choy qoldiq") << price
            << QStringLiteral("Choy 100g: 9,000 so'm, qoldiq 14 (1)\n\n[Mahsulot sahifasi](/product/p-choy)\n\n"
                              "Choy 250g: 21,000 so'm, qoldiq 2 (2)\n\n[Mahsulot sahifasi](/product/p-choy)")
            << QStringLiteral("p-choy") << QStringList{QStringLiteral("Choy/10"), QStringLiteral("Choy/30")};
        QTest::newRow("no product") << QStringLiteral("@Fanta narx") << price
                                    << QStringLiteral("Fanta nomli mahsulot topilmadi.") << QString()
                                    << QStringList{QStringLiteral("Fanta/10")};
        QTest::newRow("no template fits") << QStringLiteral("@Cola bormi") << price << QString() << QString()
                                          << QStringList{QStringLiteral("Cola/10")};
        QTest::newRow("no templates loaded yet") << QStringLiteral("@Cola narx") << CustomAIResponses() << QString()
                                                 << QString() << QStringList{QStringLiteral("Cola/10")};
        QTest::newRow("an empty question fits every product question")
            << QStringLiteral("@Cola bormi")
            << CustomAIResponses{response(QString(), QStringLiteral("Ha, $productName bor"))}
            << QStringLiteral("Ha, Cola bor\n\n[Mahsulot sahifasi](/product/p-cola)") << QStringLiteral("p-cola")
            << QStringList{QStringLiteral("Cola/10")};
        QTest::newRow("a line with neither id")
            << QStringLiteral("@Bosh narx") << price << QStringLiteral("Mahsulot(lar) bo‘yicha javobni aniqlab bo‘lmadi.")
            << QString() << QStringList{QStringLiteral("Bosh/10")};
        QTest::newRow("a Cyrillic name is no product question")
            << QStringLiteral("@Кола narx") << price << QString() << QString() << QStringList();
    }
    void answers() {
        QFETCH(QString, prompt);
        QFETCH(CustomAIResponses, responses);
        QFETCH(QString, answer);
        QFETCH(QString, productId);
        QFETCH(QStringList, searches);
        ProductRepository products(*m_fixture->client);
        ProductQuestionService service(products, *m_fixture->tr);
        service.answers().setCustomResponses(responses);
        const std::optional<TaggedAnswer> result = runTask(
            service.handleProductTaggedQuery(prompt, {branch(QStringLiteral("b1"), QStringLiteral("Markaz")),
                                                      branch(QStringLiteral("b2"), QStringLiteral("Chilonzor"))}));
        QCOMPARE(result.has_value(), !answer.isNull());
        QCOMPARE(m_searches, searches);
        if (!result)
            return;
        QCOMPARE(result->text, answer);
        QCOMPARE(result->productId.value_or(QString()), productId);
        QVERIFY(!result->customerId);
    }

    // A stock that cannot be read leaves the template as it was, without a link.
    void unreadableStockKeepsTheTemplate() {
        ProductRepository products(*m_fixture->client);
        DynamicProductAnswerService answers(products);
        ProductForTradeModel product;
        product.productId = QStringLiteral("p-broken");
        product.name = QStringLiteral("Singan");
        const QString filled = runTask(answers.resolveFromTradeModelBir(
            QStringLiteral("$productName: $amount"), product, {branch(QStringLiteral("b1"), QString())}));
        QCOMPARE(filled, QStringLiteral("$productName: $amount"));
    }

    void withoutBranchTheQuestionFails() {
        ProductRepository products(*m_fixture->client);
        ProductQuestionService service(products, *m_fixture->tr);
        QVERIFY_THROWS_EXCEPTION(std::exception, runTask(service.handleProductTaggedQuery(QStringLiteral("@Cola"), {})));
        QVERIFY(m_searches.isEmpty());
    }

    void suggestions() {
        ProductRepository products(*m_fixture->client);
        ProductQuestionService service(products, *m_fixture->tr);
        service.answers().setCustomResponses(
            {response(QStringLiteral("Ish vaqti"), QStringLiteral("9:00"), QStringLiteral("vaqt")),
             response(QStringLiteral("Narxi"), QStringLiteral("$productName narxi $price"), QStringLiteral("narxi, qoldiq")),
             response(QStringLiteral("Shtrix"), QStringLiteral("@barcode"), std::nullopt)});
        const QList<BranchModel> branches{branch(QStringLiteral("b1"), QString())};
        QCOMPARE(runTask(service.getProductPromptSuggestions(QStringLiteral("Choy"), branches)),
                 QStringList({QStringLiteral("@Choy 100g"), QStringLiteral("@Choy 100g narxi"),
                              QStringLiteral("@Choy 100g qoldiq"), QStringLiteral("@Choy 250g"),
                              QStringLiteral("@Choy 250g narxi"), QStringLiteral("@Choy 250g qoldiq")}));
        QCOMPARE(m_searches, QStringList{QStringLiteral("Choy/10")});
        QVERIFY(runTask(service.getProductPromptSuggestions(QString(), branches)).isEmpty());
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    QStringList m_searches;
};

KAVSAR_TEST_MAIN(TestProductQuestions)
#include "test_product_questions.moc"
