// The demo shop's salaries: each employee's salary agreement, this month's salary record per
// employee computed from it, the advances and salaries paid against it, the monthly report
// (with a real small PDF), the month's summary panel, and the closed cash-desk shifts.

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <memory>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::json::toQString;

FakeResponse salaryOk(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse salaryRefused(int status, const char* message) {
    return FakeResponse::json(status, boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

QString salaryText(const boost::json::value& body, std::string_view key) {
    const boost::json::object* fields = body.if_object();
    const boost::json::value* value = fields ? fields->if_contains(key) : nullptr;
    return value && value->is_string() ? toQString(value->get_string()) : QString();
}

bool salaryFlag(const boost::json::value& body, std::string_view key) {
    const boost::json::object* fields = body.if_object();
    const boost::json::value* value = fields ? fields->if_contains(key) : nullptr;
    return value && value->is_bool() && value->get_bool();
}

double salaryNumber(const boost::json::value& body, std::string_view key) {
    const boost::json::object* fields = body.if_object();
    const boost::json::value* value = fields ? fields->if_contains(key) : nullptr;
    return value && value->is_number() ? value->to_number<double>() : 0;
}

double salaryCents(double value) {
    return std::round(value * 100.0) / 100.0;
}

qint64 monthStart() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).startOfDay().toMSecsSinceEpoch();
}

qint64 monthEnd() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), today.daysInMonth()).startOfDay().toMSecsSinceEpoch();
}

