#pragma once

// The product of a purchase line, edited without leaving the purchase: the catalogue's
// product editor in a dialog under a blue heading.

#include "kit/widgets/app_dialog.h"

#include <QCoroTask>

#include <memory>

namespace kavsar {
class Tr;
}

namespace kavsar::product_editor {
struct ProductEditorContext;
}

namespace kavsar::purchases {

class ProductEditInPurchaseDialog : public AppDialog {
    Q_OBJECT

public:
    // The editor's own way out is this dialog's: saved accepts it, anything else rejects.
    ProductEditInPurchaseDialog(product_editor::ProductEditorContext editor, const Tr& tr, const QString& productId,
                                QWidget* parent = nullptr);

    // Opens it modally over `context`'s window; true once the product was saved, false when
    // it was closed.
    static QCoro::Task<bool> show(QWidget* context, product_editor::ProductEditorContext editor, const Tr& tr,
                                  QString productId);
};

}  // namespace kavsar::purchases
