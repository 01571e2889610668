#include "features/recruiting/board/hr_recruiting_applications_page.h"

#include "core/translation/tr.h"
#include "features/recruiting/card/ai_analysis_dialog.h"
#include "features/recruiting/card/recruiting_application_card.h"
#include "features/recruiting/dialogs/recruiting_stage_dialogs.h"
#include "kit/style/app_style.h"
#include "kit/widgets/card_drag.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::recruiting {

namespace {

constexpr int kBoardEdge = 80;
constexpr int kBoardStep = 25;

QString boardColumnStyle(bool lit) {
    return lit ? QStringLiteral("#recruitingColumn{background:#E3F2FD;border:2px solid #337AFF;border-radius:12px;}")
               : QStringLiteral("#recruitingColumn{background:#F5F5F5;border:1px solid #BDBDBD;border-radius:12px;}");
}

// Scrolls the board while a held card nears the window's edges.
class BoardEdgeWatch : public QObject {
public:
    BoardEdgeWatch(QObject* parent, std::function<void(const QPoint&)> moved) : QObject(parent), m_moved(std::move(moved)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove)
            m_moved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return false;
    }

private:
    std::function<void(const QPoint&)> m_moved;
};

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
      m_board(new QScrollArea(this)),
      m_paging(new QWidget(this)),
      m_previous(new QToolButton(m_paging)),
      m_next(new QToolButton(m_paging)),
      m_pageText(new QLabel(m_paging)),
      m_drag(nullptr) {
    setObjectName(QStringLiteral("recruitingApplicationsPage"));
    const Tr& tr = m_services.tr;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("recruitingBoardTitle"));
    bindText(*title, tr, QStringLiteral("Recruiting nomzodlar (KANBAN)"));
    title->setStyleSheet(QStringLiteral("font-weight:700;font-size:18px;"));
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
    m_board->setWidgetResizable(true);
    m_board->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_board, 1);
    auto* paging = new QHBoxLayout(m_paging);
    paging->setContentsMargins(0, 0, 0, 0);
    paging->addStretch(1);
    m_previous->setObjectName(QStringLiteral("recruitingPreviousPage"));
    AppStyle::setIcon(*m_previous, QStringLiteral("chevron_left"), QColor::fromRgba(0xFF111827), 22);
    bindToolTip(*m_previous, tr, QStringLiteral("Oldingi sahifa"));
    m_next->setObjectName(QStringLiteral("recruitingNextPage"));
    AppStyle::setIcon(*m_next, QStringLiteral("chevron_right"), QColor::fromRgba(0xFF111827), 22);
    bindToolTip(*m_next, tr, QStringLiteral("Keyingi sahifa"));
    m_pageText->setObjectName(QStringLiteral("recruitingPageText"));
    paging->addWidget(m_previous);
    paging->addWidget(m_pageText);
    paging->addWidget(m_next);
    paging->addStretch(1);
    column->addWidget(m_paging);
    connect(m_previous, &QToolButton::clicked, this, [this] { loadPage(int(m_pageIndex) - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { loadPage(int(m_pageIndex) + 1); });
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
                this, [this, application = m_dragged.value(card), statusId] { onAppDroppedOnStatus(application, statusId); },
                Qt::QueuedConnection);
        });
    connect(m_drag, &CardDrag::released, this, [this] {
        if (!m_rebuildWaiting)
            return;
        QMetaObject::invokeMethod(this, [this] { rebuildBoard(); }, Qt::QueuedConnection);
    });
    connect(&tr, &Tr::languageChanged, this, [this] {
        rebuildFilters();
        rebuildBoard();
        rebuildPaging();
    });
    rebuildFilters();
    rebuildBoard();
    rebuildPaging();
    start();
}

void HrRecruitingApplicationsPage::flush(const QString& message, bool error) {
    recruitingNotice(this, m_services.tr, message, error, std::chrono::seconds(3));
}

QCoro::Task<void> HrRecruitingApplicationsPage::start() {
    QPointer<HrRecruitingApplicationsPage> self(this);
    m_loading = true;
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
        auto first = loadPage(0);
        co_await first;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        rebuildFilters();
        flush(m_services.tr.text(QStringLiteral("Ma'lumotlarni yuklashda xatolik: ")) + recruitingErrorText(error), true);
    }
    if (!self)
        co_return;
    m_loading = false;
    rebuildBoard();
    rebuildPaging();
}

QCoro::Task<void> HrRecruitingApplicationsPage::loadPage(int index) {
    QPointer<HrRecruitingApplicationsPage> self(this);
    const quint64 generation = ++m_pageGeneration;
    m_loading = true;
    rebuildPaging();
    rebuildBoard();
    try {
        auto loading = m_service.getApplicationsPage(m_businessId, index, m_statusFilter, m_vacancyFilter);
        RecruitingApplicationPageResult page = co_await loading;
        if (!self || generation != m_pageGeneration)
            co_return;
        m_pageIndex = page.page;
        m_totalPages = page.totalPages;
        m_totalCount = page.totalElements;
        m_lastPage = page.last;
        m_applications = std::move(page.content);
    } catch (const std::exception& error) {
        if (!self || generation != m_pageGeneration)
            co_return;
        flush(m_services.tr.text(QStringLiteral("Nomzodlarni yuklashda xatolik: ")) + recruitingErrorText(error), true);
    }
    m_loading = false;
    rebuildBoard();
    rebuildPaging();
}

