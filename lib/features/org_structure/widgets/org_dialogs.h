#pragma once

// The chart's small dialogs: a new role's name and parent, a role's details, the instructions,
// the error and the exported picture. Each is shown without blocking and deletes itself.

#include "features/org_structure/models/chart_item.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <optional>

class QImage;

namespace kavsar {
class Tr;
}

namespace kavsar::org_structure {

class NodeDialog : public AppDialog {
    Q_OBJECT

public:
    NodeDialog(const Tr& tr, const QString& titleKey, const std::optional<QString>& initialParent,
               const ChartItems& items, QWidget* parent = nullptr);

Q_SIGNALS:
    // The trimmed name, never blank, and the chosen parent (none for "Root Node").
    void chosen(const QString& name, const std::optional<QString>& parentId);

private:
    QLineEdit* m_name;
    QComboBox* m_parent;
};

void showRoleViewDialog(QWidget* parent, const Tr& tr, const ChartItem& item, const ChartItems& items);
void showInstructionsDialog(QWidget* parent, const Tr& tr);
// Does not wait to be closed: the caller goes on at once.
void showErrorDialog(QWidget* parent, const Tr& tr, const QString& text);
void showImageDialog(QWidget* parent, const Tr& tr, const QImage& image);

}  // namespace kavsar::org_structure
