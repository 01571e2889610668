#include "features/leads/create/lid_create_dialogs.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/leads/create/lead_field_types.h"
#include "features/leads/edits/lid_edits.h"
#include "features/leads/managers/lid_manager_session.h"
#include "features/leads/page/lids_page_state.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcorosignal.h>

namespace kavsar::leads {

namespace {

QLabel* helpLine(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent);
    label->setProperty("lidText", "caption");
    return label;
}

void setLines(QPlainTextEdit* editor, int fewest, int most) {
    const int line = editor->fontMetrics().lineSpacing();
    editor->setMinimumHeight(line * fewest + 12);
    editor->setMaximumHeight(line * most + 12);
}

}  // namespace

LidValues collectManualValues(const QList<LidField>& fields, const QHash<QString, QString>& texts) {
    LidValues values;
    for (const LidField& field : fields) {
        const QString text = texts.value(field.id).trimmed();
        if (!text.isEmpty())
            setLidValue(values, field.id, text);
    }
    return values;
}

// --- manual creation ---------------------------------------------------------------------

ManualLidDialog::ManualLidDialog(QList<LidStatus> statuses, QList<LidSource> sources, QList<LidResponsibleUser> users,
                                 QList<LidField> fields, std::optional<QString> statusFilterId,
                                 std::optional<QString> sourceFilterId, const Tr& tr, QWidget* parent)
    : LidSavingDialog(QString(), tr, parent),
      m_fields(std::move(fields)),
      m_status(new QComboBox(this)),
      m_source(new QComboBox(this)),
      m_name(new QLineEdit(this)),
      m_description(new QPlainTextEdit(this)) {
    bindLeadTitle(*this, tr, "create_title");
    setObjectName(QStringLiteral("lidManualDialog"));
    QScrollArea* scroll = framelessScroll(this);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    scroll->setWidget(body);
    scroll->setMinimumSize(480, 420);
    content()->addWidget(scroll, 1);

    column->addWidget(leadLabel(tr, "status_label", body));
    m_status->setObjectName(QStringLiteral("lidManualStatus"));
    for (const LidStatus& status : statuses)
        m_status->addItem(status.name, status.id);
    const int statusIndex = statusFilterId ? m_status->findData(*statusFilterId) : -1;
    m_status->setCurrentIndex(statusIndex >= 0 ? statusIndex : (statuses.isEmpty() ? -1 : 0));
    column->addWidget(m_status);

    column->addWidget(leadLabel(tr, "source_label", body));
    m_source->setObjectName(QStringLiteral("lidManualSource"));
    for (const LidSource& source : sources)
        m_source->addItem(source.name, source.id);
    const int sourceIndex = sourceFilterId ? m_source->findData(*sourceFilterId) : -1;
    m_source->setCurrentIndex(sourceIndex >= 0 ? sourceIndex : (sources.isEmpty() ? -1 : 0));
    column->addWidget(m_source);

    column->addWidget(leadLabel(tr, "lead_name", body));
    m_name->setObjectName(QStringLiteral("lidManualName"));
    column->addWidget(m_name);

    if (!users.isEmpty()) {
        column->addWidget(leadLabel(tr, "responsible", body));
        m_responsible = new QComboBox(body);
        m_responsible->setObjectName(QStringLiteral("lidManualResponsible"));
        m_responsible->addItem(leadText(tr, "unassigned"), QString());
        for (const LidResponsibleUser& user : users)
            m_responsible->addItem(user.name.isEmpty() ? user.id : user.name, user.id);
        column->addWidget(m_responsible);
    }

    column->addWidget(leadLabel(tr, "description_label", body));
    m_description->setObjectName(QStringLiteral("lidManualDescription"));
    setLines(m_description, 3, 6);
    column->addWidget(m_description);

    if (!m_fields.isEmpty()) {
        QLabel* heading = leadLabel(tr, "fields_heading", body);
        heading->setProperty("lidText", "heading");
        column->addWidget(heading);
        for (const LidField& field : m_fields) {
            m_texts.insert(field.id, QString());
            column->addWidget(buildFieldInput(field, body));
        }
    }
    column->addStretch(1);

    QPushButton* add = addCancelAndSave(QStringLiteral("lidManualCancel"), "add", QStringLiteral("lidManualAdd"));
    connect(add, &QPushButton::clicked, this, [this] {
        if (m_status->currentIndex() < 0 || m_source->currentIndex() < 0 || !m_onSave)
            return;
        save([onSave = m_onSave, made = result()] { return onSave(made); });
    });
    resize(560, 640);
}

