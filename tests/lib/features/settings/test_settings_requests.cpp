// The settings' requests against the fake server on 127.0.0.1: the branch records and the
// branch service (list, add, the multipart edit, delete, position), the settings' dollar
// rate, the edit days, the supplier bot token, and the numbers typed in the chosen format.

#include "../../core/repositories/b/repository_fixture.h"
#include "settings_test_types.h"
#include "support/demo/demo_multipart.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/settings/branches/branch_service.h"
#include "features/settings/business/typed_number.h"
#include "features/settings/currency/currency_service.h"
#include "features/settings/edit_days/edit_days_service.h"
#include "features/settings/hub/upload_file_part.h"
#include "features/settings/supplier_bot/supplier_bot_service.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using kavsar::settings::Branch;
using kavsar::settings::BranchDto;
using kavsar::settings::BranchService;
using kavsar::settings::EditDaysService;
using kavsar::settings::SupplierBotService;
using namespace kavsar::testing;

namespace {

// A device position as a test wants it: switched off, refused, or a fixed point.
class RequestsFixedPosition : public PositionProvider {
public:
    bool enabled = true;
    Permission first = Permission::granted;
    Permission asked = Permission::granted;
    std::optional<GeoPoint> point = GeoPoint{40.1, 65.3};
    int requests = 0;

    QCoro::Task<bool> isServiceEnabled() override { co_return enabled; }
    QCoro::Task<Permission> checkPermission() override { co_return first; }
    QCoro::Task<Permission> requestPermission() override {
        ++requests;
        co_return asked;
    }
    QCoro::Task<std::optional<GeoPoint>> currentPosition() override { co_return point; }
};

QString requestsBranchSummary(const Branch& b) {
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringLiteral("%1 %2 %3,%4 d%5/%6 %7%8%9%10%11")
        .arg(b.id, b.name, b.latitude ? QString::number(*b.latitude) : QStringLiteral("-"),
             b.longitude ? QString::number(*b.longitude) : QStringLiteral("-"), flag(b.activeDiscount),
             QString::number(b.maxDiscountPercent), flag(b.showOrder), flag(b.showHold), flag(b.showMixedPayment),
             flag(b.showFastPayment), flag(b.showCloseCashbox));
}

// The noticed text of the branch notices shown over `screen`'s window.
QString requestsBranchNotice(QWidget& screen) {
    const auto* text = screen.window()->findChild<QLabel*>(QStringLiteral("branchNoticeText"));
    return text ? text->text() : QString();
}

}  // namespace

class TestSettingsRequests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.startServer());
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(true));
        m_tr = std::make_unique<Tr>(*ApiClient::preferences(), QStringLiteral("uz_UZ"));
        m_tr->setLanguage(QStringLiteral("uz"));
    }
    void init() {
        m_fixture.server().clearRoutes();
        m_fixture.server().clearRequests();
        runTask(m_fixture.storage().setBusinessId(QStringLiteral("b-1")));
        std::optional<AccessToken> token;
        token.emplace();
        token->accessToken = QStringLiteral("tok-1");
        token->tokenType = QStringLiteral("bearer");
        runTask(m_client->tokenStep().setToken(token));
        m_screen = std::make_unique<QWidget>();
        m_screen->resize(600, 400);
        m_screen->show();
    }

    void branchFromJson_data();
    void branchFromJson();
    void branchList_data();
    void branchList();
    void addBody_data();
    void addBody();
    void addRefusals_data();
    void addRefusals();
    void editParts();
    void editOutcomes_data();
    void editOutcomes();
    void deleteOutcomes_data();
    void deleteOutcomes();
    void position_data();
    void position();
    void settingsRate_data();
    void settingsRate();
    void editDays_data();
    void editDays();
    void botToken();
    void typedNumbers_data();
    void typedNumbers();
    void uploadParts_data();
    void uploadParts();
    void unreadableUploadThrows();

private:
    BranchService service(std::shared_ptr<PositionProvider> position = std::make_shared<RequestsFixedPosition>()) {
        return BranchService(*m_client, *m_tr, std::move(position));
    }

    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<QWidget> m_screen;
};

