#include "features/recruiting/board/hr_recruiting_applications_page.h"

#include "core/translation/tr.h"
#include "features/recruiting/card/ai_analysis_dialog.h"
#include "features/recruiting/card/recruiting_application_card.h"
#include "features/recruiting/dialogs/recruiting_stage_dialogs.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/card_drag.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/lit_drop_target.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/zoomable_row.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace kavsar::recruiting {

namespace {

QFont boardSmallFont(const QWidget& widget) {
    QFont font = widget.font();
    font.setPixelSize(11);
    return font;
}

// The status's colour behind its column's count.
QString recruitingCountSheet(const QColor& colour) {
    return QStringLiteral("background:%1;").arg(colour.name(QColor::HexArgb));
}

}  // namespace

HrRecruitingApplicationsPage::HrRecruitingApplicationsPage(RecruitingServices services, QString businessId,
                                                           QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_service(services.client),
      m_staff(services.client),
      m_businessId(std::move(businessId)),
      m_vacancyChoice(new QComboBox(this)),
      m_statusChoice(new QComboBox(this)),
      m_board(new ZoomableRow(this)),
      m_drag(nullptr) {
    setObjectName(QStringLiteral("recruitingApplicationsPage"));
    const Tr& tr = m_services.tr;
    auto* column = insetColumn(this, 12, 8);
    QLabel* title = translatedLabel(tr, QStringLiteral("Recruiting nomzodlar (KANBAN)"), this,
                                    QStringLiteral("recruitingBoardTitle"));
    markPageTitle(*title, QColor::fromRgba(0xFF111827));
    column->addWidget(title);
    auto* filters = new QHBoxLayout;
    const auto labelled = [&](const QString& key, QComboBox* choice, const QString& objectName) {
        auto* box = new QVBoxLayout;
        auto* label = new QLabel(this);
        bindText(*label, tr, key);
        box->addWidget(label);
        choice->setObjectName(objectName);
        box->addWidget(choice);
        filters->addLayout(box, 1);
    };
    labelled(QStringLiteral("Lavozim (vakansiya)"), m_vacancyChoice, QStringLiteral("recruitingVacancyFilter"));
    labelled(QStringLiteral("Status filtri"), m_statusChoice, QStringLiteral("recruitingStatusFilter"));
    column->addLayout(filters);
    m_board->setObjectName(QStringLiteral("recruitingBoard"));
    m_board->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_board, 1);
    connect(m_vacancyChoice, &QComboBox::activated, this,
            [this](int index) { setVacancyFilter(m_vacancyChoice->itemData(index).toString()); });
    connect(m_statusChoice, &QComboBox::activated, this,
            [this](int index) { setStatusFilter(m_statusChoice->itemData(index).toString()); });

    m_drag = new CardDrag(
        this, CardDrag::Settings{QStringLiteral("recruitingDragGhost"), 300, 500},
        [this](const QPoint& at) { return columnAt(at); }, [](int, const QString&) { return true; },
        [this](const QString& statusId) { highlight(statusId); },
        [this](int card, const QString& statusId) {
            // After the mouse event is done with the card: the drop may redraw the board.
            QMetaObject::invokeMethod(
                this,
                [this, application = m_dragged.value(card), statusId] { onAppDroppedOnStatus(application, statusId); },
                Qt::QueuedConnection);
        });
    // A card carried near the window's edge scrolls the board to the columns out of sight.
    m_drag->setMoved([this](const QPoint& at) { m_board->scrollNearEdge(at); });
    connect(m_drag, &CardDrag::released, this, [this] {
        if (!m_rebuildWaiting)
            return;
        QMetaObject::invokeMethod(
            this, [this] { rebuildBoard(); }, Qt::QueuedConnection);
    });
    connect(&tr, &Tr::languageChanged, this, [this] {
        rebuildFilters();
        rebuildBoard();
    });
    rebuildFilters();
    rebuildBoard();
    start();
}

