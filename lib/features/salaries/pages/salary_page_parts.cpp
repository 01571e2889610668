#include "features/salaries/pages/salary_page_parts.h"

#include "kit/style/plain_label.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::salaries {

QLabel* salaryBandTitle(QWidget* parent, const Tr& tr, const QString& objectName, const QString& key) {
    QLabel* title = translatedLabel(tr, key, parent, objectName);
    title->setProperty("salaryBand", true);
    title->setAlignment(Qt::AlignCenter);
    return title;
}

void addSalaryListStack(QStackedWidget& stack, const Tr& tr, const SalaryListNames& names, QWidget* list,
                        QVBoxLayout* rows) {
    stack.addWidget(progressRing(&stack, names.progress));
    QLabel* empty = translatedLabel(tr, names.emptyKey, &stack, names.empty);
    empty->setAlignment(Qt::AlignCenter);
    stack.addWidget(empty);
    QScrollArea* scroll = framelessScroll(&stack, names.scroll);
    rows->setAlignment(Qt::AlignTop);
    scroll->setWidget(list);
    stack.addWidget(scroll);
}

}  // namespace kavsar::salaries