void TestSettingsRequests::branchFromJson_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");  // the summary, or the failure
    QTest::newRow("no trade settings") << QByteArray(R"({"id":"br-1","name":"Markaz"})")
                                       << "br-1 Markaz -,- d0/0 11111";
    QTest::newRow("wrapped, hold hidden")
        << QByteArray(R"({"branch":{"id":"br-2","name":"Chilonzor","latitude":41,"longitude":69.5},)"
                      R"("tradeSetting":{"showHold":false}})")
        << "br-2 Chilonzor 41,69.5 d0/0 10111";
    QTest::newRow("all settings")
        << QByteArray(
               R"({"id":"br-3","name":"Yunusobod","tradeSetting":{"activeDiscount":true,"maxDiscountPercent":12.5,)"
               R"("showOrder":false,"showHold":true,"showMixedPayment":false,"showFastPayment":false,"showCloseCashbox":false}})")
        << "br-3 Yunusobod -,- d1/12.5 01000";
    QTest::newRow("null trade settings") << QByteArray(R"({"id":"br-4","name":"N","tradeSetting":null,"logoId":null})")
                                         << "br-4 N -,- d0/0 11111";
    QTest::newRow("id not text") << QByteArray(R"({"id":7,"name":"N"})") << "JsonTypeError(id)";
    QTest::newRow("no name") << QByteArray(R"({"id":"br-5"})") << "JsonTypeError(name)";
    QTest::newRow("flag not a flag") << QByteArray(R"({"id":"b","name":"N","tradeSetting":{"showHold":"no"}})")
                                     << "JsonTypeError(showHold)";
    QTest::newRow("trade settings not an object")
        << QByteArray(R"({"id":"b","name":"N","tradeSetting":[1]})") << "JsonTypeError(tradeSetting)";
    QTest::newRow("logo id not text") << QByteArray(R"({"id":"b","name":"N","logoId":5})") << "JsonTypeError(logoId)";
}

void TestSettingsRequests::branchFromJson() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    const boost::json::value value = toolkit::json::parse(json);
    QCOMPARE(outcome([&] { return requestsBranchSummary(Branch::fromJson(value)); }), expected);
}

void TestSettingsRequests::branchList_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("notice");
    QTest::newRow("listed in order")
        << 200
        << QByteArray(R"({"success":true,"object":[{"id":"a","name":"Bir"},{"branch":{"id":"b","name":"Ikki"}}]})")
        << QStringList{"Bir", "Ikki"} << "";
    QTest::newRow("refused") << 403 << QByteArray(R"({"message":"no"})") << QStringList{}
                             << "Filiallarni yuklab bo‘lmadi. Keyinroq urinib ko‘ring.";
    QTest::newRow("server message") << 200 << QByteArray(R"({"success":false,"message":"Biznes topilmadi"})")
                                    << QStringList{} << "Biznes topilmadi";
    QTest::newRow("one bad entry drops the list")
        << 200 << QByteArray(R"({"success":true,"object":[{"id":"a","name":"Bir"},{"id":"b"}]})") << QStringList{}
        << "Filiallarni yuklashda xatolik yuz berdi.";
    QTest::newRow("server down") << 500 << QByteArray(R"({"message":"down"})") << QStringList{}
                                 << "Filiallarni yuklashda xatolik yuz berdi.";
}

void TestSettingsRequests::branchList() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, names);
    QFETCH(QString, notice);
    m_fixture.server().on("GET", "/api/branch/get-all-by-business-id/b-1", FakeResponse::json(status, answer));
    BranchService branches = service();
    QStringList listed;
    for (const Branch& branch : runTask(branches.fetchBranches(m_screen.get())))
        listed << branch.name;
    QCOMPARE(listed, names);
    QCOMPARE(requestsBranchNotice(*m_screen), notice);
}

