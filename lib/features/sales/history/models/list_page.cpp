#include "features/sales/history/models/list_page.h"

namespace kavsar::sales {

bool ListPage::stepBack() {
    if (!hasPrevious())
        return false;
    --index;
    return true;
}

bool ListPage::stepOn() {
    if (!hasNext())
        return false;
    ++index;
    return true;
}

QString ListPage::range(qsizetype shown) const {
    const qint64 first = shown == 0 ? 0 : firstRow() + 1;
    return QStringLiteral("%1–%2 / %3").arg(first).arg(firstRow() + shown).arg(total);
}

}  // namespace kavsar::sales
