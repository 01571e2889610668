#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/bot_posts/service/bot_broadcast_service.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QTest>

using namespace kavsar;
using namespace kavsar::bot_posts;
using namespace kavsar::testing;

namespace {

template <typename Run>
QString failureOf(Run run) {
    try {
        runTask(run());
    } catch (const std::exception& error) {
        return botPostFailureText(error);
    }
    return QStringLiteral("<none>");
}

boost::json::object objectOf(const char* text) {
    return toolkit::json::parse(std::string_view(text)).as_object();
}

}  // namespace

class TestBotBroadcastService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
        m_service = std::make_unique<BotBroadcastService>(*m_fixture->client);
        m_base = m_fixture->server.apiBase().toString();
    }
    void cleanup() {
        m_service.reset();
        m_fixture.reset();
    }

    void broadcastBodiesKeepTheirKeysInOrder_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text: no media, no options, no buttons")
            << 0
            << "{\"businessId\":\"b-1\",\"type\":\"TEXT\",\"text\":\"Salom\",\"toBot\":true,\"toChannel\":false,"
               "\"toGroup\":false,\"buttonsPerRow\":2}";
        QTest::newRow("photo: an attachment id becomes its download link")
            << 1
            << "{\"businessId\":\"b-1\",\"type\":\"PHOTO\",\"text\":\"Caption\",\"mediaUrl\":\"%1attachment/download/"
               "att%207\",\"toBot\":true,\"toChannel\":true,\"toGroup\":false,\"buttonsPerRow\":2}";
        QTest::newRow("an http address is sent as it stands")
            << 2
            << "{\"businessId\":\"b-1\",\"type\":\"PHOTO\",\"text\":\"\",\"mediaUrl\":\"https://cdn.example/p.jpg\","
               "\"toBot\":false,\"toChannel\":false,\"toGroup\":true,\"buttonsPerRow\":2}";
        QTest::newRow("poll with options and buttons")
            << 3
            << "{\"businessId\":\"b-1\",\"type\":\"POLL\",\"text\":\"Qaysi kun?\",\"options\":[\"A\",\"B\"],"
               "\"toBot\":true,\"toChannel\":false,\"toGroup\":false,\"buttons\":[{\"text\":\"Sayt\",\"url\":"
               "\"https://x.uz\"}],\"buttonsPerRow\":3}";
        QTest::newRow("an empty button list is left out")
            << 4
            << "{\"businessId\":\"b-1\",\"type\":\"TEXT\",\"text\":\"t\",\"toBot\":true,\"toChannel\":false,"
               "\"toGroup\":false,\"buttonsPerRow\":1}";
    }
    void broadcastBodiesKeepTheirKeysInOrder() {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        BroadcastPost post;
        switch (kind) {
        case 0:
            post.text = QStringLiteral("Salom");
            break;
        case 1:
            post.type = QStringLiteral("PHOTO");
            post.text = QStringLiteral("Caption");
            post.mediaUrl = QStringLiteral("att 7");
            post.toChannel = true;
            break;
        case 2:
            post.type = QStringLiteral("PHOTO");
            post.mediaUrl = QStringLiteral("https://cdn.example/p.jpg");
            post.toBot = false;
            post.toGroup = true;
            break;
        case 3:
            post.type = QStringLiteral("POLL");
            post.text = QStringLiteral("Qaysi kun?");
            post.options = QStringList{QStringLiteral("A"), QStringLiteral("B")};
            post.buttons = QList<PostButton>{{QStringLiteral("Sayt"), QStringLiteral("https://x.uz")}};
            post.buttonsPerRow = 3;
            break;
        default:
            post.text = QStringLiteral("t");
            post.buttons = QList<PostButton>{};
            post.buttonsPerRow = 1;
        }
        m_fixture->server.on("POST", QStringLiteral("/api/botpos/broadcast"), FakeResponse::text(200, "ok"));
        QCOMPARE(failureOf([&] { return m_service->sendPost(QStringLiteral("b-1"), post); }), QStringLiteral("<none>"));
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(QString::fromUtf8(sent.body), expected.contains(u"%1") ? expected.arg(m_base) : expected);
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void refusalsNameTheirStatus_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        QTest::newRow("broadcast 201 is no success") << "/api/botpos/broadcast" << 201 << "Kod: 201";
        QTest::newRow("broadcast 400") << "/api/botpos/broadcast" << 400 << "Kod: 400";
        QTest::newRow("quiz chain 404") << "/api/botpos/quiz-chain/start" << 404 << "Kod: 404";
    }
    void refusalsNameTheirStatus() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, expected);
        m_fixture->server.on("POST", path, FakeResponse::text(status, "no"));
        const QString failure = failureOf([&]() -> QCoro::Task<void> {
            if (path.contains(u"quiz"))
                return m_service->startQuizChain(QStringLiteral("b"), {});
            return m_service->sendPost(QStringLiteral("b"), BroadcastPost{});
        });
        QCOMPARE(failure, expected);
    }

    void aServerFailureIsToldByItsStatus() {
        m_fixture->server.on("POST", QStringLiteral("/api/botpos/broadcast"), FakeResponse::text(502, "bad gateway"));
        const QString failure = failureOf([&] { return m_service->sendPost(QStringLiteral("b"), BroadcastPost{}); });
        QVERIFY2(!failure.startsWith(QStringLiteral("Kod:")), qPrintable(failure));
        // Told by its status, not in the client's own words.
        QCOMPARE(failure, QStringLiteral("server o‘z vaqtida javob bermadi, qayta urinib ko‘ring"));
    }

    void quizChainTurnsFileIdsIntoLinks() {
        m_fixture->server.on("POST", QStringLiteral("/api/botpos/quiz-chain/start"), FakeResponse::text(200, ""));
        const QList<boost::json::object> quizSet{
            objectOf("{\"text\":\"Q1\",\"options\":[\"a\",\"b\"],\"correctOptionId\":1,\"fileId\":\"f1\"}"),
            objectOf("{\"text\":\"Q2\",\"options\":[\"a\",\"b\"],\"correctOptionId\":null}"),
            objectOf("{\"text\":\"Q3\",\"options\":[],\"correctOptionId\":0,\"mediaUrl\":\"https://c/x.png\","
                     "\"fileId\":\"f3\"}"),
            objectOf("{\"text\":null,\"options\":[],\"correctOptionId\":0,\"mediaUrl\":\"\",\"fileId\":\"f4\"}"),
        };
        QCOMPARE(failureOf([&] { return m_service->startQuizChain(QStringLiteral("b-9"), quizSet); }),
                 QStringLiteral("<none>"));
        const QString expected =
            QStringLiteral(
                "{\"businessId\":\"b-9\",\"quizSet\":[{\"text\":\"Q1\",\"options\":[\"a\",\"b\"],"
                "\"correctOptionId\":1,\"mediaUrl\":\"%1attachment/download/f1\"},{\"text\":\"Q2\","
                "\"options\":[\"a\",\"b\"],\"correctOptionId\":null},{\"text\":\"Q3\",\"options\":[],"
                "\"correctOptionId\":0,\"mediaUrl\":\"https://c/x.png\"},{\"text\":null,\"options\":[],"
                "\"correctOptionId\":0,\"mediaUrl\":\"%1attachment/download/f4\"}]}")
                .arg(m_base);
        QCOMPARE(QString::fromUtf8(m_fixture->server.lastRequest().body), expected);
    }

    void editSendsTypeAndTextAlwaysAndTheRestWhenGiven() {
        m_fixture->server.on("PUT", QStringLiteral("/api/botpos/tg-posts/item/p%201"),
                             FakeResponse::json(200, QByteArray("{\"id\":\"p 1\",\"postText\":\"new\"}")));
        TgPostEdit edit;
        edit.mediaUrl = QStringLiteral("att-3");
        edit.options = QStringList{QStringLiteral(" a "), QStringLiteral("b")};
        edit.correctOptionId = 0;
        edit.buttons = QList<PostButton>{};
        edit.buttonsPerRow = 4;
        const boost::json::object updated = runTask(m_service->editTgPost(QStringLiteral("p 1"), edit));
        QCOMPARE(toolkit::json::toText(updated), std::string("{\"id\":\"p 1\",\"postText\":\"new\"}"));
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.rawPath, QByteArray("/api/botpos/tg-posts/item/p%201"));
        QCOMPARE(QString::fromUtf8(sent.body),
                 QStringLiteral("{\"mediaType\":null,\"text\":null,\"mediaUrl\":\"%1attachment/download/att-3\","
                                "\"options\":[\" a \",\"b\"],\"correctOptionId\":0,\"buttons\":[],\"buttonsPerRow\":4}")
                     .arg(m_base));

        TgPostEdit plain;
        plain.mediaType = QStringLiteral("TEXT");
        plain.text = QString();
        plain.mediaUrl = QString();
        runTask(m_service->editTgPost(QStringLiteral("p 1"), plain));
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"mediaType\":\"TEXT\",\"text\":\"\",\"mediaUrl\":\"\"}"));
    }

    void editNeedsA200WithAnObject_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200 with a list") << 200 << QByteArray("[1]");
        QTest::newRow("404 with an object") << 404 << QByteArray("{\"message\":\"x\"}");
    }
    void editNeedsA200WithAnObject() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server.on("PUT", QStringLiteral("/api/botpos/tg-posts/item/p"), FakeResponse::json(status, body));
        QCOMPARE(failureOf([&] { return m_service->editTgPost(QStringLiteral("p"), {}); }),
                 QStringLiteral("Edit xatosi: %1").arg(status));
    }

    void bindingIsEmptyUnlessA200Object_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("bound") << 200 << QByteArray("{\"allowedChannelId\":-100,\"allowedGroupId\":null}")
                               << QByteArray("{\"allowedChannelId\":-100,\"allowedGroupId\":null}");
        QTest::newRow("404") << 404 << QByteArray("{\"allowedChannelId\":1}") << QByteArray("{}");
        QTest::newRow("a list") << 200 << QByteArray("[]") << QByteArray("{}");
    }
    void bindingIsEmptyUnlessA200Object() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        m_fixture->server.on("GET", QStringLiteral("/api/botpos/binding/b-1"), FakeResponse::json(status, body));
        const boost::json::object binding = runTask(m_service->getBinding(QStringLiteral("b-1")));
        QCOMPARE(QByteArray::fromStdString(toolkit::json::toText(binding)), expected);
    }

    void uploadTakesTheIdFromObjectOrBody_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("object holds the id") << 200 << QByteArray("{\"object\":{\"id\":\"a-1\"}}") << "a-1";
        QTest::newRow("object null: the body's id") << 200 << QByteArray("{\"object\":null,\"id\":17}") << "17";
        QTest::newRow("no object: the body's id") << 200 << QByteArray("{\"id\":\"z\"}") << "z";
        QTest::newRow("object is no object")
            << 200 << QByteArray("{\"object\":\"a\",\"id\":\"z\"}") << "Fayl yuklanmadi";
        QTest::newRow("empty id") << 200 << QByteArray("{\"object\":{\"id\":\"\"}}") << "Fayl yuklanmadi";
        QTest::newRow("refused") << 400 << QByteArray("{\"object\":{\"id\":\"a-1\"}}") << "Fayl yuklanmadi";
    }
    void uploadTakesTheIdFromObjectOrBody() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        const QString path = m_fixture->filePath(QStringLiteral("rasm.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG-bytes");
        file.close();
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"), FakeResponse::json(status, body));
        QString id;
        try {
            id = runTask(m_service->uploadFile(path));
        } catch (const std::exception& error) {
            id = botPostFailureText(error);
        }
        QCOMPARE(id, expected);
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QVERIFY(sent.header("Content-Type").startsWith("multipart/form-data"));
        QVERIFY(sent.body.contains("name=\"file\"; filename=\"rasm.png\""));
        QVERIFY(sent.body.contains("\x89PNG-bytes"));
    }

    void anUnreadableFileSendsNothing() {
        const QString missing = m_fixture->filePath(QStringLiteral("yoq.png"));
        const QString failure = failureOf([&] { return m_service->uploadFile(missing); });
        QCOMPARE(failure, QStringLiteral("Fayl yuklanmadi"));
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void listingAndDeleting() {
        m_fixture->server.on("GET", QStringLiteral("/api/botpos/tg-posts/b-1"),
                             FakeResponse::json(200, QByteArray("{\"content\":[],\"page\":0}")));
        const boost::json::object page = runTask(m_service->listTgPosts(QStringLiteral("b-1"), 2));
        QCOMPARE(page.size(), std::size_t(2));
        QCOMPARE(m_fixture->server.lastRequest().rawQuery, QByteArray("page=2&size=20"));
        m_fixture->server.on("GET", QStringLiteral("/api/botpos/tg-posts/b-2"),
                             FakeResponse::json(404, QByteArray("{}")));
        QCOMPARE(failureOf([&] { return m_service->listTgPosts(QStringLiteral("b-2"), 0); }),
                 QStringLiteral("Yaroqsiz javob: 404"));
        m_fixture->server.on("DELETE", QStringLiteral("/api/botpos/tg-posts/item/p"), FakeResponse::empty(204));
        QCOMPARE(failureOf([&] { return m_service->deleteTgPost(QStringLiteral("p")); }),
                 QStringLiteral("Delete xatosi: 204"));
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<BotBroadcastService> m_service;
    QString m_base;
};

KAVSAR_TEST_MAIN(TestBotBroadcastService)
#include "test_bot_broadcast_service.moc"
