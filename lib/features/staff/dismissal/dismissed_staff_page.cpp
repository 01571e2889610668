#include "features/staff/dismissal/dismissed_staff_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/translation/tr.h"
#include "features/staff/models/staff_entry.h"
#include "features/staff/service/dismissal_service.h"
#include "features/staff/widgets/list_read.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/scrolled_list.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::staff {

DismissedStaffPage::DismissedStaffPage(HrServices services, QString businessId, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_businessId(std::move(businessId)),
      m_service(std::make_unique<DismissalService>(m_services.client)),
      m_body(new QStackedWidget(this)),
      m_list(new QVBoxLayout) {
    setObjectName(QStringLiteral("dismissedStaffPage"));
    auto* column = flushColumn(this, 0);
    QLabel* title =
        translatedLabel(m_services.tr, QStringLiteral("Bo'shatilgan xodimlar"), this, QStringLiteral("dismissedTitle"));
    column->addWidget(title);
    column->addWidget(m_body, 1);
    m_body->addWidget(progressRing(m_body, QStringLiteral("dismissedProgress")));
    m_list->setContentsMargins(16, 12, 16, 12);
    m_body->addWidget(scrolledList(m_body, *m_list, QStringLiteral("dismissedList")));
    connect(&m_services.tr, &Tr::languageChanged, this, [this] { render(); });
    loadData();
}

DismissedStaffPage::~DismissedStaffPage() = default;

QCoro::Task<void> DismissedStaffPage::loadData() {
    m_loading = true;
    render();
    // A reload started later wins over one still on its way.
    auto reading = newestAnswer(this, m_loads, m_service->getDismissedUsers(m_businessId));
    std::optional<LoadAnswer<QList<boost::json::object>>> answer = co_await reading;
    if (!answer)
        co_return;
    // Employees that could not be read are no list of nobody.
    if (answer->failed())
        m_entries.clear();
    else
        m_entries = std::move(answer->value());
    m_failure = replaceLoadFailure(m_failure, *m_body, m_services.tr, answer->failure(), [this] { loadData(); });
    m_loading = false;
    render();
}

void DismissedStaffPage::render() {
    showListRead(*m_body, m_loading, m_failure);
    retireLayoutItems(*m_list);
    const Tr& tr = m_services.tr;
    if (m_entries.isEmpty()) {
        m_list->addWidget(
            emptyListNote(tr.text(QStringLiteral("Bo'shatilgan xodimlar yo'q")), QStringLiteral("dismissedEmpty")), 1);
        return;
    }
    for (const boost::json::object& entry : std::as_const(m_entries)) {
        const bool red = memberText(entry, "dismissalStatus") == QStringLiteral("RED");
        const QString id = memberText(entry, "id").value_or(QString());
        const QString firstName = memberText(entry, "firstName").value_or(QString());
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("dismissedCard"));
        card->setProperty("redLane", red);
        auto* column = new QVBoxLayout(card);
        auto* top = new QHBoxLayout;
        auto* disc = new QLabel(card);
        disc->setFixedSize(36, 36);
        disc->setAlignment(Qt::AlignCenter);
        disc->setObjectName(QStringLiteral("dismissedDisc"));
        AppStyle::setIcon(*disc, red ? QStringLiteral("warning") : QStringLiteral("check_circle"),
                          red ? AppColors::red : QColor::fromRgba(0xFF43A047), 20);
        top->addWidget(disc);
        auto* names = new QVBoxLayout;
        QLabel* name = plainLabel(firstName + QLatin1Char(' ') + memberText(entry, "lastName").value_or(QString()),
                                  card, QStringLiteral("dismissedName"));
        names->addWidget(name);
        QLabel* lane =
            plainLabel(tr.text(red ? QStringLiteral("Qizil yo'lak (Salbiy)") : QStringLiteral("Ko'k yo'lak (Ijobiy)")),
                       card, QStringLiteral("dismissedLane"));
        names->addWidget(lane);
        top->addLayout(names, 1);
        column->addLayout(top);
        QFrame* line = horizontalRule(card);
        line->setObjectName(QStringLiteral("dismissedRule"));
        column->addWidget(line);
        QLabel* reasonLabel =
            plainLabel(tr.text(QStringLiteral("Sabab:")), card, QStringLiteral("dismissedReasonCaption"));
        column->addWidget(reasonLabel);
        const std::optional<QString> reason = memberText(entry, "dismissalDescription");
        column->addWidget(plainLabel(reason ? *reason : tr.text(QStringLiteral("Izoh yo'q")), card,
                                     QStringLiteral("dismissedReason"), LabelWrap::Words));
        auto* restore = new QPushButton(AppStyle::icon(QStringLiteral("restore"), AppColors::blue, 18),
                                        tr.text(QStringLiteral("Ishga qaytarish")), card);
        restore->setObjectName(QStringLiteral("dismissedRestore"));
        connect(restore, &QPushButton::clicked, this, [this, id, firstName] { askRestore(id, firstName); });
        column->addWidget(restore);
        m_list->addWidget(card);
    }
    m_list->addStretch(1);
}

void DismissedStaffPage::askRestore(const QString& id, const QString& firstName) {
    const Tr& tr = m_services.tr;
    QPointer<DismissedStaffPage> self(this);
    AppDialog::confirm(this,
                       {tr.text(QStringLiteral("Ishga qaytarish")),
                        tr.text(QStringLiteral("Haqiqatan ham {name} ni ishga qaytarmoqchimisiz?"))
                            .replace(QStringLiteral("{name}"), firstName),
                        tr.text(QStringLiteral("Ha")), tr.text(QStringLiteral("Yo'q")), false},
                       [self, id] { restoreUser(self, id); });
}

QCoro::Task<void> DismissedStaffPage::restoreUser(QPointer<DismissedStaffPage> page, QString id) {
    if (!page)
        co_return;
    auto restoring = page->m_service->restoreUser(id);
    const bool done = co_await restoring;
    if (!page)
        co_return;
    const Tr& tr = page->m_services.tr;
    if (!done) {
        NoticeBar::show(page, QString(), tr.text(QStringLiteral("Xatolik yuz berdi")), NoticeBar::kRed,
                        NoticeBar::Edge::Top, std::chrono::milliseconds(3000));
        co_return;
    }
    page->m_entries.removeIf([&id](const boost::json::object& entry) { return memberText(entry, "id") == id; });
    page->render();
    NoticeBar::show(page, QString(), tr.text(QStringLiteral("Hodim muvaffaqiyatli ishga qaytarildi")),
                    NoticeBar::kGreen, NoticeBar::Edge::Top, std::chrono::milliseconds(3000));
}

}  // namespace kavsar::staff
