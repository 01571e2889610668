#include "features/standards/standards/hr_standards_page.h"

#include "core/api_client/newest_answer.h"
#include "core/translation/tr.h"
#include "features/staff/widgets/page_stack.h"
#include "features/standards/standards/standard_detail_page.h"
#include "features/standards/standards/standard_form_dialog.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::standards {

HrStandardsPage::HrStandardsPage(StandardsContext context, QString businessId, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_businessId(std::move(businessId)),
      m_service(context.client),
      m_staffService(context.client),
      m_stack(nullptr),
      m_scroll(nullptr) {
    setObjectName(QStringLiteral("hrStandardsPage"));
    const Tr& tr = m_context.tr;
    ListPageBase base =
        listPageBase(*this, tr, QStringLiteral("hrStandardsList"), QStringLiteral("hr_manager.standards"),
                     QStringLiteral("hrStandards"), [this] { loadData(); });
    m_scroll = base.scroll;
    const StackedListPage stacked =
        stackListPage(*this, tr, std::move(base), QStringLiteral("hrStandardsAdd"), QStringLiteral("Yangi standart"));
    m_stack = stacked.stack;
    connect(stacked.add, &QPushButton::clicked, this, [this] { createStandard(); });
    followLanguage(*this, tr, [this] { render(); });
    loadData();
}

void HrStandardsPage::setLoading(bool loading) {
    m_loading = loading;
    render();
}

QCoro::Task<void> HrStandardsPage::loadData() {
    setLoading(true);
    auto loading = newestAnswer(this, m_loads, m_service.listStandards(m_businessId));
    std::optional<LoadAnswer<QList<Standard>>> answer = co_await loading;
    // Only the newest load ends the wait; an older one's answer is dropped.
    if (!answer)
        co_return;
    if (answer->failed()) {
        const QString reason = standardsErrorText(answer->failure());
        qCWarning(lcStandards).noquote() << "Error load standards:" << reason;
        standardsSnack(this, m_context.tr.text(QStringLiteral("Xatolik: ")) + reason);
    } else {
        m_standards = std::move(answer->value());
    }
    setLoading(false);
}

QCoro::Task<void> HrStandardsPage::viewStandard(Standard standard) {
    QPointer<HrStandardsPage> self(this);
    setLoading(true);
    try {
        if (!standard.id)
            throw std::invalid_argument("Standard id is null");
        auto getting = m_service.getStandard(*standard.id);
        Standard full = co_await getting;
        if (!self)
            co_return;
        setLoading(false);
        auto reload = [self]() -> QCoro::Task<void> {
            if (!self)
                co_return;
            auto loading = self->loadData();
            co_await loading;
        };
        auto page = std::make_unique<StandardDetailPage>(m_context, full, m_service, reload);
        m_stack->push(std::move(page), full.name, [self](const std::any&) {
            if (self)
                self->loadData();
        });
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(lcStandards).noquote() << "Error loading full standard:" << standardsErrorText(error);
        setLoading(false);
        standardsSnack(this,
                       m_context.tr.text(QStringLiteral("Standartni yuklashda xatolik: ")) + standardsErrorText(error));
    }
}

QCoro::Task<void> HrStandardsPage::createStandard() {
    QPointer<HrStandardsPage> self(this);
    auto asking = showStandardFormDialog(m_businessId, this, m_context.tr, m_staffService,
                                         [this](Standard entered) { return sendNewStandard(std::move(entered)); });
    const bool saved = co_await asking;
    if (!self || !saved)
        co_return;
    auto loading = loadData();
    co_await loading;
    if (!self)
        co_return;
    standardsNotice(this, m_context.tr.text(QStringLiteral("Standart muvaffaqiyatli qo‘shildi")), false,
                    std::chrono::seconds(2));
}

QCoro::Task<std::optional<QString>> HrStandardsPage::sendNewStandard(Standard entered) {
    return saveFailure(m_service.createStandard(std::move(entered)), "Error create standard:");
}

QCoro::Task<std::optional<QString>> HrStandardsPage::saveFailure(QCoro::Task<Standard> saving, const char* what) {
    QPointer<HrStandardsPage> self(this);
    std::optional<QString> failure;
    try {
        co_await saving;
    } catch (const std::exception& error) {
        qCWarning(lcStandards).noquote() << what << standardsErrorText(error);
        failure = standardsErrorText(error);
    }
    if (!self || !failure)
        co_return std::nullopt;
    co_return m_context.tr.text(QStringLiteral("Xatolik: ")) + *failure;
}

QCoro::Task<void> HrStandardsPage::editStandard(Standard standard) {
    QPointer<HrStandardsPage> self(this);
    auto asking = showStandardFormDialog(
        m_businessId, this, m_context.tr, m_staffService,
        [this, standard](Standard entered) { return sendStandardChange(standard, std::move(entered)); }, standard);
    const bool saved = co_await asking;
    if (!self || !saved)
        co_return;
    auto loading = loadData();
    co_await loading;
}

QCoro::Task<std::optional<QString>> HrStandardsPage::sendStandardChange(Standard standard, Standard entered) {
    Standard sent = std::move(entered);
    sent.id = standard.id;
    sent.rulesCount = 0;
    sent.rules.clear();
    return saveFailure(m_service.updateStandard(std::move(sent)), "Error update standard:");
}

void HrStandardsPage::deleteStandard(const Standard& standard) {
    askToDelete(*this, m_context.tr, QStringLiteral("O‘chirishni tasdiqlash"), standard.name,
                QStringLiteral(" standartini o‘chirmoqchimisiz? (qoidalari bilan birga)"),
                [this, standard] { removeStandard(standard); });
}

QCoro::Task<void> HrStandardsPage::removeStandard(Standard standard) {
    QPointer<HrStandardsPage> self(this);
    const Tr& tr = m_context.tr;
    setLoading(true);
    try {
        if (!standard.id)
            throw std::invalid_argument("Standard id is null");
        auto deleting = m_service.deleteStandard(*standard.id);
        co_await deleting;
        if (!self)
            co_return;
        auto loading = loadData();
        co_await loading;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(lcStandards).noquote() << "Error delete standard:" << standardsErrorText(error);
        standardsSnack(this, tr.text(QStringLiteral("Xatolik: ")) + standardsErrorText(error));
    }
    if (self)
        setLoading(false);
}

void HrStandardsPage::render() {
    const Tr& tr = m_context.tr;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("hrStandardsBody"));
    auto* list = insetColumn(body, QMargins(16, 12, 16, 16), 10);
    if (m_loading) {
        list->addStretch(1);
        list->addWidget(progressRing(body, QStringLiteral("hrStandardsProgress")), 0, Qt::AlignCenter);
        list->addStretch(1);
        replaceScrollBody(*m_scroll, body);
        return;
    }
    QWidget* header = standardsCard(body, QStringLiteral("hrStandardsHeader"));
    auto* headerColumn = new QVBoxLayout(header);
    QLabel* count = plainLabel(tr.text(QStringLiteral("Standartlar (%1)")).arg(m_standards.size()), header,
                               QStringLiteral("hrStandardsCount"));
    headerColumn->addWidget(count);
    QLabel* hint =
        plainLabel(tr.text(QStringLiteral("Korxona ichki qoidalari va me’yorlarini shu bo‘limda boshqaring.")), header,
                   QStringLiteral("hrStandardsHint"), LabelWrap::Words);
    headerColumn->addWidget(hint);
    list->addWidget(header);
    if (m_standards.isEmpty()) {
        QWidget* empty = standardsCard(body, QStringLiteral("hrStandardsEmpty"));
        auto* emptyColumn = new QVBoxLayout(empty);
        QLabel* none = plainLabel(tr.text(QStringLiteral("Standartlar topilmadi")), empty,
                                  QStringLiteral("hrStandardsEmptyTitle"));
        none->setAlignment(Qt::AlignCenter);
        emptyColumn->addWidget(none);
        QLabel* how = plainLabel(tr.text(QStringLiteral("Yangi standart qo‘shish uchun pastdagi + tugmasini bosing.")),
                                 empty, QStringLiteral("hrStandardsEmptyHint"), LabelWrap::Words);
        how->setAlignment(Qt::AlignCenter);
        emptyColumn->addWidget(how);
        list->addWidget(empty);
    }
    for (qsizetype i = 0; i < m_standards.size(); ++i)
        list->addWidget(standardCard(m_standards[i], i + 1, body));
    list->addStretch(1);
    replaceScrollBody(*m_scroll, body);
}