void HrRecruitingApplicationsPage::setStatusFilter(const QString& statusId) {
    m_statusFilter = statusId;
    loadPage(0);
}

void HrRecruitingApplicationsPage::setVacancyFilter(const QString& vacancyId) {
    m_vacancyFilter = vacancyId;
    loadPage(0);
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

void HrRecruitingApplicationsPage::rebuildPaging() {
    m_paging->setVisible(m_totalPages > 1);
    m_previous->setEnabled(m_pageIndex >= 1 && !m_loading);
    m_next->setEnabled(!m_lastPage && !m_loading);
    m_pageText->setText(m_services.tr.text(QStringLiteral("Sahifa %1 / %2  (jami: %3)"))
                            .arg(QString::number(m_pageIndex + 1), QString::number(m_totalPages),
                                 QString::number(m_totalCount)));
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
    const int scrolled = m_board->horizontalScrollBar()->value();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("recruitingBoardRow"));
    auto* columns = new QHBoxLayout(row);
    columns->setSpacing(12);
    if (m_loading && m_applications.isEmpty()) {
        columns->addWidget(progressRing(row, QStringLiteral("recruitingBoardProgress")), 1, Qt::AlignCenter);
        if (QWidget* old = m_board->takeWidget())
            old->deleteLater();
        m_board->setWidget(row);
        return;
    }
    if (m_statuses.isEmpty()) {
        auto* none = new QLabel(row);
        none->setObjectName(QStringLiteral("recruitingNoStatuses"));
        bindText(*none, tr, QStringLiteral("Recruiting statuslar topilmadi"));
        none->setStyleSheet(QStringLiteral("color:#9E9E9E;"));
        columns->addWidget(none, 1, Qt::AlignCenter);
        if (QWidget* old = m_board->takeWidget())
            old->deleteLater();
        m_board->setWidget(row);
        return;
    }
    auto* edgeWatch = new BoardEdgeWatch(row, [this](const QPoint& at) { scrollWhileDragging(at); });
    for (const RecruitingStatusDto& status : std::as_const(m_statuses)) {
        if (!m_statusFilter.isEmpty() && status.id != m_statusFilter)
            continue;
        auto* frame = new QFrame(row);
        frame->setObjectName(QStringLiteral("recruitingColumn"));
        frame->setProperty("statusId", status.id);
        frame->setFixedWidth(status.increase ? 340 : 260);
        frame->setStyleSheet(boardColumnStyle(false));
        auto* body = new QVBoxLayout(frame);
        auto* header = new QHBoxLayout;
        const QColor colour = parseStatusColor(status.color);
        auto* name = new QLabel(status.name, frame);
        name->setObjectName(QStringLiteral("recruitingColumnName"));
        name->setTextFormat(Qt::PlainText);
        name->setWordWrap(true);
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
        name->setStyleSheet(QStringLiteral("color:%1;font-weight:700;border:none;background:transparent;")
                                .arg(colour.name(QColor::HexArgb)));
        header->addWidget(name, 1);
        int count = 0;
        auto* cards = new QVBoxLayout;
        for (const RecruitingApplicationDto& application : std::as_const(m_applications)) {
            if (application.statusId.value_or(QString()) != status.id)
                continue;
            ++count;
            auto* card = new RecruitingApplicationCard(m_services, application,
                                                       [this, application] { showAnalysis(application); }, frame);
            cards->addWidget(card);
            m_drag->watch(card, int(m_dragged.size()));
            card->installEventFilter(edgeWatch);
            m_dragged.append(application);
        }
        auto* badge = new QLabel(QString::number(count), frame);
        badge->setObjectName(QStringLiteral("recruitingColumnCount"));
        badge->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:9px;padding:1px 8px;border:none;")
                                 .arg(colour.name(QColor::HexArgb)));
        header->addWidget(badge);
        body->addLayout(header);
        if (count == 0) {
            auto* empty = new QLabel(frame);
            empty->setObjectName(QStringLiteral("recruitingColumnEmpty"));
            bindText(*empty, tr, QStringLiteral("Bu statusda nomzodlar yo‘q"));
            empty->setStyleSheet(QStringLiteral("color:#9E9E9E;font-size:11px;border:none;background:transparent;"));
            empty->setAlignment(Qt::AlignCenter);
            cards->addWidget(empty);
        }
        body->addLayout(cards);
        body->addStretch(1);
        columns->addWidget(frame, 0, Qt::AlignTop);
        m_columns.insert(status.id, frame);
    }
    columns->addStretch(1);
    if (QWidget* old = m_board->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_board->setWidget(row);
    m_board->horizontalScrollBar()->setValue(scrolled);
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
        it.value()->setStyleSheet(boardColumnStyle(it.key() == statusId));
}

void HrRecruitingApplicationsPage::scrollWhileDragging(const QPoint& globalPos) {
    if (!m_drag->holding())
        return;
    QScrollBar* bar = m_board->horizontalScrollBar();
    const int x = window()->mapFromGlobal(globalPos).x();
    if (x > window()->width() - kBoardEdge)
        bar->setValue(std::min(bar->maximum(), bar->value() + kBoardStep));
    else if (x < kBoardEdge)
        bar->setValue(std::max(bar->minimum(), bar->value() - kBoardStep));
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
    for (RecruitingApplicationDto& application : m_applications) {
        if (application.id != applicationId)
            continue;
        application = application.copyWith(change.statusId, statusName, change.inviteDateTime, change.inviteDescription);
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
    auto reloading = loadPage(int(m_pageIndex));
    co_await reloading;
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
