#include "features/recruiting/vacancies/hr_recruiting_vacancy_list_page.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/newest_answer.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/recruiting/editor/hr_recruiting_vacancy_edit_page.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::recruiting {

namespace {

constexpr int kAiSearchStages = 5;

QLabel* vacancyChip(const QString& text, QWidget* parent, const QString& objectName) {
    QLabel* chip = plainLabel(text, parent, objectName);
    chip->setProperty("recruitingText", "chip");
    return chip;
}

QLabel* statusPill(const Tr& tr, bool active, QWidget* parent) {
    QLabel* pill = plainLabel(QString(), parent, QStringLiteral("vacancyStatusPill"));
    bindText(*pill, tr, active ? QStringLiteral("recruiting.active") : QStringLiteral("Faol emas"));
    pill->setProperty("active", active);
    return pill;
}

QToolButton* actionTile(const Tr& tr, const QString& icon, const QColor& colour, const QString& tooltip,
                        QWidget* parent, const QString& objectName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setFixedSize(36, 36);
    AppStyle::setIcon(*button, icon, colour, 20);
    bindToolTip(*button, tr, tooltip);
    return button;
}

// A value of a found candidate: its text form when present and not blank.
QString candidateValue(const Tr& tr, const boost::json::object& candidate, std::string_view key) {
    const boost::json::value* value = candidate.if_contains(key);
    if (value && !value->is_null()) {
        QString text;
        try {
            text = toolkit::json::anyAsText(*value);
        } catch (const std::exception&) {
            text.clear();
        }
        if (!text.trimmed().isEmpty())
            return text;
    }
    return tr.text(QStringLiteral("Ma’lumot ko‘rsatilmagan"));
}

// A tap on the card outside its buttons opens the vacancy's view.
class VacancyCardTap : public QObject {
public:
    VacancyCardTap(QObject* parent, std::function<void()> tapped) : QObject(parent), m_tapped(std::move(tapped)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_tapped();
        return false;
    }

private:
    std::function<void()> m_tapped;
};

QString roleInitial(const QString& roleName) {
    const QString trimmed = roleName.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

}  // namespace

int aiSearchStage(int ticks) {
    return std::clamp(ticks, 0, kAiSearchStages - 1);
}

HrRecruitingVacancyListPage::HrRecruitingVacancyListPage(RecruitingServices services, QString businessId,
                                                         QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_service(services.client),
      m_businessId(std::move(businessId)),
      m_stack(new QStackedWidget(this)),
      m_listPage(new QWidget(m_stack)),
      m_scroll(framelessScroll(m_listPage)) {
    setObjectName(QStringLiteral("vacancyListPage"));
    const Tr& tr = m_services.tr;
    auto* outer = flushColumn(this);
    outer->addWidget(m_stack);
    auto* column = flushColumn(m_listPage);
    auto* bar = insetRow(nullptr, QMargins(16, 8, 16, 0));
    QLabel* title =
        translatedLabel(tr, QStringLiteral("Recruiting vakansiyalar"), m_listPage, QStringLiteral("vacancyListTitle"));
    markPageTitle(*title, QColor::fromRgba(0xFF111827));
    bar->addWidget(title, 1);
    auto* refresh = tippedToolButton(m_listPage, QStringLiteral("vacancyListRefresh"), QStringLiteral("refresh"),
                                     QColor::fromRgba(0xFF111827), 22, tr, QStringLiteral("Yangilash"));
    connect(refresh, &QToolButton::clicked, this, [this] { load(); });
    bar->addWidget(refresh);
    column->addLayout(bar);
    m_scroll->setObjectName(QStringLiteral("vacancyList"));
    column->addWidget(m_scroll, 1);
    QPushButton* add = roleButton(QString(), m_listPage, QStringLiteral("vacancyAdd"), ButtonRole::primary);
    AppStyle::setIcon(*add, QStringLiteral("add"), QColor::fromRgba(0xFFFFFFFF), 18);
    bindText(*add, tr, QStringLiteral("Yangi vakansiya"));
    connect(add, &QPushButton::clicked, this, [this] { openEdit(); });
    auto* foot = insetRow(nullptr, QMargins(16, 0, 16, 16));
    foot->addStretch(1);
    foot->addWidget(add);
    column->addLayout(foot);
    m_stack->addWidget(m_listPage);
    followLanguage(*this, tr, [this] { render(); });
    load();
}

void HrRecruitingVacancyListPage::notice(const QString& message, bool error) {
    recruitingNotice(this, m_services.tr, message, error, std::chrono::seconds(2));
}

QCoro::Task<void> HrRecruitingVacancyListPage::load() {
    m_loading = true;
    render();
    auto loading = newestAnswer(this, m_loads, m_service.getVacancies(m_businessId));
    std::optional<LoadAnswer<QList<RecruitingVacancyDto>>> answer = co_await loading;
    if (!answer)
        co_return;
    if (answer->failed())
        notice(m_services.tr.text(QStringLiteral("Vacancylarni yuklashda xatolik: ")) + shownReason(answer->failure()),
               true);
    else
        m_vacancies = std::move(answer->value());
    m_loading = false;
    render();
}

void HrRecruitingVacancyListPage::render() {
    const Tr& tr = m_services.tr;
    auto* body = new QWidget;
    auto* list = insetColumn(body, QMargins(16, 12, 16, 80), 10);
    if (m_loading && m_vacancies.isEmpty()) {
        list->addWidget(progressRing(body, QStringLiteral("vacancyListProgress")), 0, Qt::AlignCenter);
    } else if (m_vacancies.isEmpty()) {
        QLabel* icon = iconGlyph(body, QStringLiteral("work_outline"), QColor::fromRgba(0xFF9E9E9E), 48);
        list->addWidget(icon, 0, Qt::AlignHCenter);
        QLabel* empty = plainLabel(QString(), body, QStringLiteral("vacancyListEmpty"));
        bindText(*empty, tr, QStringLiteral("Vakansiyalar yo‘q"));
        list->addWidget(empty, 0, Qt::AlignHCenter);
    } else {
        for (const RecruitingVacancyDto& vacancy : std::as_const(m_vacancies))
            list->addWidget(vacancyCard(vacancy, body));
    }
    list->addStretch(1);
    m_scroll->setWidget(body);
}

QWidget* HrRecruitingVacancyListPage::vacancyCard(const RecruitingVacancyDto& vacancy, QWidget* parent) {
    const Tr& tr = m_services.tr;
    auto* card = sheetDrawnWidget(parent, QStringLiteral("vacancyCard"));
    card->setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(card);
    auto* top = new QHBoxLayout;
    QLabel* avatar = plainLabel(roleInitial(vacancy.roleName), card, QStringLiteral("vacancyRoleAvatar"));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(40, 40);
    top->addWidget(avatar);
    QLabel* role = plainLabel(vacancy.roleName, card, QStringLiteral("vacancyRoleName"));
    top->addWidget(role, 1);
    top->addWidget(statusPill(tr, vacancy.active, card));
    column->addLayout(top);
    auto* chips = new QHBoxLayout;
    if (vacancy.requiredCount)
        chips->addWidget(vacancyChip(tr.text(QStringLiteral("Kerak: %1 ta")).arg(*vacancy.requiredCount), card,
                                     QStringLiteral("vacancyNeededChip")));
    chips->addWidget(vacancyChip(tr.text(QStringLiteral("Savollar: %1 ta")).arg(vacancy.questions.size()), card,
                                 QStringLiteral("vacancyQuestionsChip")));
    if (vacancy.aiPrompt && !vacancy.aiPrompt->trimmed().isEmpty())
        chips->addWidget(
            vacancyChip(tr.text(QStringLiteral("AI prompt mavjud")), card, QStringLiteral("vacancyPromptChip")));
    chips->addStretch(1);
    column->addLayout(chips);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    QToolButton* ai = actionTile(tr, QStringLiteral("auto_awesome"), QColor::fromRgba(0xFF5E35B1),
                                 QStringLiteral("AI orqali nomzod topish"), card, QStringLiteral("vacancyAiSearch"));
    QToolButton* view = actionTile(tr, QStringLiteral("visibility"), QColor::fromRgba(0xFF1976D2),
                                   QStringLiteral("recruiting.view"), card, QStringLiteral("vacancyView"));
    QToolButton* edit = actionTile(tr, QStringLiteral("edit"), QColor::fromRgba(0xFFF57C00),
                                   QStringLiteral("Tahrirlash"), card, QStringLiteral("vacancyEdit"));
    QToolButton* remove = actionTile(tr, QStringLiteral("delete_outline"), QColor::fromRgba(0xFFD32F2F),
                                     QStringLiteral("O‘chirish"), card, QStringLiteral("vacancyDelete"));
    for (QToolButton* button : {ai, view, edit, remove})
        actions->addWidget(button);
    column->addLayout(actions);
    connect(ai, &QToolButton::clicked, this, [this, vacancy] { aiSearch(vacancy); });
    connect(view, &QToolButton::clicked, this, [this, vacancy] { openView(vacancy); });
    connect(edit, &QToolButton::clicked, this, [this, vacancy] { openEdit(vacancy); });
    connect(remove, &QToolButton::clicked, this, [this, vacancy] { deleteVacancy(vacancy); });
    card->installEventFilter(new VacancyCardTap(card, [this, vacancy] { openView(vacancy); }));
    return card;
}

void HrRecruitingVacancyListPage::openEdit(std::optional<RecruitingVacancyDto> vacancy) {
    auto* editor = new HrRecruitingVacancyEditPage(m_services, m_businessId, std::move(vacancy), m_stack);
    m_stack->addWidget(editor);
    m_stack->setCurrentWidget(editor);
    connect(editor, &HrRecruitingVacancyEditPage::finished, this, [this, editor](bool saved) {
        m_stack->setCurrentWidget(m_listPage);
        editor->deleteLater();
        if (!saved)
            return;
        notice(QStringLiteral("recruiting.saved"), false);
        load();
    });
}

void HrRecruitingVacancyListPage::openView(const RecruitingVacancyDto& vacancy) {
    const Tr& tr = m_services.tr;
    auto* sheet = new AppDialog(vacancy.roleName, this);
    sheet->setObjectName(QStringLiteral("vacancyViewSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->resize(520, int(window()->height() * 0.72));
    auto* scroll = framelessScroll(sheet);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    auto* chips = new QHBoxLayout;
    chips->addWidget(statusPill(tr, vacancy.active, body));
    if (vacancy.requiredCount)
        chips->addWidget(vacancyChip(tr.text(QStringLiteral("Kerak: %1 ta")).arg(*vacancy.requiredCount), body,
                                     QStringLiteral("vacancyNeededChip")));
    chips->addStretch(1);
    column->addLayout(chips);
    const auto heading = [&](const QString& key) {
        QLabel* label = plainLabel(QString(), body, QStringLiteral("vacancyViewHeading"));
        bindText(*label, tr, key);
        column->addWidget(label);
    };
    const auto shaded = [&](const QString& text, const QString& objectName) {
        QLabel* label = plainLabel(text, body, objectName);
        label->setWordWrap(true);
        label->setProperty("recruitingText", "shaded");
        column->addWidget(label);
    };
    if (vacancy.aiPrompt && !vacancy.aiPrompt->trimmed().isEmpty()) {
        heading(QStringLiteral("AI Prompt"));
        shaded(*vacancy.aiPrompt, QStringLiteral("vacancyViewPrompt"));
    }
    heading(QStringLiteral("recruiting.questions"));
    if (vacancy.questions.isEmpty()) {
        QLabel* none = plainLabel(QString(), body, QStringLiteral("vacancyViewNoQuestions"));
        bindText(*none, tr, QStringLiteral("Savollar yo‘q"));
        column->addWidget(none);
    }
    for (qsizetype index = 0; index < vacancy.questions.size(); ++index)
        shaded(QString::number(index + 1) + QStringLiteral(". ") + vacancy.questions.at(index),
               QStringLiteral("vacancyViewQuestion"));
    column->addStretch(1);
    scroll->setWidget(body);
    sheet->content()->addWidget(scroll, 1);
    sheet->open();
}

void HrRecruitingVacancyListPage::deleteVacancy(const RecruitingVacancyDto& vacancy) {
    if (!vacancy.id)
        return;
    const Tr& tr = m_services.tr;
    const QString id = *vacancy.id;
    QPointer<HrRecruitingVacancyListPage> self(this);
    AppDialog::confirm(this,
                       {tr.text(QStringLiteral("O‘chirish")),
                        tr.text(QStringLiteral("\"%1\" vakansiyasini o‘chirmoqchimisiz?")).arg(vacancy.roleName),
                        tr.text(QStringLiteral("Ha")), tr.text(QStringLiteral("Yo‘q")), true},
                       [self, id] {
                           if (self)
                               self->removeVacancy(id);
                       });
}

QCoro::Task<void> HrRecruitingVacancyListPage::removeVacancy(QString id) {
    QPointer<HrRecruitingVacancyListPage> self(this);
    try {
        auto deleting = m_service.deleteVacancy(id);
        co_await deleting;
        if (!self)
            co_return;
        notice(QStringLiteral("recruiting.deleted"), false);
        load();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        const QString text = recruitingErrorText(error);
        const bool hasCandidates =
            text.contains(QLatin1String("NOMZODLAR")) || text.contains(QLatin1String("RESUME")) ||
            text.contains(QStringLiteral("O‘CHIRIB BO‘LMAYDI")) || text.contains(QStringLiteral("o‘chirib bo‘lmaydi"));
        if (hasCandidates)
            notice(QStringLiteral("Vakansiyani o‘chirib bo‘lmaydi. Nomzodlar (resume) mavjud!"), true);
        else
            notice(m_services.tr.text(QStringLiteral("O‘chirishda xatolik: ")) + text, true);
    }
}

QCoro::Task<void> HrRecruitingVacancyListPage::aiSearch(RecruitingVacancyDto vacancy) {
    if (!vacancy.id || m_aiSearchRunning)
        co_return;
    const Tr& tr = m_services.tr;
    QPointer<HrRecruitingVacancyListPage> self(this);
    m_aiSearchRunning = true;
    QPointer<AppDialog> progress = new AppDialog(tr.text(QStringLiteral("AI nomzod qidiryapti")), this);
    progress->setObjectName(QStringLiteral("aiSearchProgress"));
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->setClosable(false);
    progress->setTitleIcon(QStringLiteral("auto_awesome"), QColor::fromRgba(0xFF5E35B1));
    auto* stepLine = plainLabel(QString(), progress, QStringLiteral("aiSearchStep"));
    progress->content()->addWidget(stepLine);
    auto* bar = new QProgressBar(progress);
    bar->setObjectName(QStringLiteral("aiSearchBar"));
    bar->setRange(0, kAiSearchStages);
    bar->setTextVisible(false);
    progress->content()->addWidget(bar);
    const QStringList stages{QStringLiteral("50 ta kalit so‘z bilan kanallar qidirilmoqda"),
                             QStringLiteral("Eng faol 10 ta kanal saralanmoqda"),
                             QStringLiteral("Oxirgi 7 kunlik postlar tekshirilmoqda"),
                             QStringLiteral("Vakansiya sinonimlari bilan solishtirilmoqda"),
                             QStringLiteral("AI moslik ballari hisoblanmoqda")};
    QList<QLabel*> rows;
    for (const QString& stage : stages) {
        QLabel* row = plainLabel(QString(), progress, QStringLiteral("aiSearchStage"));
        row->setProperty("stageKey", stage);
        progress->content()->addWidget(row);
        rows.append(row);
    }
    QLabel* note = plainLabel(QString(), progress, QStringLiteral("aiSearchNote"));
    bindText(*note, tr, QStringLiteral("Bu jarayon biroz vaqt olishi mumkin"));
    progress->content()->addWidget(note);
    auto ticks = std::make_shared<int>(0);
    const auto draw = [ticks, stepLine, bar, rows, &tr] {
        const int stage = aiSearchStage(*ticks);
        stepLine->setText(tr.text(QStringLiteral("%1/5 bosqich")).arg(stage + 1));
        bar->setValue(stage + 1);
        for (qsizetype index = 0; index < rows.size(); ++index) {
            QLabel* row = rows.at(index);
            const QString mark = index < stage ? QStringLiteral("✓ ") : QStringLiteral("• ");
            row->setText(mark + tr.text(row->property("stageKey").toString()));
            row->setProperty("stage", index < stage    ? QStringLiteral("done")
                                      : index == stage ? QStringLiteral("current")
                                                       : QStringLiteral("ahead"));
            repolish(*row);
        }
    };
    draw();
    followLanguage(*progress, tr, draw);
    auto* timer = new QTimer(progress);
    timer->setInterval(4000);
    connect(timer, &QTimer::timeout, progress, [ticks, draw] {
        if (*ticks < kAiSearchStages - 1)
            ++*ticks;
        draw();
    });
    timer->start();
    progress->open();
    try {
        auto searching = m_service.searchAiCandidates(*vacancy.id);
        const boost::json::object answer = co_await searching;
        if (!self) {
            if (progress)
                progress->done(0);
            co_return;
        }
        if (progress)
            progress->done(0);
        QList<boost::json::object> candidates;
        if (const boost::json::value* results = answer.if_contains("results"); results && !results->is_null()) {
            if (!results->is_array())
                throw toolkit::json::JsonTypeError("results", "array", toolkit::json::kindName(*results));
            for (const boost::json::value& item : results->get_array()) {
                if (item.is_object())
                    candidates.append(item.get_object());
            }
        }
        showCandidates(std::move(candidates));
    } catch (const std::exception& error) {
        if (progress)
            progress->done(0);
        if (self)
            notice(m_services.tr.text(QStringLiteral("AI qidiruvida xatolik: ")) + recruitingErrorText(error), true);
    }
    if (self)
        m_aiSearchRunning = false;
}

void HrRecruitingVacancyListPage::showCandidates(QList<boost::json::object> candidates) {
    const Tr& tr = m_services.tr;
    auto* dialog = new AppDialog(tr.text(QStringLiteral("AI topgan nomzodlar (%1)")).arg(candidates.size()), this);
    dialog->setObjectName(QStringLiteral("aiCandidatesDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitleIcon(QStringLiteral("auto_awesome"), QColor::fromRgba(0xFF5E35B1));
    dialog->setMaximumSize(560, 700);
    auto* scroll = framelessScroll(dialog);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    if (candidates.isEmpty()) {
        QLabel* none = plainLabel(QString(), body, QStringLiteral("aiCandidatesNone"));
        bindText(*none, tr, QStringLiteral("Mos nomzodlar topilmadi"));
        column->addWidget(none, 0, Qt::AlignCenter);
    }
    for (const boost::json::object& candidate : candidates) {
        auto* row = new QWidget(body);
        row->setObjectName(QStringLiteral("aiCandidateRow"));
        auto* line = new QHBoxLayout(row);
        QString percent = QStringLiteral("0");
        if (const boost::json::value* match = candidate.if_contains("matchPercent"); match && !match->is_null()) {
            try {
                percent = toolkit::json::anyAsText(*match);
            } catch (const std::exception&) {
                percent = QStringLiteral("0");
            }
        }
        QLabel* badge = plainLabel(percent + QLatin1Char('%'), row, QStringLiteral("aiCandidateMatch"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(48, 48);
        line->addWidget(badge);
        const boost::json::value* fullName = candidate.if_contains("fullName");
        QString name;
        if (fullName && !fullName->is_null()) {
            try {
                name = toolkit::json::anyAsText(*fullName);
            } catch (const std::exception&) {
                name.clear();
            }
        }
        QLabel* nameLabel = plainLabel(name.trimmed().isEmpty() ? tr.text(QStringLiteral("Noma’lum nomzod")) : name,
                                       row, QStringLiteral("aiCandidateName"));
        line->addWidget(nameLabel, 1);
        auto* more = tippedToolButton(row, QStringLiteral("aiCandidateMenu"), QStringLiteral("more_vert"),
                                      QColor::fromRgba(0xFF424242), 20, tr, QStringLiteral("Batafsil ko‘rish"));
        more->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(more);
        QAction* details = menu->addAction(tr.text(QStringLiteral("Batafsil ko‘rish")));
        details->setObjectName(QStringLiteral("aiCandidateDetails"));
        QAction* toResume = menu->addAction(tr.text(QStringLiteral("Resumega o‘tkazish")));
        toResume->setObjectName(QStringLiteral("aiCandidateToResume"));
        more->setMenu(menu);
        connect(details, &QAction::triggered, dialog,
                [this, candidate, dialog] { showCandidateDetails(candidate, dialog); });
        connect(toResume, &QAction::triggered, this,
                [this] { notice(QStringLiteral("Nomzodni resumega o‘tkazish tez orada amalga oshiriladi"), false); });
        line->addWidget(more);
        column->addWidget(row);
    }
    column->addStretch(1);
    scroll->setWidget(body);
    scroll->setMinimumSize(480, 300);
    dialog->content()->addWidget(scroll, 1);
    dialog->open();
}

void HrRecruitingVacancyListPage::showCandidateDetails(const boost::json::object& candidate, QWidget* over) {
    const Tr& tr = m_services.tr;
    auto* dialog = new AppDialog(candidateValue(tr, candidate, "fullName"), over);
    dialog->setObjectName(QStringLiteral("aiCandidateDetailsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitleIcon(QStringLiteral("person_search"), QColor::fromRgba(0xFF5E35B1));
    auto* scroll = framelessScroll(dialog);
    scroll->setFixedWidth(500);
    scroll->setMinimumHeight(360);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    QLabel* match = plainLabel(tr.text(QStringLiteral("%1% moslik")).arg(candidateValue(tr, candidate, "matchPercent")),
                               body, QStringLiteral("aiCandidateDetailsMatch"));
    column->addWidget(match, 0, Qt::AlignHCenter);
    const QList<std::pair<QString, std::string_view>> rows{
        {QStringLiteral("AI xulosasi"), "matchExplanation"},
        {QStringLiteral("recruiting.profession"), "profession"},
        {QStringLiteral("recruiting.region"), "region"},
        {QStringLiteral("recruiting.experience"), "experienceYears"},
        {QStringLiteral("recruiting.skills"), "skills"},
        {QStringLiteral("recruiting.languages"), "languages"},
        {QStringLiteral("recruiting.phone"), "phone"},
        {QStringLiteral("E’lon sanasi"), "publishedAt"},
        {QStringLiteral("Telegram manbasi"), "sourceChannel"},
        {QStringLiteral("Post matni"), "description"},
    };
    for (const auto& [label, key] : rows) {
        QLabel* title = plainLabel(tr.text(label), body, QStringLiteral("aiCandidateDetailsLabel"));
        column->addWidget(title);
        QLabel* value = plainLabel(candidateValue(tr, candidate, key), body, QStringLiteral("aiCandidateDetailsValue"));
        value->setWordWrap(true);
        column->addWidget(value);
    }
    column->addStretch(1);
    scroll->setWidget(body);
    dialog->content()->addWidget(scroll, 1);
    QPushButton* close =
        translatedButton(tr, QStringLiteral("Yopish"), dialog, QStringLiteral("aiCandidateDetailsClose"));
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->content()->addWidget(close, 0, Qt::AlignRight);
    dialog->open();
}

}  // namespace kavsar::recruiting
