#include "features/product_editor/view/product_dialogs.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/product_repository.h"
#include "core/translation/tr.h"
#include "features/catalogue/product_info/widgets/product_amount.h"
#include "features/expenses/edit_outlays/currency_toggle_switch.h"
#include "features/product_editor/view/product_global_dialog.h"
#include "features/product_editor/widgets/product_form_fields.h"
#include "features/product_editor/widgets/smart_price_field.h"
#include "features/product_editor/widgets/variant_editor.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/select_on_focus.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::product_editor {

namespace {

QLabel* dialogText(const QString& text, QWidget* parent) {
    auto* label = plainLabel(text, parent);
    return label;
}

// An action row's badge: its icon in its colour on a round tint of the same colour.
QIcon actionBadge(const QString& icon, const QColor& colour) {
    constexpr int size = 34;
    QPixmap badge = AppStyle::transparentPixmap(size);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = colour;
    tint.setAlphaF(0.1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(0, 0, size, size));
    AppStyle::icon(icon, colour, 18).paint(&painter, QRect(8, 8, 18, 18));
    painter.end();
    QIcon drawn;
    drawn.addPixmap(badge, QIcon::Normal);
    drawn.addPixmap(badge, QIcon::Disabled);
    return drawn;
}

}  // namespace

// --- the product action dialog -----------------------------------------------------------------

