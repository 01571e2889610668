#pragma once

// The product form's controls: each shows its value from the form's state container and
// sends one event per change, so any form that owns an EditProductBloc can place them.

#include "core/formats/number_format.h"
#include "core/page_fwd.h"
#include "features/product_editor/bloc/edit_product_bloc.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <functional>

class QListWidget;

namespace kavsar {
class ToggleSwitch;
class UserRepository;
}  // namespace kavsar

namespace kavsar::product_editor {

class SmartPriceField;

// What the controls are built with: the form's container and the texts.
struct ProductFormContext {
    EditProductBloc& bloc;
    Tr& tr;
    NumFormatConfig numberFormat;
};

// A control that follows the container: render() runs at once and on every new state.
class ProductFormControl : public QWidget {
    Q_OBJECT

public:
    ProductFormControl(ProductFormContext context, QWidget* parent);

protected:
    // Call at the end of the derived constructor.
    void follow();
    virtual void render(const EditProductState& state, const EditProductState& previous) = 0;
    EditProductBloc& bloc() const { return m_context.bloc; }
    const ProductFormContext& context() const { return m_context; }

private:
    ProductFormContext m_context;
    EditProductState m_previous;
};

// The name: follows the state until the user types in it.
class ProductNameTextField : public ProductFormControl {
    Q_OBJECT
public:
    ProductNameTextField(ProductFormContext context, QWidget* parent = nullptr);

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    QLineEdit* m_edit;
    bool m_typed = false;
};

// The barcode with its generate button; a generated code shows in the box.
class BarcodeTextField : public ProductFormControl {
    Q_OBJECT
public:
    BarcodeTextField(ProductFormContext context, QWidget* parent = nullptr);

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    QLineEdit* m_edit;
};

// A labelled number box. Digit-only boxes hold whole numbers, so they are seeded without
// ".0" (typing after "10" gives "105", not "10.05"). A text that is no number sends nothing.
class NumberTextField : public QWidget {
    Q_OBJECT
public:
    NumberTextField(const Tr& tr, const QString& labelKey, const QString& placeholderKey, const QString& objectName,
                    double seed, bool digitsOnly, std::function<void(double)> changed, QWidget* parent = nullptr);
    QLineEdit* edit() const { return m_edit; }

