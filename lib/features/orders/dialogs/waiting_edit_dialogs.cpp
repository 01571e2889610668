#include "features/orders/dialogs/waiting_edit_dialogs.h"

#include "core/translation/tr.h"
#include "features/orders/cars/service/car_requests.h"
#include "features/orders/dialogs/workflow_dialog_ui.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::orders {

namespace {

constexpr int kReasonLimit = 500;
const QColor kShortRed = QColor::fromRgba(0xFFDC2626);
const QColor kEmptyOrange = QColor::fromRgba(0xFFEA580C);

QString dialogKey(const char* name) {
    return QStringLiteral("workflow_dialog.") + QString::fromLatin1(name);
}

// A text field of `lines` lines whose text is `comment`'s, written back on every change.
QPlainTextEdit* commentEdit(WorkflowComment& comment, int lines, const QString& name, QWidget* parent) {
    auto* edit = new QPlainTextEdit(comment.text(), parent);
    edit->setObjectName(name);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 12);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, owner = QPointer<WorkflowComment>(&comment)] {
        if (owner)
            owner->setText(edit->toPlainText());
    });
    return edit;
}

void bindHint(QPlainTextEdit& edit, const Tr& tr, const QString& hintKey) {
    followLanguage(edit, tr, [&edit, &tr, hintKey] { edit.setPlaceholderText(tr.text(hintKey)); });
}

// The dialog's comment, `lines` high with `hintKey` inside while empty, in a field under
// `labelKey` with the notes icon.
struct CommentField {
    QPlainTextEdit* text;
    WorkflowField* field;
};

CommentField commentField(Tr& tr, WorkflowComment& comment, int lines, const QString& name, const QString& hintKey,
                          const QString& labelKey, QWidget* parent) {
    QPlainTextEdit* text = commentEdit(comment, lines, name, parent);
    bindHint(*text, tr, hintKey);
    auto* field = new WorkflowField(text, {}, QStringLiteral("notes"), parent);
    bindText(*field->label(), tr, labelKey);
    return {text, field};
}

void limitLength(QPlainTextEdit& edit, int limit) {
    QObject::connect(&edit, &QPlainTextEdit::textChanged, &edit, [&edit, limit] {
        const QString text = edit.toPlainText();
        if (text.size() <= limit)
            return;
        QTextCursor cursor = edit.textCursor();
        const int position = std::min(cursor.position(), limit);
        edit.setPlainText(text.left(limit));
        cursor = edit.textCursor();
        cursor.setPosition(position);
        edit.setTextCursor(cursor);
    });
}

// The car drop-down: starts on `carId` when the business has that car, else on nothing;
// choosing a car makes its id `carId`.
QComboBox* carDropDown(Tr& tr, const QList<WorkflowCarEntry>& cars, std::optional<QString>& carId,
                       const QString& hintKey, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("workflowCar"));
    for (const WorkflowCarEntry& car : cars)
        box->addItem(car.label, car.id);
    box->setCurrentIndex(carId ? box->findData(*carId) : -1);
    followLanguage(*box, tr, [box, &tr, hintKey] { box->setPlaceholderText(tr.text(hintKey)); });
    QObject::connect(box, &QComboBox::activated, box, [box, &carId](int index) {
        if (index >= 0)
            carId = box->itemData(index).toString();
    });
    return box;
}

QWidget* dialogHeader(Tr& tr, const QString& icon, const QString& titleKey, const char* subtitleKey, QWidget* parent) {
    auto* header = new WorkflowDialogHeader(icon, {}, {}, {kWorkflowBlue, "blue"}, parent);
    bindText(*header->title(), tr, titleKey);
    bindText(*header->subtitle(), tr, dialogKey(subtitleKey));
    return header;
}

WorkflowDialogButtons* dialogButtons(Tr& tr, AppDialog& dialog, std::function<void()> onConfirm,
                                     const QString& cancelKey, const QString& confirmKey, const QString& confirmIcon) {
    auto* buttons =
        new WorkflowDialogButtons([&dialog] { dialog.reject(); }, std::move(onConfirm), {}, {}, confirmIcon, &dialog);
    bindText(*buttons->cancel(), tr, cancelKey);
    bindText(*buttons->confirm(), tr, confirmKey);
    return buttons;
}

