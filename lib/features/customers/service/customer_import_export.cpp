#include "features/customers/service/customer_import_export.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "features/customers/list/bloc/fetch_customers_bloc.h"
#include "features/customers/list/widgets/customer_filters.h"
#include "features/customers/service/customer_failure.h"
#include "kit/style/app_toast.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/dialog_buttons.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kavsar::customers {

namespace {

constexpr std::chrono::seconds kImportNoticeTime{3};
// The server may take long to read a large file before it answers.
constexpr std::chrono::seconds kImportAnswerTimeout{300};

// The client's word for an answer that did not begin within its wait.
bool isReceiveTimeout(const NetworkExceptions& error) {
    static const NetworkExceptions timeout =
        NetworkExceptions::fromCode(HttpFailure(HttpFailureKind::ReceiveTimeout, QString(), HttpRequest()));
    return error == timeout;
}

void importNotice(QWidget* context, const QString& title, const QString& message) {
    if (context)
        AppNotice::show(context, title + QStringLiteral(": ") + message, kImportNoticeTime);
}

QCoro::Task<QString> chooseSpreadsheet(QWidget* context) {
    auto* dialog = new QFileDialog(context, QString(), QString(), QStringLiteral("Excel (*.xlsx)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    auto chosen = std::make_shared<QString>();
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [chosen](const QString& file) { *chosen = file; });
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    co_await opening;
    co_return std::move(*chosen);
}

}  // namespace

ProgressDialog::ProgressDialog(const Tr& tr, QWidget* parent) : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("importProgressDialog"));
    setTitle(tr.text(QStringLiteral("Fayl yuklanmoqda...")));
    QVBoxLayout* layout = content();
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    layout->addWidget(m_bar);
    m_percent = new QLabel(this);
    m_percent->setObjectName(QStringLiteral("importProgressPercent"));
    layout->addWidget(m_percent);
    setProgress(0);
}

void ProgressDialog::setProgress(double progress) {
    const double shown = std::clamp(progress, 0.0, 1.0);
    m_bar->setValue(int(std::lround(shown * 1000)));
    m_percent->setText(QString::number(std::lround(shown * 100)) + u'%');
}

QString ProgressDialog::percentText() const {
    return m_percent->text();
}

QString exportFileName(const QString& branchId) {
    QString safe;
    for (QChar c : branchId)
        safe += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' ? c : QChar(u'_');
    return QStringLiteral("customers_") + safe + QStringLiteral(".xlsx");
}

CustomerImportExportService::CustomerImportExportService(CustomerServices services, FetchCustomersBloc& appCustomers)
    : m_services(std::move(services)), m_appCustomers(appCustomers), m_chooseFile(chooseSpreadsheet) {}

