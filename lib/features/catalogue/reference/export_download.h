#pragma once

#include <QCoroTask>
#include <QString>

namespace kavsar {
class ApiClient;
}  // namespace kavsar

namespace kavsar::catalogue {

// What reading an export came to: the file it was saved as, or else the failure's text for
// the user.
struct ExportDownload {
    QString saved;
    QString failure;
};

// Reads the branch's export at `base` and the branch id, with `query` when there is one, and
// saves it whole as the file named by `prefix`. A branch id that cannot stand in a path is a
// failure like any other: nothing is asked for.
QCoro::Task<ExportDownload> downloadExport(ApiClient& client, QString base, QString branchId, QString query,
                                           QString prefix);

}  // namespace kavsar::catalogue
