#include "features/ai_sales/appointments/view/appointment_schedule_page.h"
#include "core/records/chosen_id.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/repolish.h"

#include "core/translation/tr.h"
#include "features/ai_sales/common/ai_sales_envelope.h"
#include "features/ai_sales/common/ai_sales_widgets.h"
#include "kit/style/app_style.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/count_words.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/deletion_question.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>

namespace kavsar::ai_sales {

namespace {

const QList<int> kIntervals{15, 30, 45, 60, 90, 120};
const QList<int> kDays{1, 2, 3, 7, 14, 30};
const QList<std::pair<QTime, QTime>> kPresets{
    {QTime(9, 0), QTime(18, 0)}, {QTime(10, 0), QTime(19, 0)}, {QTime(8, 0), QTime(17, 0)}};
const QColor kScheduleBlue = QColor::fromRgba(0xFF2563EB);

QString employeeLabel(const Tr& tr, const QString& name) {
    return name.isEmpty() ? tr.text(QStringLiteral("Nomsiz hodim")) : name;
}

QString writtenKey(const AppointmentSchedule& slot) {
    return slot.employeeId + u'|' + slot.branchId.value_or(QString()) + u'|' + appointmentDateToApi(slot.workDate) +
           u'|' + appointmentTimeLabel(slot.startTime) + u'|' + appointmentTimeLabel(slot.endTime);
}

QLabel* scheduleHeading(const Tr& tr, const QString& key, QWidget* parent) {
    auto* label = textLabel(QString(), parent, true);
    bindText(*label, tr, key);
    return label;
}

QLabel* scheduleHint(const Tr& tr, const QString& key, QWidget* parent) {
    auto* label = textLabel(QString(), parent, false, -1, true);
    label->setProperty("aiMuted", true);
    bindText(*label, tr, key);
    return label;
}

// A tile with an icon, a caption and a value, that opens a picker.
QPushButton* pickerTile(const QString& icon, const QString& objectName, QWidget* parent) {
    auto* tile = new QPushButton(parent);
    tile->setObjectName(objectName);
    tile->setIcon(AppStyle::icon(icon, kScheduleBlue, 18));
    tile->setProperty("pickerTile", true);
    return tile;
}

}  // namespace

AppointmentSchedulePage::AppointmentSchedulePage(ApiClient& client, const Tr& tr, QString businessId,
                                                 AppointmentClock clock, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_clock(std::move(clock)),
      m_service(client, m_clock),
      m_startDate(m_clock().date()) {
    setObjectName(QStringLiteral("appointmentSchedulePage"));

    auto* outer = insetColumn(this, 16, 12, 10);

    auto* bar = new QHBoxLayout;
    auto* title = textLabel(QString(), this, true, 5);
    bindText(*title, tr, QStringLiteral("Qabul grafiklari"));
    m_refresh = iconButton(tr, QStringLiteral("refresh"), kScheduleBlue, QStringLiteral("Yangilash"),
                           QStringLiteral("appointmentScheduleRefresh"), this);
    connect(m_refresh, &QToolButton::clicked, this, [this] { load(); });
    m_newSchedule = textButton(tr, QStringLiteral("Yangi grafik"), QStringLiteral("add"),
                               QStringLiteral("appointmentScheduleNew"), this);
    connect(m_newSchedule, &QPushButton::clicked, this, [this] { clearForm(true); });
    bar->addWidget(title, 1);
    bar->addWidget(m_refresh);
    bar->addWidget(m_newSchedule);
    outer->addLayout(bar);

    auto* bodyHost = new QWidget(this);
    m_body = new QStackedLayout(bodyHost);
    m_body->addWidget(progressRing(bodyHost, QStringLiteral("appointmentScheduleLoading")));
    auto* errorView = new QWidget(bodyHost);
    errorView->setObjectName(QStringLiteral("appointmentScheduleError"));
    auto* errorColumn = new QVBoxLayout(errorView);
    errorColumn->setAlignment(Qt::AlignCenter);
    auto* errorIcon = iconGlyph(errorView, QStringLiteral("error_outline"), QColor::fromRgba(0xFFDC2626), 48);
    m_errorText = textLabel(QString(), errorView, false, 0, true);
    m_errorText->setObjectName(QStringLiteral("appointmentScheduleErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    auto* retry = textButton(tr, QStringLiteral("Qayta urinish"), QStringLiteral("refresh"),
                             QStringLiteral("appointmentScheduleRetry"), errorView);
    connect(retry, &QPushButton::clicked, this, [this] { load(); });
    errorColumn->addWidget(errorIcon, 0, Qt::AlignHCenter);
    errorColumn->addWidget(m_errorText);
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    m_body->addWidget(errorView);

    auto* content = new QWidget(bodyHost);
    m_split = new QBoxLayout(QBoxLayout::LeftToRight, content);
    m_split->setContentsMargins(0, 0, 0, 0);
    m_split->setSpacing(16);
    QScrollArea* formScroll = framelessScroll(content);
    formScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* form = new QWidget(formScroll);
    form->setObjectName(QStringLiteral("appointmentScheduleForm"));
    auto* formColumn = insetColumn(form, QMargins(0, 0, 8, 0));
    buildForm(formColumn);
    formScroll->setWidget(form);
    m_formScroll = formScroll;
    QScrollArea* listScroll = framelessScroll(content);
    auto* list = new QWidget(listScroll);
    list->setObjectName(QStringLiteral("appointmentScheduleList"));
    auto* listColumn = flushColumn(list);
    buildList(listColumn);
    listScroll->setWidget(list);
    m_listScroll = listScroll;
    m_split->addWidget(formScroll);
    m_split->addWidget(listScroll, 1);
    m_body->addWidget(content);
    outer->addWidget(bodyHost, 1);

    followLanguage(*this, tr, [this] { render(); });
    load();
}

AppointmentSchedulePage::~AppointmentSchedulePage() = default;

void AppointmentSchedulePage::buildForm(QVBoxLayout* column) {
    QWidget* form = column->parentWidget();
    column->setSpacing(8);
    m_formTitle = textLabel(QString(), form, true, 3);
    m_formTitle->setObjectName(QStringLiteral("appointmentFormTitle"));
    column->addWidget(m_formTitle);
    column->addWidget(scheduleHint(m_tr,
                                   QStringLiteral("Xodim, sana va qabul oralig‘ini tanlang. Saqlangandan keyin grafik "
                                                  "bron qilish uchun tayyor bo‘ladi."),
                                   form));
    m_otherEmployee = new QPushButton(form);
    m_otherEmployee->setObjectName(QStringLiteral("appointmentOtherEmployee"));
    connect(m_otherEmployee, &QPushButton::clicked, this, [this] { clearForm(true); });
    column->addWidget(m_otherEmployee);

    column->addWidget(scheduleHeading(m_tr, QStringLiteral("Qaysi hodimga grafik qo‘shiladi?"), form));
    m_employeeBox = new QComboBox(form);
    m_employeeBox->setObjectName(QStringLiteral("appointmentEmployee"));
    connect(m_employeeBox, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_employees.size())
            m_employee = m_employees[index];
        renderForm();
    });
    column->addWidget(m_employeeBox);
    column->addWidget(scheduleHeading(m_tr, QStringLiteral("Filial"), form));
    m_branchBox = new QComboBox(form);
    m_branchBox->setObjectName(QStringLiteral("appointmentBranch"));
    connect(m_branchBox, &QComboBox::activated, this, [this](int index) {
        if (index <= 0 || index > m_branches.size())
            m_branch.reset();
        else
            m_branch = m_branches[index - 1];
    });
    column->addWidget(m_branchBox);

    m_dateTile = pickerTile(QStringLiteral("calendar_month"), QStringLiteral("appointmentDate"), form);
    connect(m_dateTile, &QPushButton::clicked, this, [this] { pickDate(); });
    column->addWidget(m_dateTile);
    auto* times = new QHBoxLayout;
    m_startTile = pickerTile(QStringLiteral("schedule"), QStringLiteral("appointmentStart"), form);
    m_endTile = pickerTile(QStringLiteral("schedule"), QStringLiteral("appointmentEnd"), form);
    connect(m_startTile, &QPushButton::clicked, this, [this] { pickTime(true); });
    connect(m_endTile, &QPushButton::clicked, this, [this] { pickTime(false); });
    times->addWidget(m_startTile);
    times->addWidget(m_endTile);
    column->addLayout(times);

    column->addWidget(scheduleHeading(m_tr, QStringLiteral("Qabul intervali"), form));
    m_intervalBox = choiceBox(QStringLiteral("appointmentInterval"), kIntervals, m_interval, form);
    column->addWidget(m_intervalBox);
    column->addWidget(scheduleHint(
        m_tr, QStringLiteral("Masalan 60 daqiqa tanlansa 09:00-10:00, 10:00-11:00 kabi slotlar yaratiladi"), form));

    m_createOnly = new QWidget(form);
    auto* createColumn = flushColumn(m_createOnly);
    createColumn->addWidget(
        scheduleHeading(m_tr, QStringLiteral("Necha kun oldindan grafik yaratilsin?"), m_createOnly));
    m_daysBox = choiceBox(QStringLiteral("appointmentDays"), kDays, m_days, m_createOnly);
    createColumn->addWidget(m_daysBox);
    createColumn->addWidget(scheduleHint(
        m_tr, QStringLiteral("Masalan 3 tanlansa tanlangan sanadan boshlab 3 kun uchun slotlar yaratiladi"),
        m_createOnly));
    createColumn->addWidget(scheduleHeading(m_tr, QStringLiteral("Qo‘shilmaydigan kunlar"), m_createOnly));
    auto* chips = new QGridLayout;
    for (const WeekdayOption& option : weekdayOptions()) {
        auto* chip = new QPushButton(m_createOnly);
        chip->setObjectName(QStringLiteral("appointmentWeekday"));
        chip->setProperty("weekday", option.weekday);
        chip->setCheckable(true);
        bindText(*chip, m_tr, option.label);
        const int weekday = option.weekday;
        connect(chip, &QPushButton::clicked, this, [this, weekday] {
            QSet<int> excluded = m_excluded;
            if (excluded.contains(weekday))
                excluded.remove(weekday);
            else
                excluded.insert(weekday);
            m_excluded = excluded;
            renderForm();
        });
        chips->addWidget(chip, int(m_weekdayChips.size()) / 3, int(m_weekdayChips.size()) % 3);
        m_weekdayChips.append(chip);
    }
    createColumn->addLayout(chips);
    column->addWidget(m_createOnly);

    auto* presets = new QHBoxLayout;
    for (const auto& [start, end] : kPresets) {
        const QString label = appointmentTimeLabel(start) + QStringLiteral(" - ") + appointmentTimeLabel(end);
        auto* chip =
            new QPushButton(AppStyle::icon(QStringLiteral("bolt"), QColor::fromRgba(0xFFF59E0B), 16), label, form);
        chip->setObjectName(QStringLiteral("appointmentPreset"));
        const QTime from = start;
        const QTime to = end;
        connect(chip, &QPushButton::clicked, this, [this, from, to] { applyPreset(from, to); });
        presets->addWidget(chip);
    }
    column->addLayout(presets);

    m_previewBox = new QFrame(form);
    m_previewBox->setObjectName(QStringLiteral("appointmentPreview"));
    auto* preview = insetColumn(m_previewBox, 12, 10);
    auto* previewHead = new QHBoxLayout;
    auto* previewIcon = iconGlyph(m_previewBox, QStringLiteral("timeline"), kScheduleBlue, 20);
    m_previewTitle = textLabel(QString(), m_previewBox, true);
    m_previewCount = makeChip(QString(), kScheduleBlue, m_previewBox);
    m_previewCount->setObjectName(QStringLiteral("appointmentPreviewCount"));
    previewHead->addWidget(previewIcon);
    previewHead->addWidget(m_previewTitle, 1);
    previewHead->addWidget(m_previewCount);
    preview->addLayout(previewHead);
    m_previewDates = textLabel(QString(), m_previewBox, false, 0, true);
    m_previewDates->setObjectName(QStringLiteral("appointmentPreviewDates"));
    preview->addWidget(m_previewDates);
    m_previewSlots = new QGridLayout;
    m_previewSlots->setSpacing(6);
    preview->addLayout(m_previewSlots);
    m_previewNote = scheduleHint(
        m_tr, QStringLiteral("Saqlanganda har bir slot backendga alohida grafik sifatida yoziladi."), m_previewBox);
    preview->addWidget(m_previewNote);
    column->addWidget(m_previewBox);

    column->addWidget(scheduleHeading(m_tr, QStringLiteral("Izoh"), form));
    m_description = new QPlainTextEdit(form);
    m_description->setObjectName(QStringLiteral("appointmentDescription"));
    m_description->setPlaceholderText(m_tr.text(QStringLiteral("Masalan: faqat maslahat, navbatlar 30 daqiqadan")));
    followLanguage(*m_description, m_tr, [this] {
        m_description->setPlaceholderText(m_tr.text(QStringLiteral("Masalan: faqat maslahat, navbatlar 30 daqiqadan")));
    });
    m_description->setTabChangesFocus(true);
    const int line = m_description->fontMetrics().lineSpacing();
    m_description->setMinimumHeight(line * 2 + 14);
    m_description->setMaximumHeight(line * 4 + 14);
    column->addWidget(m_description);
    m_save = roleButton(QString(), form, QStringLiteral("appointmentSave"), ButtonRole::primary);
    m_save->setIcon(AppStyle::icon(QStringLiteral("save"), Qt::white, 18));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(m_save);
    m_cancelEdit = textButton(m_tr, QStringLiteral("Tahrirlashni bekor qilish"), {},
                              QStringLiteral("appointmentCancelEdit"), form);
    connect(m_cancelEdit, &QPushButton::clicked, this, [this] { clearForm(false); });
    column->addWidget(m_cancelEdit);
    column->addStretch(1);
}

QComboBox* AppointmentSchedulePage::choiceBox(const QString& objectName, const QList<int>& values, int& target,
                                              QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    for (int value : values)
        box->addItem(QString(), value);
    connect(box, &QComboBox::activated, this, [this, box, &target](int index) {
        target = box->itemData(index).toInt();
        renderPreview();
    });
    return box;
}

void AppointmentSchedulePage::buildList(QVBoxLayout* column) {
    QWidget* list = column->parentWidget();
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(scheduleHeading(m_tr, QStringLiteral("Belgilangan grafiklar"), list));
    m_listSubtitle = textLabel(QString(), list);
    m_listSubtitle->setObjectName(QStringLiteral("appointmentListSubtitle"));
    m_listSubtitle->setProperty("aiMuted", true);
    texts->addWidget(m_listSubtitle);
    head->addLayout(texts, 1);
    m_listCount = makeChip(QString(), kScheduleBlue, list);
    m_listCount->setObjectName(QStringLiteral("appointmentListCount"));
    head->addWidget(m_listCount, 0, Qt::AlignTop);
    column->addLayout(head);
    column->addWidget(scheduleHeading(m_tr, QStringLiteral("Grafiklarni hodim bo‘yicha filter qilish"), list));
    m_filterBox = new QComboBox(list);
    m_filterBox->setObjectName(QStringLiteral("appointmentFilter"));
    connect(m_filterBox, &QComboBox::activated, this, [this](int index) {
        if (index <= 0 || index > m_employees.size())
            changeFilter(std::nullopt);
        else
            changeFilter(m_employees[index - 1]);
    });
    column->addWidget(m_filterBox);
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(8);
    column->addLayout(m_cards);
    column->addStretch(1);
}

void AppointmentSchedulePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = width() >= 900;
    m_split->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_formScroll->setMaximumWidth(wide ? 440 : QWIDGETSIZE_MAX);
    m_formScroll->setMinimumWidth(wide ? 440 : 0);
    m_listScroll->setMinimumHeight(wide ? 0 : 320);
}

