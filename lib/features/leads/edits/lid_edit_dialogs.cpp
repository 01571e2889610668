#include "features/leads/edits/lid_edit_dialogs.h"

#include "core/translation/tr.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcorosignal.h>

#include <algorithm>

namespace kavsar::leads {

namespace {

constexpr QRgb kPickerAccent = 0xFFEF4444;

QDateTime clockNow(const LidClock& now) {
    return now ? now() : QDateTime::currentDateTime();
}

QLabel* plainLine(const QString& text, QWidget* parent, const QString& objectName = {}) {
    QLabel* label = plainLabel(text, parent, LabelWrap::Words);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

QLabel* boundLine(const Tr& tr, const char* key, QWidget* parent, const QString& objectName = {}) {
    return leadLabel(tr, key, parent, objectName, LabelWrap::Words);
}

QLabel* greyLine(const Tr& tr, const char* key, QWidget* parent) {
    QLabel* label = boundLine(tr, key, parent);
    label->setProperty("lidText", "muted");
    return label;
}

QPixmap dot(const QColor& colour) {
    QPixmap pixmap(10, 10);
    pixmap.fill(colour);
    return pixmap;
}

}  // namespace

// --- call-back picker ----------------------------------------------------------------------

CallbackPickerDialog::CallbackPickerDialog(std::optional<QDateTime> current, const Tr& tr, QWidget* parent,
                                           LidClock now)
    : AppDialog(QString(), parent), m_calendar(new QCalendarWidget(this)), m_time(new QTimeEdit(this)) {
    bindLeadTitle(*this, tr, "pick_callback");
    setObjectName(QStringLiteral("lidCallbackPicker"));
    setModal(true);
    const QDateTime moment = clockNow(now);
    const QDate first(moment.date().year() - 1, 1, 1);
    const QDate last(moment.date().year() + 5, 1, 1);
    m_calendar->setObjectName(QStringLiteral("lidCallbackCalendar"));
    m_calendar->setDateRange(first, last);
    m_calendar->setGridVisible(false);
    const QDate start = current ? std::clamp(current->date(), first, last) : moment.date();
    m_calendar->setSelectedDate(start);
    // The leads' light picker theme: white surfaces with the red accent.
    QPalette palette = m_calendar->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Highlight, QColor::fromRgba(kPickerAccent));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    m_calendar->setPalette(palette);
    QTextCharFormat header;
    header.setForeground(QColor::fromRgba(kPickerAccent));
    m_calendar->setHeaderTextFormat(header);
    content()->addWidget(m_calendar);

