#include "features/leads/managers/lid_managers.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/leads/managers/lid_manager_session.h"
#include "features/leads/managers/status_palette.h"
#include "features/leads/page/lids_page_state.h"
#include "kit/style/app_style.h"
#include "kit/widgets/translated_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcorosignal.h>

namespace kavsar::leads {

QCoro::Task<QString> managerBusinessId(LidsPageState& state) {
    // Copied first: GCC 12 moves a member named in co_return out of its object.
    const QString known = state.businessId.value_or(QString());
    if (state.businessId) {
        if (known.isEmpty())
            state.showSnack(leadText(state.tr(), "no_business"), true);
        co_return known;
    }
    QPointer<LidsPageState> page(&state);
    QCoro::Task<QString> reading = state.client().userStorage().fetchBusinessID();
    const QString stored = co_await reading;
    if (!page)
        co_return QString();
    if (stored.isEmpty())
        page->showSnack(leadText(page->tr(), "no_business"), true);
    co_return stored;
}

namespace {

QLabel* chip(const QString& text, QWidget* parent, const QString& objectName) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setProperty("lidChip", true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A status's colour is the server's, any colour: its row's sort and kind chips are drawn in it.
QString statusChipSheet(const QColor& colour) {
    return QStringLiteral("QLabel#lidStatusSortChip, QLabel#lidStatusKindChip { color: %1; border: 1px solid %1; }")
        .arg(colour.name());
}

// The one-line form of a reason or a source under the texts given: an edit keeps the item's
// other fields and gives it the manager's business when it had none.
struct NameFormTexts {
    const char* formNew;
    const char* formEdit;
    const char* formLabel;
    const char* formHint;
};

template <typename T>
ManagerForm<T> nameForm(NameFormTexts texts, const Tr& tr,
                        std::function<QCoro::Task<void>(LidService, QString businessId, QString name)> create,
                        std::function<QCoro::Task<void>(LidService, QString businessId, T edited)> edit) {
    return [texts, &tr, create, edit](std::weak_ptr<LidManagerSession<T>> weak, const LidManagerSession<T>& held,
                                      std::optional<T> edited) -> LidSavingDialog* {
        auto* form = new LidNameFormDialog(edited ? texts.formEdit : texts.formNew, texts.formLabel, texts.formHint,
                                           edited ? edited->name : QString(), tr, held.dialog);
        form->setOnSave([weak, edited, create, edit](QString name) {
            return saveForManager<T>(weak, [edited, name, create, edit](LidService service, QString businessId) {
                if (!edited)
                    return create(service, businessId, name);
                T made = *edited;
                made.name = name;
                if (!made.businessId || made.businessId->isEmpty())
                    made.businessId = businessId;
                return edit(service, businessId, made);
            });
        });
        return form;
    };
}

// The preview of a status name on its colour, which may be any the server keeps.
QString previewSheet(const QColor& colour) {
    return QStringLiteral("QLabel#lidStatusFormPreview { background: %1; }").arg(colour.name());
}

// The form's swatches, each filled with the palette colour it offers.
QString swatchSheet() {
    QString sheet;
    for (const QString& colour : statusPalette())
        sheet += QStringLiteral("QToolButton#lidStatusFormColour[colour=\"%1\"] { background: %1; } ").arg(colour);
    return sheet;
}

}  // namespace

QCoro::Task<void> runManagerForm(LidSavingDialog* form, std::function<void(const QString&, bool)> message) {
    QPointer<LidSavingDialog> shown(form);
    QObject::connect(form, &LidSavingDialog::saveFailed, form, [message](const QString& text) {
        if (message)
            message(text, true);
    });
    form->show();
    co_await qCoro(form, &QDialog::finished);
    if (shown)
        shown->deleteLater();
}

// --- forms -------------------------------------------------------------------------------

LidNameFormDialog::LidNameFormDialog(const char* titleKey, const char* labelKey, const char* hintKey,
                                     const QString& name, const Tr& tr, QWidget* parent)
    : LidSavingDialog(QString(), tr, parent), m_field(new QLineEdit(this)) {
    bindLeadTitle(*this, tr, titleKey);
    setObjectName(QStringLiteral("lidNameForm"));
    content()->addWidget(leadLabel(tr, labelKey, this));
    m_field->setObjectName(QStringLiteral("lidNameFormField"));
    m_field->setText(name);
    if (hintKey)
        bindPlaceholder(*m_field, tr, QStringLiteral("lead_dialogs.") + QLatin1String(hintKey));
    content()->addWidget(m_field);
    QPushButton* save =
        addCancelAndSave(QStringLiteral("lidNameFormCancel"), "save", QStringLiteral("lidNameFormSave"));
    connect(save, &QPushButton::clicked, this, [this] {
        const QString trimmed = m_field->text().trimmed();
        if (trimmed.isEmpty() || !m_onSave)
            return;
        LidSavingDialog::save([onSave = m_onSave, trimmed] { return onSave(trimmed); });
    });
    m_field->setFocus();
}

LidStatusFormDialog::LidStatusFormDialog(QString businessId, int nextSort, std::optional<LidStatus> status,
                                         const Tr& tr, QWidget* parent)
    : LidSavingDialog(QString(), tr, parent),
      m_businessId(std::move(businessId)), m_nextSort(nextSort), m_status(std::move(status)),
      m_colour(normalizeHex(m_status ? m_status->color.value_or(QString()) : QString())
                   .value_or(statusPalette().constFirst())),
      m_name(new QLineEdit(this)), m_sort(new QLineEdit(this)), m_sale(new QCheckBox(this)),
      m_callback(new QCheckBox(this)), m_preview(new QLabel(this)), m_previewColour(new QLabel(this)) {
    bindLeadTitle(*this, tr, m_status ? "status_form_edit" : "status_form_new");
    setObjectName(QStringLiteral("lidStatusForm"));
    auto* subtitle = leadLabel(tr, "status_form_subtitle", this);
    subtitle->setProperty("lidText", "muted");
    content()->addWidget(subtitle);
    content()->addWidget(leadLabel(tr, "status_name", this));
    m_name->setObjectName(QStringLiteral("lidStatusFormName"));
    m_name->setText(m_status ? m_status->name : QString());
    content()->addWidget(m_name);
    content()->addWidget(leadLabel(tr, "status_sort", this));
    m_sort->setObjectName(QStringLiteral("lidStatusFormSort"));
    m_sort->setText(QString::number(m_status ? m_status->sort : m_nextSort));
    m_sort->setInputMethodHints(Qt::ImhDigitsOnly);
    content()->addWidget(m_sort);
    content()->addWidget(leadLabel(tr, "status_colour", this));
    setStyleSheet(swatchSheet());
    auto* palette = new QHBoxLayout;
    for (const QString& colour : statusPalette()) {
        auto* circle = new QToolButton(this);
        circle->setObjectName(QStringLiteral("lidStatusFormColour"));
        circle->setProperty("colour", colour);
        circle->setCheckable(true);
        circle->setFixedSize(26, 26);
        circle->setToolTip(colour);
        connect(circle, &QToolButton::clicked, this, [this, colour] {
            m_colour = colour;
            refresh();
        });
        m_palette << circle;
        palette->addWidget(circle);
    }
    palette->addStretch(1);
    content()->addLayout(palette);
    auto* preview = new QHBoxLayout;
    m_preview->setObjectName(QStringLiteral("lidStatusFormPreview"));
    m_preview->setTextFormat(Qt::PlainText);
    m_previewColour->setObjectName(QStringLiteral("lidStatusFormPreviewColour"));
    m_previewColour->setProperty("lidText", "muted");
    preview->addWidget(m_preview);
    preview->addStretch(1);
    preview->addWidget(m_previewColour);
    content()->addLayout(preview);
    m_sale->setObjectName(QStringLiteral("lidStatusFormSale"));
    m_sale->setChecked(m_status && m_status->saleStatus);
    bindText(*m_sale, tr, QStringLiteral("lead_dialogs.status_sale"));
    content()->addWidget(m_sale);
    content()->addWidget(leadLabel(tr, "status_sale_line", this));
    m_callback->setObjectName(QStringLiteral("lidStatusFormCallback"));
    m_callback->setChecked(m_status && m_status->callbackRequired);
    bindText(*m_callback, tr, QStringLiteral("lead_dialogs.status_callback"));
    content()->addWidget(m_callback);
    content()->addWidget(leadLabel(tr, "status_callback_line", this));
    QPushButton* save =
        addCancelAndSave(QStringLiteral("lidStatusFormCancel"), "save", QStringLiteral("lidStatusFormSave"));
    connect(save, &QPushButton::clicked, this, [this] {
        if (m_name->text().trimmed().isEmpty() || !m_onSave)
            return;
        LidSavingDialog::save([onSave = m_onSave, made = result()] { return onSave(made); });
    });
    connect(m_name, &QLineEdit::textChanged, this, [this] { refresh(); });
    followLanguage(*this, tr, [this] { refresh(); });
}

void LidStatusFormDialog::refresh() {
    for (QToolButton* circle : m_palette)
        circle->setChecked(circle->property("colour").toString() == m_colour);
    const QString name = m_name->text().trimmed();
    m_preview->setText(name.isEmpty() ? texts().text(QStringLiteral("Preview")) : name);
    m_preview->setStyleSheet(previewSheet(managerStatusColor(m_colour)));
    m_previewColour->setText(m_colour);
}

LidStatus LidStatusFormDialog::result() const {
    LidStatus made;
    made.id = m_status ? m_status->id : QString();
    made.name = m_name->text().trimmed();
    bool ok = false;
    const int sort = m_sort->text().trimmed().toInt(&ok);
    made.sort = ok ? sort : (m_status ? m_status->sort : m_nextSort);
    made.increase = m_status ? m_status->increase : true;
    made.saleStatus = m_sale->isChecked();
    made.callbackRequired = m_callback->isChecked();
    made.numberOfLids = m_status ? m_status->numberOfLids : 0;
    made.hidden = false;
    made.color = m_colour;
    made.businessId = m_status && m_status->businessId ? m_status->businessId : std::optional<QString>(m_businessId);
    made.originalName = m_status ? m_status->originalName : std::nullopt;
    return made;
}

// --- status manager ----------------------------------------------------------------------

QCoro::Task<bool> showLidStatusManagerDialog(QWidget* context, QString businessId, QList<LidStatus> statuses,
                                             std::function<void(QList<LidStatus>)> onChange, ApiClient& client,
                                             std::function<void(QString, bool)> message,
                                             std::function<QCoro::Task<bool>(QString, QString)> confirm, const Tr& tr) {
    auto session = std::make_shared<LidManagerSession<LidStatus>>();
    session->client = &client;
    session->businessId = businessId;
    session->items = statuses;
    session->fetch = [](LidService service, QString id) { return service.fetchStatuses(id); };
    session->fetched = [onChange](const QList<LidStatus>& list) {
        if (onChange)
            onChange(list);
    };
    session->message = [message](const QString& text, bool isError) {
        if (message)
            message(text, isError);
    };
    auto* dialog =
        new LidManagerDialog("statuses_title", "statuses_subtitle", "no_statuses", "status_add", tr, context);
    dialog->setObjectName(QStringLiteral("lidStatusManager"));
    session->dialog = dialog;
    std::weak_ptr<LidManagerSession<LidStatus>> weak = session;
    const auto openForm = managerFormOpener<LidStatus>(
        weak,
        [&tr](std::weak_ptr<LidManagerSession<LidStatus>> owner, const LidManagerSession<LidStatus>& held,
              std::optional<LidStatus> edited) -> LidSavingDialog* {
            auto* form = new LidStatusFormDialog(held.businessId, int(held.items.size()) + 1, edited, tr, held.dialog);
            form->setOnSave([owner, edited](LidStatus made) {
                return saveForManager<LidStatus>(owner, [edited, made](LidService service, QString businessId) {
                    return edited ? service.editStatusItem(businessId, edited->id, made)
                                  : service.createStatus(businessId, made);
                });
            });
            return form;
        });
    session->redraw = managerRows<LidStatus>(weak, [weak, &tr, openForm, confirm](const LidStatus& status) {
        LidManagerDialog::Row row;
        const QColor colour = managerStatusColor(status.color.value_or(QString()));
        row.name = status.name;
        row.icon = QStringLiteral("flag");
        row.colour = colour;
        row.subline = leadText(tr, "lids_count") + QString::number(status.numberOfLids) + QStringLiteral(" | ") +
                      leadText(tr, status.increase ? "growing" : "shrinking") +
                      (status.callbackRequired ? leadText(tr, "callback_required_line") : QString());
        row.decorate = [status, colour, &tr](QWidget* parent, QHBoxLayout* after) {
            parent->setStyleSheet(statusChipSheet(colour));
            after->insertWidget(0, chip(QString::number(status.sort), parent, QStringLiteral("lidStatusSortChip")));
            after->addWidget(chip(leadText(tr, status.saleStatus ? "chip_sale" : "chip_lead"), parent,
                                  QStringLiteral("lidStatusKindChip")));
            QLabel* visible = chip(leadText(tr, status.hidden ? "chip_hidden" : "chip_shown"), parent,
                                   QStringLiteral("lidStatusVisibleChip"));
            visible->setProperty("shown", !status.hidden);
            after->addWidget(visible);
            if (status.callbackRequired)
                after->addWidget(chip(leadText(tr, "chip_callback"), parent, QStringLiteral("lidStatusCallbackChip")));
        };
        const QString id = status.id;
        row.extras << LidManagerDialog::Row::Extra{
            QStringLiteral("lidStatusVisibility"),
            status.hidden ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
            QColor::fromRgba(status.hidden ? 0xFF667085 : 0xFF12B76A),
            status.hidden ? QStringLiteral("show_status") : QStringLiteral("hide_status"), [weak, id] {
                if (auto locked = weak.lock())
                    runManagedAction<LidStatus>(
                        locked, [id](LidService service) { return service.toggleStatusVisibility(id); });
            }};
        row.extras << LidManagerDialog::Row::Extra{
            QStringLiteral("lidStatusGrowth"),
            status.increase ? QStringLiteral("trending_up") : QStringLiteral("trending_down"), colour,
            QStringLiteral("switch_growth"), [weak, id] {
                if (auto locked = weak.lock())
                    runManagedAction<LidStatus>(locked,
                                                [id](LidService service) { return service.changeStatusIncrease(id); });
            }};
        row.edit = [openForm, status] { openForm(status); };
        row.remove = [weak, status, confirm, &tr]() {
            const QString id = status.id;
            const QString question = QChar('"') + status.name + QChar('"') + leadText(tr, "status_delete_message");
            confirmManagedDelete<LidStatus>(weak, confirm, question, leadText(tr, "status_delete_title"),
                                            [id](LidService service) { return service.deleteStatus(id); });
        };
        return row;
    });
    QCoro::Task<void> running = showManagerDialog<LidStatus>(weak, dialog, openForm, tr);
    co_await running;
    co_return bool(session->changed);
}

QCoro::Task<void> showStatusManager(LidsPageState& state) {
    QPointer<LidsPageState> page(&state);
    QCoro::Task<QString> reading = managerBusinessId(state);
    const QString businessId = co_await reading;
    if (!page || businessId.isEmpty())
        co_return;
    auto onChange = [page](QList<LidStatus> list) {
        if (page && page->isShown()) {
            page->statuses = std::move(list);
            page->notifyChanged();
        }
    };
    auto message = [page](QString text, bool isError) {
        if (page)
            page->showSnack(text, isError);
    };
    QCoro::Task<bool> managing = showLidStatusManagerDialog(page->host(), businessId, page->statuses, onChange,
                                                            page->client(), message, page->asks().confirm, page->tr());
    const bool changed = co_await managing;
    if (changed && page) {
        QCoro::Task<void> loading = page->load();
        co_await loading;
    }
}

// --- rejection reasons and sources -------------------------------------------------------

QCoro::Task<void> showRejectionReasonManager(LidsPageState& state) {
    const PageManagerTexts texts{"lidRejectionReasonManager",
                                 "reasons_title",
                                 "reasons_subtitle",
                                 "no_reasons_yet",
                                 "reason_add",
                                 "reason_delete_title",
                                 "reason_delete_message",
                                 "block",
                                 0xFFEF4444};
    QCoro::Task<void> running = showPageManager<LidRejectionReason>(
        state, texts, [](LidsPageState& page) -> QList<LidRejectionReason>& { return page.rejectionReasons; },
        [](const Tr& tr, const LidRejectionReason&) { return leadText(tr, "reason_line"); },
        [](LidService service, QString id) { return service.fetchRejectionReasons(id); },
        nameForm<LidRejectionReason>(
            {"reason_form_new", "reason_form_edit", "reason_name", "reason_hint"}, state.tr(),
            [](LidService service, QString businessId, QString name) {
                return service.createRejectionReason(businessId, name);
            },
            [](LidService service, QString businessId, LidRejectionReason reason) {
                reason.active = true;
                const QString id = reason.id;
                return service.editRejectionReason(businessId, id, reason);
            }),
        [](LidService service, QString id) { return service.deleteRejectionReason(id); });
    co_await running;
}

QCoro::Task<void> showSourceManager(LidsPageState& state) {
    const PageManagerTexts texts{"lidSourceManager",    "sources_title",         nullptr,    "no_sources", "source_add",
                                 "source_delete_title", "source_delete_message", "campaign", 0xFF2563EB};
    QCoro::Task<void> running = showPageManager<LidSource>(
        state, texts, [](LidsPageState& page) -> QList<LidSource>& { return page.sources; },
        [](const Tr& tr, const LidSource& source) {
            return leadText(tr,
                            source.businessId.value_or(QString()).isEmpty() ? "source_standard" : "source_business");
        },
        [](LidService service, QString id) { return service.fetchSources(id); },
        nameForm<LidSource>(
            {"source_form_new", "source_form_edit", "source_name", nullptr}, state.tr(),
            [](LidService service, QString businessId, QString name) { return service.createSource(businessId, name); },
            [](LidService service, QString businessId, LidSource source) {
                const QString id = source.id;
                return service.editSource(businessId, id, source);
            }),
        [](LidService service, QString id) { return service.deleteSource(id); });
    co_await running;
}

}  // namespace kavsar::leads