QCoro::Task<std::optional<BranchModel>> CustomerImportExportService::showBranchSelectionDialog(QWidget* context) {
    auto* dialog =
        new AppDialog(m_services.tr.text(QStringLiteral("Filialni tanlang")), context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("importBranchDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMaximumWidth(368);
    QVBoxLayout* layout = dialog->content();
    auto picked = std::make_shared<std::optional<BranchModel>>();
    FetchCustomersBloc* state = &m_appCustomers;
    QPointer<FetchCustomersBloc> guard(state);
    auto* picker = new FilterDropDown(
        FilterDropDown::Kind::branch, *state, m_services.tr,
        [picked, guard] {
            if (guard)
                *picked = guard->state().branch;
        },
        dialog);
    layout->addWidget(picker);
    QPushButton* choose =
        addCancelAndConfirm(*dialog, *layout, {m_services.tr.text(QStringLiteral("Bekor qilish")), {}},
                            {m_services.tr.text(QStringLiteral("Tanlash")), QStringLiteral("chooseImportBranch")});
    QObject::connect(choose, &QPushButton::clicked, dialog, &QDialog::accept);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const bool accepted = co_await opening;
    if (!accepted)
        co_return std::nullopt;
    co_return std::move(*picked);
}

QCoro::Task<void> CustomerImportExportService::exportCustomers(QWidget* context) {
    QPointer<QWidget> where(context);
    auto ask = showBranchSelectionDialog(context);
    const std::optional<BranchModel> branch = co_await ask;
    if (!branch) {
        importNotice(where, QStringLiteral("Ogohlantirish"), QStringLiteral("Iltimos, filialni tanlang!"));
        co_return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QDir(folder).filePath(exportFileName(branch->id));
    ApiClient& client = m_services.client;
    QString failure;
    try {
        ServerRequest request = ServerRequest::get(QStringLiteral("customer/export/") + pathSegment(branch->id), {},
                                                   Accepts::statusOnly());
        request.accepts.otherAnswersRefuse = true;
        request.responseType = ResponseType::Bytes;
        request.needsToken = true;
        auto sendCall = sendRequest(client, std::move(request));
        const ServerAnswer answer = co_await sendCall;
        const HttpResponse& response = answer.response();
        // An empty body is no spreadsheet: it would replace an earlier export with nothing.
        if (response.raw.isEmpty())
            throw RefusedAnswer(response.status, std::nullopt);
        QDir().mkpath(folder);
        // Written whole or not at all: a failed write leaves an earlier export as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(response.raw) != response.raw.size() || !file.commit())
            throw PlainException(QStringLiteral("Faylni yozib bo'lmadi: ") + path);
    } catch (...) {
        failure = customerErrorText(std::current_exception());
    }
    if (!failure.isEmpty()) {
        importNotice(where, QStringLiteral("Xatolik"), QStringLiteral("Eksport qilishda xatolik: ") + failure);
        co_return;
    }
    importNotice(where, QStringLiteral("Muvaffaqiyatli"),
                 QStringLiteral("Fayl muvaffaqiyatli yuklandi va ochilmoqda."));
    if (m_services.openFile)
        m_services.openFile(path);
}

QCoro::Task<void> CustomerImportExportService::importCustomers(QWidget* context, QString branchId) {
    QPointer<QWidget> where(context);
    auto choose = m_chooseFile(context);
    const QString fileName = co_await choose;
    if (fileName.isEmpty()) {
        importNotice(where, QStringLiteral("Ogohlantirish"), QStringLiteral("Hech qanday fayl tanlanmadi."));
        co_return;
    }
    QString failure;
    // Shown from the moment the answer begins until its body has ended or failed; the user
    // may close it first.
    auto progress = std::make_shared<QPointer<ProgressDialog>>();
    auto began = std::make_shared<bool>(false);
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw PlainException(QStringLiteral("Faylni o'qib bo'lmadi: ") + QFileInfo(fileName).fileName());
        MultipartForm form{{"file", QFileInfo(fileName).fileName(), "application/octet-stream", file.readAll()}};
        ServerRequest request = ServerRequest::post(QStringLiteral("customer/import/") + pathSegment(branchId), form,
                                                    Accepts::statusOnly({200, 201}));
        request.needsToken = true;
        request.responseType = ResponseType::Bytes;
        // The server may read a large file for minutes before it answers.
        request.answerWait = kImportAnswerTimeout;
        request.answerStarted = [where, progress, began, &tr = m_services.tr](int) {
            *began = true;
            if (!where)
                return;
            *progress = new ProgressDialog(tr, where->window());
            (*progress)->setAttribute(Qt::WA_DeleteOnClose);
            (*progress)->show();
        };
        // An answer that declares no length leaves the progress at 0.
        request.downloadProgress = [progress](qint64 received, qint64 total) {
            if (*progress && total > 0)
                (*progress)->setProgress(double(received) / double(total));
        };
        auto sendCall = sendRequest(m_services.client, std::move(request));
        co_await sendCall;
    } catch (const NetworkExceptions& error) {
        failure = !*began && isReceiveTimeout(error) ? QStringLiteral("Yuklash vaqti tugadi")
                                                     : customerErrorText(std::current_exception());
    } catch (...) {
        failure = customerErrorText(std::current_exception());
    }
    if (*progress)
        (*progress)->close();
    if (!failure.isEmpty()) {
        importNotice(where, QStringLiteral("Xatolik"), QStringLiteral("Faylni import qilishda xatolik: ") + failure);
        co_return;
    }
    importNotice(where, QStringLiteral("Muvaffaqiyatli"), QStringLiteral("Fayl muvaffaqiyatli yuklandi."));
}

QCoro::Task<void> downloadCustomerTemplate(QWidget* context, FileSharer share) {
    QPointer<QWidget> where(context);
    QString failure;
    try {
        const QString path = copyResourceToTemp(QStringLiteral(":/assets/file/customers.xlsx"),
                                                QStringLiteral("customers_template.xlsx"));
        auto offering = share(context, path, QStringLiteral("Customers import shabloni"));
        co_await offering;
    } catch (...) {
        failure = customerErrorText(std::current_exception());
    }
    if (!failure.isEmpty()) {
        importNotice(where, QStringLiteral("Xatolik"), QStringLiteral("Shablonni yuklashda xatolik: ") + failure);
        co_return;
    }
    importNotice(where, QStringLiteral("Muvaffaqiyatli"), QStringLiteral("Shablon tayyor: customers_template.xlsx"));
}

}  // namespace kavsar::customers