void HrRecruitingApplicationsPage::flush(const QString& message, bool error) {
    recruitingNotice(this, m_services.tr, message, error, std::chrono::seconds(3));
}

QCoro::Task<void> HrRecruitingApplicationsPage::start() {
    QPointer<HrRecruitingApplicationsPage> self(this);
    m_starting = true;
    rebuildBoard();
    try {
        auto statuses = m_service.getStatuses(m_businessId);
        QList<RecruitingStatusDto> readStatuses = co_await statuses;
        if (!self)
            co_return;
        m_statuses = std::move(readStatuses);
        auto vacancies = m_service.getVacancies(m_businessId);
        QList<RecruitingVacancyDto> readVacancies = co_await vacancies;
        if (!self)
            co_return;
        m_vacancies = std::move(readVacancies);
        rebuildFilters();
        auto first = loadFirstPages();
        co_await first;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        rebuildFilters();
        flush(m_services.tr.text(QStringLiteral("Ma'lumotlarni yuklashda xatolik: ")) + recruitingErrorText(error),
              true);
    }
    if (!self)
        co_return;
    m_starting = false;
    rebuildBoard();
}

QList<RecruitingApplicationDto> HrRecruitingApplicationsPage::applications() const {
    QList<RecruitingApplicationDto> all;
    for (const RecruitingStatusDto& status : m_statuses) {
        if (const auto found = m_pages.constFind(status.id); found != m_pages.cend())
            all += found->applications;
    }
    return all;
}

bool HrRecruitingApplicationsPage::loading() const {
    if (m_starting)
        return true;
    return std::any_of(m_pages.cbegin(), m_pages.cend(), [](const ColumnPage& page) { return page.loading; });
}

QCoro::Task<void> HrRecruitingApplicationsPage::loadFirstPages() {
    QPointer<HrRecruitingApplicationsPage> self(this);
    std::vector<QCoro::Task<void>> loads;
    for (const RecruitingStatusDto& status : std::as_const(m_statuses)) {
        if (m_statusFilter.isEmpty() || status.id == m_statusFilter)
            loads.push_back(loadColumn(status.id, 0));
    }
    for (QCoro::Task<void>& load : loads) {
        co_await load;
        if (!self)
            co_return;
    }
}

QCoro::Task<void> HrRecruitingApplicationsPage::loadColumn(QString statusId, int index) {
    QPointer<HrRecruitingApplicationsPage> self(this);
    ColumnPage& column = m_pages[statusId];
    const quint64 generation = ++column.generation;
    column.loading = true;
    rebuildBoard();
    std::optional<QString> failure;
    RecruitingApplicationPageResult page;
    try {
        auto loading = m_service.getApplicationsPage(m_businessId, index, statusId, m_vacancyFilter);
        page = co_await loading;
    } catch (const std::exception& error) {
        failure = recruitingErrorText(error);
    }
    if (!self)
        co_return;
    ColumnPage& answered = m_pages[statusId];
    // Only the newest request of a column fills it.
    if (generation != answered.generation)
        co_return;
    answered.loading = false;
    if (failure) {
        flush(m_services.tr.text(QStringLiteral("Nomzodlarni yuklashda xatolik: ")) + *failure, true);
    } else {
        answered.page = page.page;
        answered.totalPages = page.totalPages;
        answered.total = page.totalElements;
        answered.last = page.last;
        answered.applications = std::move(page.content);
    }
    rebuildBoard();
}

void HrRecruitingApplicationsPage::setStatusFilter(const QString& statusId) {
    m_statusFilter = statusId;
    loadFirstPages();
}

void HrRecruitingApplicationsPage::setVacancyFilter(const QString& vacancyId) {
    m_vacancyFilter = vacancyId;
    m_pages.clear();
    loadFirstPages();
}