QString decimalText(double value) {
    return QString::fromStdString(toolkit::json::formatDecimal(value));
}

std::optional<double> readQuantity(const QString& text) {
    QString clean = text.trimmed();
    clean.replace(u',', u'.');
    return toolkit::numbers::read(clean, {.decimalSeparator = u'.', .groupSeparator = {}, .exponent = false});
}

// The cars of the business, none when they do not load.
QCoro::Task<QList<WorkflowCarEntry>> carEntries(ApiClient& client, const Tr& tr) {
    QCoro::Task<std::optional<QList<boost::json::object>>> loading = fetchCars(client);
    const std::optional<QList<boost::json::object>> cars = co_await loading;
    QList<WorkflowCarEntry> entries;
    for (const boost::json::object& car : cars.value_or(QList<boost::json::object>()))
        entries.append(workflowCarEntry(car, tr));
    co_return entries;
}

// `dialog` opened and, once closed, let go; whether it was accepted and is still there to read.
QCoro::Task<bool> acceptedThenDropped(QPointer<QDialog> dialog) {
    dialog->open();
    DialogResult closed{dialog.data()};
    const int result = co_await closed;
    if (!dialog)
        co_return false;
    dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

// The cars read, then the dialog `make` builds from them over `context` shown; `accepted` is
// handed the dialog when it was accepted.
template <typename Dialog>
QCoro::Task<void> showOverCars(ApiClient& client, Tr& tr, QWidget* context,
                               std::function<Dialog*(const QList<WorkflowCarEntry>& cars, QWidget* parent)> make,
                               std::function<void(Dialog& dialog)> accepted) {
    QPointer<QWidget> caller(context);
    QCoro::Task<QList<WorkflowCarEntry>> loading = carEntries(client, tr);
    const QList<WorkflowCarEntry> cars = co_await loading;
    if (!caller)
        co_return;
    QPointer<Dialog> dialog = make(cars, caller);
    QCoro::Task<bool> closing = acceptedThenDropped(dialog.data());
    const bool wasAccepted = co_await closing;
    if (wasAccepted && dialog)
        accepted(*dialog);
}

}  // namespace

WorkflowCarEntry workflowCarEntry(const boost::json::object& car, const Tr& tr) {
    const auto text = [&car](const char* name) -> std::optional<QString> {
        const boost::json::value* value = car.if_contains(name);
        if (!value || value->is_null())
            return std::nullopt;
        return toolkit::json::anyAsText(*value);
    };
    return {text("id").value_or(QString()), text("model").value_or(tr.text(dialogKey("car_default"))) +
                                                QStringLiteral(" • ") + text("carNumber").value_or(QString())};
}

bool isStockErrorMessage(const QString& text) {
    return text.toUpper().contains(QLatin1String("NOT ENOUGH PRODUCT"));
}

QString stockErrorDescription(const QString& text, const Tr& tr) {
    return isStockErrorMessage(text) ? tr.text(dialogKey("products.stock_explanation")) : text;
}

QString productKey(const WaitingProductUpdate& line) {
    return line.productId + u'-' + line.productTypePriceId + u'-' + line.productName;
}

ReasonDialog::ReasonDialog(Tr& tr, WorkflowComment& comment, QWidget* parent) : AppDialog(QString(), parent), m_tr(tr) {
    setObjectName(QStringLiteral("workflowReasonDialog"));
    setMaximumWidth(500);
    QVBoxLayout* column = content();
    column->setSpacing(14);
    column->addWidget(
        dialogHeader(tr, QStringLiteral("edit_note"), dialogKey("reason.title"), "reason.subtitle", this));
    const CommentField reason = commentField(tr, comment, 5, QStringLiteral("workflowReasonComment"),
                                             dialogKey("reason.hint"), dialogKey("reason.label"), this);
    m_text = reason.text;
    m_field = reason.field;
    limitLength(*m_text, kReasonLimit);
    column->addWidget(m_field);
    column->addWidget(dialogButtons(
        tr, *this, [this] { confirm(); }, dialogKey("cancel"), dialogKey("confirm"), QStringLiteral("check")));
    m_text->setFocus();
}

