#pragma once

// The employee cards of the staff list: one card per entry, red for an employee under a
// warning, each with its action menu; what a choice does is the staff list's, reached
// through the callbacks.

#include "features/staff/models/staff_entry.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QWidget>

#include <functional>

class QMenu;

namespace kavsar {
class ImageSource;
class Tr;
}  // namespace kavsar

namespace kavsar::staff {

struct StaffListActions {
    std::function<void(const StaffEntry&)> view;
    std::function<void(const QString& id)> remove;
    std::function<void(const StaffEntry&)> edit;
    std::function<void(const StaffEntry&)> warn;
    std::function<void(const StaffEntry&)> removeWarning;
    std::function<void(const StaffEntry&)> dismiss;
    std::function<void(const StaffEntry&)> taskChat;
    // The salary sub-menu: advance (true) or salary (false), the salaries, the salary type.
    std::function<void(QWidget* context, const StaffEntry&, bool advance)> pay;
    std::function<void(const StaffEntry&)> viewSalaries;
    std::function<void(const StaffEntry&)> editSalaryType;
};

class StaffListWidget : public QWidget {
    Q_OBJECT

public:
    StaffListWidget(const Tr& tr, ImageSource& images, StaffListActions actions, QWidget* parent = nullptr);

    void setEntries(const QList<StaffEntry>& entries);
    // The action menu of a card, built as it opens; for tests that choose an entry.
    QMenu* menuOf(int card) const;

private:
    QWidget* card(const StaffEntry& entry);

    const Tr& m_tr;
    ImageSource& m_images;
    StaffListActions m_actions;
    QVBoxLayout* m_cards;
    QList<QMenu*> m_menus;
};

}  // namespace kavsar::staff
