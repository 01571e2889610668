#pragma once

// The warehouse keeper's home: the products, orders and purchases pages behind a bottom bar.
// The three are made together when the home opens and kept while it is shown, so switching
// back shows a page as it was left.

#include "features/staff/widgets/hr_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QWidget>

namespace kavsar::staff {

class RoravuzuScreen : public QWidget {
    Q_OBJECT

public:
    explicit RoravuzuScreen(HrServices services, QWidget* parent = nullptr);

    int selectedIndex() const { return m_selected; }
    QWidget* page(int index) const;
    void select(int index);

private:
    HrServices m_services;
    int m_selected = 0;
    QStackedWidget* m_pages;
    QList<QToolButton*> m_items;
};

}  // namespace kavsar::staff
