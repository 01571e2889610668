#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar {
class AppDialog;
}

namespace kavsar::sales {

// The scrolled body an instalment dialog lays its rows in, and the row that heads it: `icon`
// in the primary colour first, the caller's titles after it.
struct NasiyaDialogBody {
    QWidget* body;
    QVBoxLayout* column;
    QHBoxLayout* titleRow;
};
NasiyaDialogBody nasiyaDialogBody(AppDialog& dialog, const QString& icon);

}  // namespace kavsar::sales
