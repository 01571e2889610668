// Spreadsheets of the demo shop: the customers of a branch exported as a real workbook, and
// the imports of customers and of products, which take an .xlsx file and answer the way the
// server does. The demo does not read the rows of an imported file: it checks that the
// upload is a workbook for a known branch and says it was taken.

#include "demo_multipart.h"
#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <chrono>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using namespace std::chrono_literals;

FakeResponse spreadsheetRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

bool isWorkbook(const UploadedPart* part) {
    return part && part->fileName.toLower().endsWith(".xlsx") && part->data.startsWith("PK\x03\x04");
}

}  // namespace

QByteArray customersWorkbook(const QList<CustomerTradeModel>& customers) {
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("customers.xlsx")));
    lxw_workbook* book = workbook_new(path.constData());
    if (!book)
        return {};
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Mijozlar");
    const char* headers[] = {"Ism", "Telefon", "Telegram", "Guruh", "Qarz (so'm)", "Qarz ($)", "Izoh"};
    for (lxw_col_t column = 0; column < 7; ++column)
        worksheet_write_string(sheet, 0, column, headers[column], nullptr);
    lxw_row_t row = 1;
    for (const CustomerTradeModel& customer : customers) {
        worksheet_write_string(sheet, row, 0, customer.name.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, row, 1, customer.phoneNumber.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, row, 2, customer.telegram.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, row, 3, customer.customerGroupName.toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, row, 4, customer.debt, nullptr);
        worksheet_write_number(sheet, row, 5, customer.dollarDebt, nullptr);
        worksheet_write_string(sheet, row, 6, customer.description.toUtf8().constData(), nullptr);
        ++row;
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        return {};
    QFile written(QFile::decodeName(path));
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

void DemoServer::installImportExportRoutes() {
    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("customer/export/") + segment, [this](const Call& call) {
        if (!branch(call.path[0]))
            return spreadsheetRefused(404, "Filial topilmadi");
        QList<CustomerTradeModel> rows;
        for (const CustomerTradeModel& customer : m_shop.customers) {
            if (customer.branches.contains(call.path[0]))
                rows.append(customer);
        }
        const QByteArray workbook = customersWorkbook(rows);
        if (workbook.isEmpty())
            return spreadsheetRefused(500, "Fayl yaratilmadi");
        return FakeResponse::text(200, workbook, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")
            .withHeader("Content-Disposition", "attachment; filename=\"customers.xlsx\"");
    });
    // The server's summary comes in pieces, as a long answer does, so the progress shows.
    serve("POST", QStringLiteral("customer/import/") + segment, [this](const Call& call) {
        if (!branch(call.path[0]))
            return spreadsheetRefused(404, "Filial topilmadi");
        const QList<UploadedPart> parts = uploadedParts(call.request);
        const UploadedPart* file = partNamed(parts, "file");
        if (!isWorkbook(file))
            return spreadsheetRefused(400, "Fayl .xlsx emas");
        boost::json::object summary{{"fileName", toolkit::json::toJsonString(QString::fromUtf8(file->fileName))},
                                    {"bytes", file->data.size()},
                                    {"branchId", toolkit::json::toJsonString(call.path[0])}};
        FakeResponse answer = FakeResponse::json(
            201, boost::json::value(boost::json::object{
                     {"success", true}, {"message", "Mijozlar import qilindi"}, {"object", std::move(summary)}}));
        return answer.inPieces(24, 40ms);
    });
    serve("POST", QStringLiteral("excel/upload"), [this](const Call& call) {
        const QList<UploadedPart> parts = uploadedParts(call.request);
        const UploadedPart* branchPart = partNamed(parts, "branchId");
        if (!branchPart || !branch(QString::fromUtf8(branchPart->data)))
            return FakeResponse::text(400, "Filial topilmadi");
        const UploadedPart* file = partNamed(parts, "file");
        if (!isWorkbook(file))
            return FakeResponse::text(400, "Fayl .xlsx emas");
        return FakeResponse::text(200, "Import qabul qilindi: " + file->fileName);
    });
}

}  // namespace kavsar::demo