void ReasonDialog::confirm() {
    if (m_text->toPlainText().trimmed().isEmpty()) {
        m_field->setError(m_tr.text(dialogKey("reason.required")));
        return;
    }
    accept();
}

DescriptionAndCarDialog::DescriptionAndCarDialog(Tr& tr, WorkflowComment& comment, const QList<WorkflowCarEntry>& cars,
                                                 std::optional<QString> carId, QWidget* parent)
    : AppDialog(QString(), parent), m_carId(std::move(carId)) {
    setObjectName(QStringLiteral("workflowDeliveryDialog"));
    setMaximumWidth(500);
    QVBoxLayout* column = content();
    column->setSpacing(14);
    column->addWidget(
        dialogHeader(tr, QStringLiteral("local_shipping"), dialogKey("delivery.title"), "delivery.subtitle", this));
    column->addWidget(commentField(tr, comment, 3, QStringLiteral("workflowDeliveryComment"),
                                   dialogKey("delivery.comment_hint"), dialogKey("delivery.comment"), this)
                          .field);
    QComboBox* box = carDropDown(
        tr, cars, m_carId, cars.isEmpty() ? dialogKey("delivery.no_cars_hint") : dialogKey("delivery.car_hint"), this);
    auto* carField = new WorkflowField(box, {}, QStringLiteral("directions_car"), this);
    bindText(*carField->label(), tr, dialogKey("delivery.car"));
    column->addWidget(carField);
    if (cars.isEmpty()) {
        QLabel* note = plainLabel({}, this, LabelWrap::Words);
        note->setObjectName(QStringLiteral("workflowNoCars"));
        bindText(*note, tr, dialogKey("delivery.no_cars"));
        column->addWidget(note);
    }
    column->addWidget(dialogButtons(
        tr, *this, [this] { accept(); }, dialogKey("cancel"), dialogKey("confirm"), QStringLiteral("check")));
}