// A one-page document that any PDF reader opens: the report's title and the employee.
QByteArray demoSalaryPdf(const QString& name) {
    QByteArray text = "Oylik hisobot - " + name.toLatin1();
    text.replace('(', ' ').replace(')', ' ').replace('\\', ' ');
    const QByteArray stream = "BT /F1 18 Tf 72 720 Td (" + text + ") Tj ET";
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

struct DemoServer::SalaryBook {
    struct Payment {
        QString id;
        bool advance = false;
        double amount = 0;
        QString description;
        QString methodId;
        qint64 createdAt = 0;
        // Taken out of the desk of `methodId` at the record's branch ("subtractFromBalance").
        bool fromDesk = false;
    };
    struct Record {
        QString id;
        QString userId;
        QString branchId;
        bool active = true;
        QList<Payment> payments;
    };
    // Per employee id: the agreement as last saved.
    QHash<QString, boost::json::object> agreements;
    QList<Record> records;
    int nextPayment = 1;

    Record* record(const QString& id) {
        for (Record& entry : records) {
            if (entry.id == id)
                return &entry;
        }
        return nullptr;
    }
    Record* recordOf(const QString& userId, const QString& branchId) {
        for (Record& entry : records) {
            if (entry.userId == userId && (branchId.isEmpty() || entry.branchId == branchId))
                return &entry;
        }
        return nullptr;
    }
    const Record* recordOfPayment(const QString& paymentId) const {
        for (const Record& entry : records) {
            for (const Payment& paid : entry.payments) {
                if (paid.id == paymentId)
                    return &entry;
            }
        }
        return nullptr;
    }
    Payment* payment(const QString& id) {
        for (Record& entry : records) {
            for (Payment& paid : entry.payments) {
                if (paid.id == id)
                    return &paid;
            }
        }
        return nullptr;
    }
    // The month's fixed part: the active fixed type's price for a month of 22 days of 8 hours.
    double fixedPart(const QString& userId) const {
        const boost::json::object agreement = agreements.value(userId);
        const boost::json::value* list = agreement.if_contains("agreementDtoList");
        if (!list || !list->is_array())
            return 0;
        for (const boost::json::value& entry : list->get_array()) {
            const boost::json::object* fields = entry.if_object();
            if (!fields)
                continue;
            const boost::json::value* active = fields->if_contains("active");
            const boost::json::value* price = fields->if_contains("price");
            const boost::json::value* status = fields->if_contains("salaryStatus");
            if (!active || !active->is_bool() || !active->get_bool() || !price || !price->is_number() || !status ||
                !status->is_string())
                continue;
            const double amount = price->to_number<double>();
            if (status->get_string() == "MONTH")
                return amount;
            if (status->get_string() == "DAY")
                return amount * 22;
            if (status->get_string() == "HOUR")
                return amount * 22 * 8;
        }
        return 0;
    }
    double paid(const Record& record) const {
        double sum = 0;
        for (const Payment& payment : record.payments)
            sum += payment.amount;
        return salaryCents(sum);
    }
};

double DemoServer::monthlySalaryFund() const {
    double fund = 0;
    for (const SalaryBook::Record& record : m_salaries->records) {
        if (record.active)
            fund += m_salaries->fixedPart(record.userId);
    }
    return salaryCents(fund);
}

void DemoServer::addSalaryMoves(PeriodMoves& moves, qint64 from, qint64 to) const {
    for (const SalaryBook::Record& record : m_salaries->records) {
        for (const SalaryBook::Payment& payment : record.payments) {
            if (payment.createdAt > from && payment.createdAt <= to)
                moves.salaryPaidSum = salaryCents(moves.salaryPaidSum + payment.amount);
        }
    }
}

void DemoServer::installSalaryRoutes() {
    m_salaries = std::make_shared<SalaryBook>();
    const std::shared_ptr<SalaryBook> book = m_salaries;
    // Every employee but the owner has an agreement and this month's record at the first branch.
    for (const DemoAccount& account : m_shop.accounts) {
        if (account.login == u"owner" || account.user.branches.isEmpty())
            continue;
        boost::json::array entries{
            boost::json::object{{"salaryStatus", "HOUR"}, {"price", 0.0}, {"active", false}},
            boost::json::object{{"salaryStatus", "DAY"}, {"price", 0.0}, {"active", false}},
            boost::json::object{{"salaryStatus", "MONTH"}, {"price", 3000000.0}, {"active", true}},
            boost::json::object{{"salaryStatus", "KPI"}, {"price", 1.0}, {"active", true}}};
        boost::json::array ids{toJsonString(account.user.branches.first().id)};
        book->agreements.insert(account.user.id, boost::json::object{{"startDate", monthStart()},
                                                                      {"endDate", monthEnd()},
                                                                      {"agreementDtoList", std::move(entries)},
                                                                      {"salaryBranchIds", std::move(ids)}});
        book->records.append({QStringLiteral("salary-") + account.login, account.user.id,
                              account.user.branches.first().id, true, {}});
        // The agent's own salary tab tells of an advance of 1 000 000 this month, paid this
        // morning; the list agrees.
        if (account.login == u"agent")
            book->records.last().payments.append({QStringLiteral("pay-0"), true, 1000000.0, QStringLiteral("Avans"),
                                                  QStringLiteral("pm-cash"),
                                                  QDate::currentDate().startOfDay().toMSecsSinceEpoch()});
    }
    const auto branchesJson = [this] {
        boost::json::array list;
        for (const BranchModel& branch : m_shop.branches)
            list.push_back(boost::json::object{{"id", toJsonString(branch.id)}, {"name", toJsonString(branch.name)}});
        return list;
    };
    const auto accountOf = [this](const QString& userId) -> const DemoAccount* {
        for (const DemoAccount& account : m_shop.accounts) {
            if (account.user.id == userId)
                return &account;
        }
        return nullptr;
    };
    const auto methodJson = [this](const QString& id) {
        const PayMethodModel* method = payMethod(id);
        return boost::json::object{{"id", toJsonString(id)},
                                   {"name", toJsonString(method ? method->type : QStringLiteral("Naqd"))}};
    };
    const auto periodJson = [book, methodJson](const SalaryBook::Record& record) {
        const double fixed = book->fixedPart(record.userId);
        const double paid = book->paid(record);
        boost::json::array histories;
        for (const SalaryBook::Payment& payment : record.payments)
            histories.push_back(boost::json::object{{"id", toJsonString(payment.id)},
                                                    {"createdAt", payment.createdAt},
                                                    {"payedSum", payment.amount},
                                                    {"status", payment.advance ? "AVANS" : "OYLIK"},
                                                    {"description", toJsonString(payment.description)},
                                                    {"paymentMethod", methodJson(payment.methodId)}});
        return boost::json::object{{"startDate", monthStart()}, {"endDate", monthEnd()}, {"salary", fixed},
                                   {"payedSum", paid},          {"fixSum", fixed},     {"kpiSum", 0.0},
                                   {"bonusSum", 0.0},           {"tradeCount", 0},     {"active", record.active},
                                   {"histories", std::move(histories)}};
    };
    const QString segment = QStringLiteral("([^/]+)");

    serve("GET", QStringLiteral("agreement/") + segment, [book, branchesJson](const Call& call) {
        if (!book->agreements.contains(call.path[0]))
            return salaryRefused(404, "Shartnoma topilmadi");
        boost::json::object agreement = book->agreements.value(call.path[0]);
        agreement["branches"] = branchesJson();
        return salaryOk(agreement);
    });
    serve("PUT", QStringLiteral("agreement/") + segment, [book](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
        }
        if (!body.is_object())
            return salaryRefused(400, "Noto'g'ri so'rov");
        book->agreements.insert(call.path[0], body.get_object());
        return salaryOk(nullptr);
    });
    serve("GET", QStringLiteral("salary/by-user-last-month/") + segment, [book](const Call& call) {
        const SalaryBook::Record* record =
            book->recordOf(call.path[0], call.request.queryValue(QStringLiteral("branchId")));
        if (!record)
            return salaryOk(boost::json::object{{"salaryId", nullptr}});
        return salaryOk(boost::json::object{{"salaryId", toJsonString(record->id)}});
    });
    // A payment taken from the balance leaves the cash desk of its pay method at the salary's
    // branch, in som, as an expense's money does; a correction moves the desk by what changed.
    const auto deskMove = [this, accountOf](const SalaryBook::Record& record, const SalaryBook::Payment& payment,
                                            double summa) {
        const DemoAccount* account = accountOf(record.userId);
        const QString name = account ? account->user.firstName + u' ' + account->user.lastName : record.userId;
        this->book({0, record.branchId, payment.methodId, false, summa, 0,
                    (payment.advance ? QStringLiteral("Avans: ") : QStringLiteral("Maosh: ")) + name.trimmed(),
                    QStringLiteral("SALARY")});
    };
    const auto pay = [this, book, deskMove](const Call& call, bool advance) {
        SalaryBook::Record* record = book->record(call.path[0]);
        if (!record)
            return salaryRefused(404, "Maosh topilmadi");
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
        }
        const boost::json::object* fields = body.if_object();
        const boost::json::value* salary = fields ? fields->if_contains("salary") : nullptr;
        const std::optional<double> amount =
            salary && salary->is_string() ? std::optional<double>(toolkit::json::numberFromText(salary->get_string()))
                                          : std::nullopt;
        if (!amount || !(*amount > 0))
            return salaryRefused(400, "Summa noto'g'ri");
        SalaryBook::Payment payment;
        payment.id = QStringLiteral("pay-%1").arg(book->nextPayment++);
        payment.advance = advance;
        payment.amount = salaryCents(*amount);
        payment.description = salaryText(body, "description");
        payment.methodId = salaryText(body, "paymentMethodId");
        payment.createdAt = QDateTime::currentMSecsSinceEpoch();
        payment.fromDesk = salaryFlag(body, "subtractFromBalance") && payMethod(payment.methodId);
        if (payment.fromDesk)
            deskMove(*record, payment, -payment.amount);
        record->payments.append(payment);
        return salaryOk(nullptr);
    };
    serve("PUT", QStringLiteral("salary/pay-avans/") + segment, [pay](const Call& call) { return pay(call, true); });
    serve("PUT", QStringLiteral("salary/pay-salary/") + segment, [pay](const Call& call) { return pay(call, false); });
    serve("PUT", QStringLiteral("salary/history/") + segment, [this, book, deskMove](const Call& call) {
        SalaryBook::Payment* payment = book->payment(call.path[0]);
        if (!payment)
            return salaryRefused(404, "To'lov topilmadi");
        const SalaryBook::Record* record = book->recordOfPayment(call.path[0]);
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
        }
        if (!(salaryNumber(body, "salary") > 0))
            return salaryRefused(400, "Summa noto'g'ri");
        const SalaryBook::Payment before = *payment;
        payment->amount = salaryCents(salaryNumber(body, "salary"));
        payment->description = salaryText(body, "description");
        payment->methodId = salaryText(body, "paymentMethodId");
        payment->fromDesk = salaryFlag(body, "subtractFromBalance") && payMethod(payment->methodId);
        if (before.fromDesk && payment->fromDesk && before.methodId == payment->methodId) {
            deskMove(*record, *payment, before.amount - payment->amount);
        } else {
            if (before.fromDesk)
                deskMove(*record, before, before.amount);
            if (payment->fromDesk)
                deskMove(*record, *payment, -payment->amount);
        }
        return salaryOk(nullptr);
    });
    serve("GET", QStringLiteral("salary/user-salaries"), [book, periodJson](const Call& call) {
        boost::json::array periods;
        for (const SalaryBook::Record& record : std::as_const(book->records)) {
            if (record.userId == call.request.queryValue(QStringLiteral("userId")))
                periods.push_back(periodJson(record));
        }
        return salaryOk(std::move(periods));
    });
    serve("GET", QStringLiteral("salary/business-salaries"), [this, book, accountOf](const Call&) {
        boost::json::array list;
        for (const SalaryBook::Record& record : std::as_const(book->records)) {
            const DemoAccount* account = accountOf(record.userId);
            const BranchModel* where = branch(record.branchId);
            list.push_back(boost::json::object{
                {"id", toJsonString(record.id)},
                {"user", boost::json::object{{"id", toJsonString(record.userId)},
                                             {"firstName", toJsonString(account ? account->user.firstName : QString())},
                                             {"lastName", toJsonString(account ? account->user.lastName : QString())}}},
                {"branch", boost::json::object{{"id", toJsonString(record.branchId)},
                                               {"name", toJsonString(where ? where->name : QString())}}},
                {"salary", book->fixedPart(record.userId)},
                {"payedSum", book->paid(record)},
                {"active", record.active}});
            if (list.size() == 20)
                break;
        }
        return salaryOk(std::move(list));
    });
    serve("PUT", QStringLiteral("salary/") + segment + QStringLiteral("/active"), [book](const Call& call) {
        SalaryBook::Record* record = book->record(call.path[0]);
        if (!record)
            return salaryRefused(404, "Maosh topilmadi");
        record->active = call.request.queryValue(QStringLiteral("active")) == u"true";
        return salaryOk(nullptr);
    });
    serve("DELETE", QStringLiteral("salary/") + segment, [book](const Call& call) {
        const qsizetype removed =
            book->records.removeIf([&call](const SalaryBook::Record& record) { return record.id == call.path[0]; });
        return removed ? salaryOk(nullptr) : salaryRefused(404, "Maosh topilmadi");
    });
    serve("GET", QStringLiteral("salaryrep/monthly-report"), [book, methodJson](const Call& call) {
        const SalaryBook::Record* record =
            book->recordOf(call.request.queryValue(QStringLiteral("userId")), QString());
        if (!record)
            return salaryRefused(404, "Hisobot topilmadi");
        const double fixed = book->fixedPart(record->userId);
        const double paid = book->paid(*record);
        boost::json::array payments;
        for (const SalaryBook::Payment& payment : record->payments)
            payments.push_back(boost::json::object{
                {"amount", payment.amount},
                {"paymentType", payment.advance ? "AVANS" : "OYLIK"},
                {"description", toJsonString(payment.description)},
                {"paymentDate", toJsonString(QDateTime::fromMSecsSinceEpoch(payment.createdAt).toString(Qt::ISODate))}});
        return salaryOk(boost::json::object{
            {"presentDays", 18},
            {"absentDays", 2},
            {"lateDays", 3},
            {"totalLateHours", 2.5},
            {"totalExtraHours", 4.0},
            {"fixSalary", fixed},
            {"kpiBonus", 0.0},
            {"taskBonus", 0.0},
            {"tradeCount", 0},
            {"standardScorePlus", 10},
            {"standardScoreMinus", -5},
            {"standardScoreBalance", 5},
            {"standardScores",
             boost::json::array{boost::json::object{{"score", 10}, {"standardName", "Xushmuomalalik"}, {"ruleName", "Mijozga salom"}},
                                boost::json::object{{"score", -5}, {"standardName", "Kechikish"}, {"comment", "15 daqiqa"}}}},
            {"totalSalary", fixed},
            {"paidAmount", paid},
            {"remainingAmount", salaryCents(fixed - paid)},
            {"paymentHistory", std::move(payments)}});
    });
    serve("GET", QStringLiteral("salaryrep/monthly-report/pdf"), [accountOf](const Call& call) {
        const DemoAccount* account = accountOf(call.request.queryValue(QStringLiteral("userId")));
        if (!account)
            return salaryRefused(404, "Hisobot topilmadi");
        return FakeResponse::text(200, demoSalaryPdf(account->user.firstName + QLatin1Char(' ') + account->user.lastName),
                                  "application/pdf");
    });
    serve("GET", QStringLiteral("workTime/infowid/") + segment, [book, methodJson](const Call& call) {
        const SalaryBook::Record* record = book->recordOf(call.path[0], QString());
        boost::json::object salaryData{{"salary", 0.0}, {"payedSum", 0.0}, {"shouldPaySum", 0.0}};
        if (record) {
            const double fixed = book->fixedPart(record->userId);
            const double paid = book->paid(*record);
            boost::json::array history;
            for (const SalaryBook::Payment& payment : record->payments)
                history.push_back(boost::json::object{
                    {"payedSum", payment.amount},
                    {"createdAt", toJsonString(QDateTime::fromMSecsSinceEpoch(payment.createdAt).toString(Qt::ISODate))},
                    {"description", toJsonString(payment.description)},
                    {"paymentMethodType", methodJson(payment.methodId).at("name")}});
            salaryData = {{"salary", fixed},
                          {"payedSum", paid},
                          {"shouldPaySum", salaryCents(fixed - paid)},
                          {"salaryHistory", std::move(history)}};
        }
        return salaryOk(boost::json::object{{"totalWorkDays", 18},
                                            {"totalLateHours", 1.5},
                                            {"totalEarlyLeaveHours", 0.25},
                                            {"totalExtraHours", 25.0},
                                            {"salaryData", std::move(salaryData)}});
    });
    // Twelve closed shifts of the two branches, newest first: a full page and a short one.
    serve("GET", QStringLiteral("cashbox/history-list"), [this](const Call& call) {
        const int page = call.request.queryValue(QStringLiteral("page")).toInt();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        boost::json::array history;
        for (int i = page * 10; i < std::min(12, page * 10 + 10); ++i) {
            const BranchModel& where = m_shop.branches[i % m_shop.branches.size()];
            const qint64 closed = now - qint64(i + 1) * 24 * 3600 * 1000;
            const double trade = 1200000.0 + i * 50000.0;
            history.push_back(boost::json::object{
                {"id", toJsonString(QStringLiteral("shift-%1").arg(i + 1))},
                {"userFirstName", i % 2 ? "Agent" : "Trader"},
                {"userLastName", "Demo"},
                {"branchName", toJsonString(where.name)},
                {"openDate", closed - qint64(9) * 3600 * 1000},
                {"closeDate", closed},
                {"grandTotalSum", trade + 30000.0},
                {"totalDiscount", 30000.0},
                {"tradeWithDiscount", trade},
                {"totalReturned", i % 3 ? 0.0 : 45000.0},
                {"totalRepayment", 150000.0},
                {"repaymentDetails", boost::json::object{{"Akmal aka", 100000.0}, {"Dilnoza", 50000.0}}},
                {"totalTrade", trade * 0.75},
                {"totalDebt", trade * 0.25},
                {"tradeCount", 24 + i},
                {"averageCheck", std::round(trade / (24 + i))},
                {"userStats", boost::json::array{boost::json::object{
                                  {"userName", "Trader Demo"}, {"tradeCount", 24 + i}, {"tradeSum", trade}, {"kpiSum", 12000.0}}}},
                {"totalKpi", 12000.0},
                {"description", i == 0 ? "Kassa to'liq topshirildi" : ""},
                {"paymentDetails",
                 boost::json::object{{"Naqd", boost::json::object{{"trade", trade * 0.5}, {"repayment", 150000.0},
                                                                  {"outlay", 20000.0}, {"returned", 0.0}}},
                                     {"Plastik karta", boost::json::object{{"trade", trade * 0.25}}}}},
                {"closeBalance", trade * 0.5 + 150000.0 - 20000.0}});
        }
        return salaryOk(boost::json::object{{"history", std::move(history)}});
    });
}

}  // namespace kavsar::demo
