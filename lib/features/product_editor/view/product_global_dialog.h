#pragma once

// The online sale of an existing product: whether it is sold in the web catalogue, its online
// discount, its web description and the prompt for the AI, and its kinds, saved with the
// whole product.

#include "features/product_editor/view/product_pages.h"
#include "kit/widgets/widget_fwd.h"

#include "kit/widgets/app_dialog.h"

#include <memory>

namespace kavsar {
class ToggleSwitch;
}

namespace kavsar::product_editor {

class WebCategoryDropdown;

class ProductGlobalDialog : public AppDialog {
    Q_OBJECT

public:
    ProductGlobalDialog(QString productId, ProductEditorContext context, QWidget* parent = nullptr);
    ~ProductGlobalDialog() override;

    EditProductBloc& bloc() { return *m_bloc; }

    // The discount a typed text stands for: a decimal comma counts, text that is no number
    // is 0, and the percentage is held within 0 to 100.
    static double discountOf(const QString& text);

private:
    void render();
    QWidget* buildBody();
    QWidget* section(const QString& title, QWidget* parent);

    ProductEditorContext m_context;
    std::unique_ptr<EditProductBloc> m_bloc;
    std::unique_ptr<EditProductState> m_previous;
    QStackedWidget* m_stack;
    QWidget* m_body = nullptr;
    ToggleSwitch* m_global = nullptr;
    QLabel* m_globalNote = nullptr;
    QList<QWidget*> m_onlineSections;
    QLineEdit* m_discount = nullptr;
    WebCategoryDropdown* m_webCategory = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPlainTextEdit* m_prompt = nullptr;
    ToggleSwitch* m_subscription = nullptr;
    ToggleSwitch* m_rawMaterial = nullptr;
    ToggleSwitch* m_finished = nullptr;
    QPushButton* m_save;
};

}  // namespace kavsar::product_editor