EditProductDialog::EditProductDialog(Tr& tr, const AppNumberFormatter& money, WorkflowComment& comment,
                                     WorkflowProductLines lines, std::optional<QString> stockError,
                                     const QList<WorkflowCarEntry>& cars, std::optional<QString> carId, QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_money(money),
      m_lines(std::move(lines)),
      m_hasStockError(stockError.has_value()),
      m_carId(std::move(carId)) {
    setObjectName(QStringLiteral("workflowProductsDialog"));
    setMaximumWidth(650);
    QVBoxLayout* column = content();
    column->setSpacing(12);
    column->addWidget(dialogHeader(tr, QStringLiteral("inventory_2"), QStringLiteral("dialog.edit_products.title"),
                                   "products.subtitle", this));

    QScrollArea* scroll = framelessScroll(this);
    auto* middle = new QWidget(scroll);
    auto* inner = flushColumn(middle, 12);
    if (stockError) {
        auto* box = new QWidget(middle);
        auto* boxColumn = flushColumn(box);
        QLabel* heading = plainLabel(QString(), box, QStringLiteral("workflowStockHeading"));
        bindText(*heading, tr, dialogKey("products.stock_heading"));
        QLabel* description = plainLabel({}, box, LabelWrap::Words);
        description->setObjectName(QStringLiteral("workflowStockError"));
        followLanguage(*description, tr, [description, &tr, text = *stockError] {
            description->setText(stockErrorDescription(text, tr));
        });
        boxColumn->addWidget(heading);
        boxColumn->addWidget(description);
        inner->addWidget(new WorkflowDialogPanel(box, QStringLiteral("short"), middle));
    }
    inner->addWidget(commentField(tr, comment, 2, QStringLiteral("workflowProductsComment"),
                                  dialogKey("products.comment_hint"), QStringLiteral("dialog.note.label"), middle)
                         .field);
    auto* carField = new WorkflowField(carDropDown(tr, cars, m_carId, dialogKey("products.car_hint"), middle), {},
                                       QStringLiteral("local_shipping"), middle);
    bindText(*carField->label(), tr, QStringLiteral("dialog.select_car.label"));
    inner->addWidget(carField);
    m_count = plainLabel(QString(), middle, QStringLiteral("workflowProductsCount"));
    inner->addWidget(m_count);
    m_rowsColumn = new QVBoxLayout;
    m_rowsColumn->setSpacing(8);
    inner->addLayout(m_rowsColumn);
    m_emptyText = plainLabel({}, middle, LabelWrap::Words);
    m_emptyText->setObjectName(QStringLiteral("workflowProductsEmpty"));
    m_empty = new WorkflowDialogPanel(m_emptyText, QStringLiteral("empty"), middle);
    inner->addWidget(m_empty);
    inner->addStretch(1);
    scroll->setWidget(middle);
    column->addWidget(scroll, 1);
    for (int index = 0; index < m_lines.size(); ++index)
        addRow(index);
    column->addWidget(dialogButtons(
        tr, *this, [this] { save(); }, QStringLiteral("dialog.cancel"), QStringLiteral("dialog.save"),
        QStringLiteral("save")));
    followLanguage(*this, tr, [this] { describe(); });
}

bool EditProductDialog::isShort(const WaitingProductUpdate& line) const {
    const double available = line.availableAmount ? *line.availableAmount : line.amount.value_or(0.0);
    return m_hasStockError && line.quantity > available;
}

void EditProductDialog::addRow(int index) {
    const WaitingProductUpdate& line = m_lines.at(index);
    const bool lineShort = isShort(line);
    auto* frame = new QFrame(m_count->parentWidget());
    frame->setObjectName(QStringLiteral("workflowProductRow"));
    frame->setProperty("short", lineShort);
    auto* row = insetRow(frame, 12, 10);
    auto* texts = new QVBoxLayout;
    QLabel* name = plainLabel({}, frame, LabelWrap::Words);
    name->setObjectName(QStringLiteral("workflowProductName"));
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    QLabel* caption = plainLabel({}, frame, LabelWrap::Words);
    caption->setObjectName(QStringLiteral("workflowProductCaption"));
    texts->addWidget(name);
    texts->addWidget(caption);
    row->addLayout(texts, 1);
    auto* quantity = new QLineEdit(decimalText(line.quantity), frame);
    quantity->setObjectName(QStringLiteral("workflow-product-") + productKey(line));
    quantity->setAlignment(Qt::AlignCenter);
    quantity->setFrame(false);
    quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    quantity->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), quantity));
    auto* field = new WorkflowField(quantity, {}, {}, frame);
    field->setFixedWidth(105);
    bindText(*field->label(), m_tr, dialogKey("products.quantity"));
    row->addWidget(field);
    if (lineShort) {
        auto* remove = new QToolButton(frame);
        remove->setObjectName(QStringLiteral("workflowProductRemove"));
        AppStyle::setIcon(*remove, QStringLiteral("delete"), kShortRed, 20);
        bindToolTip(*remove, m_tr, dialogKey("products.remove"));
        connect(remove, &QToolButton::clicked, this, [this, frame] { removeRow(frame); });
        row->addWidget(remove);
    }
    connect(quantity, &QLineEdit::textEdited, this,
            [this, frame](const QString& text) { quantityEdited(frame, text); });
    m_rowsColumn->addWidget(frame);
    m_rows.append({frame, caption, quantity, field});
}

void EditProductDialog::removeRow(QFrame* frame) {
    for (qsizetype index = 0; index < m_rows.size(); ++index) {
        if (m_rows.at(index).frame != frame)
            continue;
        m_rows.removeAt(index);
        m_lines.removeAt(index);
        frame->hide();
        frame->deleteLater();
        describe();
        return;
    }
}

void EditProductDialog::quantityEdited(QFrame* frame, const QString& text) {
    for (qsizetype index = 0; index < m_rows.size(); ++index) {
        if (m_rows.at(index).frame != frame)
            continue;
        WaitingProductUpdate& line = m_lines[index];
        line.quantity = readQuantity(text).value_or(0.0);
        line.totalPrice = line.quantity * line.salePrice;
        describe();
        return;
    }
}

