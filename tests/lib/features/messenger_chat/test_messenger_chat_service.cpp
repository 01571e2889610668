#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/storage/user_temp_file.h"
#include "features/messenger_chat/comments/tg_comment.h"
#include "features/messenger_chat/service/paged_answer.h"
#include "features/messenger_chat/service/telegram_gc_list_service.h"
#include "features/messenger_chat/service/tg_messenger_records.h"
#include "features/messenger_chat/service/tg_telegram_chat_service.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::messenger_chat;
using namespace kavsar::testing;

namespace {

TgMessageEntry serviceEntry(const char* json) {
    return TgMessageEntry::fromJson(toolkit::json::parse(QByteArray(json)));
}

TgMessageEntry pendingEntry(const QString& type, std::optional<QString> text, std::optional<QString> fileId) {
    TgMessageEntry entry;
    entry.direction = QStringLiteral("OUTBOUND");
    entry.type = type;
    entry.text = std::move(text);
    entry.fileId = std::move(fileId);
    entry.status = QStringLiteral("SENDING");
    entry.createdAt = 1000;
    return entry;
}

QList<TgComment> commentsOf(const char* json) {
    QList<TgComment> comments;
    const boost::json::value parsed = toolkit::json::parse(QByteArray(json));
    for (const boost::json::value& element : parsed.as_array())
        comments.append(TgComment::fromJson(element));
    return comments;
}

QList<qint64> idsOf(const QList<TgComment>& comments, const std::vector<int>& nodes, const CommentForest& forest) {
    QList<qint64> ids;
    for (const int node : nodes)
        ids.append(comments[forest.nodes[std::size_t(node)].comment].commentId);
    return ids;
}

template <typename Run>
QString serviceFailure(Run run) {
    try {
        runTask(run());
    } catch (const std::exception& error) {
        return failureText(error);
    }
    return {};
}

// A record of a page that is its number.
struct Numbered {
    qint64 number = 0;
    static Numbered fromJson(const boost::json::value& value) { return {value.as_int64()}; }
};

QList<qint64> numbersOf(const QList<Numbered>& records) {
    QList<qint64> numbers;
    for (const Numbered& record : records)
        numbers << record.number;
    return numbers;
}

}  // namespace