ProductActionDialog::ProductActionDialog(QString productId, ProductEditorContext context, ProductActions actions,
                                         QWidget* parent)
    : AppDialog(QString(), parent), m_productId(std::move(productId)), m_context(std::move(context)),
      m_actions(std::move(actions)), m_rows(new QVBoxLayout) {
    setObjectName(QStringLiteral("productActionDialog"));
    const Tr& tr = m_context.catalogue.tr;
    followLanguage(*this, tr, [this, &tr] { setTitle(tr.text(QStringLiteral("view_edit"))); });
    QVBoxLayout* column = content();
    column->addLayout(m_rows);
    auto* cancel = translatedButton(tr, QStringLiteral("cancel"), this, QStringLiteral("productActionCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    column->addWidget(cancel, 0, Qt::AlignRight);
    readPermissions();
}

QCoro::Task<void> ProductActionDialog::readPermissions() {
    const QPointer<ProductActionDialog> self(this);
    QCoro::Task<QStringList> reading = m_context.catalogue.client.userStorage().fetchPermissions();
    const QStringList codes = co_await reading;
    if (!self)
        co_return;
    const bool edit = codes.contains(QStringLiteral("EDIT_PRODUCT"));
    addKeyedRow(QStringLiteral("label.view"), QStringLiteral("productActionView"), QStringLiteral("visibility"),
                AppColors::blue, [this] { openCard(); });
    addKeyedRow(QStringLiteral("Qaysi filialda bor?"), QStringLiteral("productActionStock"), QStringLiteral("store"),
                QColor(0x8B, 0x5C, 0xF6), [this] {
                    auto* dialog = new catalogue::ProductAmountDialog(m_productId, m_context.catalogue.products,
                                                                      m_context.catalogue.tr, this);
                    dialog->setAttribute(Qt::WA_DeleteOnClose);
                    dialog->show();
                });
    if (edit)
        addKeyedRow(QStringLiteral("label.edit"), QStringLiteral("productActionEdit"), QStringLiteral("edit"),
                    AppColors::blue, [this] { this->edit(); });
    if (codes.contains(QStringLiteral("DELETE_PRODUCT")))
        addKeyedRow(QStringLiteral("label.delete"), QStringLiteral("productActionDelete"), QStringLiteral("delete"),
                    AppColors::red, [this] { remove(); });
    if (edit)
        addKeyedRow(QStringLiteral("label.add_type"), QStringLiteral("productActionVariants"), QStringLiteral("style"),
                    QColor(0x16, 0xA3, 0x4A), [this] {
                        hide();
                        handOver(new ProductTypeDialog(m_productId, m_context, parentWidget()));
                    });
    if (edit)
        addKeyedRow(QStringLiteral("label.online_sale"), QStringLiteral("productActionOnline"), QStringLiteral("public"),
                    QColor(0xF9, 0x73, 0x16), [this] {
                        hide();
                        handOver(new ProductGlobalDialog(m_productId, m_context, parentWidget()));
                    });
}

QPushButton* ProductActionDialog::addRow(const QString& title, const QString& name, const QString& icon,
                                         const QColor& colour, std::function<void()> action) {
    auto* row = new QPushButton(actionBadge(icon, colour), title, this);
    row->setObjectName(name);
    row->setFlat(true);
    row->setIconSize(QSize(34, 34));
    row->setProperty("productActionRow", true);
    connect(row, &QPushButton::clicked, this, std::move(action));
    m_rows->addWidget(row);
    return row;
}

void ProductActionDialog::addKeyedRow(const QString& key, const QString& name, const QString& icon,
                                      const QColor& colour, std::function<void()> action) {
    QPushButton* row = addRow(QString(), name, icon, colour, std::move(action));
    bindText(*row, m_context.catalogue.tr, key);
}

QCoro::Task<void> ProductActionDialog::openCard() {
    const QPointer<ProductActionDialog> self(this);
    try {
        QCoro::Task<ProductInfo> loading = m_context.catalogue.products.getProductById(m_productId);
        co_await loading;
        if (!self)
            co_return;
        const ProductActions actions = m_actions;
        const QString id = m_productId;
        reject();
        if (actions.openCard)
            QTimer::singleShot(0, [actions, id] { actions.openCard(id); });
    } catch (...) {
        if (self)
            showSnackNotice(this, m_context.catalogue.tr.text(QStringLiteral("Mahsulotni olishda xatolik yuz berdi")),
                            false);
    }
}

QCoro::Task<bool> ProductActionDialog::showDeleteConfirmationDialog(QWidget* context, Tr& tr) {
    auto* box = new AppDialog(tr.text(QStringLiteral("productAmount.confirm_delete_title")), context);
    box->setObjectName(QStringLiteral("productDeleteConfirm"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTitleIcon(QStringLiteral("error"), AppColors::danger);
    auto* question = plainLabel(tr.text(QStringLiteral("productAmount.confirm_delete_desc")), box, LabelWrap::Words);
    box->content()->addWidget(question);
    auto* answers = new QHBoxLayout;
    answers->addStretch(1);
    auto* no = new QPushButton(tr.text(QStringLiteral("productAmount.no")), box);
    no->setObjectName(QStringLiteral("productDeleteNo"));
    // The safe choice takes Enter.
    no->setDefault(true);
    QObject::connect(no, &QPushButton::clicked, box, &QDialog::reject);
    answers->addWidget(no);
    auto* yes = new QPushButton(tr.text(QStringLiteral("productAmount.yes")), box);
    yes->setObjectName(QStringLiteral("productDeleteYes"));
    yes->setProperty("role", QStringLiteral("danger"));
    QObject::connect(yes, &QPushButton::clicked, box, &QDialog::accept);
    answers->addWidget(yes);
    box->content()->addLayout(answers);
    DialogResult closed{box};
    box->open();
    const int answer = co_await closed;
    const bool confirmed = answer == QDialog::Accepted;
    co_return confirmed;
}

void ProductActionDialog::showSnackNotice(QWidget* context, const QString& message, bool success) {
    if (success)
        AppToast::successToast(context, message);
    else
        AppToast::errorToast(context, message);
}

QCoro::Task<void> ProductActionDialog::remove() {
    const QPointer<ProductActionDialog> self(this);
    QCoro::Task<bool> asking = showDeleteConfirmationDialog(this, m_context.catalogue.tr);
    const bool confirmed = co_await asking;
    if (!self || !confirmed)
        co_return;
    try {
        QCoro::Task<bool> deleting = deleteProduct(m_context.catalogue.client, m_productId);
        co_await deleting;
        if (!self)
            co_return;
        QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
        const QString deleted = m_context.catalogue.tr.text(QStringLiteral("Maxsulot o‘chirildi"));
        accept();
        if (window)
            QTimer::singleShot(0, window, [window, deleted] { showSnackNotice(window, deleted); });
    } catch (const RefusedAnswer&) {
        if (self)
            showSnackNotice(this,
                            failureText(m_context.catalogue.tr.text(QStringLiteral("O‘chirishda xatolik yuz berdi")),
                                        std::current_exception()),
                            false);
    } catch (const std::exception&) {
        if (self)
            showSnackNotice(
                this,
                failureText(m_context.catalogue.tr.text(QStringLiteral("productForm.error")), std::current_exception()),
                false);
    }
}

QCoro::Task<void> ProductActionDialog::edit() {
    const ProductActions actions = m_actions;
    const QString id = m_productId;
    const QPointer<ProductActionDialog> self(this);
    hide();
    if (!actions.editProduct) {
        reject();
        co_return;
    }
    QCoro::Task<bool> editing = actions.editProduct(id);
    const bool saved = co_await editing;
    if (self)
        done(saved ? QDialog::Accepted : QDialog::Rejected);
}

QCoro::Task<void> ProductActionDialog::handOver(QDialog* dialog) {
    const QPointer<ProductActionDialog> self(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    DialogResult closed{dialog};
    dialog->show();
    const int result = co_await closed;
    if (self)
        done(result);
}

// --- a variant row's price -------------------------------------------------------------------

namespace {

PriceField priceFieldOf(ProductTypePriceField::Price price) {
    switch (price) {
    case ProductTypePriceField::Price::buy:
        return PriceField::buy;
    case ProductTypePriceField::Price::sale:
        return PriceField::sale;
    case ProductTypePriceField::Price::wholesale:
        break;
    }
    return PriceField::wholesale;
}

// What a row's price box stands for: the amount in som, its currency, and the text it holds
// when that is no number.
struct VariantPriceShown {
    double som = 0;
    bool dollar = false;
    std::optional<QString> unreadable;
    bool operator==(const VariantPriceShown&) const = default;
};

VariantPriceShown variantPriceShown(const EditProductState& state, int index, PriceField field) {
    const ProductTypePricePostDtoList& row = state.uploadProductModel.productTypePricePostDtoList[index];
    VariantPriceShown shown;
    switch (field) {
    case PriceField::buy:
        shown = {row.buyPrice, row.buyDollar, std::nullopt};
        break;
    case PriceField::sale:
        shown = {row.salePrice, row.saleDollar, std::nullopt};
        break;
    case PriceField::wholesale:
        shown = {row.grossPrice, row.grossDollar, std::nullopt};
        break;
    }
    const QString key = variantKey(row);
    for (const UnreadableVariantPrice& mark : state.unreadableVariantPrices) {
        if (mark.variant == key && mark.field == field)
            shown.unreadable = mark.text;
    }
    return shown;
}

}  // namespace

QString ProductTypePriceField::amountText(double som, bool dollar, double rate, const NumFormatConfig& format) {
    const double shown = dollar ? std::round(som / rate * 10000.0) / 10000.0 : som;
    if (shown == std::floor(shown) && std::fabs(shown) < 1e15)
        return QString::number(qint64(shown));
    QString text = QString::number(shown, 'g', 15);
    if (!format.decimalSeparator.isEmpty())
        text.replace(u'.', format.decimalSeparator);
    return text;
}

ProductTypePriceField::ProductTypePriceField(Price price, int index, ProductFormContext context, QWidget* parent)
    : QWidget(parent),
      m_price(price),
      m_index(index),
      m_bloc(context.bloc),
      m_format(context.numberFormat),
      m_edit(new QLineEdit(this)),
      m_dollar(new expenses::CurrencyToggleSwitch(
          context.tr, false, [this](bool on) { toggle(on); }, this)),
      m_suffix(new QLabel(this)) {
    static const char* const placeholders[] = {"buy_price_placeholder", "sell_price_placeholder",
                                               "wholesale_price_placeholder"};
    static const char* const names[] = {"variantBuy_%1", "variantSale_%1", "variantWholesale_%1"};
    auto* column = flushColumn(this);
    auto* top = new QHBoxLayout;
    top->addWidget(dialogText(context.tr.text(variantCaptionKey(priceFieldOf(price))), this), 1);
    top->addWidget(m_dollar);
    column->addLayout(top);
    m_edit->setObjectName(QString::fromLatin1(names[int(price)]).arg(index));
    m_edit->setPlaceholderText(context.tr.text(QString::fromLatin1(placeholders[int(price)])));
    m_dollar->setObjectName(m_edit->objectName() + QStringLiteral("_usd"));
    m_suffix->setObjectName(m_edit->objectName() + QStringLiteral("_suffix"));
    m_suffix->setForegroundRole(QPalette::PlaceholderText);
    selectWholeTextOnFocus(*m_edit);
    auto* box = new QHBoxLayout;
    box->addWidget(m_edit, 1);
    box->addWidget(m_suffix);
    column->addLayout(box);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // An emptied box is a price of 0; any other text is sent as what it holds, so text that
        // holds no number never goes out as the last number read.
        const std::optional<double> value =
            text.trimmed().isEmpty() ? std::optional(0.0) : SmartPriceField::readAmount(text, m_format);
        switch (m_price) {
        case Price::buy:
            m_bloc.add(ProductTypeBuyPriceChanged{value, m_index, text});
            break;
        case Price::sale:
            m_bloc.add(ProductTypeSalePriceChanged{value, m_index, text});
            break;
        case Price::wholesale:
            m_bloc.add(ProductTypeWholeSaleChanged{value, m_index, text});
            break;
        }
    });
    m_previous = m_bloc.state();
    render(m_previous, m_previous);
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, [this] {
        const EditProductState current = m_bloc.state();
        render(current, m_previous);
        m_previous = current;
    });
}

void ProductTypePriceField::toggle(bool on) {
    switch (m_price) {
    case Price::buy:
        m_bloc.add(ProductTypeBuyPriceToggled{on, m_index});
        break;
    case Price::sale:
        m_bloc.add(ProductTypeSalePriceToggled{on, m_index});
        break;
    case Price::wholesale:
        m_bloc.add(ProductTypeWholeSaleToggled{on, m_index});
        break;
    }
}

void ProductTypePriceField::render(const EditProductState& state, const EditProductState& previous) {
    if (m_index >= state.uploadProductModel.productTypePricePostDtoList.size())
        return;
    const PriceField field = priceFieldOf(m_price);
    const VariantPriceShown shown = variantPriceShown(state, m_index, field);
    const bool first = &state == &previous;
    if (!first && m_index < previous.uploadProductModel.productTypePricePostDtoList.size() &&
        variantPriceShown(previous, m_index, field) == shown)
        return;
    m_dollar->setValue(shown.dollar);
    m_suffix->setText(shown.dollar ? QStringLiteral("USD") : QStringLiteral("UZS"));
    // Text that is no number stays for the user to mend, and comes back in a card built anew:
    // the save is held back for it.
    if (shown.unreadable) {
        if (m_edit->text() != *shown.unreadable)
            m_edit->setText(*shown.unreadable);
        return;
    }
    const double rate = state.displayRate();
    const QString text = shown.som == 0 && first ? QString() : amountText(shown.som, shown.dollar, rate, m_format);
    // What is typed stays while it stands for the amount ("12," on the way to "12,5", "1 500"),
    // an emptied box among it, as the product's own price boxes show 0.
    const std::optional<double> typed =
        m_edit->text().trimmed().isEmpty() ? std::optional(0.0) : SmartPriceField::readAmount(m_edit->text(), m_format);
    const std::optional<double> meant = SmartPriceField::readAmount(text, m_format);
    if (m_edit->text() == text || (typed && meant && *typed == *meant))
        return;
    m_edit->setText(text);
    m_edit->setCursorPosition(int(text.size()));
}

// --- the variant dialog ----------------------------------------------------------------------

ProductTypeDialog::ProductTypeDialog(QString productId, ProductEditorContext context, QWidget* parent)
    : AppDialog(QString(), parent), m_context(std::move(context)),
      m_bloc(std::make_unique<EditProductBloc>(m_context.images, m_context.catalogue.products,
                                               m_context.catalogue.users, std::move(productId))) {
    setObjectName(QStringLiteral("productTypeDialog"));
    Tr& tr = m_context.catalogue.tr;
    setTitle(tr.text(QStringLiteral("product_types_title")));
    setTitleIcon(QStringLiteral("style"), AppColors::blue);
    const ProductFormContext form{*m_bloc, tr, m_context.numberFormat};
    auto* editor = new ProductTypeWidgets(form, m_context.catalogue.client, this);
    // Wide screens give the editor room for its two panels; elsewhere it keeps to the standard
    // width of a dialog.
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1100, 720);
    if (screenArea.width() >= 900) {
        editor->setMaximumSize(1120, std::min(screenArea.height() - 180, 720));
        resize(std::min(screenArea.width() - 72, 1180), std::min(screenArea.height() - 48, 850));
    } else {
        editor->setMaximumSize(700, 620);
        editor->setMinimumHeight(std::min(screenArea.height() - 160, 620));
    }
    content()->addWidget(editor, 1);
    QPushButton* saveButton =
        addCancelAndConfirm(*this, *content(), {tr.text(QStringLiteral("cancel")), QStringLiteral("variantCancel")},
                            {tr.text(QStringLiteral("save")), QStringLiteral("variantSave")});
    connect(saveButton, &QPushButton::clicked, this, &ProductTypeDialog::save);
    connect(m_bloc.get(), &toolkit::bloc::BlocBase::stateChanged, this, &ProductTypeDialog::react);
    m_bloc->add(DataLoaded{});
}

ProductTypeDialog::~ProductTypeDialog() = default;

void ProductTypeDialog::react() {
    const EditProductStatus status = m_bloc->state().status;
    if (status == m_shownStatus)
        return;
    m_shownStatus = status;
    static const char* const names[] = {"initial", "loading",  "searchLoading", "submitLoading",
                                        "success", "editing",  "failure",       "searchFailure"};
    qDebug().noquote() << QStringLiteral("Current state: ") + QString::fromLatin1(names[int(status)]);
    if (status == EditProductStatus::editing) {
        AppToast::successToast(this, m_context.catalogue.tr.text(QStringLiteral("Mahsulot muvaffaqiyatli saqlandi")));
        const QPointer<ProductTypeDialog> self(this);
        QTimer::singleShot(100, this, [self] {
            if (self)
                self->accept();
        });
    }
    // The server's own reason ("Bunday tur bor") says more than a general failure.
    if (status == EditProductStatus::failure) {
        const QString reason = m_bloc->state().errorText;
        AppToast::errorToast(
            this, reason.isEmpty() ? m_context.catalogue.tr.text(QStringLiteral("Xatolik yuz berdi")) : reason);
    }
}

void ProductTypeDialog::save() {
    const EditProductState& state = m_bloc->state();
    if (const QList<RefusedPrice> refused = refusedVariantPrices(state); !refused.isEmpty()) {
        showRefusedPrices(this, m_context.catalogue.tr, state, refused);
        return;
    }
    const bool rows = !state.uploadProductModel.productTypePricePostDtoList.isEmpty();
    m_bloc->add(ProductTypeStatusChanged{rows ? ProductType::many : ProductType::unique});
    m_bloc->add(AddProduct{});
}

}  // namespace kavsar::product_editor
