#pragma once

// The sheet in which a role of a proposed structure is named and its purpose written; it
// closes with the changed role, or with nothing when dismissed.

#include "features/org_structure/generator/structure_models.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

namespace kavsar {
class Tr;
}

namespace kavsar::org_structure {

class EditRoleBottomSheet : public AppDialog {
    Q_OBJECT

public:
    EditRoleBottomSheet(const Tr& tr, RoleModel role, QWidget* parent = nullptr);

    QLineEdit& titleField() const { return *m_titleController; }
    QPlainTextEdit& purposeField() const { return *m_jobPurposeController; }

Q_SIGNALS:
    // Before the sheet closes; the texts are taken as they stand, an empty title included.
    void saved(const kavsar::org_structure::RoleModel& role);

private:
    void saveChanges();

    const Tr& m_tr;
    RoleModel m_role;
    bool m_adding = false;
    QLineEdit* m_titleController;
    QPlainTextEdit* m_jobPurposeController;
};

}  // namespace kavsar::org_structure