    m_time->setObjectName(QStringLiteral("lidCallbackTime"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    const QTime startTime = current ? QTime(current->time().hour(), current->time().minute())
                                    : QTime(moment.addSecs(3600).time().hour(), moment.addSecs(3600).time().minute());
    m_time->setTime(startTime);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(boundLine(tr, "time", this));
    timeRow->addWidget(m_time, 1);
    content()->addLayout(timeRow);

    QPushButton* ok = addCancelPrimaryRow(
        content(), this, tr, {QStringLiteral("lidCallbackPickerCancel"), QStringLiteral("lead_dialogs.cancel")},
        {QStringLiteral("lidCallbackPickerOk"), QStringLiteral("lead_dialogs.choose")});
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QDateTime CallbackPickerDialog::picked() const {
    const QTime time = m_time->time();
    return QDateTime(m_calendar->selectedDate(), QTime(time.hour(), time.minute(), 0));
}

QCoro::Task<std::optional<QDateTime>> askCallbackAt(QWidget* context, const Tr& tr, std::optional<QDateTime> current,
                                                    LidClock now) {
    QPointer<QWidget> owner(context);
    QPointer<CallbackPickerDialog> dialog = new CallbackPickerDialog(current, tr, context, std::move(now));
    dialog->show();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog || !owner)
        co_return std::nullopt;
    std::optional<QDateTime> picked;
    if (result == QDialog::Accepted)
        picked = dialog->picked();
    dialog->deleteLater();
    co_return picked;
}

// --- rejection reason picker ---------------------------------------------------------------

RejectionReasonPickerDialog::RejectionReasonPickerDialog(QList<LidRejectionReason> reasons,
                                                         std::optional<QString> currentReasonId, const Tr& tr,
                                                         QWidget* parent)
    : AppDialog(QString(), parent),
      m_list(std::move(reasons)),
      m_reasons(new QComboBox(this)),
      m_choose(new QPushButton(this)) {
    bindLeadTitle(*this, tr, "pick_reason_title");
    setObjectName(QStringLiteral("lidRejectionReasonPicker"));
    setModal(true);
    content()->addWidget(greyLine(tr, "pick_reason_subtitle", this));
    content()->addWidget(boundLine(tr, "reason_label", this));
    m_reasons->setObjectName(QStringLiteral("lidReasonPickerBox"));
    m_reasons->addItem(QString(), QString());
    for (const LidRejectionReason& reason : m_list)
        m_reasons->addItem(reason.name, reason.id);
    if (currentReasonId) {
        const int index = m_reasons->findData(*currentReasonId);
        if (index > 0)
            m_reasons->setCurrentIndex(index);
    }
    content()->addWidget(m_reasons);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel =
        translatedButton(tr, QStringLiteral("lead_dialogs.cancel"), this, QStringLiteral("lidReasonPickerCancel"));
    m_choose->setObjectName(QStringLiteral("lidReasonPickerChoose"));
    m_choose->setProperty("role", QStringLiteral("primary"));
    bindText(*m_choose, tr, QStringLiteral("lead_dialogs.choose"));
    buttons->addWidget(cancel);
    buttons->addWidget(m_choose);
    content()->addLayout(buttons);
    const auto refresh = [this] { m_choose->setEnabled(m_reasons->currentIndex() > 0); };
    refresh();
    connect(m_reasons, &QComboBox::currentIndexChanged, this, refresh);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_choose, &QPushButton::clicked, this, &QDialog::accept);
}

std::optional<LidRejectionReason> RejectionReasonPickerDialog::chosen() const {
    const QString id = m_reasons->currentData().toString();
    for (const LidRejectionReason& reason : m_list)
        if (reason.id == id && m_reasons->currentIndex() > 0)
            return reason;
    return std::nullopt;
}

// --- status ------------------------------------------------------------------------------

StatusChangeDialog::StatusChangeDialog(QList<LidStatus> offered, QList<LidRejectionReason> reasons,
                                       std::function<QColor(const QString&)> statusColor, const LidItem& lid,
                                       const Tr& tr, QWidget* parent, LidClock now)
    : LidSavingDialog(QString(), tr, parent),
      m_offered(std::move(offered)),
      m_reasons(std::move(reasons)),
      m_statusId(lid.lidStatusId.value_or(QString())),
      m_reasonId(lid.rejectionReasonId),
      m_callbackAt(lid.callbackAt),
      m_now(std::move(now)),
      m_statusBox(new QComboBox(this)),
      m_reasonPart(new QWidget(this)),
      m_reasonBox(new QComboBox(m_reasonPart)),
      m_noReasons(nullptr),
      m_callbackPart(new QFrame(this)),
      m_callbackText(nullptr),
      m_callbackButton(new QPushButton(m_callbackPart)),
      m_save(nullptr) {
    bindLeadTitle(*this, tr, "status_title");
    setObjectName(QStringLiteral("lidStatusDialog"));
    content()->addWidget(greyLine(tr, "status_subtitle", this));
    content()->addWidget(boundLine(tr, "status_label", this));
    m_statusBox->setObjectName(QStringLiteral("lidStatusBox"));
    for (const LidStatus& status : m_offered)
        m_statusBox->addItem(QIcon(dot(statusColor ? statusColor(status.id) : QColor(Qt::blue))), status.name,
                             status.id);
    content()->addWidget(m_statusBox);

    auto* reasonLayout = flushColumn(m_reasonPart);
    reasonLayout->addWidget(boundLine(tr, "reason_label", m_reasonPart));
    m_reasonBox->setObjectName(QStringLiteral("lidStatusReasonBox"));
    for (const LidRejectionReason& reason : m_reasons)
        m_reasonBox->addItem(reason.name, reason.id);
    reasonLayout->addWidget(m_reasonBox);
    m_noReasons = boundLine(tr, "no_reasons_inline", m_reasonPart, QStringLiteral("lidStatusNoReasons"));
    m_noReasons->setProperty("lidText", "error");
    reasonLayout->addWidget(m_noReasons);
    content()->addWidget(m_reasonPart);

    m_callbackPart->setObjectName(QStringLiteral("lidStatusCallbackPanel"));
    auto* callbackLayout = paddedRow(m_callbackPart, 8);
    m_callbackText = plainLine(QString(), m_callbackPart, QStringLiteral("lidStatusCallbackText"));
    callbackLayout->addWidget(m_callbackText, 1);
    m_callbackButton->setObjectName(QStringLiteral("lidStatusCallbackButton"));
    callbackLayout->addWidget(m_callbackButton);
    content()->addWidget(m_callbackPart);

    m_save = addCancelAndSave(QStringLiteral("lidStatusCancel"), "save", QStringLiteral("lidStatusSave"),
                              [this] { return canSave(); });
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!canSave() || !m_onSave)
            return;
        save([onSave = m_onSave, choice = choice()] { return onSave(choice); });
    });
    connect(m_statusBox, &QComboBox::activated, this,
            [this](int index) { chooseStatus(m_statusBox->itemData(index).toString()); });
    connect(m_reasonBox, &QComboBox::activated, this,
            [this](int index) { chooseReason(m_reasonBox->itemData(index).toString()); });
    connect(m_callbackButton, &QPushButton::clicked, this, [this] { pickTime(); });
    followLanguage(*this, tr, [this] { refresh(); });
}