void TestSettingsRequests::addBody_data() {
    QTest::addColumn<std::optional<QString>>("phone");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("no phone, no site") << std::optional<QString>()
                                       << QByteArray(
                                              R"({"businessId":"b-1","latitude":41.2995,"longitude":69.0,)"
                                              R"("name":"Yangi","activeDiscount":false,"maxDiscountPercent":0.0,)"
                                              R"("showOrder":true,"showHold":true,"showMixedPayment":true,)"
                                              R"("showFastPayment":true,"showCloseCashbox":true})");
    QTest::newRow("empty phone") << std::optional<QString>(QString())
                                 << QByteArray(R"({"businessId":"b-1","latitude":41.2995,"longitude":69.0,)"
                                               R"("name":"Yangi","activeDiscount":false,"maxDiscountPercent":0.0,)"
                                               R"("showOrder":true,"showHold":true,"showMixedPayment":true,)"
                                               R"("showFastPayment":true,"showCloseCashbox":true})");
    QTest::newRow("phone") << std::optional<QString>(QStringLiteral("+998901112233"))
                           << QByteArray(R"({"businessId":"b-1","latitude":41.2995,"longitude":69.0,)"
                                         R"("name":"Yangi","secondPhoneNumber":"+998901112233","activeDiscount":false,)"
                                         R"("maxDiscountPercent":0.0,"showOrder":true,"showHold":true,)"
                                         R"("showMixedPayment":true,"showFastPayment":true,"showCloseCashbox":true})");
}

void TestSettingsRequests::addBody() {
    QFETCH(std::optional<QString>, phone);
    QFETCH(QByteArray, body);
    m_fixture.server().on("POST", "/api/branch", FakeResponse::json(200, QByteArray(R"({"success":true})")));
    BranchDto dto;
    dto.businessId = QStringLiteral("b-1");
    dto.latitude = 41.2995;
    dto.longitude = 69;
    dto.name = QStringLiteral("Yangi");
    dto.secondPhoneNumber = phone;
    dto.websiteUrl = QString();
    BranchService branches = service();
    QCOMPARE(accepted(branches.addBranch(m_screen.get(), dto)), QStringLiteral("accepted"));
    QCOMPARE(m_fixture.server().lastRequest().body, body);
    QCOMPARE(requestsBranchNotice(*m_screen), QStringLiteral("Filial qo‘shildi."));
}

void TestSettingsRequests::addRefusals_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"message":"Nom band"})")
                                   << "BackendFailure(Nom band)";
    QTest::newRow("400 without a body") << 400 << QByteArray() << "BackendFailure(Failed to add branch.)";
    QTest::newRow("500 with a message") << 500 << QByteArray(R"({"message":"Baza ishlamayapti"})")
                                        << "BackendFailure(Baza ishlamayapti)";
    // A proxy's page says nothing a user can read; its status is the reason, not the client's text.
    QTest::newRow("502 from a proxy") << 502 << QByteArray("text:<html><body>502 Bad Gateway</body></html>")
                                      << "BackendFailure(server o‘z vaqtida javob bermadi, qayta urinib ko‘ring)";
}

void TestSettingsRequests::addRefusals() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    m_fixture.server().on("POST", "/api/branch", testing::answer(status, answer));
    BranchService branches = service();
    QCOMPARE(outcome([&] { return accepted(branches.addBranch(m_screen.get(), BranchDto{})); }), expected);
    QCOMPARE(requestsBranchNotice(*m_screen), QString());
}

void TestSettingsRequests::editParts() {
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    const QString picture = dir.filePath(QStringLiteral("shop.jpg"));
    for (const QString& path : {logo, picture}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(path.toUtf8());
    }
    m_fixture.server().on("PUT", "/api/branch/br%2F1", FakeResponse::json(200, QByteArray(R"({"success":true})")));
    BranchDto dto;
    dto.businessId = QStringLiteral("b-1");
    dto.latitude = 41.2995;
    dto.longitude = 69;
    dto.name = QStringLiteral("Markaz");
    dto.maxDiscountPercent = 15;
    dto.showHold = false;
    BranchService branches = service();
    runTask(branches.editBranch(m_screen.get(), QStringLiteral("br/1"), dto, picture, logo));
    const RecordedRequest sent = m_fixture.server().lastRequest();
    QCOMPARE(sent.rawPath, QByteArray("/api/branch/br%2F1"));
    QStringList parts;
    for (const demo::UploadedPart& part : demo::uploadedParts(sent))
        parts << QString::fromUtf8(part.name + '=' + (part.fileName.isEmpty() ? part.data : part.fileName));
    QCOMPARE(parts, (QStringList{"businessId=b-1", "latitude=41.2995", "longitude=69.0", "name=Markaz",
                                 "secondPhoneNumber=", "websiteUrl=", "activeDiscount=false", "maxDiscountPercent=15.0",
                                 "showOrder=true", "showHold=false", "showMixedPayment=true", "showFastPayment=true",
                                 "showCloseCashbox=true", "branchImage=shop.jpg", "logoImage=logo.png"}));
    QVERIFY(sent.body.contains("Content-Type: image/png"));
    QVERIFY(sent.body.contains("Content-Type: image/jpeg"));
    QCOMPARE(requestsBranchNotice(*m_screen), QStringLiteral("Filial va sozlamalar tahrirlandi!"));

    // Only a logo: no branch image part.
    runTask(branches.editBranch(m_screen.get(), QStringLiteral("br/1"), dto, std::nullopt, logo));
    QStringList names;
    for (const demo::UploadedPart& part : demo::uploadedParts(m_fixture.server().lastRequest()))
        names << QString::fromUtf8(part.name);
    QCOMPARE(names.mid(13), QStringList{"logoImage"});
}

