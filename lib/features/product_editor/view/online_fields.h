#pragma once

// The online-catalogue fields of a new product on the one-scroll page: sold online or not,
// and while it is, the online discount, the delivery time, the web category, the web texts,
// the sizes and codes, and the product's kinds.

#include "features/product_editor/view/product_pages.h"
#include "features/product_editor/widgets/product_form_fields.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace kavsar {
class ToggleSwitch;
}

namespace kavsar::product_editor {

class WebCategoryDropdown;

// The text an online discount starts with: the stored percentage as a decimal (10.0), empty
// when there is none.
QString onlineDiscountText(double percent);
// Replaces the text of a box the user is not typing in when the stored value moved on.
void followOnlineText(QPlainTextEdit* area, const QString& value, const QString& before);
// Puts the product's kinds (a subscription, a raw material, a finished product) on their
// switches, each saying whether it is on; a switch set so reports no click.
void showProductKinds(const Tr& tr, ToggleSwitch* subscription, ToggleSwitch* rawMaterial, ToggleSwitch* finished,
                      const ProductUploadModel& record);
// A caption of the online fields: plain, wrapped text in the look the sheet names `look` (its
// "editorText" property), showing translation key `key` in the interface language; without a key
// the caller sets its text.
QLabel* onlineCaption(const Tr& tr, const QString& key, QWidget* parent, const char* look = "strong");
// A caption with a switch after it, added to `into`; the switch is returned.
ToggleSwitch* onlineToggleRow(const Tr& tr, const QString& labelKey, const char* name, QVBoxLayout* into,
                              QWidget* parent);
// A labelled text area of 3 to 6 lines showing `text`; `edited` hears each later change.
QPlainTextEdit* onlineTextArea(const Tr& tr, const QString& labelKey, const QString& hintKey, const char* name,
                               QVBoxLayout* into, QWidget* parent, const QString& text,
                               std::function<void(const QString&)> edited);

class HybridOnlineFields : public ProductFormControl {
    Q_OBJECT
public:
    HybridOnlineFields(ProductFormContext form, const ProductEditorContext& editor, QWidget* parent = nullptr);

private:
    void render(const EditProductState& state, const EditProductState& previous) override;

    ToggleSwitch* m_global;
    QLabel* m_note;
    QWidget* m_online;
    WebCategoryDropdown* m_webCategory;
    QPlainTextEdit* m_description;
    QPlainTextEdit* m_prompt;
    ToggleSwitch* m_subscription;
    ToggleSwitch* m_rawMaterial;
    ToggleSwitch* m_finished;
};

}  // namespace kavsar::product_editor
