#pragma once

// The costing details of one recipe: its figures, the cost of one unit, its lines and a chart
// of its cost lines.

#include "features/manufacturing/common/manufacture_services.h"

#include <QCoroTask>
#include <QString>
#include "kit/widgets/app_dialog.h"

namespace kavsar {
class AppNumberFormatter;
struct SingleContentModelNew;
}  // namespace kavsar

namespace kavsar::manufacturing {

class ContentDetailsDialog : public AppDialog {
    Q_OBJECT

public:
    // The sums are written in `money`'s format, which must outlive the dialog.
    ContentDetailsDialog(const Tr& tr, const AppNumberFormatter& money, const SingleContentModelNew& recipe,
                         QWidget* parent = nullptr);
};

// Reads the recipe and shows its details over `context`'s window, a waiting dialog meanwhile;
// an alert when it cannot be read. Nothing shows once `context` has gone.
QCoro::Task<void> showContentDetailsDialog(QWidget* context, ManufactureServices services, QString contentId);

}  // namespace kavsar::manufacturing