QList<AppointmentSlot> AppointmentSchedulePage::previewSlots() const {
    return generateSlots(m_startTime, m_endTime, m_interval);
}

QList<QDate> AppointmentSchedulePage::previewDates() const {
    if (m_edited)
        return {m_startDate};
    return workingDates(m_days, m_excluded, m_startDate);
}

void AppointmentSchedulePage::notify(const QString& text, bool error) {
    showNotice(this, text, error, true, std::chrono::seconds(3));
}

void AppointmentSchedulePage::render() {
    m_refresh->setEnabled(!m_loading);
    m_newSchedule->setEnabled(!m_loading);
    if (m_loadError)
        m_errorText->setText(*m_loadError);
    if (showReadPage(*m_body, {.busy = m_body->widget(0), .failure = m_body->widget(1)},
                     {.loading = m_loading, .failed = m_loadError.has_value()}))
        return;
    m_body->setCurrentIndex(2);
    renderCombos();
    renderForm();
    renderList();
}

void AppointmentSchedulePage::renderCombos() {
    m_employeeBox->clear();
    for (const AppointmentEmployee& employee : m_employees)
        m_employeeBox->addItem(employeeLabel(m_tr, employee.name), employee.id);
    m_branchBox->clear();
    m_branchBox->addItem(m_tr.text(QStringLiteral("Barcha filiallar")));
    for (const AppointmentBranch& branch : m_branches)
        m_branchBox->addItem(branch.name, branch.id);
    m_filterBox->clear();
    m_filterBox->addItem(m_tr.text(QStringLiteral("Barcha hodimlar")));
    for (const AppointmentEmployee& employee : m_employees)
        m_filterBox->addItem(employeeLabel(m_tr, employee.name), employee.id);
    m_filterBox->setCurrentIndex(m_filter ? qMax(0, m_filterBox->findData(m_filter->id)) : 0);
    for (int index = 0; index < m_daysBox->count(); ++index)
        m_daysBox->setItemText(index, countWords(m_tr, kDays[index], QStringLiteral("appointments.days_count")));
    for (int index = 0; index < m_intervalBox->count(); ++index)
        m_intervalBox->setItemText(index, m_tr.text(intervalLabel(kIntervals[index])));
}