void TestSettingsRequests::editOutcomes_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("missingFile");
    QTest::addColumn<QString>("notice");
    QTest::newRow("refused with a reason") << 400 << false << "Xatolik: Nom band";
    QTest::newRow("server down") << 503 << false << "Xatolik: ";
    QTest::newRow("picture gone") << 200 << true << "Xatolik: ";
}

void TestSettingsRequests::editOutcomes() {
    QFETCH(int, status);
    QFETCH(bool, missingFile);
    QFETCH(QString, notice);
    m_fixture.server().on("PUT", "/api/branch/br-1",
                          FakeResponse::json(status, QByteArray(R"({"message":"Nom band"})")));
    BranchService branches = service();
    const std::optional<QString> picture =
        missingFile ? std::optional<QString>(QStringLiteral("/nonexistent/logo.png")) : std::nullopt;
    // The failure is answered for the form, which keeps what was typed; no notice says it.
    const std::optional<QString> failure =
        runTask(branches.editBranch(m_screen.get(), QStringLiteral("br-1"), BranchDto{}, picture, std::nullopt));
    QVERIFY(failure);
    QVERIFY2(failure->startsWith(notice), qPrintable(*failure));
    QCOMPARE(requestsBranchNotice(*m_screen), QString());
    // A picture that cannot be read stops the edit before anything is sent.
    QCOMPARE(m_fixture.server().requestCount(), missingFile ? 0 : 1);
}

void TestSettingsRequests::deleteOutcomes_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("notice");
    QTest::newRow("deleted") << 200 << QByteArray("{}") << "";
    QTest::newRow("refused") << 404 << QByteArray("{}") << "Filialni o‘chirib bo‘lmadi. Keyinroq urinib ko‘ring.";
    QTest::newRow("failed") << 500 << QByteArray("{}") << "Filialni o‘chirishda xatolik yuz berdi.";
    // A proxy's page sent with 200 deleted nothing.
    QTest::newRow("a proxy's page with 200") << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>")
                                             << "Filialni o‘chirib bo‘lmadi. Keyinroq urinib ko‘ring.";
}

void TestSettingsRequests::deleteOutcomes() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, notice);
    m_fixture.server().on(
        "DELETE", "/api/branch/br-1",
        answer.startsWith('<') ? FakeResponse::text(status, answer, "text/html") : FakeResponse::json(status, answer));
    BranchService branches = service();
    runTask(branches.deleteBranch(m_screen.get(), QStringLiteral("br-1")));
    QCOMPARE(requestsBranchNotice(*m_screen), notice);
}

void TestSettingsRequests::position_data() {
    using Permission = PositionProvider::Permission;
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("requests");
    QTest::newRow("granted") << true << int(Permission::granted) << int(Permission::granted) << true << 0;
    QTest::newRow("service off") << false << int(Permission::granted) << int(Permission::granted) << false << 0;
    QTest::newRow("asked and granted") << true << int(Permission::denied) << int(Permission::granted) << true << 1;
    QTest::newRow("asked and refused") << true << int(Permission::denied) << int(Permission::denied) << false << 1;
    QTest::newRow("refused for ever") << true << int(Permission::deniedForever) << int(Permission::granted) << false
                                      << 0;
}

