#include "features/suppliers/view/supplier_dialogs.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/repository_support.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/input_filters.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/notice_bar.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

Q_LOGGING_CATEGORY(lcSupplierDialogs, "kavsar.purchase.suppliers.dialogs")

namespace kavsar::suppliers {

namespace {

QLineEdit* supplierField(QWidget* parent, const QString& objectName, const QString& placeholder, const QString& icon) {
    auto* field = lineField(parent, objectName, placeholder);
    field->addAction(AppStyle::icon(icon, AppColors::blue, 20), QLineEdit::LeadingPosition);
    return field;
}

QHBoxLayout* supplierButtons(QPushButton* cancel, QPushButton* confirm) {
    auto* row = new QHBoxLayout;
    row->addWidget(cancel);
    row->addStretch(1);
    row->addWidget(confirm);
    confirm->setProperty("role", QStringLiteral("primary"));
    confirm->setDefault(true);
    return row;
}

struct SupplierFields {
    QLineEdit* name;
    QLineEdit* phone;
    QLineEdit* telegram;
    QCheckBox* juridical;
};

SupplierInput typedSupplier(const SupplierFields& fields) {
    return {fields.name->text(), fields.phone->text(), fields.telegram->text(), fields.juridical->isChecked()};
}

// What the form shows as it opens is none of the user's work: only a change of it is kept,
// and a kept one is shown only while the form still shows what it opened with.
void keepTypedSupplier(QWidget* dialog, SessionDrafts& drafts, const QString& key, SupplierFields fields,
                       SupplierInput opened) {
    drafts.watch(dialog, key, [fields, opened]() -> std::optional<QString> {
        const SupplierInput typed = typedSupplier(fields);
        if (typed == opened)
            return std::nullopt;
        return QString::fromUtf8(toolkit::json::toBytes(updateSupplierBody(typed)));
    });
    [](QPointer<QWidget> self, SessionDrafts& drafts, QString key, SupplierFields fields,
       SupplierInput opened) -> QCoro::Task<void> {
        QCoro::Task<std::optional<QString>> taking = drafts.takeDraft(key);
        const std::optional<QString> kept = co_await taking;
        if (!self || !kept || typedSupplier(fields) != opened)
            co_return;
        try {
            const boost::json::value value = toolkit::json::parse(kept->toUtf8());
            const toolkit::json::Reader draft(value, "supplier draft");
            fields.name->setText(draft.text("name"));
            fields.phone->setText(draft.text("phoneNumber"));
            fields.telegram->setText(draft.text("telegram"));
            fields.juridical->setChecked(draft.boolean("juridical"));
        } catch (const std::exception& error) {
            qCWarning(lcSupplierDialogs) << "an unreadable kept supplier is dropped:" << error.what();
        }
    }(dialog, drafts, key, fields, std::move(opened));
}

}  // namespace

QString supplierEditDraftKey(const QString& supplierId) {
    // Hex keeps any id a single key of the store, whatever characters it holds.
    return QStringLiteral("supplier_edit_draft_") + QString::fromLatin1(supplierId.toUtf8().toHex());
}

AddSupplierDialog::AddSupplierDialog(const Tr& tr, Save save, QWidget* parent, SessionDrafts* drafts)
    : AppDialog(QString(), parent), m_save(std::move(save)) {
    setObjectName(QStringLiteral("addSupplierDialog"));
    setTitle(tr.text(QStringLiteral("add_supplier")));
    QVBoxLayout* layout = content();
    QLabel* title = titleLabel();
    title->setObjectName(QStringLiteral("dialogTitle"));
    m_name =
        supplierField(this, QStringLiteral("supplierName"), tr.text(QStringLiteral("name")), QStringLiteral("person"));
    m_phone = supplierField(this, QStringLiteral("supplierPhone"), tr.text(QStringLiteral("phone_number")),
                            QStringLiteral("phone"));
    installInputFilters(m_phone, {AllowFilter{QRegularExpression(QStringLiteral("[0-9]"))}});
    m_telegram = supplierField(this, QStringLiteral("supplierTelegram"), tr.text(QStringLiteral("telegram")),
                               QStringLiteral("send"));
    m_juridical = new QCheckBox(tr.text(QStringLiteral("juridical")), this);
    m_juridical->setObjectName(QStringLiteral("supplierJuridical"));
    for (QWidget* field : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_phone),
                           static_cast<QWidget*>(m_telegram), static_cast<QWidget*>(m_juridical)})
        layout->addWidget(field);
    auto* cancel = new QPushButton(tr.text(QStringLiteral("cancel")), this);
    cancel->setObjectName(QStringLiteral("supplierCancel"));
    auto* add = new QPushButton(tr.text(QStringLiteral("add")), this);
    add->setObjectName(QStringLiteral("supplierAdd"));
    layout->addLayout(supplierButtons(cancel, add));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this, add] {
        SupplierInput input{m_name->text(), m_phone->text(), m_telegram->text(), m_juridical->isChecked()};
        submitForm(*this, *add, [this, input] { return m_save(input); });
    });
    if (drafts)
        keepTypedSupplier(this, *drafts, QString::fromLatin1(kSupplierDraftKey),
                          {m_name, m_phone, m_telegram, m_juridical}, SupplierInput{});
}

