#include "features/transfers/transfer_document.h"
#include "features/transfers/transfer_rules.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <boost/json/value.hpp>

#include <QTest>

using namespace kavsar;
using namespace kavsar::transfers;

namespace {

// The key itself, with the places of the arguments the texts with arguments have.
QString keyWithArguments(const QString& key) {
    if (key == QStringLiteral("transfer.branch_route"))
        return key + QStringLiteral(" %1 → %2");
    if (key == QStringLiteral("transfer.waiting_detail"))
        return key + QStringLiteral(" %1");
    return key;
}

boost::json::object jsonObject(const char* text) {
    return toolkit::json::parse(std::string_view(text)).as_object();
}

QString bodyText(const boost::json::object& body) {
    return QString::fromStdString(toolkit::json::toText(boost::json::value(body)));
}

const QList<TransferBranch> kUserBranches{{"b-1", "Markaz"}, {"b-2", "Chilonzor"}};
const QList<TransferBranch> kBusinessBranches{{"b-1", "Markaz"}, {"b-2", "Chilonzor"}, {"b-3", "Yunusobod"}};

}  // namespace

class TestTransferRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void perspective_data() {
        QTest::addColumn<QString>("transfer");
        QTest::addColumn<QStringList>("userBranches");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<uint>("color");
        QTest::newRow("a request at both branches must be answered")
            << R"({"operationType":"REQUEST","shippedBranch":{"id":"b-1","name":"Markaz"},"receivedBranch":{"id":"b-2","name":"Chilonzor"}})"
            << QStringList{"b-1", "b-2"} << "transfer.request_approval_required"
            << "transfer.send_title: Chilonzor" << 0xFFFF5722u;
        QTest::newRow("a transfer at both branches must be accepted")
            << R"({"shippedBranch":{"id":"b-1","name":"Markaz"},"receivedBranch":{"id":"b-2","name":"Chilonzor"}})"
            << QStringList{"b-1", "b-2"} << "transfer.branch_must_accept"
            << "transfer.send_title: Markaz" << 0xFF3F51B5u;
        QTest::newRow("a request in small letters, seen by its initiator")
            << R"({"operationType":"request","shippedBranch":{"id":"b-1","name":"Markaz"},"receivedBranch":{"id":"b-2","name":"Chilonzor"}})"
            << QStringList{"b-2"} << "transfer.other_branch_waiting"
            << "transfer.request_title: Markaz" << 0xFFFF9800u;
        QTest::newRow("a transfer seen by its sender waits")
            << R"({"shippedBranch":{"id":"b-1","name":"Markaz"},"receivedBranch":{"id":"b-2","name":"Chilonzor"}})"
            << QStringList{"b-1"} << "transfer.approval_required"
            << "transfer.waiting_detail Chilonzor" << 0xFF2196F3u;
        QTest::newRow("branches without ids read as the neutral route")
            << R"({"shippedBranch":{"name":"Markaz"},"receivedBranch":{}})" << QStringList{"b-1"}
            << "transfer.send_title"
            << "transfer.branch_route Markaz → transfer.unknown" << 0xFF607D8Bu;
        QTest::newRow("an approval branch id sent as a number")
            << R"({"approvalBranchId":7,"approvalBranchName":"Sklad","shippedBranch":{"id":"b-1","name":"Markaz"},"receivedBranch":{"id":"b-2"}})"
            << QStringList{"7"} << "transfer.branch_must_accept"
            << "transfer.send_title: Markaz" << 0xFF3F51B5u;
    }
    void perspective() {
        QFETCH(QString, transfer);
        QFETCH(QStringList, userBranches);
        const TransferPerspective view =
            transferPerspective(jsonObject(transfer.toUtf8().constData()),
                                QSet<QString>(userBranches.begin(), userBranches.end()), keyWithArguments);
        QTEST(view.title, "title");
        QTEST(view.detail, "detail");
        QTEST(uint(view.color), "color");
    }

    void statusLine_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("request");
        QTest::addColumn<QStringList>("userBranches");
        QTest::addColumn<QString>("line");
        QTest::newRow("an accepted request seen by its initiator")
            << "QABUL_QILINGAN" << true << QStringList{"b-2"} << "transfer.accepted_request";
        QTest::newRow("the same seen from neither branch")
            << "QABUL_QILINGAN" << true << QStringList{"b-9"} << "transfer.transfer_accepted";
        QTest::newRow("a rejected transfer seen by the branch that rejected it")
            << "RAD_ETILGAN" << false << QStringList{"b-2"} << "transfer.you_rejected";
        QTest::newRow("a waiting transfer reads as its perspective")
            << "KUTILMOQDA" << false << QStringList{"b-1"} << "transfer.approval_required";
        QTest::newRow("another status as it stands")
            << "BUYURTMA_QILINGAN" << false << QStringList{"b-1"} << "BUYURTMA_QILINGAN";
    }
    void statusLine() {
        QFETCH(QString, status);
        QFETCH(bool, request);
        QFETCH(QStringList, userBranches);
        boost::json::object transfer = jsonObject(R"({"shippedBranch":{"id":"b-1"},"receivedBranch":{"id":"b-2"}})");
        if (request)
            transfer["operationType"] = "REQUEST";
        const TransferPerspective view =
            transferPerspective(transfer, QSet<QString>(userBranches.begin(), userBranches.end()), keyWithArguments);
        QTEST(statusPerspectiveText(status, view, keyWithArguments), "line");
    }

    void statusName_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("name");
        QTest::newRow("waiting") << "KUTILMOQDA" << "transfer.status_pending";
        QTest::newRow("accepted, lower case with blanks") << " qabul_qilingan " << "transfer.status_accepted";
        QTest::newRow("rejected") << "RAD_ETILGAN" << "transfer.status_rejected";
        QTest::newRow("a status of the business's own") << "Yo'lda" << "Yo'lda";
        QTest::newRow("none") << "" << "";
    }
    void statusName() {
        QFETCH(QString, status);
        QTEST(transferStatusName(status, keyWithArguments), "name");
    }

    // The user u-1 with the role "manager" works at b-1 and b-2; each row gives the
    // configuration of those branches and the transfer.
    void rightsByBranchAndStatus_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("transfer");
        QTest::addColumn<QString>("card");   // accept, reject, edit of the list card
        QTest::addColumn<QString>("board");  // the same on the board
        const char* allRights =
            R"({"roleName":"manager","allUsersInRole":true,"canAccept":true,"canReject":true,"canEdit":true})";
        const QString atB2 = QStringLiteral(R"({"b-2":[{"statusId":"1","audiences":[%1]}]})");
        QTest::newRow("an administrator may do all, also on what they made elsewhere")
            << "Admin"
            << "{}"
            << R"({"shippedBranch":{"id":"b-8"},"receivedBranch":{"id":"b-9"},"createdById":"u-1","exchangeStatusId":"1"})"
            << "111"
            << "111";
        QTest::newRow("the creator may not answer a transfer")
            << "manager" << atB2.arg(QString::fromLatin1(allRights))
            << R"({"shippedBranch":{"id":"b-9"},"receivedBranch":{"id":"b-2"},"createdById":"u-1","exchangeStatusId":"1"})"
            << "000"
            << "000";
        QTest::newRow("an incoming transfer under its receiver's rights")
            << "manager" << atB2.arg(QString::fromLatin1(allRights))
            << R"({"shippedBranch":{"id":"b-9"},"receivedBranch":{"id":"b-2"},"createdById":"u-7","exchangeStatus":{"id":1}})"
            << "110"
            << "110";
        QTest::newRow("rights of one branch do not hold at another")
            << "manager" << QStringLiteral(R"({"b-1":[{"statusId":"1","audiences":[%1]}]})").arg(allRights)
            << R"({"shippedBranch":{"id":"b-9"},"receivedBranch":{"id":"b-2"},"createdById":"u-7","exchangeStatusId":"1"})"
            << "000"
            << "000";
        QTest::newRow("a rejected transfer its creator's branch may edit on the card only")
            << "manager" << QStringLiteral(R"({"b-1":[{"statusId":"3","audiences":[%1]}]})").arg(allRights)
            << R"({"shippedBranch":{"id":"b-1"},"receivedBranch":{"id":"b-9"},"createdById":"u-1","exchangeStatusId":"3"})"
            << "001"
            << "000";
        QTest::newRow("a request is answered by its sender, in small letters too")
            << "manager" << atB2.arg(QString::fromLatin1(allRights))
            << R"({"operationType":"request","shippedBranch":{"id":"b-2"},"receivedBranch":{"id":"b-9"},"createdById":"u-7","exchangeStatusId":"1"})"
            << "110"
            << "110";
        QTest::newRow("only the rights granted")
            << "manager" << atB2.arg(R"({"roleName":"manager","allUsersInRole":true,"canReject":true})")
            << R"({"shippedBranch":{"id":"b-9"},"receivedBranch":{"id":"b-2"},"createdById":"u-7","exchangeStatusId":"1"})"
            << "010"
            << "010";
        QTest::newRow("an audience limited to other branches does not apply")
            << "manager"
            << atB2.arg(R"({"allowedBranchIds":["b-7"],"roleName":"manager","allUsersInRole":true,"canAccept":true})")
            << R"({"shippedBranch":{"id":"b-9"},"receivedBranch":{"id":"b-2"},"createdById":"u-7","exchangeStatusId":"1"})"
            << "000"
            << "000";
        QTest::newRow("chosen staff: the user is among them")
            << "manager"
            << atB2.arg(R"({"roleName":"manager","allUsersInRole":false,"userIds":["u-1"],"canAccept":true})")
            << R"({"shippedBranch":{"id":"b-9"},"receivedBranch":{"id":"b-2"},"createdById":"u-7","exchangeStatusId":"1"})"
            << "100"
            << "100";
        QTest::newRow("chosen staff: the user is not among them")
            << "manager"
            << atB2.arg(R"({"roleName":"manager","allUsersInRole":false,"userIds":["u-5"],"canAccept":true})")
            << R"({"shippedBranch":{"id":"b-9"},"receivedBranch":{"id":"b-2"},"createdById":"u-7","exchangeStatusId":"1"})"
            << "000"
            << "000";
        QTest::newRow("role names differing in letter case match")
            << "Manager" << atB2.arg(R"({"roleName":"MANAGER","allUsersInRole":true,"canAccept":true})")
            << R"({"shippedBranch":{"id":"b-9"},"receivedBranch":{"id":"b-2"},"createdById":"u-7","exchangeStatusId":"1"})"
            << "100"
            << "100";
        QTest::newRow("a status without an entry allows nothing")
            << "manager" << atB2.arg(QString::fromLatin1(allRights))
            << R"({"shippedBranch":{"id":"b-9"},"receivedBranch":{"id":"b-2"},"createdById":"u-7","exchangeStatusId":"2"})"
            << "000"
            << "000";
        QTest::newRow("a flag sent as text grants nothing")
            << "manager" << atB2.arg(R"({"roleName":"manager","allUsersInRole":true,"canAccept":"true"})")
            << R"({"shippedBranch":{"id":"b-9"},"receivedBranch":{"id":"b-2"},"createdById":"u-7","exchangeStatusId":"1"})"
            << "000"
            << "000";
    }
    void rightsByBranchAndStatus() {
        QFETCH(QString, role);
        QFETCH(QString, config);
        QFETCH(QString, transfer);
        TransferRights rights;
        rights.userId = QStringLiteral("u-1");
        rights.roleName = role;
        rights.branchIds = {QStringLiteral("b-1"), QStringLiteral("b-2")};
        for (const auto& [branch, statuses] : jsonObject(config.toUtf8().constData())) {
            QList<boost::json::object> entries;
            for (const boost::json::value& entry : statuses.as_array())
                entries.append(entry.as_object());
            rights.setBranchConfig(toolkit::json::toQString(branch), entries);
        }
        const boost::json::object shown = jsonObject(transfer.toUtf8().constData());
        const TransferRights::CardRights card = rights.cardRights(shown);
        const auto digits = [](bool a, bool r, bool e) {
            return QString::number(int(a)) + QString::number(int(r)) + QString::number(int(e));
        };
        QTEST(digits(card.accept, card.reject, card.edit), "card");
        QTEST(digits(rights.boardPermission(shown, "accept"), rights.boardPermission(shown, "reject"),
                     rights.boardPermission(shown, "edit")),
              "board");
    }

    void aLaterConfigOfABranchReplacesItsEntries() {
        TransferRights rights;
        rights.userId = QStringLiteral("u-1");
        rights.roleName = QStringLiteral("manager");
        rights.branchIds = {QStringLiteral("b-2")};
        rights.setBranchConfig(
            "b-2",
            {jsonObject(
                R"({"statusId":1,"audiences":[{"roleName":"manager","allUsersInRole":true,"canAccept":true}]})")});
        QVERIFY(rights.workflowAllows("1", "b-2", "accept"));
        rights.setBranchConfig("b-2", {jsonObject(R"({"statusId":"1"})")});
        QVERIFY(!rights.workflowAllows("1", "b-2", "accept"));
    }

    void detailLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("barcode");
        QTest::newRow("texts, no distributed price")
            << R"({"exchangeProductQuantity":"2","distributedPrice":0,"buyPrice":"1500","productName":"Olma"})" << 2.0
            << 1500.0 << "Olma"
            << "---";
        QTest::newRow("the distributed price first")
            << R"({"exchangeProductQuantity":1,"distributedPrice":12000,"buyPrice":9000,"barCode":"478"})" << 1.0
            << 12000.0 << "transfer.unknown"
            << "478";
        QTest::newRow("the product's buy price")
            << R"({"exchangeProductQuantity":3,"product":{"name":"Non","barcode":"111","buyPrice":500}})" << 3.0
            << 500.0 << "Non"
            << "111";
        QTest::newRow("no price anywhere") << R"({"exchangeProductQuantity":"x"})" << 0.0 << 0.0 << "transfer.unknown"
                                           << "---";
    }
    void detailLines() {
        QFETCH(QString, line);
        boost::json::object transfer;
        transfer["exchangeProductDTOS"] = boost::json::array{jsonObject(line.toUtf8().constData())};
        const QList<TransferDetailLine> lines = transferDetailLines(transfer, keyWithArguments);
        QCOMPARE(lines.size(), qsizetype(1));
        QTEST(lines.first().quantity, "quantity");
        QTEST(lines.first().price, "price");
        QTEST(lines.first().name, "name");
        QTEST(lines.first().barcode, "barcode");
        QCOMPARE(lines.first().total, lines.first().quantity * lines.first().price);
    }

    void theListLinesComeFirst() {
        const boost::json::object transfer = jsonObject(
            R"({"exchangeProductList":[{"exchangeProductQuantity":2,"buyPrice":10}],"exchangeProductDTOS":[{"exchangeProductQuantity":9,"buyPrice":10}]})");
        QCOMPARE(transferDetailTotal(transferDetailLines(transfer, keyWithArguments)), 20.0);
        QCOMPARE(transferDetailTotal(transferDetailLines(boost::json::object(), keyWithArguments)), 0.0);
    }

    void pdfFileNames_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("a plain id") << "a1-b2_c3"
                                    << "omborlararo_otkazma_a1-b2_c3.pdf";
        QTest::newRow("a path") << "../../etc/x"
                                << "omborlararo_otkazma_______etc_x.pdf";
        QTest::newRow("separators and controls") << "a\\b\n:c"
                                                 << "omborlararo_otkazma_a_b__c.pdf";
    }
    void pdfFileNames() {
        QFETCH(QString, id);
        QTEST(transferPdfFileName(id), "name");
    }

    void defaults_data() {
        QTest::addColumn<bool>("request");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<int>("businessCount");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("receiver");
        QTest::newRow("a request from the first other branch") << true << "" << 3 << "b-2"
                                                               << "b-1";
        QTest::newRow("a transfer from the first own branch") << false << "" << 3 << "b-1"
                                                              << "b-2";
        QTest::newRow("the preferred sender") << false << "b-2" << 3 << "b-2"
                                              << "b-1";
        QTest::newRow("a preferred sender not the user's is ignored") << false << "b-3" << 3 << "b-1"
                                                                      << "b-2";
        QTest::newRow("one business branch leaves the receiver open") << false << "" << 1 << "b-1"
                                                                      << "";
    }
    void defaults() {
        QFETCH(bool, request);
        QFETCH(QString, preferred);
        QFETCH(int, businessCount);
        TransferDocument document;
        document.mode = request ? ExchangeOperationMode::request : ExchangeOperationMode::transfer;
        document.chooseDefaults(kUserBranches, kBusinessBranches.mid(0, businessCount),
                                preferred.isEmpty() ? std::nullopt : std::optional<QString>(preferred),
                                QStringLiteral("1"));
        QTEST(document.senderId.value_or(QString()), "sender");
        QTEST(document.receiverId.value_or(QString()), "receiver");
        QCOMPARE(document.statusId, std::optional<QString>(QStringLiteral("1")));
    }

    void exactBodies_data() {
        QTest::addColumn<bool>("request");
        QTest::addColumn<QString>("priceType");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("body");
        QTest::newRow("a transfer of a variant, a decimal comma, no comment")
            << false << "BUY_PRICE"
            << R"({"productId":"p-1","productTypePriceId":"v-1","name":"Olma","amount":12,"buyPrice":1000,"salePrice":1500})"
            << "2,5"
            << "" << int(kavsar::NumberFormatOption::spaceDot2)
            << "{\"shippedBranchId\":\"b-1\",\"receivedBranchId\":\"b-2\",\"exchangeStatusId\":\"1\","
               "\"exchangeDate\":\"2026-12-15\",\"description\":\"Izoh yo'q\",\"businessId\":\"biz-1\","
               "\"priceType\":\"BUY_PRICE\",\"operationType\":\"TRANSFER\",\"exchangeProductDTOS\":[{"
               "\"productExchangeId\":null,\"productTypePriceId\":\"v-1\",\"name\":\"Olma\",\"buyPrice\":1000.0,"
               "\"distributedPrice\":1000.0,\"exchangeProductQuantity\":2.5}]}";
        QTest::newRow("a request of a product at its sale price, a blank comment")
            << true << "SALE_PRICE"
            << R"({"id":"p-2","name":"Non","buyPrice":"3000","salePrice":"3500"})"
            << "3"
            << " " << int(kavsar::NumberFormatOption::spaceDot2)
            << R"({"shippedBranchId":"b-2","receivedBranchId":"b-1","exchangeStatusId":"1","exchangeDate":"2026-12-15","description":" ","businessId":"biz-1","priceType":"SALE_PRICE","operationType":"REQUEST","exchangeProductDTOS":[{"productExchangeId":"p-2","productTypePriceId":null,"name":"Non","buyPrice":3000.0,"distributedPrice":3500.0,"exchangeProductQuantity":3.0}]})";
        QTest::newRow("a wholesale price of 0 is the buy price; grouped digits")
            << false << "WHOLESALE_PRICE"
            << R"({"productId":"p-3","name":"Un","buyPrice":200,"grossPrice":0})"
            << "1.250,5"
            << "Tez" << int(kavsar::NumberFormatOption::dotComma2)
            << R"({"shippedBranchId":"b-1","receivedBranchId":"b-2","exchangeStatusId":"1","exchangeDate":"2026-12-15","description":"Tez","businessId":"biz-1","priceType":"WHOLESALE_PRICE","operationType":"TRANSFER","exchangeProductDTOS":[{"productExchangeId":"p-3","productTypePriceId":null,"name":"Un","buyPrice":200.0,"distributedPrice":200.0,"exchangeProductQuantity":1250.5}]})";
    }
    void exactBodies() {
        QFETCH(bool, request);
        QFETCH(QString, priceType);
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(QString, comment);
        QFETCH(int, format);
        const kavsar::NumFormatConfig config = kavsar::configOf(kavsar::NumberFormatOption(format));
        TransferDocument document;
        document.mode = request ? ExchangeOperationMode::request : ExchangeOperationMode::transfer;
        document.date = QDate(2026, 12, 15);
        document.chooseDefaults(kUserBranches, kBusinessBranches, std::nullopt, QStringLiteral("1"));
        document.choosePriceType(priceType);
        document.addProduct(jsonObject(entry.toUtf8().constData()), config);
        document.lines[0].quantityText = typed;
        document.description = comment;
        const auto body = document.saveBody(QStringLiteral("biz-1"), config);
        QVERIFY(std::holds_alternative<boost::json::object>(body));
        QTEST(bodyText(std::get<boost::json::object>(body)), "body");
    }

    void whatBlocksASave_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("receiver");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "abc" << true << "⚠️ Miqdor 0 dan katta son bo‘lishi kerak: Olma";
        QTest::newRow("zero") << "0" << true << "⚠️ Miqdor 0 dan katta son bo‘lishi kerak: Olma";
        QTest::newRow("negative") << "-1" << true << "⚠️ Miqdor 0 dan katta son bo‘lishi kerak: Olma";
        QTest::newRow("not a number") << "nan" << true << "⚠️ Miqdor 0 dan katta son bo‘lishi kerak: Olma";
        QTest::newRow("no receiver") << "1" << false << "⚠️ Barcha maydonlarni to‘ldiring!";
    }
    void whatBlocksASave() {
        QFETCH(QString, typed);
        QFETCH(bool, receiver);
        const kavsar::NumFormatConfig config = kavsar::configOf(kavsar::NumberFormatOption::spaceDot2);
        TransferDocument document;
        document.chooseDefaults(kUserBranches, receiver ? kBusinessBranches : kBusinessBranches.mid(0, 1), std::nullopt,
                                std::nullopt);
        document.addProduct(jsonObject(R"({"productId":"p-1","name":"Olma"})"), config);
        document.lines[0].quantityText = typed;
        const auto body = document.saveBody(QStringLiteral("biz-1"), config);
        QVERIFY(std::holds_alternative<QString>(body));
        QTEST(std::get<QString>(body), "message");
    }

    void anEditedRequestStaysARequest_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("sent");
        QTest::newRow("upper case") << "REQUEST"
                                    << "REQUEST";
        QTest::newRow("small letters") << "request"
                                       << "REQUEST";
        QTest::newRow("absent") << ""
                                << "TRANSFER";
    }
    void anEditedRequestStaysARequest() {
        QFETCH(QString, operation);
        boost::json::object transfer = jsonObject(
            R"({"id":"t-1","shippedBranch":{"id":"b-2"},"receivedBranch":{"id":"b-1"},"exchangeStatus":{"id":1,"status":"RAD_ETILGAN"},"exchangeDate":1765756800000,"exchangeProductList":[{"id":"l-1","product":{"id":"p-1","name":"Olma","buyPrice":900,"measurement":{"name":"kg"}},"distributedPrice":"1000","exchangeProductQuantity":"4"}]})");
        if (!operation.isEmpty())
            transfer["operationType"] = toolkit::json::toJsonString(operation);
        const TransferDocument document = TransferDocument::fromStoredTransfer(transfer);
        QVERIFY(document.isEdit());
        QCOMPARE(document.lines.size(), qsizetype(1));
        QCOMPARE(document.lines[0].amount, 0.0);
        QCOMPARE(document.lines[0].measurementName, QStringLiteral("kg"));
        const auto body =
            document.saveBody(QStringLiteral("biz-1"), kavsar::configOf(kavsar::NumberFormatOption::spaceDot2));
        QVERIFY(std::holds_alternative<boost::json::object>(body));
        const boost::json::object& sent = std::get<boost::json::object>(body);
        QTEST(toolkit::json::toQString(sent.at("operationType").as_string()), "sent");
        QCOMPARE(
            bodyText(sent.at("exchangeProductDTOS").as_array()[0].as_object()),
            QStringLiteral(
                R"({"productExchangeId":"p-1","productTypePriceId":null,"name":"Olma","buyPrice":900.0,"distributedPrice":1000.0,"exchangeProductQuantity":4.0})"));
        QCOMPARE(toolkit::json::toQString(sent.at("exchangeDate").as_string()), QStringLiteral("2025-12-15"));
        QCOMPARE(toolkit::json::toQString(sent.at("exchangeStatusId").as_string()), QStringLiteral("1"));
    }

    void branchChoices() {
        TransferDocument document;
        document.chooseDefaults(kUserBranches, kBusinessBranches, std::nullopt, std::nullopt);
        const kavsar::NumFormatConfig config = kavsar::configOf(kavsar::NumberFormatOption::spaceDot2);
        document.addProduct(jsonObject(R"({"productId":"p-1","name":"Olma"})"), config);
        document.chooseReceiver(QStringLiteral("b-3"), kBusinessBranches);
        QCOMPARE(document.lines.size(), qsizetype(1));
        document.chooseSender(QStringLiteral("b-3"), kBusinessBranches);
        QCOMPARE(document.receiverId, std::optional<QString>(QStringLiteral("b-1")));
        QVERIFY(document.lines.isEmpty());
    }

    void priceTypesReprice() {
        const kavsar::NumFormatConfig config = kavsar::configOf(kavsar::NumberFormatOption::spaceDot2);
        TransferDocument document;
        document.addProduct(jsonObject(R"({"productId":"p-1","buyPrice":100,"salePrice":150,"grossPrice":"x"})"),
                            config);
        document.addProduct(jsonObject(R"({"productId":"p-1","buyPrice":100})"), config);
        QCOMPARE(document.lines.size(), qsizetype(1));
        QCOMPARE(document.lines[0].quantityText, QStringLiteral("2.0"));
        document.choosePriceType(kPriceWholesale);
        QCOMPARE(document.lines[0].distributedPrice, 100.0);
        document.choosePriceType(kPriceSale);
        QCOMPARE(document.lines[0].distributedPrice, 150.0);
        document.choosePriceType(kPriceCustom);
        QCOMPARE(document.lines[0].distributedPrice, 150.0);
        document.lines[0].distributedPrice = 170;
        document.choosePriceType(kPriceBuy);
        QCOMPARE(document.lines[0].distributedPrice, 100.0);
        QCOMPARE(document.total(config), 200.0);
        document.lines[0].quantityText = QStringLiteral("abc");
        QCOMPARE(document.total(config), 0.0);
    }

    // Quantities typed in the selection table, one after the other, for the found product and
    // the line of another one already chosen; what the document then sends.
    void tableQuantitiesMakeTheLines_data() {
        QTest::addColumn<QList<double>>("typed");
        QTest::addColumn<QString>("priceType");
        QTest::addColumn<double>("typedPrice");  // below 0: none typed
        QTest::addColumn<QString>("lines");
        const QString kept =
            R"({"productExchangeId":"p-9","productTypePriceId":null,"name":"Non","buyPrice":50.0,"distributedPrice":50.0,"exchangeProductQuantity":1.0})";
        QTest::newRow("a quantity adds the product at it")
            << QList<double>{3} << "SALE_PRICE" << -1.0
            << "[" + kept +
                   R"(,{"productExchangeId":null,"productTypePriceId":"v-1","name":"Olma","buyPrice":1000.0,"distributedPrice":1500.0,"exchangeProductQuantity":3.0}])";
        QTest::newRow("a later quantity replaces it")
            << QList<double>{3, 2.5} << "BUY_PRICE" << -1.0
            << "[" + kept +
                   R"(,{"productExchangeId":null,"productTypePriceId":"v-1","name":"Olma","buyPrice":1000.0,"distributedPrice":1000.0,"exchangeProductQuantity":2.5}])";
        QTest::newRow("0 removes the line") << QList<double>{3, 0} << "BUY_PRICE" << -1.0 << "[" + kept + "]";
        QTest::newRow("0 for a product not chosen changes nothing")
            << QList<double>{0} << "BUY_PRICE" << -1.0 << "[" + kept + "]";
        QTest::newRow("a price typed before the quantity is the line's")
            << QList<double>{1} << "CUSTOM" << 1250.0
            << "[" + kept +
                   R"(,{"productExchangeId":null,"productTypePriceId":"v-1","name":"Olma","buyPrice":1000.0,"distributedPrice":1250.0,"exchangeProductQuantity":1.0}])";
    }
    void tableQuantitiesMakeTheLines() {
        QFETCH(QList<double>, typed);
        QFETCH(QString, priceType);
        QFETCH(double, typedPrice);
        const kavsar::NumFormatConfig config = kavsar::configOf(kavsar::NumberFormatOption::spaceDot2);
        TransferDocument document;
        document.chooseDefaults(kUserBranches, kBusinessBranches, std::nullopt, std::nullopt);
        document.choosePriceType(priceType);
        document.addProduct(jsonObject(R"({"productId":"p-9","name":"Non","buyPrice":50,"salePrice":50})"), config);
        const boost::json::object found = jsonObject(
            R"({"productId":"p-1","productTypePriceId":"v-1","name":"Olma","amount":5,"buyPrice":1000,"salePrice":1500})");
        for (const double quantity : typed)
            document.setTableQuantity(found, quantity,
                                      typedPrice < 0 ? std::nullopt : std::optional<double>(typedPrice));
        const auto body = document.saveBody(QStringLiteral("biz-1"), config);
        QVERIFY(std::holds_alternative<boost::json::object>(body));
        QTEST(QString::fromStdString(
                  toolkit::json::toText(std::get<boost::json::object>(body).at("exchangeProductDTOS"))),
              "lines");
        QCOMPARE(document.selectedQuantity(found, config), typed.last());
    }

    // A found product and the line made from it are known by the same key.
    void selectionKeys_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("key");
        QTest::newRow("the variant first") << R"({"productTypePriceId":7,"productId":"p-1"})" << "7";
        QTest::newRow("then the product") << R"({"productId":"p-1","id":"x","barcode":"478"})" << "p-1";
        QTest::newRow("then its id") << R"({"id":"x","barcode":"478"})" << "x";
        QTest::newRow("then the barcode") << R"({"barcode":"478","name":"Olma"})" << "478";
        QTest::newRow("then the name") << R"({"name":"Olma"})" << "Olma";
        QTest::newRow("nothing to know it by") << R"({"amount":3})" << "";
    }
    void selectionKeys() {
        QFETCH(QString, record);
        const boost::json::object product = jsonObject(record.toUtf8().constData());
        QTEST(productSelectionKey(product).value_or(QString()), "key");
        if (product.contains("productId") || product.contains("productTypePriceId")) {
            const TransferLine line = TransferLine::fromSearchEntry(product, QStringLiteral("1"));
            QCOMPARE(productSelectionKey(lineRecord(line)), productSelectionKey(product));
        }
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestTransferRules)
#include "test_transfer_rules.moc"