void AppointmentSchedulePage::renderForm() {
    const bool editing = m_edited.has_value();
    const bool free = !m_saving;
    m_formTitle->setText(
        m_tr.text(editing ? QStringLiteral("Grafikni tahrirlash") : QStringLiteral("Yangi qabul grafigi")));
    m_otherEmployee->setText(m_tr.text(editing ? QStringLiteral("Yangi grafik qo‘shish")
                                               : QStringLiteral("Boshqa hodimga yangi grafik qo‘shish")));
    m_otherEmployee->setIcon(
        AppStyle::icon(editing ? QStringLiteral("add") : QStringLiteral("person_add"), kScheduleBlue, 18));
    m_otherEmployee->setEnabled(free);

    // The chosen employee shows even when the list does not hold it (a slot opened for editing).
    const int employeeIndex = m_employee ? m_employeeBox->findData(m_employee->id) : -1;
    m_employeeBox->setCurrentIndex(employeeIndex);
    m_employeeBox->setPlaceholderText(m_employee ? employeeLabel(m_tr, m_employee->name)
                                                 : m_tr.text(QStringLiteral("Hodim tanlang")));
    m_employeeBox->setEnabled(free);
    const int branchIndex = m_branch ? m_branchBox->findData(m_branch->id) : 0;
    m_branchBox->setCurrentIndex(branchIndex);
    m_branchBox->setPlaceholderText(m_branch ? m_branch->name : QString());
    m_branchBox->setEnabled(free);

    m_dateTile->setText(m_tr.text(QStringLiteral("Sana")) + QStringLiteral(": ") + appointmentDateLabel(m_startDate));
    m_dateTile->setEnabled(free);
    m_startTile->setText(m_tr.text(QStringLiteral("Boshlanish")) + QStringLiteral(": ") +
                         appointmentTimeLabel(m_startTime));
    m_endTile->setText(m_tr.text(QStringLiteral("Tugash")) + QStringLiteral(": ") + appointmentTimeLabel(m_endTime));
    m_startTile->setEnabled(free);
    m_endTile->setEnabled(free);

    const int intervalIndex = m_intervalBox->findData(m_interval);
    m_intervalBox->setCurrentIndex(editing ? -1 : intervalIndex);
    m_intervalBox->setPlaceholderText(editing ? QString::number(m_interval) + m_tr.text(QStringLiteral(" daqiqa"))
                                              : m_tr.text(QStringLiteral("Interval tanlang")));
    m_intervalBox->setEnabled(free && !editing);
    m_createOnly->setVisible(!editing);
    m_daysBox->setCurrentIndex(m_daysBox->findData(m_days));
    m_daysBox->setEnabled(free);
    for (QPushButton* chip : m_weekdayChips) {
        const bool excluded = m_excluded.contains(chip->property("weekday").toInt());
        chip->setChecked(excluded);
        chip->setIcon(AppStyle::icon(excluded ? QStringLiteral("block") : QStringLiteral("check"),
                                     excluded ? QColor::fromRgba(0xFFB91C1C) : QColor::fromRgba(0xFF16A34A), 16));
        chip->setEnabled(free);
    }
    m_save->setText(
        m_saving ? m_tr.text(QStringLiteral("Saqlanmoqda..."))
                 : m_tr.text(editing ? QStringLiteral("Slotni yangilash") : QStringLiteral("Slotlarni saqlash")));
    m_save->setEnabled(free);
    m_cancelEdit->setVisible(editing);
    m_cancelEdit->setEnabled(free);
    renderPreview();
}

