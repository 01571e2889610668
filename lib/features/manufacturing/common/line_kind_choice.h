#pragma once

// A line of a recipe or a run is raw material or a by-product: two radio buttons in a column.

#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <functional>

namespace kavsar::manufacturing {

struct LineKindLook {
    QString rawText;
    QString byProductText;
    QString rawName;
    QString byProductName;
};

// The choice, showing `byProduct`; `chosen` gets the kind picked at the next turn of the
// event loop (the choice is rebuilt by what it reports), as long as `parent` lives. The
// column is handed out so the caller can add under it.
QWidget* lineKindChoice(const LineKindLook& look, bool byProduct, bool enabled, std::function<void(bool)> chosen,
                        QWidget* parent, QVBoxLayout** column = nullptr);

}  // namespace kavsar::manufacturing