QWidget* ManualLidDialog::buildFieldInput(const LidField& field, QWidget* parent) {
    const Tr& tr = texts();
    auto* part = new QWidget(parent);
    auto* column = insetColumn(part, 0, 4);
    QLabel* name = plainLabel(field.name, part);
    column->addWidget(name);
    const QString type = normalizeFieldType(field.valueType);
    const QString id = field.id;
    if (type == QLatin1String("SELECT") && !field.options.isEmpty()) {
        auto* box = new QComboBox(part);
        box->setObjectName(QStringLiteral("lidManualField"));
        box->addItems(field.options);
        box->setCurrentIndex(-1);
        connect(box, &QComboBox::currentTextChanged, this, [this, id](const QString& text) { m_texts[id] = text; });
        column->addWidget(box);
        column->addWidget(helpLine(leadText(tr, "choose"), part));
        m_inputs.insert(id, box);
        return part;
    }
    auto* line = new QLineEdit(part);
    line->setObjectName(QStringLiteral("lidManualField"));
    if (type == QLatin1String("NUMBER")) {
        line->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        line->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]*[.,]?[0-9]*")), line));
    } else if (type == QLatin1String("PHONE")) {
        line->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9+()\\- ]*")), line));
    }
    connect(line, &QLineEdit::textChanged, this, [this, id](const QString& text) { m_texts[id] = text; });
    auto* row = new QHBoxLayout;
    row->addWidget(line, 1);
    if (type == QLatin1String("DATE")) {
        line->setReadOnly(true);
        auto* pick = iconToolButton(part, QStringLiteral("lidManualFieldDate"), QStringLiteral("calendar_month"),
                                    QColor(0x25, 0x63, 0xEB), 18, tr, QStringLiteral("lead_dialogs.pick_date"));
        row->addWidget(pick);
        connect(pick, &QToolButton::clicked, this, [this, line] {
            [](QPointer<ManualLidDialog> self, QPointer<QLineEdit> target) -> QCoro::Task<void> {
                auto* picker = new AppDialog(QString(), self);
                bindLeadTitle(*picker, self->texts(), "pick_date");
                picker->setModal(true);
                auto* calendar = new QCalendarWidget(picker);
                const QDate today = QDate::currentDate();
                calendar->setDateRange(QDate(1900, 1, 1), QDate(today.year() + 10, 1, 1));
                calendar->setSelectedDate(today);
                picker->content()->addWidget(calendar);
                QObject::connect(calendar, &QCalendarWidget::activated, picker, &QDialog::accept);
                auto* ok = new QPushButton(picker);
                ok->setAutoDefault(false);
                bindText(*ok, self->texts(), QStringLiteral("lead_dialogs.choose"));
                QObject::connect(ok, &QPushButton::clicked, picker, &QDialog::accept);
                picker->content()->addWidget(ok, 0, Qt::AlignRight);
                QPointer<AppDialog> shown(picker);
                picker->show();
                const int result = co_await qCoro(picker, &QDialog::finished);
                if (!shown)
                    co_return;
                if (result == QDialog::Accepted && target)
                    target->setText(calendar->selectedDate().toString(QStringLiteral("yyyy-MM-dd")));
                shown->deleteLater();
            }(this, line);
        });
    }
    column->addLayout(row);
    const QString help =
        type == QLatin1String("SELECT") ? leadText(tr, "no_options") : tr.text(fieldTypeLabelKey(type));
    column->addWidget(helpLine(help, part));
    m_inputs.insert(id, line);
    return part;
}