void HrRecruitingApplicationsPage::rebuildFilters() {
    const Tr& tr = m_services.tr;
    m_vacancyChoice->clear();
    m_vacancyChoice->addItem(tr.text(QStringLiteral("Barcha lavozimlar")), QString());
    for (const RecruitingVacancyDto& vacancy : std::as_const(m_vacancies))
        m_vacancyChoice->addItem(vacancy.roleName, vacancy.id.value_or(QString()));
    m_vacancyChoice->setCurrentIndex(std::max(0, m_vacancyChoice->findData(m_vacancyFilter)));
    m_statusChoice->clear();
    m_statusChoice->addItem(tr.text(QStringLiteral("Barcha statuslar")), QString());
    for (const RecruitingStatusDto& status : std::as_const(m_statuses))
        m_statusChoice->addItem(status.name, status.id);
    m_statusChoice->setCurrentIndex(std::max(0, m_statusChoice->findData(m_statusFilter)));
}

void HrRecruitingApplicationsPage::rebuildBoard() {
    // A card held by the pointer is not pulled away by an answer that arrives meanwhile.
    if (m_drag->holding()) {
        m_rebuildWaiting = true;
        return;
    }
    m_rebuildWaiting = false;
    const Tr& tr = m_services.tr;
    m_drag->forget();
    m_dragged.clear();
    m_columns.clear();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("recruitingBoardRow"));
    auto* columns = new QHBoxLayout(row);
    columns->setSpacing(12);
    if (m_starting && m_pages.isEmpty()) {
        columns->addWidget(progressRing(row, QStringLiteral("recruitingBoardProgress")), 1, Qt::AlignCenter);
        if (QWidget* old = m_board->setRow(row))
            old->deleteLater();
        return;
    }
    if (m_statuses.isEmpty()) {
        QLabel* none = translatedLabel(tr, QStringLiteral("Recruiting statuslar topilmadi"), row,
                                       QStringLiteral("recruitingNoStatuses"));
        columns->addWidget(none, 1, Qt::AlignCenter);
        if (QWidget* old = m_board->setRow(row))
            old->deleteLater();
        return;
    }
    for (const RecruitingStatusDto& status : std::as_const(m_statuses)) {
        if (!m_statusFilter.isEmpty() && status.id != m_statusFilter)
            continue;
        auto* frame = new QFrame(row);
        frame->setObjectName(QStringLiteral("recruitingColumn"));
        frame->setProperty("statusId", status.id);
        frame->setFixedWidth(status.increase ? 340 : 260);
        frame->setProperty(ZoomableRow::kZoomWidth, status.increase ? 340 : 260);
        frame->setProperty("lit", false);
        auto* body = new QVBoxLayout(frame);
        auto* header = new QHBoxLayout;
        const QColor colour = parseStatusColor(status.color);
        auto* name = plainLabel(status.name, frame, QStringLiteral("recruitingColumnName"), LabelWrap::Words);
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
        setTextColour(*name, colour);
        header->addWidget(name, 1);
        int count = 0;
        auto* cards = new QVBoxLayout;
        const ColumnPage page = m_pages.value(status.id);
        for (const RecruitingApplicationDto& application : page.applications) {
            if (application.statusId.value_or(QString()) != status.id)
                continue;
            ++count;
            auto* card = new RecruitingApplicationCard(
                m_services, application, [this, application] { showAnalysis(application); }, frame);
            cards->addWidget(card);
            m_drag->watch(card, int(m_dragged.size()));
            m_dragged.append(application);
        }
        // A column whose first answer has not come yet says so, rather than claiming it is empty.
        const bool waiting = count == 0 && (page.loading || (m_starting && !m_pages.contains(status.id)));
        if (!waiting) {
            auto* badge = new QLabel(QString::number(std::max<qint64>(page.total, count)), frame);
            badge->setObjectName(QStringLiteral("recruitingColumnCount"));
            badge->setStyleSheet(recruitingCountSheet(colour));
            header->addWidget(badge);
        }
        body->addLayout(header);
        if (waiting) {
            cards->addWidget(progressRing(frame, QStringLiteral("recruitingColumnProgress")), 0, Qt::AlignHCenter);
        } else if (count == 0) {
            QLabel* empty = translatedLabel(tr, QStringLiteral("Bu statusda nomzodlar yo‘q"), frame,
                                            QStringLiteral("recruitingColumnEmpty"));
            // Sized by its font, not its style sheet, so that the board's zoom reaches it.
            empty->setFont(boardSmallFont(*empty));
            empty->setAlignment(Qt::AlignCenter);
            cards->addWidget(empty);
        }
        body->addLayout(cards);
        if (page.totalPages > 1) {
            auto* paging = new QHBoxLayout;
            QToolButton* previous =
                tippedToolButton(frame, QStringLiteral("recruitingPreviousPage"), QStringLiteral("chevron_left"),
                                 QColor::fromRgba(0xFF111827), 20, tr, QStringLiteral("Oldingi sahifa"));
            previous->setEnabled(page.page >= 1 && !page.loading);
            auto* text = new QLabel(
                tr.text(QStringLiteral("Sahifa %1 / %2  (jami: %3)"))
                    .arg(QString::number(page.page + 1), QString::number(page.totalPages), QString::number(page.total)),
                frame);
            text->setObjectName(QStringLiteral("recruitingPageText"));
            text->setFont(boardSmallFont(*text));
            QToolButton* next =
                tippedToolButton(frame, QStringLiteral("recruitingNextPage"), QStringLiteral("chevron_right"),
                                 QColor::fromRgba(0xFF111827), 20, tr, QStringLiteral("Keyingi sahifa"));
            next->setEnabled(!page.last && !page.loading);
            const QString id = status.id;
            const int shownPage = int(page.page);
            connect(previous, &QToolButton::clicked, this, [this, id, shownPage] { loadColumn(id, shownPage - 1); });
            connect(next, &QToolButton::clicked, this, [this, id, shownPage] { loadColumn(id, shownPage + 1); });
            paging->addStretch(1);
            paging->addWidget(previous);
            paging->addWidget(text);
            paging->addWidget(next);
            paging->addStretch(1);
            body->addLayout(paging);
        }
        body->addStretch(1);
        columns->addWidget(frame, 0, Qt::AlignTop);
        m_columns.insert(status.id, frame);
    }
    columns->addStretch(1);
    if (QWidget* old = m_board->setRow(row))
        old->deleteLater();
}