void AppointmentSchedulePage::renderPreview() {
    const bool editing = m_edited.has_value();
    const QList<AppointmentSlot> slots = previewSlots();
    const QList<QDate> dates = previewDates();
    m_previewBox->setProperty("editing", editing);
    repolish(*m_previewBox);
    m_previewTitle->setText(m_tr.text(editing ? QStringLiteral("Tahrirlanayotgan qabul sloti")
                                              : QStringLiteral("Yaratiladigan qabul slotlari")));
    m_previewCount->setText(ShownUnits::count(m_tr, qint64(slots.size() * dates.size())));
    retireLayoutItems(*m_previewSlots);
    if (slots.isEmpty() || dates.isEmpty()) {
        m_previewDates->setText(m_tr.text(QStringLiteral("Vaqt oralig‘i noto‘g‘ri yoki juda qisqa")));
    } else if (editing) {
        m_previewDates->setText(appointmentDateLabel(dates.front()));
    } else {
        QStringList labels;
        for (const QDate& date : dates)
            labels.append(appointmentDateLabel(date));
        m_previewDates->setText(countWords(m_tr, dates.size(), QStringLiteral("appointments.days_count")) +
                                QStringLiteral(": ") + labels.join(QStringLiteral(", ")));
    }
    if (!dates.isEmpty()) {
        for (qsizetype index = 0; index < slots.size(); ++index) {
            const QString text = appointmentTimeLabel(slots[index].start) + QStringLiteral(" - ") +
                                 appointmentTimeLabel(slots[index].end);
            auto* chip = makeChip(text, kScheduleBlue, m_previewBox);
            chip->setObjectName(QStringLiteral("appointmentPreviewSlot"));
            m_previewSlots->addWidget(chip, int(index / 3), int(index % 3));
        }
    }
    m_previewNote->setVisible(!editing);
}