void EditProductDialog::describe() {
    m_count->setText(
        m_tr.text(dialogKey("products.count")).replace(QLatin1String("{count}"), QString::number(m_lines.size())));
    m_empty->setVisible(m_lines.isEmpty());
    m_emptyText->setText(m_tr.text(dialogKey(m_triedEmpty ? "products.keep_one" : "products.none")));
    for (qsizetype index = 0; index < m_rows.size(); ++index) {
        const WaitingProductUpdate& line = m_lines.at(index);
        const Row& row = m_rows.at(index);
        row.frame->findChild<QLabel*>(QStringLiteral("workflowProductName"))
            ->setText(line.productName.isEmpty() ? m_tr.text(dialogKey("products.unknown")) : line.productName);
        const double available = line.availableAmount ? *line.availableAmount : line.amount.value_or(0.0);
        if (isShort(line)) {
            row.caption->setText(m_tr.text(dialogKey("products.short_line"))
                                     .replace(QLatin1String("{available}"), workflowNumber(available))
                                     .replace(QLatin1String("{needed}"), workflowNumber(line.quantity)));
        } else {
            row.caption->setText(
                m_tr.text(dialogKey("products.line"))
                    .replace(QLatin1String("{price}"), workflowMoney(m_tr, m_money, line.salePrice))
                    .replace(QLatin1String("{total}"), workflowMoney(m_tr, m_money, line.salePrice * line.quantity)));
        }
        if (!row.field->error().isEmpty())
            row.field->setError(m_tr.text(dialogKey("products.invalid")));
    }
}

void EditProductDialog::save() {
    if (m_lines.isEmpty()) {
        m_triedEmpty = true;
        describe();
        return;
    }
    bool valid = true;
    for (const Row& row : std::as_const(m_rows)) {
        const std::optional<double> quantity = readQuantity(row.quantity->text());
        const bool fine = quantity && *quantity > 0.0;
        row.field->setError(fine ? QString() : m_tr.text(dialogKey("products.invalid")));
        valid = valid && fine;
    }
    if (valid)
        accept();
}

QCoro::Task<void> showReasonDialog(QWidget* context, Tr& tr, std::function<void()> onConfirm,
                                   WorkflowComment& comment) {
    QPointer<ReasonDialog> dialog = new ReasonDialog(tr, comment, context);
    QCoro::Task<bool> closing = acceptedThenDropped(dialog.data());
    const bool accepted = co_await closing;
    if (accepted)
        onConfirm();
}

QCoro::Task<void> showDescriptionAndCarDialog(ApiClient& client, Tr& tr, QWidget* context, WorkflowComment& comment,
                                              std::optional<QString> carId,
                                              std::function<void(std::optional<QString>)> onConfirm) {
    return showOverCars<DescriptionAndCarDialog>(
        client, tr, context,
        [&tr, &comment, carId](const QList<WorkflowCarEntry>& cars, QWidget* parent) {
            return new DescriptionAndCarDialog(tr, comment, cars, carId, parent);
        },
        [onConfirm](DescriptionAndCarDialog& dialog) { onConfirm(dialog.carId()); });
}

QCoro::Task<void> showEditProductDialog(ApiClient& client, Tr& tr, const AppNumberFormatter& money, QWidget* context,
                                        WorkflowComment& comment, WorkflowProductLines& lines,
                                        std::optional<QString> stockError, std::optional<QString> carId,
                                        std::function<void(std::optional<QString>)> onSave) {
    return showOverCars<EditProductDialog>(
        client, tr, context,
        [&tr, &money, &comment, &lines, stockError = std::move(stockError), carId](const QList<WorkflowCarEntry>& cars,
                                                                                   QWidget* parent) {
            return new EditProductDialog(tr, money, comment, lines, stockError, cars, carId, parent);
        },
        [&lines, onSave](EditProductDialog& dialog) {
            lines = dialog.lines();
            onSave(dialog.carId());
        });
}

}  // namespace kavsar::orders
