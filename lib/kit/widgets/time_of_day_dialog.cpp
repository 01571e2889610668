#include "kit/widgets/time_of_day_dialog.h"

#include "core/translation/tr.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"

#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kavsar {

QCoro::Task<std::optional<QTime>> pickTimeOfDay(QWidget* context, const Tr& tr, QString titleKey, QString namePrefix,
                                                QTime start) {
    auto* dialog = new AppDialog(tr.text(titleKey), context ? context->window() : nullptr);
    dialog->setObjectName(namePrefix + QStringLiteral("TimePicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* edit = new QTimeEdit(start, dialog);
    edit->setObjectName(namePrefix + QStringLiteral("TimeEdit"));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    QFont large = edit->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    edit->setFont(large);
    dialog->content()->addWidget(edit);
    QPushButton* confirm =
        addCancelAndConfirm(*dialog, *dialog->content(),
                            {tr.text(QStringLiteral("Bekor qilish")), namePrefix + QStringLiteral("TimeCancel")},
                            {tr.text(QStringLiteral("Tanlash")), namePrefix + QStringLiteral("TimeConfirm")});
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    const QPointer<QTimeEdit> chosen(edit);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const bool accepted = co_await opening;
    if (!accepted || !chosen)
        co_return std::nullopt;
    co_return chosen->time();
}

}  // namespace kavsar
