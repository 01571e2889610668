#include "features/purchases/editor/view/product_edit_in_purchase_dialog.h"

#include "core/translation/tr.h"
#include "features/product_editor/view/product_pages.h"
#include "kit/style/app_colors.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/translated_text.h"

#include <QPointer>

namespace kavsar::purchases {

ProductEditInPurchaseDialog::ProductEditInPurchaseDialog(product_editor::ProductEditorContext editor, const Tr& tr,
                                                         const QString& productId, QWidget* parent)
    : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("productEditInPurchaseDialog"));
    setModal(true);
    const int height = parent ? parent->window()->height() * 85 / 100 : 700;
    resize(650, height);
    setHeadingColor(AppColors::blue);
    setTitleIcon(QStringLiteral("edit"), AppColors::white);
    followLanguage(*this, tr, [this, &tr] { setTitle(tr.text(QStringLiteral("product_edit"))); });
    const QPointer<ProductEditInPurchaseDialog> self(this);
    editor.leave = [self](bool saved) {
        if (!self)
            return;
        if (saved)
            self->accept();
        else
            self->reject();
    };
    content()->addWidget(new product_editor::EditProductPage(std::move(editor), productId, this), 1);
}

QCoro::Task<bool> ProductEditInPurchaseDialog::show(QWidget* context, product_editor::ProductEditorContext editor,
                                                    const Tr& tr, QString productId) {
    auto* dialog = new ProductEditInPurchaseDialog(std::move(editor), tr, productId, context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    DialogResult closed{dialog};
    dialog->open();
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace kavsar::purchases
