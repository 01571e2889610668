#include "kit/widgets/button_row.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace kavsar {

QBoxLayout& addButtonRow(QBoxLayout& column) {
    auto* row = new QHBoxLayout;
    column.addLayout(row);
    return *row;
}

QPushButton* addRowButton(QBoxLayout& row, QWidget* parent, const DialogButton& button) {
    auto* made = new QPushButton(button.text, parent);
    made->setObjectName(button.objectName);
    row.addWidget(made);
    return made;
}

}  // namespace kavsar
