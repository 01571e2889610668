#include "kit/widgets/delete_confirmation.h"

#include "core/translation/tr.h"
#include "kit/widgets/app_dialog.h"

namespace kavsar {

AppDialog* confirmDeletion(QWidget* context, const Tr& tr, const QString& title, const QString& message,
                           std::function<void()> onConfirm) {
    AppDialog::Confirmation question;
    question.title = title;
    question.message = message;
    question.confirmText = tr.text(QStringLiteral("O‘chirish"));
    question.cancelText = tr.text(QStringLiteral("Bekor qilish"));
    question.destructive = true;
    return AppDialog::confirm(context, question, std::move(onConfirm));
}

}  // namespace kavsar