EditSupplierDialog::EditSupplierDialog(Tr& tr, ApiClient& client, const SupplierModel& supplier,
                                       std::function<void()> onSaved, QWidget* parent, SessionDrafts* drafts)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_client(client),
      m_supplierId(supplier.id),
      m_onSaved(std::move(onSaved)) {
    setObjectName(QStringLiteral("editSupplierDialog"));
    setTitle(tr.text(QStringLiteral("edit_supplier")));
    QVBoxLayout* layout = content();
    QLabel* title = titleLabel();
    title->setObjectName(QStringLiteral("dialogTitle"));
    auto addField = [&](const QString& objectName, const QString& label, const QString& value) {
        layout->addWidget(new QLabel(label, this));
        auto* field = new QLineEdit(value, this);
        field->setObjectName(objectName);
        layout->addWidget(field);
        return field;
    };
    m_name = addField(QStringLiteral("supplierName"), tr.text(QStringLiteral("name")), supplier.name);
    m_phone = addField(QStringLiteral("supplierPhone"), tr.text(QStringLiteral("phone_number")), supplier.phoneNumber);
    m_telegram = addField(QStringLiteral("supplierTelegram"), tr.text(QStringLiteral("telegram")), supplier.telegram);
    m_juridical = new QCheckBox(tr.text(QStringLiteral("juridical")), this);
    m_juridical->setObjectName(QStringLiteral("supplierJuridical"));
    m_juridical->setChecked(supplier.juridical);
    layout->addWidget(m_juridical);
    m_error = plainLabel(QString(), this, QStringLiteral("supplierError"), LabelWrap::Words);

    m_error->hide();
    layout->addWidget(m_error);
    auto* cancel = new QPushButton(tr.text(QStringLiteral("cancel")), this);
    cancel->setObjectName(QStringLiteral("supplierCancel"));
    m_saveButton = new QPushButton(tr.text(QStringLiteral("save")), this);
    m_saveButton->setObjectName(QStringLiteral("supplierSave"));
    layout->addLayout(supplierButtons(cancel, m_saveButton));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    if (drafts) {
        const SupplierFields fields{m_name, m_phone, m_telegram, m_juridical};
        keepTypedSupplier(this, *drafts, supplierEditDraftKey(m_supplierId), fields, typedSupplier(fields));
    }
}

QCoro::Task<void> EditSupplierDialog::save() {
    QPointer<EditSupplierDialog> self(this);
    // One save at a time: the button stays off until the answer.
    m_saveButton->setEnabled(false);
    m_error->hide();
    SupplierInput input{m_name->text(), m_phone->text(), m_telegram->text(), m_juridical->isChecked()};
    QString failure;
    try {
        QCoro::Task<void> sent = updateSupplier(m_client, m_supplierId, std::move(input));
        co_await sent;
    } catch (const std::exception& error) {
        qCWarning(lcSupplierDialogs).noquote() << "Error updating supplier: " + QString::fromUtf8(error.what());
        failure = failureText(m_tr.text(QStringLiteral("supplier.update_error")), std::current_exception(), m_tr);
    }
    if (!self)
        co_return;
    m_saveButton->setEnabled(true);
    if (!failure.isEmpty()) {
        m_error->setText(failure);
        m_error->show();
        co_return;
    }
    std::function<void()> onSaved = m_onSaved;
    accept();
    if (onSaved)
        onSaved();
}

namespace {

// The supplier of the dialog that other features open by name; answers the failure's text.
QCoro::Task<std::optional<QString>> sendSupplier(ApiClient& client, const Tr& tr, SupplierInput input) {
    std::exception_ptr failure;
    try {
        QCoro::Task<void> sent = createSupplier(client, std::move(input));
        co_await sent;
    } catch (const std::exception& error) {
        qCWarning(lcSupplierDialogs).noquote()
            << QString::fromUtf8("❌ Supplier saqlashda xatolik: ") + QString::fromUtf8(error.what());
        failure = std::current_exception();
    }
    if (!failure)
        co_return std::nullopt;
    co_return failureText(tr.text(QStringLiteral("supplier.add_error")), failure);
}

}  // namespace

QCoro::Task<bool> showAddSupplierDialog(QWidget* context, ApiClient& client, const Tr& tr, SessionDrafts* drafts) {
    QPointer<QWidget> window(context ? context->window() : nullptr);
    auto* dialog = new AddSupplierDialog(
        tr, [&client, &tr](SupplierInput input) { return sendSupplier(client, tr, std::move(input)); }, window, drafts);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    if (result != QDialog::Accepted)
        co_return false;
    const QString banner = tr.text(QStringLiteral("Ta'minotchi muvaffaqiyatli qo‘shildi!"));
    if (window)
        NoticeBar::show(window, QString(), banner, NoticeBar::kGreen, NoticeBar::Edge::Top, std::chrono::seconds(3),
                        QStringLiteral("supplierAddedNotice"), QStringLiteral("check_circle"));
    co_return true;
}

void showEditSupplierDialog(Tr& tr, ApiClient& client, QWidget* context, std::function<void()> onSaved,
                            const SupplierModel& supplier, SessionDrafts* drafts) {
    auto* dialog =
        new EditSupplierDialog(tr, client, supplier, std::move(onSaved), context ? context->window() : nullptr, drafts);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->show();
}

}  // namespace kavsar::suppliers
