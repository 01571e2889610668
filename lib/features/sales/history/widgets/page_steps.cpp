#include "features/sales/history/widgets/page_steps.h"

#include <QLabel>
#include <QPushButton>

namespace kavsar::sales {

void connectPageSteps(QPushButton& previous, QPushButton& next, ListPage& list, std::function<void()> load) {
    QObject::connect(&previous, &QPushButton::clicked, &previous, [&list, load] {
        if (list.stepBack())
            load();
    });
    QObject::connect(&next, &QPushButton::clicked, &next, [&list, load] {
        if (list.stepOn())
            load();
    });
}

void showPageSteps(const ListPage& list, qsizetype shown, QLabel& range, QPushButton& previous, QPushButton& next) {
    range.setText(list.range(shown));
    previous.setEnabled(list.hasPrevious());
    next.setEnabled(list.hasNext());
}

}  // namespace kavsar::sales
