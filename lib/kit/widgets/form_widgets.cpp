#include "kit/widgets/form_widgets.h"
#include "kit/style/plain_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar {

QWidget* progressRing(QWidget* parent, const QString& objectName) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(objectName);
    auto* layout = new QVBoxLayout(holder);
    auto* ring = new QProgressBar(holder);
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setMaximumWidth(160);
    layout->addWidget(ring, 0, Qt::AlignCenter);
    return holder;
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

QLineEdit* addLabelledField(QBoxLayout* layout, QWidget* parent, const QString& label, const QString& placeholder,
                            const QString& objectName) {
    auto* box = new QWidget(parent);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(4);
    QLabel* title = plainLabel(label, box);
    boxLayout->addWidget(title);
    auto* field = new QLineEdit(box);
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    field->setMinimumHeight(36);
    boxLayout->addWidget(field);
    layout->addWidget(box);
    return field;
}

QWidget* toastContextOf(QWidget* dialog) {
    return dialog->parentWidget() ? dialog->parentWidget() : dialog;
}

void showCentred(QScrollArea& area, QWidget* shown) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->addStretch(1);
    column->addWidget(shown, 0, Qt::AlignCenter);
    column->addStretch(1);
    area.setWidget(holder);
}

}  // namespace kavsar