std::optional<LidStatus> StatusChangeDialog::selectedStatus() const {
    for (const LidStatus& status : m_offered)
        if (status.id == m_statusId)
            return status;
    return std::nullopt;
}

bool StatusChangeDialog::rejection() const {
    const std::optional<LidStatus> status = selectedStatus();
    return status && status->isRejection();
}

bool StatusChangeDialog::needsCallback() const {
    const std::optional<LidStatus> status = selectedStatus();
    return status && status->callbackRequired;
}

bool StatusChangeDialog::canSave() const {
    return !m_statusId.isEmpty() && (!rejection() || (m_reasonId && !m_reasonId->isEmpty())) &&
           (!needsCallback() || m_callbackAt.has_value());
}

StatusChangeChoice StatusChangeDialog::choice() const {
    StatusChangeChoice made;
    made.statusId = m_statusId;
    if (rejection())
        made.rejectionReasonId = m_reasonId;
    if (needsCallback())
        made.callbackAt = m_callbackAt;
    return made;
}

void StatusChangeDialog::chooseStatus(const QString& statusId) {
    m_statusId = statusId;
    if (!rejection())
        m_reasonId.reset();
    refresh();
}

void StatusChangeDialog::chooseReason(const QString& reasonId) {
    m_reasonId = reasonId;
    refresh();
}

void StatusChangeDialog::setCallbackAt(std::optional<QDateTime> at) {
    m_callbackAt = std::move(at);
    refresh();
}

void StatusChangeDialog::refresh() {
    if (m_filling)
        return;
    m_filling = true;
    m_statusBox->setCurrentIndex(m_statusBox->findData(m_statusId));
    const bool isRejection = rejection();
    m_reasonPart->setVisible(isRejection);
    m_reasonBox->setCurrentIndex(m_reasonId ? m_reasonBox->findData(*m_reasonId) : -1);
    m_noReasons->setVisible(m_reasons.isEmpty());
    m_callbackPart->setVisible(needsCallback());
    m_callbackText->setText(m_callbackAt ? leadText(texts(), "callback_prefix") + m_callbackAt->toString(m_dateFormat)
                                         : leadText(texts(), "callback_not_set"));
    m_callbackButton->setText(leadText(texts(), m_callbackAt ? "change" : "pick_time"));
    m_filling = false;
    refreshSaveButton();
    DialogFrame::growToContent(*this);
}

QCoro::Task<void> StatusChangeDialog::pickTime() {
    QPointer<StatusChangeDialog> self(this);
    QCoro::Task<std::optional<QDateTime>> asking = askCallbackAt(this, texts(), m_callbackAt, m_now);
    const std::optional<QDateTime> picked = co_await asking;
    if (self && picked)
        setCallbackAt(picked);
}

// --- responsible -------------------------------------------------------------------------

