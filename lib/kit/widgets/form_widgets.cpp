#include "kit/widgets/form_widgets.h"
#include "kit/style/plain_label.h"

#include "kit/style/app_toast.h"
#include "kit/widgets/flush_layouts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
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

QLineEdit* addLabelledField(QBoxLayout* layout, QWidget* parent, const QString& label, const QString& placeholder,
                            const QString& objectName) {
    auto* box = new QWidget(parent);
    auto* boxLayout = flushColumn(box);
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

QPushButton* addExitSaveButtons(QBoxLayout* layout, QDialog* dialog, const QString& exitText, const QString& saveText,
                                const QString& namePrefix) {
    auto* buttons = new QHBoxLayout;
    auto* exit = new QPushButton(exitText, dialog);
    exit->setObjectName(namePrefix + QStringLiteral("Exit"));
    QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* save = new QPushButton(saveText, dialog);
    save->setObjectName(namePrefix + QStringLiteral("Save"));
    buttons->addStretch(1);
    buttons->addWidget(exit);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    return save;
}

void tellFormOutcome(QDialog* dialog, int& shownStatus, int status, bool failed, bool succeeded,
                     const QString& failureText, const QString& successText) {
    if (status == shownStatus)
        return;
    shownStatus = status;
    if (failed) {
        AppToast::errorToast(toastContextOf(dialog), failureText);
    } else if (succeeded) {
        AppToast::successToast(toastContextOf(dialog), successText);
        dialog->accept();
    }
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