void ManualLidDialog::setFieldText(const QString& fieldId, const QString& text) {
    QWidget* input = m_inputs.value(fieldId);
    if (auto* line = qobject_cast<QLineEdit*>(input))
        line->setText(text);
    else if (auto* box = qobject_cast<QComboBox*>(input))
        box->setCurrentText(text);
}

ManualLidFormResult ManualLidDialog::result() const {
    ManualLidFormResult made;
    made.lidStatusId = m_status->currentData().toString();
    made.sourceId = m_source->currentData().toString();
    made.userName = m_name->text().trimmed();
    if (m_responsible && !m_responsible->currentData().toString().isEmpty())
        made.responsibleUserId = m_responsible->currentData().toString();
    made.description = m_description->toPlainText().trimmed();
    made.values = collectManualValues(m_fields, m_texts);
    return made;
}

// --- field form --------------------------------------------------------------------------

LidFieldFormDialog::LidFieldFormDialog(std::optional<LidField> field, QString businessId, const Tr& tr, QWidget* parent)
    : LidSavingDialog(QString(), tr, parent),
      m_field(std::move(field)),
      m_businessId(std::move(businessId)),
      m_name(new QLineEdit(this)),
      m_type(new QComboBox(this)),
      m_selected(new QCheckBox(this)),
      m_optionsPart(new QWidget(this)),
      m_options(new QPlainTextEdit(m_optionsPart)) {
    bindLeadTitle(*this, tr, m_field ? "field_form_edit" : "field_form_new");
    setObjectName(QStringLiteral("lidFieldForm"));
    content()->addWidget(leadLabel(tr, "field_name", this));
    m_name->setObjectName(QStringLiteral("lidFieldFormName"));
    m_name->setText(m_field ? m_field->name : QString());
    content()->addWidget(m_name);
    content()->addWidget(leadLabel(tr, "field_type", this));
    m_type->setObjectName(QStringLiteral("lidFieldFormType"));
    for (const QString& type : fieldTypes())
        m_type->addItem(tr.text(fieldTypeLabelKey(type)), type);
    m_type->setCurrentIndex(m_type->findData(normalizeFieldType(m_field ? m_field->valueType : QString())));
    content()->addWidget(m_type);
    m_selected->setObjectName(QStringLiteral("lidFieldFormSelected"));
    m_selected->setChecked(m_field && m_field->tanlangan);
    bindText(*m_selected, tr, QStringLiteral("lead_dialogs.field_selected"));
    content()->addWidget(m_selected);
    auto* optionsColumn = flushColumn(m_optionsPart);
    optionsColumn->addWidget(leadLabel(tr, "field_options", m_optionsPart));
    m_options->setObjectName(QStringLiteral("lidFieldFormOptions"));
    m_options->setPlainText(m_field ? m_field->options.join(QChar('\n')) : QString());
    setLines(m_options, 3, 6);
    optionsColumn->addWidget(m_options);
    optionsColumn->addWidget(helpLine(leadText(tr, "field_options_help"), m_optionsPart));
    content()->addWidget(m_optionsPart);
    const auto showOptions = [this] {
        m_optionsPart->setVisible(m_type->currentData().toString() == QLatin1String("SELECT"));
        DialogFrame::growToContent(*this);
    };
    showOptions();
    connect(m_type, &QComboBox::currentIndexChanged, this, showOptions);
    QPushButton* save =
        addCancelAndSave(QStringLiteral("lidFieldFormCancel"), "save", QStringLiteral("lidFieldFormSave"));
    connect(save, &QPushButton::clicked, this, [this] {
        if (m_name->text().trimmed().isEmpty() || !m_onSave)
            return;
        LidSavingDialog::save([onSave = m_onSave, made = result()] { return onSave(made); });
    });
}

