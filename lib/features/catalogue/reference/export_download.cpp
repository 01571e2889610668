#include "features/catalogue/reference/export_download.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/repositories/failure_text.h"
#include "features/catalogue/reference/catalogue_widgets.h"

namespace kavsar::catalogue {

QCoro::Task<ExportDownload> downloadExport(ApiClient& client, QString base, QString branchId, QString query,
                                           QString prefix) {
    ExportDownload outcome;
    try {
        QString path = base + pathSegment(branchId);
        if (!query.isEmpty())
            path += u'?' + query;
        QCoro::Task<QByteArray> downloading = client.downloadFile(path);
        const QByteArray bytes = co_await downloading;
        outcome.saved = exportFilePath(prefix, branchId);
        saveExport(outcome.saved, bytes);
    } catch (const PlainException& error) {
        outcome.failure = error.message();
    } catch (const std::exception&) {
        outcome.failure = shownReason(std::current_exception());
    }
    co_return outcome;
}

}  // namespace kavsar::catalogue
