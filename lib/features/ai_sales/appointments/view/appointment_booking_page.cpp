#include "features/ai_sales/appointments/view/appointment_booking_page.h"

#include "core/translation/tr.h"
#include "features/ai_sales/common/ai_sales_envelope.h"
#include "features/ai_sales/common/ai_sales_widgets.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/count_words.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include <qcorotimer.h>

namespace kavsar::ai_sales {

namespace {

const QList<int> kLimits{10, 20, 50};

QColor statusColor(const QString& status) {
    if (status == QStringLiteral("BOOKED"))
        return QColor::fromRgba(0xFFF59E0B);
    if (status == QStringLiteral("ACCEPTED"))
        return QColor::fromRgba(0xFF16A34A);
    if (status == QStringLiteral("REJECTED"))
        return QColor::fromRgba(0xFFDC2626);
    if (status == QStringLiteral("CANCELLED"))
        return QColor::fromRgba(0xFF667085);
    if (status == QStringLiteral("COMPLETED"))
        return QColor::fromRgba(0xFF2563EB);
    return QColor::fromRgba(0xFF344054);
}

QString successText(const QString& action) {
    if (action == QStringLiteral("accept"))
        return QStringLiteral("Bron qabul qilindi");
    if (action == QStringLiteral("reject"))
        return QStringLiteral("Bron rad etildi");
    if (action == QStringLiteral("cancel"))
        return QStringLiteral("Bron bekor qilindi");
    return QStringLiteral("Bron bajarildi");
}

QComboBox* filterBox(const Tr& tr, QVBoxLayout* column, const QString& labelKey, const QString& objectName,
                     QWidget* parent) {
    auto* label = textLabel(QString(), parent, true);
    bindText(*label, tr, labelKey);
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    column->addWidget(label);
    column->addWidget(box);
    return box;
}

// Sets the entry whose value is `value`, else the first ("Barchasi").
void showFilter(QComboBox* box, const std::optional<QString>& value) {
    const int index = value ? box->findData(*value) : 0;
    box->setCurrentIndex(index > 0 ? index : 0);
}

}  // namespace

AppointmentBookingPage::AppointmentBookingPage(ApiClient& client, const Tr& tr, QString businessId,
                                               AppointmentClock clock, std::chrono::milliseconds noticeTime,
                                               QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_clock(std::move(clock)),
      m_noticeTime(noticeTime),
      m_bookingService(client, m_clock),
      m_scheduleService(client, m_clock),
      m_date(m_clock().date()) {
    setObjectName(QStringLiteral("appointmentBookingPage"));

    auto* outer = insetColumn(this, 16, 12);
    auto* bar = new QHBoxLayout;
    auto* title = textLabel(QString(), this, true, 5);
    bindText(*title, tr, QStringLiteral("ai_sales.bookings"));
    markPageTitle(*title, AppColors::text);
    m_refresh = iconButton(tr, QStringLiteral("refresh"), QColor::fromRgba(0xFF2563EB), QStringLiteral("Yangilash"),
                           QStringLiteral("appointmentBookingsRefresh"), this);
    connect(m_refresh, &QToolButton::clicked, this, [this] { load(); });
    bar->addWidget(title, 1);
    bar->addWidget(m_refresh);
    outer->addLayout(bar);

    QScrollArea* scroll = framelessScroll(this);
    auto* content = new QWidget(scroll);
    auto* column = flushColumn(content);
    column->setSpacing(10);

    m_filtersCard = new QFrame(content);
    m_filtersCard->setObjectName(QStringLiteral("appointmentFilters"));
    auto* filters = new QBoxLayout(QBoxLayout::LeftToRight, m_filtersCard);
    filters->setContentsMargins(12, 12, 12, 12);
    const auto addFilter = [&](const QString& key, const QString& name) {
        auto* cell = new QVBoxLayout;
        filters->addLayout(cell, 1);
        return filterBox(tr, cell, key, name, m_filtersCard);
    };
    m_employeeBox = addFilter(QStringLiteral("Hodim"), QStringLiteral("appointmentBookingEmployee"));
    m_branchBox = addFilter(QStringLiteral("Filial"), QStringLiteral("appointmentBookingBranch"));
    m_statusBox = addFilter(QStringLiteral("Status"), QStringLiteral("appointmentBookingStatus"));
    const auto chosen = [](QComboBox* box, int index) {
        const QVariant value = box->itemData(index);
        return index <= 0 || !value.isValid() ? std::nullopt : std::optional<QString>(value.toString());
    };
    connect(m_employeeBox, &QComboBox::activated, this, [this, chosen](int index) {
        m_employeeFilter = chosen(m_employeeBox, index);
        resetPageAndLoad();
    });
    connect(m_branchBox, &QComboBox::activated, this, [this, chosen](int index) {
        m_branchFilter = chosen(m_branchBox, index);
        resetPageAndLoad();
    });
    connect(m_statusBox, &QComboBox::activated, this, [this, chosen](int index) {
        m_statusFilter = chosen(m_statusBox, index);
        resetPageAndLoad();
    });
    auto* dateCell = new QVBoxLayout;
    auto* dateLabel = textLabel(QString(), m_filtersCard, true);
    bindText(*dateLabel, tr, QStringLiteral("Sana"));
    auto* dateRow = new QHBoxLayout;
    m_dateTile = new QPushButton(m_filtersCard);
    m_dateTile->setObjectName(QStringLiteral("appointmentBookingDate"));
    m_dateTile->setIcon(AppStyle::icon(QStringLiteral("calendar_month"), QColor::fromRgba(0xFF2563EB), 18));
    connect(m_dateTile, &QPushButton::clicked, this, [this] { pickDate(); });
    m_clearDate = iconButton(tr, QStringLiteral("close"), QColor::fromRgba(0xFF6B7280), QStringLiteral("Tozalash"),
                             QStringLiteral("appointmentBookingClearDate"), m_filtersCard);
    connect(m_clearDate, &QToolButton::clicked, this, [this] { setDateFilter(std::nullopt); });
    dateRow->addWidget(m_dateTile, 1);
    dateRow->addWidget(m_clearDate);
    dateCell->addWidget(dateLabel);
    dateCell->addLayout(dateRow);
    filters->addLayout(dateCell, 1);
    column->addWidget(m_filtersCard);

    auto* summary = new QHBoxLayout;
    m_total = makeChip(QString(), QColor::fromRgba(0xFF2563EB), content);
    m_total->setObjectName(QStringLiteral("appointmentBookingTotal"));
    m_pages = textLabel(QString(), content);
    m_pages->setObjectName(QStringLiteral("appointmentBookingPages"));
    auto* limitLabel = textLabel(QString(), content);
    bindText(*limitLabel, tr, QStringLiteral("Limit"));
    m_limitBox = new QComboBox(content);
    m_limitBox->setObjectName(QStringLiteral("appointmentBookingLimit"));
    for (int limit : kLimits)
        m_limitBox->addItem(QString::number(limit), limit);
    connect(m_limitBox, &QComboBox::activated, this, [this](int index) {
        m_size = m_limitBox->itemData(index).toInt();
        m_page = 0;
        load();
    });
    summary->addWidget(m_total);
    summary->addWidget(m_pages);
    summary->addStretch(1);
    summary->addWidget(limitLabel);
    summary->addWidget(m_limitBox);
    column->addLayout(summary);

    m_list = new QVBoxLayout;
    m_list->setSpacing(8);
    column->addLayout(m_list);
    auto* paging = new QHBoxLayout;
    m_previous = textButton(tr, QStringLiteral("Oldingi"), QStringLiteral("chevron_left"),
                            QStringLiteral("appointmentBookingPrevious"), content);
    m_next = textButton(tr, QStringLiteral("Keyingi"), QStringLiteral("chevron_right"),
                        QStringLiteral("appointmentBookingNext"), content, QStringLiteral("primary"));
    connect(m_previous, &QPushButton::clicked, this, [this] {
        --m_page;
        load();
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        ++m_page;
        load();
    });
    paging->addWidget(m_previous);
    paging->addStretch(1);
    paging->addWidget(m_next);
    column->addLayout(paging);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    followLanguage(*this, tr, [this] { render(); });
    load();
}

AppointmentBookingPage::~AppointmentBookingPage() = default;

void AppointmentBookingPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    static_cast<QBoxLayout*>(m_filtersCard->layout())
        ->setDirection(width() > 760 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void AppointmentBookingPage::render() {
    m_refresh->setEnabled(!m_loading);
    renderFilters();
    m_total->setText(countWords(m_tr, m_totalElements, QStringLiteral("appointments.bookings_count")));
    m_pages->setText(m_totalPages == 0 ? m_tr.text(QStringLiteral("Sahifa yo‘q"))
                                       : QString::number(m_page + 1) + QStringLiteral("/") +
                                             QString::number(m_totalPages) + m_tr.text(QStringLiteral(" sahifa")));
    const int limit = m_limitBox->findData(m_size);
    m_limitBox->setCurrentIndex(limit);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_totalPages > 0 && m_page < m_totalPages - 1);
    renderBookings();
}

void AppointmentBookingPage::renderFilters() {
    m_employeeBox->clear();
    m_employeeBox->addItem(m_tr.text(QStringLiteral("Barchasi")));
    for (const AppointmentEmployee& employee : m_employees)
        m_employeeBox->addItem(employee.name, employee.id);
    showFilter(m_employeeBox, m_employeeFilter);
    m_branchBox->clear();
    m_branchBox->addItem(m_tr.text(QStringLiteral("Barchasi")));
    for (const AppointmentBranch& branch : m_branches)
        m_branchBox->addItem(branch.name, branch.id);
    showFilter(m_branchBox, m_branchFilter);
    m_statusBox->clear();
    m_statusBox->addItem(m_tr.text(QStringLiteral("Barchasi")));
    for (const QString& status : appointmentBookingStatuses())
        m_statusBox->addItem(m_tr.text(appointmentBookingStatusLabel(status)), status);
    showFilter(m_statusBox, m_statusFilter);
    m_dateTile->setText(m_date ? appointmentDateLabel(*m_date) : m_tr.text(QStringLiteral("Sana tanlanmagan")));
    m_clearDate->setVisible(m_date.has_value());
}

void AppointmentBookingPage::renderBookings() {
    retireLayoutItems(*m_list);
    QWidget* host = m_previous->parentWidget();
    if (m_loading) {
        m_list->addWidget(progressRing(host, QStringLiteral("appointmentBookingsLoading")));
        return;
    }
    if (m_bookings.isEmpty()) {
        auto* empty = new QFrame(host);
        empty->setObjectName(QStringLiteral("appointmentBookingsEmpty"));
        auto* column = new QVBoxLayout(empty);
        column->setAlignment(Qt::AlignCenter);
        auto* icon = iconGlyph(empty, QStringLiteral("event_busy"), QColor::fromRgba(0xFF9CA3AF), 48);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        auto* title = textLabel(m_tr.text(QStringLiteral("Navbat topilmadi")), empty, true);
        column->addWidget(title, 0, Qt::AlignHCenter);
        column->addWidget(textLabel(m_tr.text(QStringLiteral("Filtrlarni o‘zgartirib ko‘ring yoki boshqa sanani "
                                                             "tanlang.")),
                                    empty),
                          0, Qt::AlignHCenter);
        m_list->addWidget(empty);
        return;
    }
    for (const AppointmentBooking& booking : m_bookings)
        m_list->addWidget(bookingCard(booking, host));
}

QWidget* AppointmentBookingPage::bookingCard(const AppointmentBooking& booking, QWidget* parent) {
    const QColor color = statusColor(booking.status);
    const QColor grey = QColor::fromRgba(0xFF475467);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("appointmentBookingCard"));
    auto* column = insetColumn(card, 14, 12, 8);
    auto* head = new QHBoxLayout;
    auto* badge = pictureTile(card, QStringLiteral("appointmentBookingBadge"), 40,
                              AppStyle::icon(QStringLiteral("event"), color, 22).pixmap(22, 22));
    badge->setProperty("ink", inkName(color));
    head->addWidget(badge);
    auto* names = new QVBoxLayout;
    const QString customer = booking.customerName.trimmed();
    auto* name = textLabel(customer.isEmpty() ? m_tr.text(QStringLiteral("Mijoz nomi yo‘q")) : customer, card, true);
    name->setObjectName(QStringLiteral("appointmentBookingCustomer"));
    names->addWidget(name);
    const QString service = booking.aiCatalogItemName.value_or(QString()).trimmed();
    names->addWidget(textLabel(service.isEmpty() ? m_tr.text(QStringLiteral("Xizmat tanlanmagan")) : service, card));
    head->addLayout(names, 1);
    auto* status = makeChip(m_tr.text(appointmentBookingStatusLabel(booking.status)), color, card);
    status->setObjectName(QStringLiteral("appointmentBookingStatusBadge"));
    head->addWidget(status, 0, Qt::AlignTop);
    column->addLayout(head);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    chips->addWidget(makeChip(appointmentDateLabel(booking.startAt.date()) + QStringLiteral("  ") +
                                  appointmentBookingTimeLabel(booking.startAt) + QStringLiteral("-") +
                                  appointmentBookingTimeLabel(booking.endAt),
                              grey, card));
    chips->addWidget(makeChip(booking.employeeName, grey, card));
    if (booking.branchName && !booking.branchName->trimmed().isEmpty())
        chips->addWidget(makeChip(*booking.branchName, grey, card));
    if (booking.customerPhone && !booking.customerPhone->trimmed().isEmpty())
        chips->addWidget(makeChip(*booking.customerPhone, grey, card));
    chips->addStretch(1);
    column->addLayout(chips);
    if (booking.description && !booking.description->trimmed().isEmpty())
        column->addWidget(textLabel(*booking.description, card, false, 0, true));
    if (booking.actualEndAt) {
        auto* finished = textLabel(
            m_tr.text(QStringLiteral("Yakunlangan vaqt: ")) + appointmentBookingTimeLabel(*booking.actualEndAt), card);
        finished->setObjectName(QStringLiteral("appointmentBookingFinishedAt"));

        column->addWidget(finished);
    }
    if (!booking.isActive()) {
        auto* closed = textLabel(m_tr.text(QStringLiteral("Bu navbat yakunlangan yoki yopilgan.")), card);
        closed->setProperty("aiMuted", true);
        column->addWidget(closed);
        return card;
    }
    auto* actions = new QHBoxLayout;
    const auto addAction = [&](const QString& key, const QString& icon, QRgb rgb, const QString& action) {
        auto* button = new QPushButton(card);
        button->setObjectName(QStringLiteral("appointmentBookingAction_") + action);
        button->setIcon(AppStyle::icon(icon, QColor::fromRgba(rgb), 18));
        button->setText(m_tr.text(key));

        button->setEnabled(!m_busy);
        connect(button, &QPushButton::clicked, this, [this, booking, action] { changeStatus(booking, action); });
        actions->addWidget(button);
    };
    if (booking.canAccept())
        addAction(QStringLiteral("Qabul qilish"), QStringLiteral("check"), 0xFF16A34A, QStringLiteral("accept"));
    addAction(QStringLiteral("ai_sales.finish"), QStringLiteral("done_all"), 0xFF2563EB, QStringLiteral("finish"));
    addAction(QStringLiteral("Rad etish"), QStringLiteral("block"), 0xFFDC2626, QStringLiteral("reject"));
    addAction(QStringLiteral("Bekor qilish"), QStringLiteral("cancel"), 0xFFF59E0B, QStringLiteral("cancel"));
    actions->addStretch(1);
    column->addLayout(actions);
    return card;
}

QCoro::Task<void> AppointmentBookingPage::toast(QString text, bool error) {
    if (!isVisible())
        co_return;
    NoticeBar::show(this, {}, text, error ? QColor::fromRgba(0xFFB42318) : QColor::fromRgba(0xFF16A34A),
                    NoticeBar::Edge::Top, m_noticeTime, QStringLiteral("appointmentBookingNotice"),
                    error ? QStringLiteral("error") : QStringLiteral("check_circle"));
    QCoro::Task<> shown = QCoro::sleepFor(m_noticeTime);
    co_await shown;
}

QCoro::Task<void> AppointmentBookingPage::load() {
    const quint64 generation = ++m_loadGeneration;
    m_loading = true;
    render();
    QPointer<AppointmentBookingPage> self(this);
    AppointmentBookingService bookings = m_bookingService;
    AppointmentScheduleService lists = m_scheduleService;
    AppointmentBookingQuery query{m_businessId, m_branchFilter, m_employeeFilter, m_date, m_statusFilter,
                                  m_page,       m_size};
    std::optional<QString> failure;
    try {
        QCoro::Task<QList<AppointmentEmployee>> employeesTask = lists.fetchEmployees(m_businessId);
        QCoro::Task<QList<AppointmentBranch>> branchesTask = lists.fetchBranches(m_businessId);
        QCoro::Task<AppointmentBookingPageResult> pageTask = bookings.fetchBookings(query);
        QList<AppointmentEmployee> employees = co_await employeesTask;
        QList<AppointmentBranch> branches = co_await branchesTask;
        AppointmentBookingPageResult result = co_await pageTask;
        if (!self || generation != m_loadGeneration)
            co_return;
        m_employees = std::move(employees);
        m_branches = std::move(branches);
        m_bookings = std::move(result.content);
        m_page = result.number;
        if (result.size != 0)
            m_size = result.size;
        m_totalElements = result.totalElements;
        m_totalPages = result.totalPages;
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self || generation != m_loadGeneration)
        co_return;
    m_loading = false;
    render();
    if (failure) {
        QCoro::Task<void> told = toast(m_tr.text(QStringLiteral("Navbatlarni olishda xatolik: ")) + *failure, true);
        co_await told;
    }
}

void AppointmentBookingPage::resetPageAndLoad() {
    m_page = 0;
    load();
}

void AppointmentBookingPage::setDateFilter(std::optional<QDate> date) {
    m_date = std::move(date);
    resetPageAndLoad();
}

QCoro::Task<void> AppointmentBookingPage::pickDate() {
    QPointer<AppointmentBookingPage> self(this);
    const QDate today = m_clock().date();
    QCoro::Task<std::optional<QDate>> picking = pickDay(
        this, today.addDays(-365), today.addDays(365), m_date.value_or(today),
        DayPickerNames{QStringLiteral("appointmentBookingDatePicker"), QStringLiteral("appointmentBookingCalendar"),
                       QStringLiteral("appointmentBookingDateOk")});
    const std::optional<QDate> chosen = co_await picking;
    if (self && chosen)
        setDateFilter(*chosen);
}

QCoro::Task<void> AppointmentBookingPage::changeStatus(AppointmentBooking booking, QString action) {
    if (m_busy)
        co_return;
    m_busy = true;
    render();
    QPointer<AppointmentBookingPage> self(this);
    AppointmentBookingService service = m_bookingService;
    std::optional<QString> failure;
    try {
        if (action == QStringLiteral("accept")) {
            QCoro::Task<void> acting = service.accept(booking.id);
            co_await acting;
        } else if (action == QStringLiteral("reject")) {
            QCoro::Task<void> acting = service.reject(booking.id);
            co_await acting;
        } else if (action == QStringLiteral("cancel")) {
            QCoro::Task<void> acting = service.cancel(booking.id);
            co_await acting;
        } else {
            QCoro::Task<void> acting = service.finish(booking.id, m_clock());
            co_await acting;
        }
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    if (failure) {
        QCoro::Task<void> told = toast(m_tr.text(QStringLiteral("Amal bajarilmadi: ")) + *failure, true);
        co_await told;
    } else {
        QCoro::Task<void> told = toast(m_tr.text(successText(action)));
        co_await told;
        if (self) {
            QCoro::Task<void> reloading = load();
            co_await reloading;
        }
    }
    if (!self)
        co_return;
    m_busy = false;
    render();
}

}  // namespace kavsar::ai_sales
