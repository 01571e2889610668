#include "support/http/answer_mangler.h"
#include "support/main/test_main.h"

#include "toolkit/json/json.h"

#include <QHostAddress>
#include <QSet>
#include <QTcpSocket>
#include <QTest>

#include <tuple>

using namespace kavsar::testing;

Q_DECLARE_METATYPE(kavsar::testing::Misbehaviour)

namespace {

const QByteArray kEnvelope = R"({"success":true,"message":"OK","object":[{"id":7,"price":12.5,"tags":["a"]}]})";

RecordedRequest requestTo(const QString& path) {
    RecordedRequest request;
    request.method = "GET";
    request.path = path;
    return request;
}

}  // namespace

class TestAnswerMangler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What goes out instead of the route's envelope: its status, whether it closes without an
    // answer, and the body or the part of it that tells the misbehaviour.
    void spoiltAnswers_data() {
        QTest::addColumn<Misbehaviour>("misbehaviour");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("none") << Misbehaviour::None << 200 << false << kEnvelope;
        QTest::newRow("drop-late") << Misbehaviour::DropLate << 200 << true << QByteArray();
        QTest::newRow("html-200") << Misbehaviour::HtmlPageWith200 << 200 << false << QByteArray("502 Bad Gateway");
        QTest::newRow("wrong-types: the envelope's own keys stay, its data changes kind")
            << Misbehaviour::WrongValueTypes << 200 << false
            << QByteArray(
                   R"({"success":true,"message":"OK","object":{"0":{"id":"7","price":"12.5","tags":{"0":"a"}}}})");
        QTest::newRow("401") << Misbehaviour::Unauthorized << 401 << false << QByteArray();
        QTest::newRow("401-body") << Misbehaviour::UnauthorizedWithBody << 401 << false
                                  << QByteArray(R"("error":"Unauthorized")");
        QTest::newRow("403") << Misbehaviour::Forbidden << 403 << false << QByteArray();
        QTest::newRow("403-body") << Misbehaviour::ForbiddenWithBody << 403 << false
                                  << QByteArray(R"("success":false)");
        QTest::newRow("500") << Misbehaviour::ServerError << 500 << false << QByteArray();
        QTest::newRow("500-trace") << Misbehaviour::ServerErrorWithTrace << 500 << false
                                   << QByteArray("\\tat com.shop.trade.TradeService");
        QTest::newRow("403-real-body") << Misbehaviour::ForbiddenWithRealBody << 403 << false << kEnvelope;
        QTest::newRow("500-real-body") << Misbehaviour::ServerErrorWithRealBody << 500 << false << kEnvelope;
    }
    void spoiltAnswers() {
        QFETCH(Misbehaviour, misbehaviour);
        QFETCH(int, status);
        QFETCH(bool, dropped);
        QFETCH(QByteArray, body);
        const FakeResponse answer =
            misbehave(misbehaviour, requestTo(QStringLiteral("/api/trade")), FakeResponse::json(200, kEnvelope));
        QCOMPARE(answer.action == FakeResponse::Action::Drop, dropped);
        if (dropped)
            return;
        QCOMPARE(answer.status, status);
        if (body.isEmpty())
            QVERIFY(answer.body.isEmpty());
        else if (misbehaviour == Misbehaviour::WrongValueTypes)
            QCOMPARE(toolkit::json::parse(answer.body), toolkit::json::parse(body));
        else
            QVERIFY2(answer.body.contains(body), answer.body.constData());
    }

    // The head promises the whole body and half of it goes before the connection closes.
    void aCutBodyPromisesMoreThanItSends() {
        const FakeResponse cut = misbehave(Misbehaviour::CutBody, requestTo(QStringLiteral("/api/trade")),
                                           FakeResponse::json(200, kEnvelope));
        QVERIFY(cut.closeAfter);
        QVERIFY(cut.headers.contains(
            std::pair<QByteArray, QByteArray>("Content-Length", QByteArray::number(kEnvelope.size()))));
        QCOMPARE(cut.body, kEnvelope.left(kEnvelope.size() / 2));
    }

    // A body that is not JSON has no types to spoil, and goes as it came.
    void wrongTypesLeaveTextAlone() {
        const FakeResponse text = FakeResponse::text(200, "12");
        QCOMPARE(misbehave(Misbehaviour::WrongValueTypes, requestTo(QStringLiteral("/api/x")), text).body,
                 QByteArray("12"));
    }

    // The findings of a walk are kept by these names.
    void namesTellMisbehavioursApart() {
        QSet<QString> names;
        for (Misbehaviour misbehaviour : misbehaviours())
            names.insert(misbehaviourName(misbehaviour));
        QCOMPARE(names.size(), misbehaviours().size());
        QVERIFY(!names.contains(misbehaviourName(Misbehaviour::None)));
    }

    // Only the answers picked are spoilt, and only while a misbehaviour is set.
    void theManglerSpoilsWhatItPicks() {
        FakeHttpServer server;
        QVERIFY(server.listen());
        server.on("GET", QStringLiteral("/api/trade"), FakeResponse::json(200, kEnvelope));
        server.on("GET", QStringLiteral("/api/auth/me"), FakeResponse::json(200, kEnvelope));
        AnswerMangler mangler(server, [](const RecordedRequest& request) {
            return !request.path.startsWith(QLatin1String("/api/auth/"));
        });
        mangler.setMisbehaviour(Misbehaviour::ServerError);
        QCOMPARE(statusOf(server, "/api/trade"), 500);
        QCOMPARE(statusOf(server, "/api/auth/me"), 200);
        mangler.setMisbehaviour(Misbehaviour::None);
        QCOMPARE(statusOf(server, "/api/trade"), 200);
        QCOMPARE(mangler.takeSpoiltCount(), qsizetype(1));
        QCOMPARE(mangler.takeSpoiltCount(), qsizetype(0));
    }

private:
    static int statusOf(FakeHttpServer& server, const QByteArray& path) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        if (!socket.waitForConnected(3000))
            return -1;
        socket.write("GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n");
        QByteArray bytes;
        std::ignore = QTest::qWaitFor(
            [&] {
                bytes += socket.readAll();
                return bytes.contains("\r\n");
            },
            3000);
        return bytes.startsWith("HTTP/1.1 ") ? bytes.mid(9, 3).toInt() : -1;
    }
};

KAVSAR_TEST_MAIN(TestAnswerMangler)
#include "test_answer_mangler.moc"