ResponsibleDialog::ResponsibleDialog(QList<LidResponsibleUser> users, const LidItem& lid, const Tr& tr, QWidget* parent)
    : LidSavingDialog(QString(), tr, parent), m_users(new QComboBox(this)) {
    bindLeadTitle(*this, tr, "responsible_title");
    setObjectName(QStringLiteral("lidResponsibleDialog"));
    content()->addWidget(boundLine(tr, "employee_label", this));
    m_users->setObjectName(QStringLiteral("lidResponsibleBox"));
    for (const LidResponsibleUser& user : users)
        m_users->addItem(user.name.isEmpty() ? user.id : user.name, user.id);
    m_users->setCurrentIndex(lid.responsibleUserId ? m_users->findData(*lid.responsibleUserId) : -1);
    content()->addWidget(m_users);
    QPushButton* cancel = addFootButton("cancel", QStringLiteral("lidResponsibleCancel"), false);
    if (lid.responsibleUserId && !lid.responsibleUserId->isEmpty()) {
        QPushButton* remove = addFootButton("remove", QStringLiteral("lidResponsibleRemove"), false);
        connect(remove, &QPushButton::clicked, this, [this] {
            if (!m_onSave || isSaving())
                return;
            save([onSave = m_onSave] { return onSave(ResponsibleEditResult{std::nullopt, true}); });
        });
    }
    QPushButton* saveButton = addFootButton("save", QStringLiteral("lidResponsibleSave"), true);
    setSaveButton(saveButton, [this] { return m_users->currentIndex() >= 0; });
    connect(m_users, &QComboBox::currentIndexChanged, this, [this] { refreshSaveButton(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton, &QPushButton::clicked, this, [this] {
        const QString id = m_users->currentData().toString();
        if (!m_onSave || id.isEmpty())
            return;
        save([onSave = m_onSave, id] { return onSave(ResponsibleEditResult{id, false}); });
    });
}

// --- probability -------------------------------------------------------------------------

ProbabilityDialog::ProbabilityDialog(int value, const Tr& tr, QWidget* parent)
    : LidSavingDialog(QString(), tr, parent),
      m_slider(new QSlider(Qt::Horizontal, this)),
      m_value(new QLabel(this)),
      m_bar(new QProgressBar(this)) {
    bindLeadTitle(*this, tr, "probability_title");
    setObjectName(QStringLiteral("lidProbabilityDialog"));
    m_value->setObjectName(QStringLiteral("lidProbabilityValue"));
    m_value->setAlignment(Qt::AlignCenter);
    content()->addWidget(m_value);
    m_bar->setObjectName(QStringLiteral("lidProbabilityBar"));
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    content()->addWidget(m_bar);
    m_slider->setObjectName(QStringLiteral("lidProbabilitySlider"));
    m_slider->setRange(0, 100);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    content()->addWidget(m_slider);
    auto* ends = new QHBoxLayout;
    ends->addWidget(greyLine(tr, "probability_low", this));
    ends->addStretch(1);
    ends->addWidget(greyLine(tr, "probability_high", this));
    content()->addLayout(ends);
    QPushButton* saveButton =
        addCancelAndSave(QStringLiteral("lidProbabilityCancel"), "save", QStringLiteral("lidProbabilitySave"));
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (m_onSave)
            save([onSave = m_onSave, chosen = this->value()] { return onSave(chosen); });
    });
    connect(m_slider, &QSlider::valueChanged, this, [this](int moved) { display(moved); });
    m_slider->setValue(std::clamp(value, 0, 100));
    display(m_slider->value());
}

int ProbabilityDialog::value() const {
    return m_slider->value();
}

QString ProbabilityDialog::band(int value) {
    if (value >= 70)
        return QStringLiteral("high");
    if (value >= 40)
        return QStringLiteral("middle");
    return QStringLiteral("low");
}

void ProbabilityDialog::display(int value) {
    const QString shown = band(value);
    m_value->setText(QString::number(value) + QChar('%'));
    m_bar->setValue(value);
    for (QWidget* banded : {static_cast<QWidget*>(m_value), static_cast<QWidget*>(m_bar)}) {
        if (banded->property("band").toString() != shown) {
            banded->setProperty("band", shown);
            repolish(*banded);
        }
    }
    m_slider->setToolTip(QString::number(value) + QChar('%'));
}

// --- call-back time ----------------------------------------------------------------------

