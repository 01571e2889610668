#pragma once

#include "core/api_client/http/http_types.h"
#include "core/page_fwd.h"

#include <QCoroTask>
#include <QString>

namespace kavsar::product_editor {

// POST excel/upload: the spreadsheet at `path` and the branch as a form ("file", "branchId");
// only a 200 takes it. `progress` follows the upload. A file that does not read fails before
// anything is sent; a refusal or a fault of the server is the layer's, with the answer's status
// phrase and words.
QCoro::Task<void> uploadProductSpreadsheet(ApiClient& client, QString path, QString branchId, HttpProgress progress);

}  // namespace kavsar::product_editor
