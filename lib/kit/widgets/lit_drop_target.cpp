#include "kit/widgets/lit_drop_target.h"

#include "kit/widgets/repolish.h"

#include <QVariant>
#include <QWidget>

namespace kavsar {

bool lightDropTarget(QWidget& column, bool lit) {
    if (column.property("lit").toBool() == lit)
        return false;
    column.setProperty("lit", lit);
    repolish(column);
    return true;
}

}  // namespace kavsar