void AppointmentSchedulePage::renderList() {
    if (m_filter) {
        m_listSubtitle->setText(employeeLabel(m_tr, m_filter->name) + m_tr.text(QStringLiteral(" grafiklari")));
    } else {
        QSet<QString> employees;
        for (const AppointmentSchedule& schedule : m_schedules)
            employees.insert(schedule.employeeId);
        m_listSubtitle->setText(
            countWords(m_tr, employees.size(), QStringLiteral("appointments.employees_with_schedules")));
    }
    m_listCount->setText(countWords(m_tr, m_schedules.size(), QStringLiteral("appointments.schedules_count")));
    retireLayoutItems(*m_cards);
    QWidget* host = m_filterBox->parentWidget();
    if (m_schedules.isEmpty()) {
        auto* empty = textLabel(m_tr.text(QStringLiteral("Hali qabul grafigi kiritilmagan")), host);
        empty->setObjectName(QStringLiteral("appointmentListEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(80);
        m_cards->addWidget(empty);
        return;
    }
    for (const AppointmentSchedule& schedule : m_schedules) {
        auto* card = new QFrame(host);
        card->setObjectName(QStringLiteral("appointmentScheduleCard"));
        auto* row = new QHBoxLayout(card);
        auto* avatar = iconGlyph(card, QStringLiteral("person"), kScheduleBlue, 28);
        row->addWidget(avatar, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(textLabel(employeeLabel(m_tr, schedule.employeeName), card, true));
        texts->addWidget(textLabel(appointmentDateLabel(schedule.workDate) + QStringLiteral("  ") +
                                       appointmentTimeLabel(schedule.startTime) + QStringLiteral(" - ") +
                                       appointmentTimeLabel(schedule.endTime),
                                   card));
        if (schedule.branchName && !schedule.branchName->isEmpty())
            texts->addWidget(textLabel(m_tr.text(QStringLiteral("Filial: ")) + *schedule.branchName, card));
        if (!schedule.description.isEmpty()) {
            auto* description = textLabel(schedule.description, card, false, 0, true);
            description->setProperty("aiMuted", true);
            description->setMaximumHeight(description->fontMetrics().lineSpacing() * 2 + 2);
            texts->addWidget(description);
        }
        row->addLayout(texts, 1);
        auto* edit = iconButton(m_tr, QStringLiteral("edit"), kScheduleBlue, QStringLiteral("Tahrirlash"),
                                QStringLiteral("appointmentScheduleEdit"), card);
        auto* remove = iconButton(m_tr, QStringLiteral("delete"), QColor::fromRgba(0xFFDC2626),
                                  QStringLiteral("O‘chirish"), QStringLiteral("appointmentScheduleDelete"), card);
        connect(edit, &QToolButton::clicked, this, [this, schedule] { this->edit(schedule); });
        connect(remove, &QToolButton::clicked, this, [this, schedule] { confirmDelete(schedule); });
        row->addWidget(edit, 0, Qt::AlignTop);
        row->addWidget(remove, 0, Qt::AlignTop);
        m_cards->addWidget(card);
    }
}

QCoro::Task<void> AppointmentSchedulePage::load() {
    const quint64 generation = ++m_loadGeneration;
    m_loading = true;
    m_loadError.reset();
    render();
    QPointer<AppointmentSchedulePage> self(this);
    AppointmentScheduleService service = m_service;
    // The window runs from yesterday to 30 days ahead by the calendar, whatever the clocks do.
    const QDate today = m_clock().date();
    const std::optional<QString> filterId = chosenId(m_filter);
    try {
        QCoro::Task<QList<AppointmentEmployee>> employeesTask = service.fetchEmployees(m_businessId);
        QCoro::Task<QList<AppointmentBranch>> branchesTask = service.fetchBranches(m_businessId);
        QCoro::Task<QList<AppointmentSchedule>> schedulesTask =
            service.fetchSchedules(m_businessId, filterId, today.addDays(-1), today.addDays(30));
        QList<AppointmentEmployee> employees = co_await employeesTask;
        QList<AppointmentBranch> branches = co_await branchesTask;
        QList<AppointmentSchedule> schedules = co_await schedulesTask;
        if (!self || generation != m_loadGeneration)
            co_return;
        m_employees = std::move(employees);
        m_branches = std::move(branches);
        m_schedules = std::move(schedules);
        const auto findEmployee = [this](const std::optional<AppointmentEmployee>& chosen) {
            std::optional<AppointmentEmployee> found;
            for (const AppointmentEmployee& employee : m_employees) {
                if (chosen && !chosen->id.isEmpty() && employee.id == chosen->id && !found)
                    found = employee;
            }
            return found;
        };
        // A slot being edited keeps its own employee and branch, listed or not.
        if (!m_edited)
            m_employee = findEmployee(m_employee);
        m_filter = findEmployee(m_filter);
        if (m_branch && !m_edited) {
            std::optional<AppointmentBranch> found;
            for (const AppointmentBranch& branch : m_branches) {
                if (branch.id == m_branch->id && !found)
                    found = branch;
            }
            m_branch = found;
        }
    } catch (const std::exception& error) {
        if (!self || generation != m_loadGeneration)
            co_return;
        m_loadError = failureText(error);
    }
    m_loading = false;
    render();
}

void AppointmentSchedulePage::changeFilter(std::optional<AppointmentEmployee> employee) {
    m_filter = std::move(employee);
    load();
}

void AppointmentSchedulePage::setStartDate(const QDate& date) {
    if (!date.isValid() || m_saving)
        return;
    m_startDate = date;
    renderForm();
}

void AppointmentSchedulePage::applyPreset(const QTime& start, const QTime& end) {
    m_startTime = start;
    m_endTime = end;
    renderForm();
}

QCoro::Task<void> AppointmentSchedulePage::pickDate() {
    QPointer<AppointmentSchedulePage> self(this);
    const QDate today = m_clock().date();
    QCoro::Task<std::optional<QDate>> picking =
        pickDay(this, today.addDays(-1), today.addDays(365), m_startDate,
                DayPickerNames{QStringLiteral("appointmentDatePicker"), QStringLiteral("appointmentDateCalendar"),
                               QStringLiteral("appointmentDateOk")});
    const std::optional<QDate> chosen = co_await picking;
    if (self && chosen)
        setStartDate(*chosen);
}

QCoro::Task<void> AppointmentSchedulePage::pickTime(bool isStart) {
    QPointer<AppointmentSchedulePage> self(this);
    QCoro::Task<std::optional<QTime>> picking =
        pickTimeOfDay(m_tr, this, isStart ? m_startTime : m_endTime, QStringLiteral("appointmentTimePicker"));
    const std::optional<QTime> chosen = co_await picking;
    if (!self || !chosen || m_saving)
        co_return;
    if (isStart)
        m_startTime = *chosen;
    else
        m_endTime = *chosen;
    renderForm();
}

void AppointmentSchedulePage::edit(const AppointmentSchedule& schedule) {
    std::optional<AppointmentEmployee> employee;
    for (const AppointmentEmployee& candidate : m_employees) {
        if (candidate.id == schedule.employeeId && !employee)
            employee = candidate;
    }
    // Not in the list (left the business, another page of staff): the slot keeps its own.
    m_employee = employee.value_or(AppointmentEmployee{schedule.employeeId, schedule.employeeName});
    std::optional<AppointmentBranch> branch;
    if (schedule.branchId && !schedule.branchId->isEmpty()) {
        for (const AppointmentBranch& candidate : m_branches) {
            if (candidate.id == *schedule.branchId && !branch)
                branch = candidate;
        }
        if (!branch)
            branch = AppointmentBranch{*schedule.branchId, schedule.branchName.value_or(QString())};
    }
    m_branch = branch;
    m_edited = schedule;
    m_startDate = schedule.workDate;
    m_startTime = schedule.startTime;
    m_endTime = schedule.endTime;
    m_interval = minutesBetween(schedule.startTime, schedule.endTime);
    m_description->setPlainText(schedule.description);
    renderForm();
}

void AppointmentSchedulePage::clearForm(bool clearEmployee) {
    m_edited.reset();
    if (clearEmployee)
        m_employee.reset();
    m_startDate = m_clock().date();
    m_startTime = QTime(9, 0);
    m_endTime = QTime(18, 0);
    m_interval = 60;
    m_days = 1;
    m_excluded = {6, 7};
    m_written.clear();
    m_description->clear();
    renderForm();
}

QCoro::Task<void> AppointmentSchedulePage::save() {
    if (m_saving)
        co_return;
    if (!m_employee) {
        notify(m_tr.text(QStringLiteral("Hodim tanlang")), true);
        co_return;
    }
    if (m_endTime.hour() * 60 + m_endTime.minute() <= m_startTime.hour() * 60 + m_startTime.minute()) {
        notify(m_tr.text(QStringLiteral("Tugash vaqti boshlanishdan keyin bo‘lishi kerak")), true);
        co_return;
    }
    m_saving = true;
    renderForm();
    QPointer<AppointmentSchedulePage> self(this);
    QCoro::Task<void> saving = m_edited ? saveEdited() : saveCreated();
    co_await saving;
    if (!self)
        co_return;
    m_saving = false;
    renderForm();
}

QCoro::Task<void> AppointmentSchedulePage::saveCreated() {
    const QList<AppointmentSlot> slots = previewSlots();
    const QList<QDate> dates = previewDates();
    if (slots.isEmpty() || dates.isEmpty()) {
        notify(m_tr.text(QStringLiteral("Yaratiladigan qabul slotlari yo‘q")), true);
        co_return;
    }
    QPointer<AppointmentSchedulePage> self(this);
    AppointmentScheduleService service = m_service;
    const AppointmentEmployee employee = *m_employee;
    const std::optional<AppointmentBranch> branch = m_branch;
    int saved = 0;
    try {
        for (const QDate& date : dates) {
            for (const AppointmentSlot& slot : slots) {
                if (!self)
                    co_return;
                AppointmentSchedule schedule;
                schedule.businessId = m_businessId;
                schedule.employeeId = employee.id;
                schedule.employeeName = employee.name;
                schedule.branchId = chosenId(branch);
                schedule.branchName = branch ? std::optional<QString>(branch->name) : std::nullopt;
                schedule.workDate = date;
                schedule.startTime = slot.start;
                schedule.endTime = slot.end;
                schedule.description = m_description->toPlainText();
                schedule.active = true;
                const QString key = writtenKey(schedule);
                if (!m_written.contains(key)) {
                    QCoro::Task<AppointmentSchedule> creating = service.createSchedule(schedule);
                    co_await creating;
                    if (!self)
                        co_return;
                    m_written.insert(key);
                }
                ++saved;
            }
        }
    } catch (const std::exception& error) {
        if (self)
            notify(failureText(error), true);
        co_return;
    }
    notify(QString::number(saved) + m_tr.text(QStringLiteral(" ta qabul sloti ")) + QString::number(dates.size()) +
           m_tr.text(QStringLiteral(" kunga saqlandi")));
    clearForm(true);
    QCoro::Task<void> reloading = load();
    co_await reloading;
}

QCoro::Task<void> AppointmentSchedulePage::saveEdited() {
    AppointmentSchedule schedule;
    schedule.id = m_edited->id;
    schedule.businessId = m_businessId;
    schedule.employeeId = m_employee->id;
    schedule.employeeName = m_employee->name;
    schedule.branchId = chosenId(m_branch);
    schedule.branchName = m_branch ? std::optional<QString>(m_branch->name) : std::nullopt;
    schedule.workDate = m_startDate;
    schedule.startTime = m_startTime;
    schedule.endTime = m_endTime;
    schedule.description = m_description->toPlainText();
    schedule.active = true;
    QCoro::Task<void> sending = sendEdit(std::move(schedule), false);
    co_await sending;
}

void AppointmentSchedulePage::confirmDelete(const AppointmentSchedule& schedule) {
    const QString message =
        schedule.employeeName + m_tr.text(QStringLiteral(" uchun ")) + appointmentDateLabel(schedule.workDate) +
        QStringLiteral(" ") + appointmentTimeLabel(schedule.startTime) + QStringLiteral("-") +
        appointmentTimeLabel(schedule.endTime) + m_tr.text(QStringLiteral(" slotini o‘chirasizmi?"));
    QPointer<AppointmentSchedulePage> self(this);
    confirmDeletion(this, m_tr, m_tr.text(QStringLiteral("Grafikni o‘chirish")), message, [self, schedule] {
        if (self)
            self->deactivate(schedule);
    });
}

QCoro::Task<void> AppointmentSchedulePage::deactivate(AppointmentSchedule schedule) {
    QCoro::Task<void> sending = sendEdit(std::move(schedule), true);
    co_await sending;
}

QCoro::Task<void> AppointmentSchedulePage::sendEdit(AppointmentSchedule schedule, bool deactivating) {
    QPointer<AppointmentSchedulePage> self(this);
    AppointmentScheduleService service = m_service;
    try {
        QCoro::Task<AppointmentSchedule> sending =
            deactivating ? service.deactivateSchedule(std::move(schedule)) : service.editSchedule(std::move(schedule));
        co_await sending;
    } catch (const std::exception& error) {
        if (self)
            notify(failureText(error), true);
        co_return;
    }
    if (!self)
        co_return;
    notify(m_tr.text(deactivating ? QStringLiteral("Grafik o‘chirildi") : QStringLiteral("Qabul sloti yangilandi")));
    if (!deactivating)
        clearForm(true);
    QCoro::Task<void> reloading = load();
    co_await reloading;
}

}  // namespace kavsar::ai_sales
