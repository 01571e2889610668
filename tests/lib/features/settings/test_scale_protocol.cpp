// The scales' UDP protocol against the fake scale on 127.0.0.1: the datagrams of identify,
// write with read-back and read, the scale's refusals, silence and replies from another
// address.

#include "core/translation/tr.h"
#include "features/settings/scales/scale_connection_service.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "support/scale/fake_scale.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

using namespace kavsar;
using namespace kavsar::settings;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The failure's text form in `language`, or "" when the task succeeded.
template <typename T>
QString failureOf(QCoro::Task<T> task, const QString& language = QStringLiteral("uz")) {
    QTemporaryDir folder;
    QSettings preferences(folder.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
    const Tr tr(preferences, language);
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return scaleErrorText(tr, error);
    }
    return {};
}

QByteArray readReply(quint32 itemCode, const QByteArray& name, int size) {
    QByteArray reply = hex("02005100");
    for (int i = 0; i < 4; ++i)
        reply.append(static_cast<char>((itemCode >> (8 * i)) & 0xFF));
    reply.append(name.leftJustified(28, '\0', true));
    return reply.leftJustified(size, '\0', true);
}

}  // namespace

class TestScaleProtocol : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_scale = std::make_unique<FakeScale>();
        QVERIFY(m_scale->isListening());
    }

    void identifyAnswers_data() {
        QTest::addColumn<QByteArray>("reply");  // empty: the fake scale's own answer
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("deviceName");
        const QString invalid = QStringLiteral("Tarozi javob bermadi. IP manzil yoki UDP portni tekshiring.");
        QTest::newRow("named") << QByteArray() << true << "Tarozi ulandi" << "DEMO-SCALE";
        QTest::newRow("exactly 10 bytes") << hex("0300fc00000000000000") << true << "Tarozi ulandi" << QString();
        QTest::newRow("only zeros after byte 10") << hex("0200fc000000000000000000") << true << "Tarozi ulandi"
                                                  << QString();
        // Windows-1251 "Весы", control characters dropped, blanks trimmed.
        QTest::newRow("cyrillic name") << hex("0200fc00000000000000" "20c2e501f1fb2000ff") << true
                                       << "Tarozi ulandi" << QString::fromUtf8("Весы");
        QTest::newRow("status 1 is invalid") << hex("0200fc01") << false << invalid << QString();
        QTest::newRow("too short") << hex("0200fc") << false << invalid << QString();
        QTest::newRow("wrong start byte") << hex("0400fc00") << false << invalid << QString();
        QTest::newRow("unknown command") << hex("02004100") << false << invalid << QString();
        // A write's reply is a late answer to an earlier exchange, not this one's: no answer.
        QTest::newRow("reply of another command")
            << hex("02005000") << false
            << QStringLiteral("Tarozi javob bermadi. U bir xil Wi-Fi tarmog'ida ekanini tekshiring.") << QString();
    }
    void identifyAnswers() {
        QFETCH(QByteArray, reply);
        if (!reply.isEmpty())
            m_scale->setAnswerOverride([reply](const QByteArray&) { return std::optional<QByteArray>(reply); });
        ScaleConnectionService service(QStringLiteral("1234"));
        const ScaleConnectionResult result = runTask(service.connect(m_scale->address(), m_scale->port(), 1000ms));
        QCOMPARE(m_scale->received().size(), qsizetype(1));
        QCOMPARE(m_scale->received().first().data, hex("0201fc"));
        QTEST(result.success, "success");
        QTEST(result.message, "message");
        QFETCH(QString, deviceName);
        QCOMPARE(result.deviceName, deviceName.isEmpty() ? std::nullopt : std::optional<QString>(deviceName));
        if (result.success) {
            QCOMPARE(result.address, std::optional<QString>(QStringLiteral("127.0.0.1")));
            QCOMPARE(result.port, std::optional<int>(m_scale->port()));
        } else {
            QVERIFY(!result.address && !result.port);
        }
    }

    void identifyWithoutAnswer_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("silent") << int(FakeScale::Mode::Silent);
        QTest::newRow("answer from 127.0.0.2 only") << int(FakeScale::Mode::FromOtherHost);
    }
    void identifyWithoutAnswer() {
        QFETCH(int, mode);
        m_scale->setMode(FakeScale::Mode(mode));
        ScaleConnectionService service(QStringLiteral("1234"));
        const ScaleConnectionResult result = runTask(service.connect(m_scale->address(), m_scale->port(), 300ms));
        QVERIFY(!result.success);
        QCOMPARE(result.message, QStringLiteral("Tarozi javob bermadi. U bir xil Wi-Fi tarmog'ida ekanini tekshiring."));
        QCOMPARE(m_scale->received().size(), qsizetype(1));
    }

    void aStrayDatagramDoesNotEndTheExchange() {
        m_scale->setMode(FakeScale::Mode::StrayThenAnswer);
        m_scale->setDeviceName("REAL");
        ScaleConnectionService service(QStringLiteral("1234"));
        const ScaleConnectionResult result = runTask(service.connect(m_scale->address(), m_scale->port(), 1000ms));
        QVERIFY(result.success);
        QCOMPARE(result.address, std::optional<QString>(QStringLiteral("127.0.0.1")));
    }

    void addressesThatAreNotIpv4_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("IPv6") << "::1";
        QTest::newRow("host name") << "localhost";
        QTest::newRow("three parts") << "127.0.1";
        QTest::newRow("part over 255") << "127.0.0.256";
        QTest::newRow("empty") << "";
    }
    // A result is shown in the interface language, what the system said after it as it came.
    void resultsReadInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("shown");
        QTest::newRow("uz") << "uz" << QString() << "Ulanishda xatolik";
        QTest::newRow("ru with detail") << "ru"
                                        << "Connection refused"
                                        << "Ошибка подключения: Connection refused";
        QTest::newRow("en with detail") << "en"
                                        << "Connection refused"
                                        << "Connection failed: Connection refused";
    }
    void resultsReadInTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, detail);
        QTemporaryDir folder;
        QSettings preferences(folder.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        Tr tr(preferences, language);
        ScaleConnectionResult result;
        result.message = QStringLiteral("Ulanishda xatolik");
        result.detail = detail;
        QTEST(scaleResultText(tr, result), "shown");
    }

    void addressesThatAreNotIpv4() {
        QFETCH(QString, address);
        ScaleConnectionService service(QStringLiteral("1234"));
        const ScaleConnectionResult result = runTask(service.connect(address, m_scale->port(), 300ms));
        QVERIFY(!result.success);
        QCOMPARE(result.message, QStringLiteral("IP manzil noto'g'ri"));
        QCOMPARE(failureOf(service.writeProduct(address, 1, QStringLiteral("x"), 1, m_scale->port(), 1)),
                 QStringLiteral("IP manzil noto'g'ri"));
        QCOMPARE(failureOf(service.readProduct(address, 1, m_scale->port())),
                 QStringLiteral("IP manzil noto'g'ri"));
        QVERIFY(m_scale->received().isEmpty());
    }

    void writeSendsTheFrameAndReadsTheSlotBack() {
        ScaleConnectionService service(QStringLiteral("4821"));
        runTask(service.writeProduct(m_scale->address(), 123, QString::fromUtf8("Kolbasa Дойна"), 7, m_scale->port(),
                                     45000));
        QCOMPARE(m_scale->commands(), (QList<quint8>{0x50, 0x51}));
        const QByteArray write = m_scale->received().at(0).data;
        QCOMPARE(write.size(), qsizetype(86));
        QByteArray expected = hex("0254503438323107007b000000");
        expected += QByteArray("Kolbasa \xc4\xee\xe9\xed\xe0").leftJustified(28, '\0');
        expected += QByteArray(28, '\0');
        expected += hex("c8af0000");  // 45000
        expected += QByteArray(13, '\0');
        QCOMPARE(write.toHex(), expected.toHex());
        QCOMPARE(m_scale->received().at(1).data, hex("02075134383231" "0700"));
        QCOMPARE(m_scale->slot(7)->itemCode, 123u);
    }

    void namesInTheFixedField_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cut to 28 bytes") << QString(30, u'A') << QByteArray(28, 'A');
        QTest::newRow("exactly 28, no 0x00") << QString(28, u'B') << QByteArray(28, 'B');
        QTest::newRow("accents as base letters") << QString::fromUtf8("Café Ñ") << QByteArray("Cafe N").leftJustified(28, '\0');
        QTest::newRow("missing letters as ?") << QString::fromUtf8("a😀b") << QByteArray("a?b").leftJustified(28, '\0');
    }
    void namesInTheFixedField() {
        QFETCH(QString, name);
        ScaleConnectionService service(QStringLiteral("1234"));
        runTask(service.writeProduct(m_scale->address(), 5, name, 1, m_scale->port(), 0));
        QTEST(m_scale->received().first().data.mid(13, 28), "bytes");
        QVERIFY(m_scale->received().first().data.mid(41, 28) == QByteArray(28, '\0'));
    }

    void valuesOutOfRangeSendNothing_data() {
        QTest::addColumn<int>("plu");
        QTest::addColumn<int>("itemCode");
        QTest::addColumn<int>("price");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        const QString plu = QStringLiteral("PLU 1 dan 65535 gacha bo'lishi kerak");
        const QString code = QStringLiteral("Tovar kodi 1 dan 999999 gacha bo'lishi kerak");
        const QString price = QStringLiteral("Narx 0 dan 999999 gacha bo'lishi kerak");
        const QString uz = QStringLiteral("uz");
        QTest::newRow("plu 0") << 0 << 1 << 1 << uz << plu;
        QTest::newRow("plu 65536") << 65536 << 1 << 1 << uz << plu;
        QTest::newRow("item code 0") << 1 << 0 << 1 << uz << code;
        QTest::newRow("item code 1000000") << 1 << 1000000 << 1 << uz << code;
        QTest::newRow("price -1") << 1 << 1 << -1 << uz << price;
        QTest::newRow("price 1000000") << 1 << 1 << 1000000 << uz << price;
        QTest::newRow("plu checked first") << 0 << 0 << -1 << uz << plu;
        QTest::newRow("price in English")
            << 1 << 1 << -1 << QStringLiteral("en") << QStringLiteral("Price must be from 0 to 999999");
        QTest::newRow("item code in Russian")
            << 1 << 0 << 1 << QStringLiteral("ru") << QString::fromUtf8("Код товара должен быть от 1 до 999999");
    }
    void valuesOutOfRangeSendNothing() {
        QFETCH(int, plu);
        QFETCH(int, itemCode);
        QFETCH(int, price);
        QFETCH(QString, language);
        ScaleConnectionService service(QStringLiteral("1234"));
        QTEST(failureOf(
                  service.writeProduct(m_scale->address(), itemCode, QStringLiteral("x"), plu, m_scale->port(), price),
                  language),
              "text");
        QVERIFY(m_scale->received().isEmpty());
    }
    void anAddressRefusalInTheInterfaceLanguage() {
        ScaleConnectionService service(QStringLiteral("1234"));
        QCOMPARE(failureOf(service.readProduct(QStringLiteral("300.1.1.1"), 1, m_scale->port()), QStringLiteral("en")),
                 QStringLiteral("The IP address is not valid"));
    }

    void writeFailures_data() {
        QTest::addColumn<int>("writeStatus");
        QTest::addColumn<QByteArray>("writeReply");  // replaces the write's answer when not empty
        QTest::addColumn<int>("readBackCode");        // 0: the code written
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("datagrams");
        QTest::addColumn<QString>("language");
        QTest::newRow("refused with 12") << 12 << QByteArray() << 0
                                         << QStringLiteral("Tarozi xatosi 12: PLU raqami noto'g'ri.") << 1 << "uz";
        QTest::newRow("unknown code") << 77 << QByteArray() << 0
                                      << QStringLiteral("Tarozi xatosi 77: Tarozi operatsiyani rad etdi.") << 1 << "uz";
        // A reply to another command is an earlier exchange's late answer: not this write's.
        QTest::newRow("reply of another command")
            << 0 << hex("02005100") << 0 << QStringLiteral("Tarozi javobini kutish vaqti tugadi") << 1 << "uz";
        QTest::newRow("reply of no command")
            << 0 << hex("02004100") << 0 << QStringLiteral("Tarozi yozish buyrug'iga to'g'ri javob bermadi") << 1
            << "uz";
        QTest::newRow("read-back shows another code")
            << 0 << QByteArray() << 999
            << QStringLiteral("Tarozi yozuvni qabul qildi, lekin PLU 9 qayta tekshiruvdan o'tmadi.") << 2 << "uz";
        QTest::newRow("refused with 12, in English")
            << 12 << QByteArray() << 0 << QStringLiteral("Scale error 12: wrong PLU number.") << 1 << "en";
        QTest::newRow("read-back, in Russian")
            << 0 << QByteArray() << 999 << QStringLiteral("Весы приняли запись, но PLU 9 не прошёл повторную проверку.")
            << 2 << "ru";
    }
    void writeFailures() {
        QFETCH(int, writeStatus);
        QFETCH(QByteArray, writeReply);
        QFETCH(int, readBackCode);
        if (writeStatus)
            m_scale->refuse(0x50, quint8(writeStatus));
        if (!writeReply.isEmpty())
            m_scale->setAnswerOverride([writeReply](const QByteArray& request) {
                return request[2] == 0x50 ? std::optional<QByteArray>(writeReply) : std::nullopt;
            });
        if (readBackCode)
            m_scale->setReadBackItemCode(quint32(readBackCode));
        QFETCH(QString, language);
        ScaleTimings quick;
        quick.exchangeTimeout = 500ms;
        ScaleConnectionService service(QStringLiteral("1234"), quick);
        QTEST(failureOf(service.writeProduct(m_scale->address(), 55, QStringLiteral("Go'sht"), 9, m_scale->port(), 10),
                        language),
              "text");
        QTEST(int(m_scale->received().size()), "datagrams");
    }

    void readAnswers_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");  // empty: read as item 4567 "Non"
        QTest::newRow("81 bytes") << readReply(4567, "Non", 81) << QString();
        QTest::newRow("80 bytes") << readReply(4567, "Non", 80)
                                  << QStringLiteral("Tarozi PLU ma'lumotini to'liq qaytarmadi");
        QTest::newRow("free slot 140")
            << hex("0200518c")
            << QStringLiteral("Tarozi xatosi 140: PLU bo'sh. Bu joyga yangi mahsulot yozish mumkin.");
        QTest::newRow("not found 11") << hex("0200510b") << QStringLiteral("Tarozi xatosi 11: Tovar topilmadi.");
        QTest::newRow("reply of another command")
            << hex("02005000") << QStringLiteral("Tarozi javobini kutish vaqti tugadi");
        QTest::newRow("reply of no command")
            << hex("02004100") << QStringLiteral("Tarozi PLU o'qish buyrug'iga javob bermadi");
    }
    void readAnswers() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        m_scale->setAnswerOverride([reply](const QByteArray&) { return std::optional<QByteArray>(reply); });
        ScaleTimings quick;
        quick.exchangeTimeout = 500ms;
        ScaleConnectionService service(QStringLiteral("1234"), quick);
        if (!text.isEmpty()) {
            QCOMPARE(failureOf(service.readProduct(m_scale->address(), 3, m_scale->port())), text);
            return;
        }
        const ScaleProductInfo info = runTask(service.readProduct(m_scale->address(), 3, m_scale->port()));
        QCOMPARE(info, (ScaleProductInfo{4567, QStringLiteral("Non")}));
    }

    void readRefusalCarriesTheCode() {
        m_scale->refuse(0x51, 11);
        ScaleConnectionService service(QStringLiteral("1234"));
        try {
            runTask(service.readProduct(m_scale->address(), 3, m_scale->port()));
            QFAIL("the read succeeded");
        } catch (const ScaleProtocolException& error) {
            QCOMPARE(error.code(), 11);
        }
    }

    void aSilentScaleTimesOutTheRead() {
        m_scale->setMode(FakeScale::Mode::FromOtherHost);
        ScaleTimings quick;
        quick.exchangeTimeout = 300ms;
        ScaleConnectionService service(QStringLiteral("1234"), quick);
        try {
            runTask(service.readProduct(m_scale->address(), 3, m_scale->port()));
            QFAIL("the read succeeded");
        } catch (const ScaleTimeoutException&) {
        }
        QCOMPARE(m_scale->received().size(), qsizetype(1));
    }

    // A slow scale answers a command after its exchange gave up; the next exchange binds the
    // same local port, and that late answer must not pass for the reply to its own command.
    void aLateReplyIsNotTakenForTheNextCommand_data() {
        QTest::addColumn<quint8>("slow");      // the command that times out
        QTest::addColumn<quint8>("next");      // the command sent right after
        QTest::addColumn<QString>("outcome");  // what the next exchange gives
        QTest::newRow("late write, then a read") << quint8(0x50) << quint8(0x51) << QStringLiteral("item 77");
        QTest::newRow("late read, then an identify") << quint8(0x51) << quint8(0xFC) << QStringLiteral("connected");
        QTest::newRow("late identify, then a read") << quint8(0xFC) << quint8(0x51) << QStringLiteral("item 77");
    }
    void aLateReplyIsNotTakenForTheNextCommand() {
        QFETCH(quint8, slow);
        QFETCH(quint8, next);
        QFETCH(QString, outcome);
        // One free local port for both exchanges, as port 2000 is for a shop's program.
        quint16 localPort = 0;
        {
            QUdpSocket probe;
            QVERIFY(probe.bind(QHostAddress::AnyIPv4, 0));
            localPort = probe.localPort();
        }
        ScaleTimings timings;
        timings.exchangeTimeout = 600ms;
        timings.localPort = localPort;
        ScaleConnectionService service(QStringLiteral("1234"), timings);
        m_scale->setSlot(3, FakeScaleSlot{77, QByteArray("Non"), 5});
        // The slow answer comes 150 ms into the next exchange, whose own answer comes 150 ms
        // after that, well inside its time.
        m_scale->setReplyDelay(slow, 750ms);
        m_scale->setReplyDelay(next, 300ms);
        const auto run = [&](quint8 command) -> QString {
            if (command == 0xFC) {
                const ScaleConnectionResult result =
                    runTask(service.connect(m_scale->address(), m_scale->port(), 600ms));
                return result.success ? QStringLiteral("connected") : result.message;
            }
            if (command == 0x51) {
                try {
                    return QStringLiteral("item %1").arg(
                        runTask(service.readProduct(m_scale->address(), 3, m_scale->port())).itemCode);
                } catch (const std::exception& error) {
                    return QString::fromUtf8(error.what());
                }
            }
            return failureOf(
                service.writeProduct(m_scale->address(), 88, QStringLiteral("Olma"), 4, m_scale->port(), 1));
        };
        const QString first = run(slow);
        QVERIFY2(first != QStringLiteral("connected") && !first.startsWith(QStringLiteral("item")), qPrintable(first));
        QCOMPARE(run(next), outcome);
        QCOMPARE(m_scale->received().first().senderPort, localPort);
        QCOMPARE(m_scale->received().last().senderPort, localPort);
    }

    void theLocalPortIsNotShared() {
        // Whoever holds port 2000 (another exchange, another program), the exchange still
        // works on a port of its own, and the reply reaches only it.
        QUdpSocket holder;
        const bool held = holder.bind(QHostAddress::AnyIPv4, 2000, QAbstractSocket::DontShareAddress);
        ScaleConnectionService service(QStringLiteral("1234"));
        const ScaleConnectionResult result = runTask(service.connect(m_scale->address(), m_scale->port(), 1000ms));
        QVERIFY(result.success);
        if (held) {
            QVERIFY(m_scale->received().first().senderPort != 2000);
            QVERIFY(!holder.hasPendingDatagrams());
        }
    }

private:
    std::unique_ptr<FakeScale> m_scale;
};

KAVSAR_TEST_GUILESS_MAIN(TestScaleProtocol)
#include "test_scale_protocol.moc"
