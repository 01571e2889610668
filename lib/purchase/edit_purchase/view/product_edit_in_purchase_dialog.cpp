#include "purchase/edit_purchase/view/product_edit_in_purchase_dialog.h"

#include "app_ui/app_colors.h"
#include "app_ui/app_style.h"
#include "app_ui/dialog_result.h"
#include "products/edit_product/view/product_pages.h"
#include "services/translation/tr.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::purchase {

ProductEditInPurchaseDialog::ProductEditInPurchaseDialog(products::editor::ProductEditorContext editor, const Tr& tr,
                                                         const QString& productId, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("productEditInPurchaseDialog"));
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog#productEditInPurchaseDialog { background: white; border-radius: 16px; }"));
    const int height = parent ? parent->window()->height() * 85 / 100 : 700;
    resize(650, height);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* heading = new QFrame(this);
    heading->setObjectName(QStringLiteral("productEditHeading"));
    heading->setStyleSheet(
        QStringLiteral("QFrame#productEditHeading { background: %1; border-top-left-radius: 16px; "
                       "border-top-right-radius: 16px; }")
            .arg(AppColors::blue.name()));
    auto* row = new QHBoxLayout(heading);
    auto* icon = new QLabel(heading);
    AppStyle::setIcon(*icon, QStringLiteral("edit"), AppColors::white, 20);
    row->addWidget(icon);
    auto* title = new QLabel(tr.text(QStringLiteral("product_edit")), heading);
    title->setObjectName(QStringLiteral("productEditTitle"));
    title->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    row->addWidget(title, 1);
    auto* close = new QPushButton(heading);
    close->setObjectName(QStringLiteral("productEditClose"));
    close->setFlat(true);
    AppStyle::setIcon(*close, QStringLiteral("close"), AppColors::white, 20);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    layout->addWidget(heading);
    const QPointer<ProductEditInPurchaseDialog> self(this);
    editor.leave = [self](bool saved) {
        if (!self)
            return;
        if (saved)
            self->accept();
        else
            self->reject();
    };
    layout->addWidget(new products::editor::EditProductPage(std::move(editor), productId, this), 1);
}

QCoro::Task<bool> ProductEditInPurchaseDialog::show(QWidget* context, products::editor::ProductEditorContext editor,
                                                    const Tr& tr, QString productId) {
    auto* dialog = new ProductEditInPurchaseDialog(std::move(editor), tr, productId, context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    DialogResult closed{dialog};
    dialog->open();
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace kavsar::purchase