QString HrRecruitingApplicationsPage::columnAt(const QPoint& globalPos) const {
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it) {
        if (it.value()->rect().contains(it.value()->mapFromGlobal(globalPos)))
            return it.key();
    }
    return {};
}

void HrRecruitingApplicationsPage::highlight(const QString& statusId) {
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it)
        lightDropTarget(*it.value(), it.key() == statusId);
}

void HrRecruitingApplicationsPage::showAnalysis(const RecruitingApplicationDto& application) {
    const Tr& tr = m_services.tr;
    QPointer<HrRecruitingApplicationsPage> self(this);
    showAiAnalysisDialog(tr, application, this, [self, application] {
        if (self)
            showResumeJson(self->m_services.tr, application, self);
    });
}

void HrRecruitingApplicationsPage::updateLocalApplication(const QString& applicationId,
                                                          const RecruitingApplicationStatusChangeReq& change,
                                                          const std::optional<QString>& statusName) {
    for (auto column = m_pages.begin(); column != m_pages.end(); ++column) {
        QList<RecruitingApplicationDto>& shown = column->applications;
        const auto found =
            std::find_if(shown.begin(), shown.end(),
                         [&applicationId](const RecruitingApplicationDto& one) { return one.id == applicationId; });
        if (found == shown.end())
            continue;
        const RecruitingApplicationDto moved =
            found->copyWith(change.statusId, statusName, change.inviteDateTime, change.inviteDescription);
        if (column.key() == change.statusId) {
            *found = moved;
            break;
        }
        shown.erase(found);
        column->total = std::max<qint64>(0, column->total - 1);
        ColumnPage& target = m_pages[change.statusId];
        target.applications.prepend(moved);
        ++target.total;
        break;
    }
    rebuildBoard();
}