CallbackEditDialog::CallbackEditDialog(std::optional<QDateTime> current, const Tr& tr, QWidget* parent, LidClock now)
    : LidSavingDialog(QString(), tr, parent),
      m_selection(std::move(current)),
      m_now(std::move(now)),
      m_line(plainLine(QString(), this, QStringLiteral("lidCallbackLine"))) {
    bindLeadTitle(*this, tr, "callback_title");
    setObjectName(QStringLiteral("lidCallbackDialog"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_line, 1);
    QPushButton* pickButton =
        translatedButton(tr, QStringLiteral("lead_dialogs.pick_date"), this, QStringLiteral("lidCallbackPick"));
    row->addWidget(pickButton);
    auto* clear = iconToolButton(this, QStringLiteral("lidCallbackClear"), QStringLiteral("close"),
                                 QColor(0x66, 0x70, 0x85), 18, tr, QStringLiteral("lead_dialogs.clear"));
    row->addWidget(clear);
    content()->addLayout(row);
    QPushButton* saveButton =
        addCancelAndSave(QStringLiteral("lidCallbackCancel"), "save", QStringLiteral("lidCallbackSave"));
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (m_onSave)
            save([onSave = m_onSave, at = m_selection] { return onSave(at); });
    });
    connect(pickButton, &QPushButton::clicked, this, [this] { pick(); });
    connect(clear, &QToolButton::clicked, this, [this] { setSelection(std::nullopt); });
    followLanguage(*this, tr, [this] { setSelection(m_selection); });
}

void CallbackEditDialog::setSelection(std::optional<QDateTime> at) {
    m_selection = std::move(at);
    m_line->setText(m_selection ? m_selection->toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                                : leadText(texts(), "callback_none"));
}

QCoro::Task<void> CallbackEditDialog::pick() {
    QPointer<CallbackEditDialog> self(this);
    QCoro::Task<std::optional<QDateTime>> asking = askCallbackAt(this, texts(), m_selection, m_now);
    const std::optional<QDateTime> picked = co_await asking;
    if (self && picked)
        setSelection(picked);
}

// --- note --------------------------------------------------------------------------------

DescriptionDialog::DescriptionDialog(const QString& text, const Tr& tr, QWidget* parent)
    : LidSavingDialog(QString(), tr, parent), m_editor(new QPlainTextEdit(this)) {
    bindLeadTitle(*this, tr, "note_title");
    setObjectName(QStringLiteral("lidDescriptionDialog"));
    content()->addWidget(boundLine(tr, "note_label", this));
    m_editor->setObjectName(QStringLiteral("lidDescriptionEditor"));
    m_editor->setPlainText(text);
    const int line = m_editor->fontMetrics().lineSpacing();
    m_editor->setMinimumHeight(line * 3 + 12);
    m_editor->setMaximumHeight(line * 8 + 12);
    content()->addWidget(m_editor);
    QPushButton* saveButton =
        addCancelAndSave(QStringLiteral("lidDescriptionCancel"), "save", QStringLiteral("lidDescriptionSave"));
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (m_onSave)
            save([onSave = m_onSave, note = m_editor->toPlainText().trimmed()] { return onSave(note); });
    });
}

// --- name --------------------------------------------------------------------------------

NameDialog::NameDialog(const QString& text, const Tr& tr, QWidget* parent)
    : LidSavingDialog(QString(), tr, parent),
      m_field(new QLineEdit(this)),
      m_hint(boundLine(tr, "name_required", this, QStringLiteral("lidNameRequired"))) {
    bindLeadTitle(*this, tr, "name_title");
    setObjectName(QStringLiteral("lidNameDialog"));
    content()->addWidget(greyLine(tr, "name_subtitle", this));
    content()->addWidget(boundLine(tr, "name_label", this));
    m_field->setObjectName(QStringLiteral("lidNameField"));
    m_field->setText(text);
    bindPlaceholder(*m_field, tr, QStringLiteral("lead_dialogs.name_hint"));
    content()->addWidget(m_field);
    m_hint->setProperty("lidText", "error");
    m_hint->hide();
    content()->addWidget(m_hint);
    QPushButton* saveButton = addCancelAndSave(QStringLiteral("lidNameCancel"), "save", QStringLiteral("lidNameSave"));
    connect(saveButton, &QPushButton::clicked, this, [this] { submit(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { submit(); });
    m_field->setFocus();
}

void NameDialog::submit() {
    const QString name = m_field->text().trimmed();
    m_hint->setVisible(name.isEmpty());
    if (name.isEmpty() || !m_onSave || isSaving())
        return;
    save([onSave = m_onSave, name] { return onSave(name); });
}

}  // namespace kavsar::leads