LidField LidFieldFormDialog::result() const {
    LidField made;
    made.id = m_field ? m_field->id : QString();
    made.name = m_name->text().trimmed();
    made.valueType = m_type->currentData().toString();
    made.tanlangan = m_selected->isChecked();
    if (made.valueType == QLatin1String("SELECT"))
        made.options = parseOptionsText(m_options->toPlainText());
    made.businessId = m_field && m_field->businessId ? m_field->businessId : std::optional<QString>(m_businessId);
    return made;
}

// --- the page's entries ------------------------------------------------------------------

QCoro::Task<void> createLid(LidsPageState& state) {
    QPointer<LidsPageState> page(&state);
    QCoro::Task<QString> reading = managerBusinessId(state);
    const QString businessId = co_await reading;
    if (!page || businessId.isEmpty())
        co_return;
    QList<LidSource> sources;
    for (const LidSource& source : page->sources)
        if (source.businessId == businessId)
            sources << source;
    const QList<LidStatus> statuses = page->availableStatuses();
    if (statuses.isEmpty()) {
        page->showSnack(leadText(page->tr(), "create_no_status"), true);
        co_return;
    }
    if (sources.isEmpty()) {
        page->showSnack(leadText(page->tr(), "create_no_source"), true);
        co_return;
    }
    auto* dialog = new ManualLidDialog(statuses, sources, page->responsibleUsers, page->fields, page->statusFilterId,
                                       page->sourceFilterId, page->tr(), page->host());
    bool created = false;
    dialog->setOnSave([page, businessId, &created](ManualLidFormResult made) -> QCoro::Task<void> {
        if (!page)
            return []() -> QCoro::Task<void> { co_return; }();
        return [](ApiClient* client, QString business, ManualLidFormResult form, bool* done) -> QCoro::Task<void> {
            LidService service(*client);
            QCoro::Task<void> sending = service.createManual(business, form.lidStatusId, form.sourceId, form.userName,
                                                             form.responsibleUserId, form.description, form.values);
            co_await sending;
            *done = true;
        }(&page->client(), businessId, std::move(made), &created);
    });
    QCoro::Task<int> running = runLidDialog(*page, dialog);
    co_await running;
    if (!created || !page)
        co_return;
    page->showSnack(leadText(page->tr(), "created"));
    QCoro::Task<void> loading = page->load();
    co_await loading;
}

QCoro::Task<void> showFieldManager(LidsPageState& state) {
    const PageManagerTexts texts{"lidFieldManager",    "fields_title",         nullptr,        "no_fields", "field_add",
                                 "field_delete_title", "field_delete_message", "dynamic_form", 0xFF2563EB};
    QCoro::Task<void> running = showPageManager<LidField>(
        state, texts, [](LidsPageState& owner) -> QList<LidField>& { return owner.fields; },
        [](const Tr& tr, const LidField& field) {
            QString line = tr.text(fieldTypeLabelKey(field.valueType));
            if (field.tanlangan)
                line += QStringLiteral(" | ") + leadText(tr, "field_selected");
            if (!field.options.isEmpty())
                line += QStringLiteral(" (") + field.options.join(QStringLiteral(", ")) + QChar(')');
            return line + QStringLiteral(" | ") +
                   leadText(tr, field.businessId.value_or(QString()).isEmpty() ? "field_standard" : "field_business");
        },
        [](LidService service, QString id) { return service.fetchFields(id); },
        [](std::weak_ptr<LidManagerSession<LidField>> weak, const LidManagerSession<LidField>& held,
           std::optional<LidField> edited) -> LidSavingDialog* {
            auto* form = new LidFieldFormDialog(edited, held.businessId, held.dialog->texts(), held.dialog);
            form->setOnSave([weak, edited](LidField made) {
                return saveForManager<LidField>(weak, [edited, made](LidService service, QString businessId) {
                    if (edited)
                        return service.editField(businessId, made, edited->id);
                    return service.createField(businessId, made.name, made.options, made.tanlangan, made.valueType);
                });
            });
            return form;
        },
        [](LidService service, QString id) { return service.deleteField(id); });
    co_await running;
}

}  // namespace kavsar::leads
