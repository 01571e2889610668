#pragma once

#include <QString>

namespace kavsar::expenses {

// The kind of an expense kept as a named list of items.
enum class OutlayType { kitchen, construction };

// The word the server knows the kind by: the editor's "status" and the list's "type".
inline QString serverWord(OutlayType type) {
    return type == OutlayType::kitchen ? QStringLiteral("KITCHEN") : QStringLiteral("CONSTRUCTION");
}

}  // namespace kavsar::expenses
