#include "kit/widgets/deletion_question.h"

#include "core/translation/tr.h"
#include "kit/widgets/app_dialog.h"

#include <QPointer>

namespace kavsar {

namespace {

AppDialog* askDestructive(QWidget* context, QString title, QString message, QString confirm, QString cancel,
                          std::function<void()> onConfirm) {
    AppDialog::Confirmation confirmation;
    confirmation.title = std::move(title);
    confirmation.message = std::move(message);
    confirmation.confirmText = std::move(confirm);
    confirmation.cancelText = std::move(cancel);
    confirmation.destructive = true;
    return AppDialog::confirm(context, confirmation, std::move(onConfirm));
}

}  // namespace

void askBeforeDeleting(QWidget& page, const Tr& tr, const DeletionQuestion& question, std::function<void()> remove) {
    QPointer<QWidget> standing(&page);
    askDestructive(&page, tr.text(question.titleKey), tr.text(question.messageKey), tr.text(question.confirmKey),
                   tr.text(question.cancelKey), [standing, remove = std::move(remove)] {
                       if (standing)
                           remove();
                   });
}

AppDialog* confirmDeletion(QWidget* context, const Tr& tr, const QString& title, const QString& message,
                           std::function<void()> onConfirm) {
    return askDestructive(context, title, message, tr.text(QStringLiteral("O‘chirish")),
                          tr.text(QStringLiteral("Bekor qilish")), std::move(onConfirm));
}

}  // namespace kavsar
