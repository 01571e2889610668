// Products imported from a spreadsheet of 10,000 rows through the real import dialog: the
// branch and the file chosen, the multipart upload with its progress shown, against the fake
// server on 127.0.0.1. A 1 ms timer on the same thread measures the longest stall of the
// event loop from the press of the import button to the end of the upload (the fake server
// shares that thread, so its work counts too), and the progress the dialog showed meanwhile.

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "event_loop_watch.h"
#include "features/product_editor/view/import_product_dialog.h"
#include "support/http/fake_http_server.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>

using namespace kavsar;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

constexpr int kRows = 10000;

// The import template's columns, one product a row.
bool writeProductsWorkbook(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(name.constData());
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Mahsulotlar");
    const char* headers[] = {"Nomi",        "Shtrix kodi",  "O'lchov",      "Kategoriya",
                             "Olish narxi", "Sotish narxi", "Ulgurji narx", "Miqdori"};
    for (lxw_col_t column = 0; column < 8; ++column)
        worksheet_write_string(sheet, 0, column, headers[column], nullptr);
    for (lxw_row_t row = 1; row <= kRows; ++row) {
        const QByteArray product = QStringLiteral("Mahsulot %1 (%2 ml)").arg(row).arg(100 + row % 40 * 25).toUtf8();
        const QByteArray barcode = QByteArray::number(4780000000000LL + row);
        worksheet_write_string(sheet, row, 0, product.constData(), nullptr);
        worksheet_write_string(sheet, row, 1, barcode.constData(), nullptr);
        worksheet_write_string(sheet, row, 2, row % 5 == 0 ? "kg" : "dona", nullptr);
        worksheet_write_string(sheet, row, 3, row % 2 == 0 ? "Ichimlik" : "Oziq-ovqat", nullptr);
        worksheet_write_number(sheet, row, 4, 1000.0 + row % 97 * 250, nullptr);
        worksheet_write_number(sheet, row, 5, 1300.0 + row % 97 * 320, nullptr);
        worksheet_write_number(sheet, row, 6, 1200.0 + row % 97 * 300, nullptr);
        worksheet_write_number(sheet, row, 7, row % 30, nullptr);
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

QCoro::Task<void> storeImportSession(UserStorage& storage, bool& done) {
    BranchModel branch;
    branch.id = QStringLiteral("b1");
    branch.name = QStringLiteral("Markaziy filial");
    QCoro::Task<void> storing = storage.setBranches({branch});
    co_await storing;
    AccessToken token;
    token.accessToken = QStringLiteral("tok-1");
    token.tokenType = QStringLiteral("bearer");
    QCoro::Task<void> writing = ApiClient::customStorage().write(token);
    co_await writing;
    done = true;
}

struct ImportFixture {
    QTemporaryDir dir;
    std::shared_ptr<QSettings> preferences;
    std::optional<UserStorage> storage;
    FakeHttpServer server;
    std::optional<ApiClient> client;
    std::optional<Tr> tr;
    QString workbook;
    qint64 workbookBytes = 0;

    ImportFixture() {
        preferences =
            std::make_shared<QSettings>(dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(preferences, toolkit::protect::DataProtector(dir.filePath(QStringLiteral("protect.key"))));
        storage.emplace(PersistentStorage(preferences));
        tr.emplace(*preferences, QStringLiteral("uz_UZ"));
        workbook = dir.filePath(QStringLiteral("mahsulotlar.xlsx"));
        if (writeProductsWorkbook(workbook))
            workbookBytes = QFile(workbook).size();
        server.listen();
        server.on("POST", QStringLiteral("/api/excel/upload"),
                  FakeResponse::text(200, "10000 ta mahsulot qabul qilindi"));
        ApiClientSettings settings;
        settings.http = HttpClientSettings{server.url(QStringLiteral("/api/")), 30s, 30s};
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), server.port()}}, 10s);
        client.emplace(*storage, std::move(settings));
        bool stored = false;
        storeImportSession(*storage, stored);
        kavsar::bench::runEventsUntil([&] { return stored; }, std::chrono::seconds(20));
    }
};

ImportFixture& importFixture() {
    static ImportFixture f;
    return f;
}

void BM_ImportProducts(benchmark::State& state) {
    ImportFixture& f = importFixture();
    if (f.workbookBytes == 0) {
        state.SkipWithError("the workbook was not written");
        return;
    }
    double stall = 0;
    double shownSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QWidget window;
        window.resize(900, 700);
        window.show();
        auto* dialog = new kavsar::product_editor::ImportProductDialog(*f.client, *f.tr, &window);
        const QString file = f.workbook;
        dialog->setFileChooser([file](QWidget*) -> QCoro::Task<QString> { co_return file; });
        dialog->show();
        auto* branches = dialog->findChild<QComboBox*>(QStringLiteral("importBranch"));
        auto* fileButton = dialog->findChild<QPushButton*>(QStringLiteral("importFileButton"));
        kavsar::bench::runEventsUntil([&] { return branches->count() > 0; }, std::chrono::seconds(20));
        branches->setCurrentIndex(0);
        fileButton->click();
        kavsar::bench::runEventsUntil([&] { return fileButton->text() == u"mahsulotlar.xlsx"; },
                                      std::chrono::seconds(20));
        state.ResumeTiming();

        // Every tick of the watch notes the progress the dialog shows.
        QSet<double> shown;
        kavsar::bench::StallWatch watch([&] { shown.insert(dialog->uploadProgress()); });
        watch.start();
        dialog->findChild<QPushButton*>(QStringLiteral("importStart"))->click();
        kavsar::bench::runEventsUntil([&] { return !dialog->isUploading(); }, std::chrono::seconds(20));
        stall = std::max(stall, watch.stop());
        if (dialog->uploadProgress() != 1.0)
            state.SkipWithError("the import was not accepted");
        shownSteps += double(shown.size());
        state.PauseTiming();
        delete dialog;
        state.ResumeTiming();
    }
    state.counters["max_stall_ms"] = stall;
    state.counters["progress_steps_shown"] = shownSteps / double(state.iterations());
    state.counters["workbook_kb"] = double(f.workbookBytes) / 1024.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * f.workbookBytes);
}

}  // namespace

BENCHMARK(BM_ImportProducts)->Iterations(10)->Unit(benchmark::kMillisecond);
