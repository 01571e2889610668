#include "features/product_editor/service/product_import.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_request.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>

namespace kavsar::product_editor {

namespace {

// The server reads the whole spreadsheet before it answers.
constexpr std::chrono::seconds kImportAnswerTime{120};

}  // namespace

QCoro::Task<void> uploadProductSpreadsheet(ApiClient& client, QString path, QString branchId, HttpProgress progress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PlainException(file.errorString());
    MultipartForm form{{"file", QFileInfo(path).fileName(), "application/octet-stream", file.readAll()},
                       {"branchId", QString(), QByteArray(), branchId.toUtf8()}};
    ServerRequest request = ServerRequest::post(QStringLiteral("excel/upload"), std::move(form), Accepts::statusOnly());
    request.needsToken = true;
    request.responseType = ResponseType::Text;
    request.answerWait = kImportAnswerTime;
    request.uploadProgress = std::move(progress);
    auto sending = sendRequest(client, std::move(request));
    co_await sending;
}

}  // namespace kavsar::product_editor