QWidget* HrStandardsPage::standardCard(const Standard& standard, qsizetype position, QWidget* parent) {
    const Tr& tr = m_context.tr;
    auto* card = new TapFrame([this, standard] { viewStandard(standard); }, parent);
    card->setObjectName(QStringLiteral("hrStandardCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(card);
    row->addWidget(positionBadge(position, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    QLabel* name = plainLabel(standard.name, card, QStringLiteral("hrStandardName"), LabelWrap::Words);
    const int line = name->fontMetrics().lineSpacing();
    // Two lines at most; a longer name is cut with an ellipsis.
    name->setMaximumHeight(line * 2 + 2);
    name->setText(name->fontMetrics().elidedText(standard.name, Qt::ElideRight, 2 * 420));
    texts->addWidget(name);
    if (standard.description && !standard.description->isEmpty())
        addTwoLineText(*texts, *name, *standard.description, QStringLiteral("hrStandardDescription"));
    QLabel* rules = plainLabel(tr.text(QStringLiteral("Qoidalar: %1")).arg(standard.rulesCount), card,
                               QStringLiteral("hrStandardRules"));
    texts->addWidget(rules);
    row->addLayout(texts, 1);
    QMenu* menu = addCardMenu(*row, card, tr, QStringLiteral("hrStandardMenu"));
    menu->setObjectName(QStringLiteral("hrStandardMenuList"));
    QAction* view = menu->addAction(tr.text(QStringLiteral("Ko‘rish")));
    view->setObjectName(QStringLiteral("hrStandardView"));
    QAction* edit = menu->addAction(tr.text(QStringLiteral("Tahrirlash")));
    edit->setObjectName(QStringLiteral("hrStandardEdit"));
    QAction* remove = menu->addAction(tr.text(QStringLiteral("O‘chirish")));
    remove->setObjectName(QStringLiteral("hrStandardDelete"));
    connect(view, &QAction::triggered, this, [this, standard] { viewStandard(standard); });
    connect(edit, &QAction::triggered, this, [this, standard] { editStandard(standard); });
    connect(remove, &QAction::triggered, this, [this, standard] { deleteStandard(standard); });
    return card;
}

}  // namespace kavsar::standards