class TestMessengerChatService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn(QStringLiteral("tok-tg"));
    }
    void cleanup() { m_fixture.reset(); }

    void entriesReadForgivingly() {
        const TgMessageEntry entry = serviceEntry(
            "{\"id\":17,\"direction\":\"INBOUND\",\"type\":\"VOICE\",\"text\":null,\"fileId\":\"AwAC-x_1\","
            "\"status\":\"SENT\",\"createdAt\":1700000000000}");
        QCOMPARE(entry.id, std::optional<QString>(QStringLiteral("17")));
        QVERIFY(!entry.isOutbound());
        QCOMPARE(entry.text, std::nullopt);
        QCOMPARE(entry.createdAt, std::optional<qint64>(1700000000000));
        // Without a direction an entry is drawn as the business's own; without a type as text.
        const TgMessageEntry bare = serviceEntry("{}");
        QVERIFY(bare.isOutbound());
        QCOMPARE(bare.typeOrText(), QStringLiteral("TEXT"));
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, serviceEntry("{\"text\":{\"a\":1}}"));
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, serviceEntry("{\"createdAt\":\"today\"}"));

        const TgCustomerRow row = TgCustomerRow::fromJson(
            toolkit::json::parse(QByteArray("{\"id\":5,\"unreadCount\":3.9,\"photoId\":\"\",\"phone\":\"+998\"}")));
        QCOMPARE(row.id, std::optional<QString>(QStringLiteral("5")));
        QCOMPARE(row.name, QStringLiteral("—"));
        QCOMPARE(row.unreadCount, qint64(3));
        QCOMPARE(row.photoId, std::nullopt);
        QCOMPARE(TgCustomerRow::fromJson(toolkit::json::parse(QByteArray("{\"name\":\"Ali\"}"))).id, std::nullopt);
    }

    // A page's records and its count of pages, with what a page that leaves them out means.
    void pagesRead_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QList<qint64>>("records");
        QTest::addColumn<int>("pages");
        QTest::newRow("both left out") << QByteArray("{}") << QList<qint64>{} << 1;
        QTest::newRow("both null") << QByteArray("{\"content\":null,\"totalPages\":null}") << QList<qint64>{} << 1;
        QTest::newRow("records in order")
            << QByteArray("{\"content\":[3,1,2],\"totalPages\":4}") << QList<qint64>{3, 1, 2} << 4;
        QTest::newRow("no pages at all") << QByteArray("{\"content\":[],\"totalPages\":0}") << QList<qint64>{} << 0;
    }
    void pagesRead() {
        QFETCH(QByteArray, page);
        const boost::json::object answer = toolkit::json::parse(page).as_object();
        QTEST(numbersOf(pageContent<Numbered>(answer)), "records");
        QTEST(totalPagesOf(answer), "pages");
    }

    void aPageWhoseContentIsNoListIsRefused() {
        const boost::json::object answer = toolkit::json::parse(QByteArray("{\"content\":{\"id\":1}}")).as_object();
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, pageContent<Numbered>(answer));
    }

    // The echo of a send takes the last pending entry it answers; anything else is appended.
    void echoMergesIntoPendingEntry_data() {
        QTest::addColumn<QString>("echo");
        QTest::addColumn<int>("merged");  // index of the entry merged into, -1 when appended
        QTest::addColumn<QString>("status");
        QTest::newRow("same text, the later of two pending")
            << "{\"id\":\"m1\",\"direction\":\"OUTBOUND\",\"type\":\"TEXT\",\"text\":\"salom\"}" << 2 << "SENT";
        QTest::newRow("echo with its own status")
            << "{\"id\":\"m1\",\"direction\":\"OUTBOUND\",\"type\":\"TEXT\",\"text\":\"salom\",\"status\":\"READ\"}"
            << 2 << "READ";
        QTest::newRow("text changed by the server")
            << "{\"id\":\"m1\",\"direction\":\"OUTBOUND\",\"type\":\"TEXT\",\"text\":\"Salom!\"}" << -1 << "";
        QTest::newRow("file by its id")
            << "{\"id\":\"m2\",\"direction\":\"OUTBOUND\",\"type\":\"PHOTO\",\"fileId\":\"att-1\"}" << 3 << "SENT";
        QTest::newRow("file echo without its id")
            << "{\"id\":\"m2\",\"direction\":\"OUTBOUND\",\"type\":\"PHOTO\"}" << -1 << "";
        QTest::newRow("a customer's message of the same text")
            << "{\"id\":\"m3\",\"direction\":\"INBOUND\",\"type\":\"TEXT\",\"text\":\"salom\"}" << -1 << "";
    }
    void echoMergesIntoPendingEntry() {
        QFETCH(QString, echo);
        QFETCH(int, merged);
        QFETCH(QString, status);
        TgChatHistory history;
        history.replaceAll(
            {serviceEntry("{\"id\":\"old\",\"direction\":\"INBOUND\",\"type\":\"TEXT\",\"text\":\"x\"}")});
        history.appendPending(pendingEntry(QStringLiteral("TEXT"), QStringLiteral("salom"), std::nullopt));
        history.appendPending(pendingEntry(QStringLiteral("TEXT"), QStringLiteral("salom"), std::nullopt));
        history.appendPending(pendingEntry(QStringLiteral("PHOTO"), std::nullopt, QStringLiteral("att-1")));
        const TgChatHistory::MergeResult result = history.mergeOrAppend(serviceEntry(echo.toUtf8().constData()));
        if (merged < 0) {
            QCOMPARE(result.kind, TgChatHistory::Merge::appended);
            QCOMPARE(history.messages().size(), qsizetype(5));
            return;
        }
        QCOMPARE(result.kind, TgChatHistory::Merge::merged);
        QCOMPARE(result.index, qsizetype(merged));
        QCOMPARE(history.messages().size(), qsizetype(4));
        QCOMPARE(history.messages().at(merged).status, std::optional<QString>(status));
        QVERIFY(history.messages().at(merged).id.has_value());
        // The same id again is the same message: ignored.
        QCOMPARE(history.mergeOrAppend(serviceEntry(echo.toUtf8().constData())).kind, TgChatHistory::Merge::ignored);
    }

    void olderPagesGoOnTopAndTheirIdsAreSeen() {
        TgChatHistory history;
        history.replaceAll({serviceEntry("{\"id\":3}"), serviceEntry("{\"id\":4}")});
        history.prependPage({serviceEntry("{\"id\":1}"), serviceEntry("{\"id\":2}")});
        QStringList ids;
        for (const TgMessageEntry& entry : history.messages())
            ids.append(entry.id.value_or(QString()));
        QCOMPARE(ids, (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(history.mergeOrAppend(serviceEntry("{\"id\":1}")).kind, TgChatHistory::Merge::ignored);
    }

    void customerListQuery_data() {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<bool>("hasBranch");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("many");
        QTest::addColumn<QString>("query");
        QTest::newRow("no branch, blank search")
            << "" << true << "   " << false << "businessId=b1&page=2&size=20&includeManyToManyBranches=false";
        QTest::newRow("branch and trimmed search")
            << "br7" << true << "  Ali  " << true
            << "businessId=b1&branchId=br7&q=Ali&page=2&size=20&includeManyToManyBranches=true";
        QTest::newRow("no branch given") << "" << false << "" << false
                                         << "businessId=b1&page=2&size=20&includeManyToManyBranches=false";
    }
    void customerListQuery() {
        QFETCH(QString, branch);
        QFETCH(bool, hasBranch);
        QFETCH(QString, search);
        QFETCH(bool, many);
        QFETCH(QString, query);
        m_fixture->server.on("GET", QStringLiteral("/api/telegram/customers"),
                             FakeResponse::json(200, QByteArray("{\"content\":[]}")));
        TgTelegramChatService service(*m_fixture->client);
        const QString failure = serviceFailure([&]() -> QCoro::Task<void> {
            QCoro::Task<boost::json::object> listing = service.listTelegramCustomers(
                hasBranch ? std::optional<QString>(branch) : std::nullopt, QStringLiteral("b1"), many, 2, search);
            co_await listing;
        });
        QCOMPARE(failure, QString());
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(QString::fromUtf8(sent.rawQuery), query);
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-tg"));
    }

    void refusalsAndSendBody_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("list refused") << 0 << 403 << QByteArray("{}") << "Yaroqsiz javob: 403";
        QTest::newRow("list answered by a list") << 0 << 200 << QByteArray("[]") << "Yaroqsiz javob: 200";
        QTest::newRow("messages refused") << 1 << 404 << QByteArray("{}") << "Yaroqsiz javob: 404";
        QTest::newRow("send refused") << 2 << 400 << QByteArray("{}") << "Yuborishda xatolik: 400";
        QTest::newRow("send accepted") << 2 << 200 << QByteArray("{\"ok\":true}") << "";
        QTest::newRow("read mark refused is no failure") << 3 << 404 << QByteArray("nope") << "";
    }
    void refusalsAndSendBody() {
        QFETCH(int, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, failure);
        m_fixture->server.route("*", Match::Prefix, QStringLiteral("/api/"), FakeResponse::json(status, answer));
        TgTelegramChatService service(*m_fixture->client);
        const QString got = serviceFailure([&]() -> QCoro::Task<void> {
            if (operation == 0) {
                QCoro::Task<boost::json::object> listing =
                    service.listTelegramCustomers(std::nullopt, QStringLiteral("b1"), false, 0, QString());
                co_await listing;
            } else if (operation == 1) {
                QCoro::Task<boost::json::object> listing = service.listMessages(QStringLiteral("c1"), 0);
                co_await listing;
            } else if (operation == 2) {
                QCoro::Task<boost::json::object> sending =
                    service.sendMessage(QStringLiteral("c1"), QStringLiteral("TEXT"), QStringLiteral("salom"));
                co_await sending;
            } else {
                QCoro::Task<void> marking = service.markAllRead(QStringLiteral("c/1"));
                co_await marking;
            }
        });
        QCOMPARE(got, failure);
        const RecordedRequest sent = m_fixture->server.lastRequest();
        if (operation == 2)
            QCOMPARE(sent.body,
                     QByteArray("{\"customerId\":\"c1\",\"type\":\"TEXT\",\"text\":\"salom\",\"aiGenerated\":false}"));
        if (operation == 3)
            QCOMPARE(sent.rawPath, QByteArray("/api/tg/messages/read-all/c%2F1"));
    }

    void uploadAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("number id under object") << 200 << QByteArray("{\"object\":{\"id\":17}}") << "17";
        QTest::newRow("own id without object") << 200 << QByteArray("{\"id\":\"a-1\"}") << "a-1";
        QTest::newRow("object without id") << 200 << QByteArray("{\"object\":{}}") << "!Fayl yuklanmadi";
        QTest::newRow("empty id") << 200 << QByteArray("{\"object\":{\"id\":\"\"}}") << "!Fayl yuklanmadi";
        QTest::newRow("refused") << 413 << QByteArray("{\"id\":\"a-1\"}") << "!Fayl yuklanmadi";
        // A record of the wrong shape is the server's fault, never the reader's words to a user.
        QTest::newRow("object not an object") << 200 << QByteArray("{\"object\":5}") << "!Server bilan aloqa yo‘q";
    }
    void uploadAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("note.m4a"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("voice");
        file.close();
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"), FakeResponse::json(status, answer));
        TgTelegramChatService service(*m_fixture->client);
        QString id;
        const QString failure = serviceFailure([&]() -> QCoro::Task<void> {
            QCoro::Task<QString> uploading = service.uploadFile(path);
            id = co_await uploading;
        });
        if (result.startsWith(u'!'))
            QCOMPARE(failure, result.mid(1));
        else
            QCOMPARE(id, result);
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QVERIFY(sent.body.contains("filename=\"note.m4a\""));
        QVERIFY(sent.body.contains("voice"));
    }

    // Downloads land in this user's own temporary folder, named so they cannot leave it; a
    // refusal's body is never written as if it were the file.
    void downloadsStayInTheUsersFolder() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/attachment/download/"),
                                FakeResponse::text(200, "OggS-bytes", "application/octet-stream"));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/tg/messages/file/"),
                                FakeResponse::text(200, "tg-bytes", "audio/ogg; codecs=opus"));
        TgTelegramChatService service(*m_fixture->client);
        QString stored;
        QString failure = serviceFailure([&]() -> QCoro::Task<void> {
            QCoro::Task<QString> downloading =
                service.downloadTelegramToTemp(QStringLiteral("b1"), QStringLiteral("../../etc/x"));
            stored = co_await downloading;
        });
        QCOMPARE(failure, QString());
        const QString folder = userTempFolder();
        QCOMPARE(QFileInfo(stored).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QCOMPARE(QFileInfo(stored).fileName(), QStringLiteral("______etc_x.ogg"));
        QCOMPARE(m_fixture->server.lastRequest().rawPath, QByteArray("/api/tg/messages/file/b1/..%2F..%2Fetc%2Fx"));
        QFile file(stored);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("tg-bytes"));
        QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
                 QFile::Permissions());

        failure = serviceFailure([&]() -> QCoro::Task<void> {
            QCoro::Task<QString> downloading = service.downloadToTemp(QStringLiteral(".."), QStringLiteral("ogg"));
            co_await downloading;
        });
        QVERIFY(!failure.isEmpty());
        QVERIFY(!m_fixture->server.lastRequest().rawPath.startsWith("/api/attachment"));

        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/attachment/download/gone"),
                                FakeResponse::text(404, "not found"));
        failure = serviceFailure([&]() -> QCoro::Task<void> {
            QCoro::Task<QString> downloading = service.downloadToTemp(QStringLiteral("gone"), QStringLiteral("m4a"));
            co_await downloading;
        });
        QCOMPARE(failure, QStringLiteral("Yaroqsiz javob: 404"));
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("gone.m4a"))));
    }

    void contentTypeExtensions_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("extension");
        QTest::newRow("ogg with parameters") << QByteArray("audio/ogg; codecs=opus") << "ogg";
        QTest::newRow("mp4") << QByteArray("audio/mp4") << "m4a";
        QTest::newRow("mpeg") << QByteArray("audio/mpeg") << "mp3";
        QTest::newRow("other") << QByteArray("image/png") << "bin";
        QTest::newRow("none") << QByteArray() << "bin";
    }
    void contentTypeExtensions() {
        QFETCH(QByteArray, type);
        QFETCH(QString, extension);
        QCOMPARE(TgTelegramChatService::extensionForContentType(type), extension);
    }

    void addresses_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ws");
        QTest::addColumn<QString>("file");
        QTest::newRow("https without port") << "https://api.example.uz/api/"
                                            << "wss://api.example.uz/ws"
                                            << "https://api.example.uz/api/attachment/download/f1";
        QTest::newRow("http with port") << "http://127.0.0.1:8089/api/"
                                        << "ws://127.0.0.1:8089/ws"
                                        << "http://127.0.0.1:8089/api/attachment/download/f1";
    }
    void addresses() {
        QFETCH(QString, base);
        QFETCH(QString, ws);
        QFETCH(QString, file);
        ApiClientSettings settings;
        settings.http.baseUrl = QUrl(base);
        ApiClient client(*m_fixture->userStorage, settings);
        TgTelegramChatService service(client);
        QCOMPARE(service.buildWsUri().toString(), ws);
        QCOMPARE(service.buildFileUrl(QStringLiteral("f1")), file);
        QCOMPARE(service.buildPhotoUrl(QString()), std::nullopt);
        QCOMPARE(service.buildPhotoUrl(std::nullopt), std::nullopt);
    }

    void uuidTest_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("uuid");
        QTest::newRow("version 4") << "3f2b8c1e-9d4a-4b7e-a1c2-0123456789ab" << true;
        QTest::newRow("upper case") << "3F2B8C1E-9D4A-4B7E-A1C2-0123456789AB" << true;
        QTest::newRow("messenger file id") << "AwACAgIAAxkBAAIC-x_1" << false;
        QTest::newRow("third group starts with 0") << "3f2b8c1e-9d4a-0b7e-a1c2-0123456789ab" << false;
        QTest::newRow("fourth group starts with c") << "3f2b8c1e-9d4a-4b7e-c1c2-0123456789ab" << false;
    }
    void uuidTest() {
        QFETCH(QString, text);
        QFETCH(bool, uuid);
        QCOMPARE(TgTelegramChatService::looksLikeUuid(text), uuid);
    }

    void commentsPageRequest() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/social/telegram/channels/posts/"),
                                FakeResponse::json(200, QByteArray("{\"content\":[],\"last\":true}")));
        TelegramGcListService service(*m_fixture->client);
        const QString failure = serviceFailure([&]() -> QCoro::Task<void> {
            QCoro::Task<boost::json::object> listing = service.listPostComments(QStringLiteral("p 1"), 3);
            co_await listing;
        });
        QCOMPARE(failure, QString());
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.rawPath, QByteArray("/api/social/telegram/channels/posts/p%201/comments"));
        QCOMPARE(sent.rawQuery, QByteArray("page=3&size=50"));
    }

    void displayNames_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::newRow("user name") << QByteArray("{\"commentId\":1,\"fromUsername\":\"ali\",\"fromFirstName\":\"Ali\"}")
                                   << "@ali";
        QTest::newRow("names trimmed") << QByteArray(
                                              "{\"commentId\":1,\"fromUsername\":\"\",\"fromFirstName\":\" Ali \","
                                              "\"fromLastName\":\" Valiyev\"}")
                                       << "Ali Valiyev";
        // Without names the page names the author.
        QTest::newRow("reader without names") << QByteArray("{\"commentId\":1,\"direction\":\"IN\"}") << "";
        QTest::newRow("bot without names") << QByteArray("{\"commentId\":1,\"direction\":\"OUT\"}") << "";
    }
    void displayNames() {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QCOMPARE(TgComment::fromJson(toolkit::json::parse(json)).displayName(), name);
    }

    void commentRecordsRefuseWhatTheyCannotRead() {
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, commentsOf("[{\"commentText\":\"x\"}]"));
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, commentsOf("[{\"commentId\":\"7\"}]"));
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, commentsOf("[{\"commentId\":7,\"fromUsername\":5}]"));
    }

    void threadsFromReplies() {
        const QList<TgComment> comments = commentsOf(
            "[{\"commentId\":12,\"direction\":\"IN\",\"replyToCommentId\":11,\"commentText\":\"c\"},"
            "{\"commentId\":11,\"direction\":\"OUT\",\"replyToCommentId\":10,\"commentText\":\"b\"},"
            "{\"commentId\":10,\"direction\":\"IN\",\"commentText\":\"a\"},"
            "{\"commentId\":13,\"direction\":\"OUT\",\"replyToCommentId\":10},"
            "{\"commentId\":14,\"direction\":\"IN\",\"replyToCommentId\":10},"
            "{\"commentId\":30,\"direction\":\"IN\",\"replyToCommentId\":99},"
            "{\"commentId\":20,\"direction\":\"OUT\"}]");
        const CommentForest forest = CommentForest::build(comments);
        // The reply to a comment that is not loaded is not shown.
        QCOMPARE(idsOf(comments, forest.roots, forest), (QList<qint64>{10, 20}));
        const int root = forest.roots.front();
        QCOMPARE(forest.botDirectRepliesCount(comments, root), 2);
        QCOMPARE(forest.botDirectRepliesCount(comments, forest.roots.back()), 0);
        QList<std::pair<qint64, int>> rows;
        for (const CommentForest::Row& row : forest.repliesOf(root))
            rows.append({comments[row.node].commentId, row.depth});
        QCOMPARE(rows, (QList<std::pair<qint64, int>>{{11, 1}, {12, 2}, {13, 1}, {14, 1}}));
    }

    void commentOrder_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<qint64>>("order");
        QTest::newRow("by time") << QByteArray(
                                        "[{\"commentId\":1,\"createdAt\":\"2024-05-02T10:00\"},"
                                        "{\"commentId\":2,\"createdAt\":\"2024-05-01T10:00\"}]")
                                 << QList<qint64>{2, 1};
        QTest::newRow("by id without times")
            << QByteArray("[{\"commentId\":-9},{\"commentId\":3}]") << QList<qint64>{3, -9};
        QTest::newRow("one time only goes by id")
            << QByteArray("[{\"commentId\":5,\"createdAt\":\"2024\"},{\"commentId\":4}]") << QList<qint64>{4, 5};
    }
    void commentOrder() {
        QFETCH(QByteArray, json);
        QFETCH(QList<qint64>, order);
        const QList<TgComment> comments = commentsOf(json.constData());
        const CommentForest forest = CommentForest::build(comments);
        QCOMPARE(idsOf(comments, forest.roots, forest), order);
    }

    // Comment times as the rest of the program shows them, in local time; a text that is no
    // time stays as it came rather than turning into a wrong date.
    void commentTimes_data() {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("shown");
        const auto local = [](const QDateTime& moment) {
            return moment.toLocalTime().toString(QStringLiteral("dd.MM.yyyy H:mm"));
        };
        const QDateTime utc(QDate(2026, 12, 17), QTime(15, 26, 21), Qt::UTC);
        QTest::newRow("UTC") << "2026-12-17T15:26:21Z" << local(utc);
        QTest::newRow("UTC with milliseconds") << "2026-12-17T15:26:21.123Z" << local(utc);
        QTest::newRow("offset") << "2026-12-17T20:26:21+05:00" << local(utc);
        QTest::newRow("no zone is local") << "2026-12-07T09:05:00"
                                          << "07.12.2026 9:05";
        QTest::newRow("epoch milliseconds")
            << "1700000000000" << local(QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC));
        QTest::newRow("not a time") << "kecha"
                                    << "kecha";
        QTest::newRow("out of range") << "99999999999999999"
                                      << "99999999999999999";
        QTest::newRow("empty") << ""
                               << "";
    }
    void commentTimes() {
        QFETCH(QString, createdAt);
        QFETCH(QString, shown);
        QCOMPARE(shownCommentTime(createdAt), shown);
    }

    // Replies in a ring, or to themselves, never reach the top level and cannot loop; a chain
    // thousands deep is walked without recursion; mixed time and id orders, which are not a
    // strict order, sort without running past the list.
    void ringsDepthAndMixedOrdersAreSafe() {
        QList<TgComment> comments;
        for (qint64 id = 1; id <= 3; ++id) {
            TgComment ring;
            ring.commentId = id;
            ring.replyToCommentId = id % 3 + 1;
            comments.append(ring);
        }
        TgComment self;
        self.commentId = 50;
        self.replyToCommentId = 50;
        comments.append(self);
        TgComment top;
        top.commentId = 100;
        comments.append(top);
        for (qint64 id = 101; id < 5101; ++id) {
            TgComment reply;
            reply.commentId = id;
            reply.replyToCommentId = id - 1;
            reply.direction = QStringLiteral("OUT");
            if (id % 3 == 0)
                reply.createdAt = QString::number(10000 - id);
            comments.append(reply);
        }
        const CommentForest forest = CommentForest::build(comments);
        QCOMPARE(idsOf(comments, forest.roots, forest), (QList<qint64>{100}));
        const std::vector<CommentForest::Row> rows = forest.repliesOf(forest.roots.front());
        QCOMPARE(rows.size(), std::size_t(5000));
        QCOMPARE(rows.back().depth, 5000);
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestMessengerChatService)
#include "test_messenger_chat_service.moc"
