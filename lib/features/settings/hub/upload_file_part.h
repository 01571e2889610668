#pragma once

// The pictures the settings send (a branch's photos, a business category's picture).

#include "core/api_client/http/http_types.h"

#include <QString>

namespace kavsar::settings {

// The file at `path` as the form field `name`, its type told by its name's extension
// ("application/octet-stream" when the extension tells none). Throws when the file cannot be
// read: nothing goes out with its picture left out.
MultipartField uploadFilePart(const char* name, const QString& path);

}  // namespace kavsar::settings