QCoro::Task<void> HrRecruitingApplicationsPage::onAppDroppedOnStatus(RecruitingApplicationDto application,
                                                                     QString statusId) {
    if (!application.id)
        co_return;
    const auto found = std::find_if(m_statuses.cbegin(), m_statuses.cend(),
                                    [&statusId](const RecruitingStatusDto& status) { return status.id == statusId; });
    if (found == m_statuses.cend()) {
        flush(QStringLiteral("Status topilmadi"), true);
        co_return;
    }
    const RecruitingStatusDto status = *found;
    QPointer<HrRecruitingApplicationsPage> self(this);
    const QString applicationId = *application.id;
    const StageReport report = [self](const QString& message, bool error) {
        if (self)
            self->flush(message, error);
    };
    if (status.originalName == QLatin1String("INVITED")) {
        showInviteDialog(m_services, m_service, this, application, statusId, report,
                         [self, applicationId, name = status.name](const RecruitingApplicationStatusChangeReq& change) {
                             if (self)
                                 self->updateLocalApplication(applicationId, change, name);
                         });
        co_return;
    }
    if (status.originalName == QLatin1String("PROBATION")) {
        auto opening = openProbation(application, status);
        co_await opening;
        co_return;
    }
    RecruitingApplicationStatusChangeReq plain;
    plain.statusId = statusId;
    const QString fromStatus = application.statusId.value_or(QString());
    updateLocalApplication(applicationId, plain, status.name);
    std::optional<QString> failure;
    try {
        auto moving = m_service.changeApplicationStatus(applicationId, statusId);
        co_await moving;
    } catch (const std::exception& error) {
        failure = recruitingErrorText(error);
    }
    if (!self)
        co_return;
    if (!failure) {
        flush(QStringLiteral("Status o‘zgartirildi"), false);
        co_return;
    }
    // The server's state first, so the card stands where the server has it when the notice shows.
    auto reloadingTarget = loadColumn(statusId, int(m_pages.value(statusId).page));
    co_await reloadingTarget;
    if (!self)
        co_return;
    if (fromStatus != statusId) {
        auto reloadingSource = loadColumn(fromStatus, int(m_pages.value(fromStatus).page));
        co_await reloadingSource;
    }
    if (self)
        flush(m_services.tr.text(QStringLiteral("Statusni o‘zgartirishda xatolik: ")) + *failure, true);
}

QCoro::Task<void> HrRecruitingApplicationsPage::openProbation(RecruitingApplicationDto application,
                                                              RecruitingStatusDto status) {
    QPointer<HrRecruitingApplicationsPage> self(this);
    if (m_roles.isEmpty() || m_branches.isEmpty()) {
        try {
            auto roles = m_staff.fetchRoles();
            QList<staff::RoleModel> readRoles = co_await roles;
            if (!self)
                co_return;
            auto branches = m_staff.fetchBranches();
            QList<staff::BranchModel> readBranches = co_await branches;
            if (!self)
                co_return;
            m_roles = std::move(readRoles);
            m_branches = std::move(readBranches);
        } catch (const std::exception& error) {
            if (self)
                flush(m_services.tr.text(QStringLiteral("Rol va filiallarni yuklashda xatolik: ")) +
                          recruitingErrorText(error),
                      true);
            co_return;
        }
    }
    const QString applicationId = application.id.value_or(QString());
    const StageReport report = [self](const QString& message, bool error) {
        if (self)
            self->flush(message, error);
    };
    showProbationDialog(m_services, m_service, this, application, m_roles, m_branches, status.id, report,
                        [self, applicationId, name = status.name](const RecruitingApplicationStatusChangeReq& change) {
                            if (!self)
                                return;
                            RecruitingApplicationStatusChangeReq moved;
                            moved.statusId = change.statusId;
                            self->updateLocalApplication(applicationId, moved, name);
                        });
}

}  // namespace kavsar::recruiting