void TestSettingsRequests::position() {
    QFETCH(bool, enabled);
    QFETCH(int, first);
    QFETCH(int, asked);
    QFETCH(bool, found);
    QFETCH(int, requests);
    auto device = std::make_shared<RequestsFixedPosition>();
    device->enabled = enabled;
    device->first = PositionProvider::Permission(first);
    device->asked = PositionProvider::Permission(asked);
    BranchService branches = service(device);
    const std::optional<GeoPoint> point = runTask(branches.determineCurrentPosition());
    QCOMPARE(point.has_value(), found);
    QCOMPARE(device->requests, requests);
}

void TestSettingsRequests::settingsRate_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<std::optional<double>>("rate");
    QTest::addColumn<bool>("updated");
    QTest::newRow("rate") << 200 << QByteArray(R"({"success":true,"object":{"course":12650}})")
                          << std::optional(12650.0) << true;
    QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"TRUE","object":{"course":12650}})")
                                     << std::optional<double>() << false;
    QTest::newRow("no course") << 200 << QByteArray(R"({"success":true,"object":{}})") << std::optional<double>()
                               << true;
    QTest::newRow("refused") << 404 << QByteArray(R"({"success":true,"object":{"course":1}})")
                             << std::optional<double>() << false;
    QTest::newRow("down") << 500 << QByteArray("{}") << std::optional<double>() << false;
}

void TestSettingsRequests::settingsRate() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(std::optional<double>, rate);
    QFETCH(bool, updated);
    m_fixture.server().on("GET", "/api/currency/b-1", FakeResponse::json(status, answer));
    m_fixture.server().on("PUT", "/api/currency/b-1", FakeResponse::json(status, answer));
    settings::CurrencyService currency(*m_client);
    QCOMPARE(runTask(currency.fetchCurrency(QStringLiteral("b-1"))), rate);
    // The change is confirmed only by a JSON true under 200.
    QCOMPARE(runTask(currency.updateCurrency(QStringLiteral("b-1"), 12700.5)), updated);
    QCOMPARE(m_fixture.server().lastRequest().body, QByteArray(R"({"course":12700.5})"));
    // Nothing that is not a number goes out.
    m_fixture.server().clearRequests();
    QVERIFY(!runTask(currency.updateCurrency(QStringLiteral("b-1"), std::numeric_limits<double>::infinity())));
    QCOMPARE(m_fixture.server().requestCount(), 0);
}

void TestSettingsRequests::editDays_data() {
    QTest::addColumn<QByteArray>("readAnswer");
    QTest::addColumn<std::optional<qint64>>("read");
    QTest::addColumn<int>("writeStatus");
    QTest::addColumn<QByteArray>("writeAnswer");
    QTest::addColumn<bool>("written");
    QTest::newRow("bare numbers") << QByteArray("7") << std::optional<qint64>(7) << 200
                                  << QByteArray(R"({"success":true})") << true;
    QTest::newRow("wrapped read") << QByteArray(R"({"object":7})") << std::optional<qint64>() << 200
                                  << QByteArray(R"({"success":"true"})") << false;
    QTest::newRow("decimal read, refused write")
        << QByteArray("7.5") << std::optional<qint64>() << 400 << QByteArray(R"({"success":true})") << false;
}

void TestSettingsRequests::editDays() {
    QFETCH(QByteArray, readAnswer);
    QFETCH(std::optional<qint64>, read);
    QFETCH(int, writeStatus);
    QFETCH(QByteArray, writeAnswer);
    QFETCH(bool, written);
    m_fixture.server().on("GET", "/api/business/b-1/edit-days", FakeResponse::json(200, readAnswer));
    m_fixture.server().on("PUT", "/api/business/b-1/edit-days", FakeResponse::json(writeStatus, writeAnswer));
    EditDaysService days(*m_client);
    QCOMPARE(runTask(days.fetchEditDays()), read);
    QCOMPARE(runTask(days.updateEditDays(-1)), written);
    const RecordedRequest sent = m_fixture.server().lastRequest();
    QCOMPARE(sent.body, QByteArray("-1"));
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
    QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
}