    // The text a box starts with: whole numbers without decimals in a digit-only box, else
    // the shortest decimal text with at least one decimal (10.0, 2.5).
    static QString seedText(double value, bool digitsOnly);

private:
    QLineEdit* m_edit;
};

// A labelled text box that sends every change.
class PlainTextField : public QWidget {
    Q_OBJECT
public:
    PlainTextField(const Tr& tr, const QString& labelKey, const QString& objectName, const QString& seed,
                   std::function<void(QString)> changed, QWidget* parent = nullptr);
    QLineEdit* edit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

// Unit, brand, category and child category pickers.
class ReferencePicker : public ProductFormControl {
    Q_OBJECT
public:
    enum class Kind { measurement, brand, category, childCategory };
    ReferencePicker(Kind kind, ProductFormContext context, QWidget* parent = nullptr);
    QComboBox* box() const { return m_box; }

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    void chosen(int index);
    Kind m_kind;
    QComboBox* m_box;
    bool m_unitResent = false;
};

// The branches the product is stocked in: a field showing each chosen branch as a chip with
// its clear button (the hint while none is chosen), which opens the list of all branches to
// tick any number of them.
class SelectCustomerBranch : public ProductFormControl {
    Q_OBJECT
public:
    SelectCustomerBranch(ProductFormContext context, QWidget* parent = nullptr);
    // The list of branches, made when the field is first opened.
    QListWidget* list() const { return m_list; }
    // Opens the list of branches under the field.
    void open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    void buildPopup();
    void showTicks(const EditProductState& state);
    void showChips(const EditProductState& state);
    // Sends the ticked branches, in the order of the offered ones.
    void sendTicked();
    QFrame* m_field;
    QHBoxLayout* m_chips;
    QLabel* m_hint;
    QFrame* m_popup = nullptr;
    QListWidget* m_list = nullptr;
    QStringList m_shownChips;
};

// The expiry date in day, month and year parts (widths 1 : 2 : 1); an empty one becomes
// now + 730 days as soon as the picker is built.
class ExpireDatePicker : public ProductFormControl {
    Q_OBJECT
public:
    ExpireDatePicker(ProductFormContext context, QWidget* parent = nullptr);

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    void showDate(QDate date);
    void picked();
    QComboBox* m_day;
    QComboBox* m_month;
    QComboBox* m_year;
};

// The staff share with its percent switch.
class KpiTextfield : public ProductFormControl {
    Q_OBJECT
public:
    KpiTextfield(ProductFormContext context, QWidget* parent = nullptr);

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    ToggleSwitch* m_percent;
    QLabel* m_unit;
};

// The wholesale quantity's field, empty while the product has none.
NumberTextField* wholesaleQuantityField(const ProductFormContext& form, QWidget* parent);

// The staff share beside the warning quantity, in one row. A product without a warning quantity
// is offered 10: `seed` gets the event that says so, for the caller to send when its form may.
QHBoxLayout* staffShareAndWarningRow(const ProductFormContext& form, QWidget* parent,
                                     const std::function<void(const EditProductEvent&)>& seed);

// The cashback type and value.
class CashbackRow : public ProductFormControl {
    Q_OBJECT
public:
    CashbackRow(ProductFormContext context, QWidget* parent = nullptr);

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    QComboBox* m_type;
};

// The three prices of a product without variants, each in som or dollars. `compact` puts
// them in one row, 190 wide each, titled "Tannarx", "Sotish narxi" and "Ulgurji narx".
class SingleTypeProductFields : public ProductFormControl {
    Q_OBJECT
public:
    SingleTypeProductFields(ProductFormContext context, QWidget* parent = nullptr, bool compact = false);

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    SmartPriceField* m_buy;
    SmartPriceField* m_sale;
    SmartPriceField* m_gross;
};

// The opening stock of each chosen branch.
class BranchStockFields : public ProductFormControl {
    Q_OBJECT
public:
    BranchStockFields(ProductFormContext context, QWidget* parent = nullptr);

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    QVBoxLayout* m_rows;
    QStringList m_shownBranches;
};

// Further details, collapsed at first; the inner controls exist only once it is opened.
// `editReference` opens the brand (0), category (1) or child-category (2) editor and answers
// whether something was saved.
class MoreInfoSection : public QWidget {
    Q_OBJECT
public:
    MoreInfoSection(ProductFormContext context, std::function<QCoro::Task<bool>(int)> editReference,
                    QWidget* parent = nullptr);

private:
    void toggle();
    ProductFormContext m_context;
    std::function<QCoro::Task<bool>(int)> m_editReference;
    QPushButton* m_toggle;
    QWidget* m_body = nullptr;
};

// The sizes, weight, codes and keywords of a product offered online. `responsive` lays them
// out in rows of two once 560 wide, else one under the other.
class ProductSizeFields : public ProductFormControl {
    Q_OBJECT
public:
    ProductSizeFields(ProductFormContext context, bool responsive, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    void arrange(bool twoColumns);
    bool m_responsive;
    std::optional<bool> m_twoColumns;
    QGridLayout* m_grid;
    QList<QWidget*> m_fields;
    QLineEdit* m_keyWord;
};

// The product's own delivery time in the online shop, shown while the product is online and
// the business's web settings ask for a delivery time per product.
class OnlineDeliveryTimeField : public ProductFormControl {
    Q_OBJECT
public:
    OnlineDeliveryTimeField(ProductFormContext context, ApiClient& client, UserRepository& users,
                            QWidget* parent = nullptr);

    // What the box starts with: whole days when the minutes are a multiple of a day, else
    // minutes; below one minute counts as a day.
    static std::pair<qint64, bool> seedOf(qint64 minutes);
    // The minutes a typed whole number stands for, held within one minute and a year; none
    // for a text that is no positive whole number.
    static std::optional<qint64> minutesOf(const QString& text, bool days);

private:
    void render(const EditProductState& state, const EditProductState& previous) override;
    QCoro::Task<void> readSettings(QString businessId);
    void store();
    ApiClient& m_client;
    UserRepository& m_users;
    // Read once per control: the answer does not change while the form is open, and a
    // request per state would be one per keystroke anywhere in the form.
    bool m_settingsAsked = false;
    bool m_perProduct = false;
    bool m_days = false;
    QLineEdit* m_number;
    QComboBox* m_unit;
    QLabel* m_suffix;
};

// A picker with a plus button that opens the reference's editor and reloads the list after
// a save.
QWidget* pickerWithAdd(ReferencePicker::Kind kind, const ProductFormContext& context,
                       const std::function<QCoro::Task<bool>(int)>& editReference, QWidget* parent);

}  // namespace kavsar::product_editor