void TestSettingsRequests::botToken() {
    m_fixture.server().on("GET", "/api/supplier-bot-config/b-1",
                          FakeResponse::json(200, QByteArray(R"({"success":true,"object":"123:AB"})")));
    m_fixture.server().on("POST", "/api/supplier-bot-config/b-1",
                          FakeResponse::json(200, QByteArray(R"({"success":true})")));
    SupplierBotService bot(*m_client);
    QCOMPARE(runTask(bot.fetchBotToken(QStringLiteral("b-1"))), std::optional<QString>(QStringLiteral("123:AB")));
    // The characters a query gives meaning to reach the server as the token's own.
    const QString token = QStringLiteral("12:a&b#c+d=e f");
    QVERIFY(runTask(bot.saveBotToken(QStringLiteral("b-1"), token)));
    const RecordedRequest sent = m_fixture.server().lastRequest();
    QCOMPARE(sent.queryItems.size(), qsizetype(1));
    QCOMPARE(sent.queryValue(QStringLiteral("botToken")), token);
    QVERIFY(sent.body.isEmpty());

    m_fixture.server().on("GET", "/api/supplier-bot-config/b-1",
                          FakeResponse::json(200, QByteArray(R"({"success":false,"object":"old"})")));
    m_fixture.server().on("POST", "/api/supplier-bot-config/b-1", FakeResponse::json(200, QByteArray("[true]")));
    QCOMPARE(runTask(bot.fetchBotToken(QStringLiteral("b-1"))), std::optional<QString>());
    QVERIFY(!runTask(bot.saveBotToken(QStringLiteral("b-1"), token)));
}

void TestSettingsRequests::typedNumbers_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<double>>("read");
    QTest::newRow("space dot") << 0 << 15.0 << "15.0"
                               << " 12 650.5 " << std::optional(12650.5);
    // The point groups the thousands here: the field is written with the comma.
    QTest::newRow("dot comma") << 1 << 41.2995 << "41,2995"
                               << "12.650,5" << std::optional(12650.5);
    QTest::newRow("comma dot") << 2 << 0.0 << "0.0"
                               << "12,650.5" << std::optional(12650.5);
    QTest::newRow("no fraction") << 3 << 12650.0 << "12650.0"
                                 << "12 650.5" << std::optional(12650.5);
    QTest::newRow("letters") << 0 << 1.5 << "1.5"
                             << "abc" << std::optional<double>();
    QTest::newRow("not a number") << 0 << 1.5 << "1.5"
                                  << "nan" << std::optional<double>();
}

void TestSettingsRequests::typedNumbers() {
    QFETCH(int, option);
    QFETCH(double, value);
    QFETCH(QString, written);
    QFETCH(QString, typed);
    QFETCH(std::optional<double>, read);
    const NumFormatConfig format = configOf(NumberFormatOption(option));
    QCOMPARE(settings::typedDecimalText(value, format), written);
    QCOMPARE(settings::readTypedDecimal(written, format), std::optional(value));
    QCOMPARE(settings::readTypedDecimal(typed, format), read);
}

void TestSettingsRequests::uploadParts_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("png") << "logo.png" << QByteArray("image/png");
    QTest::newRow("capital extension") << "SHOP.JPG" << QByteArray("image/jpeg");
    // Told by the name alone: a picture named as something unknown is not guessed from its bytes.
    QTest::newRow("unknown extension") << "picture.qqz" << QByteArray("application/octet-stream");
    QTest::newRow("no extension") << "picture" << QByteArray("application/octet-stream");
}

void TestSettingsRequests::uploadParts() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contentType);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("89504e470d0a1a0a"));
    file.close();
    const MultipartField part = settings::uploadFilePart("photo", path);
    QCOMPARE(part.name, QByteArray("photo"));
    QCOMPARE(part.fileName, fileName);
    QCOMPARE(part.contentType, contentType);
    QCOMPARE(part.data, QByteArray::fromHex("89504e470d0a1a0a"));
}

void TestSettingsRequests::unreadableUploadThrows() {
    QTemporaryDir dir;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, settings::uploadFilePart("file", dir.filePath("missing.png")));
}

KAVSAR_TEST_MAIN(TestSettingsRequests)
#include "test_settings_requests.moc"
