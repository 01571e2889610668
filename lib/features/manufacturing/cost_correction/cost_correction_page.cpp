#include "features/manufacturing/cost_correction/cost_correction_page.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/manufacturing/common/manufacture_errors.h"
#include "kit/style/app_toast.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/money.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

#include <cmath>

namespace kavsar::manufacturing {

namespace {

constexpr int kSideBySideFrom = 900;

// "#,##0.##" in the Uzbek number format: grouped, at most two decimals, no trailing zeros.
QString correctionMoney(double amount) {
    const QLocale uz(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
    QString text = uz.toString(toolkit::numbers::roundMoney(amount), 'f', 2);
    const QString point = uz.decimalPoint();
    if (text.endsWith(point + QStringLiteral("00")))
        text.chop(2 + point.size());
    else if (text.endsWith(u'0') && text.contains(point))
        text.chop(1);
    return text;
}

QFrame* correctionPanel(const Tr& tr, const QString& titleKey, const QString& noteKey, QVBoxLayout*& rows,
                        QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(panel);
    QLabel* heading = translatedLabel(tr, titleKey, panel, QStringLiteral("correctionPanelHeading"));
    column->addWidget(heading);
    QLabel* hint = translatedLabel(tr, noteKey, panel, QStringLiteral("correctionPanelHint"), LabelWrap::Words);
    column->addWidget(hint);
    rows = new QVBoxLayout;
    column->addLayout(rows);
    column->addStretch();
    return panel;
}

QString percentText(const std::optional<double>& percent) {
    if (!percent)
        return QStringLiteral("—");
    return (*percent >= 0 ? QStringLiteral("+") : QString()) + QString::number(*percent, 'f', 1) + u'%';
}

}  // namespace

ProductionCostCorrectionPage::ProductionCostCorrectionPage(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_service(client),
      m_save(new QPushButton(this)),
      m_branch(new QComboBox(this)),
      m_periodButton(new QPushButton(this)),
      m_stack(new QStackedWidget(this)),
      m_panels(new QBoxLayout(QBoxLayout::LeftToRight)) {
    setObjectName(QStringLiteral("ProductionCostCorrectionPage"));
    // The last 30 days, today included to its last millisecond.
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
    m_period.end = QDateTime(QDate::currentDate(), QTime(23, 59, 59, 999));
    m_period.start = midnight.addSecs(-2'592'000);

    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QLabel* title =
        translatedLabel(tr, QStringLiteral("manufacture.cost_correction.title"), this, QStringLiteral("pageTitle"));

    bar->addWidget(title, 1);
    m_save->setObjectName(QStringLiteral("costCorrectionSave"));
    bar->addWidget(m_save);
    column->addLayout(bar);

    m_stack->addWidget(progressRing(m_stack, QStringLiteral("costCorrectionLoading")));
    auto* scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* bodyColumn = new QVBoxLayout(body);
    auto* filters = new QFrame(body);
    filters->setFrameShape(QFrame::StyledPanel);
    auto* filterRow = new QHBoxLayout(filters);
    QLabel* branchLabel = translatedLabel(tr, QStringLiteral("manufacture.cost_correction.branch"), filters, QString());
    filterRow->addWidget(branchLabel);
    m_branch->setObjectName(QStringLiteral("costCorrectionBranch"));
    m_branch->addItem(QString());
    followLanguage(*m_branch, tr, [this] {
        m_branch->setItemText(0, m_tr.text(QStringLiteral("manufacture.cost_correction.all_branches")));
    });
    filterRow->addWidget(m_branch, 1);
    m_periodButton->setObjectName(QStringLiteral("costCorrectionPeriod"));
    filterRow->addWidget(m_periodButton);
    bodyColumn->addWidget(filters);
    m_panels->addWidget(
        correctionPanel(tr, QStringLiteral("Xarajat kategoriyalari"),
                        QStringLiteral("manufacture.cost_correction.categories_hint"), m_categoryRows, body),
        1);
    m_panels->addWidget(correctionPanel(tr, QStringLiteral("manufacture.cost_correction.outputs"),
                                        QStringLiteral("manufacture.cost_correction.outputs_hint"), m_outputRows, body),
                        1);
    bodyColumn->addLayout(m_panels);
    bodyColumn->addStretch();
    scroll->setWidget(body);
    m_stack->addWidget(scroll);
    column->addWidget(m_stack, 1);

    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_periodButton, &QPushButton::clicked, this, [this] { pickRange(); });
    connect(m_branch, &QComboBox::activated, this, [this](int index) {
        m_period.branchId = index > 0 ? std::optional<QString>(m_branches.value(index - 1).id) : std::nullopt;
        fetchPreview();
    });
    // The rows are made anew in the current language; typed amounts are kept by category.
    followLanguage(*this, tr, [this] { render(); });
    load();
}

void ProductionCostCorrectionPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_panels->setDirection(width() >= kSideBySideFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

QCoro::Task<void> ProductionCostCorrectionPage::load() {
    const QPointer<ProductionCostCorrectionPage> self(this);
    try {
        QCoro::Task<QList<BranchModel>> branches = m_client.userStorage().fetchBranches();
        QCoro::Task<QString> business = m_client.userStorage().fetchBusinessID();
        QList<BranchModel> read = co_await branches;
        const QString businessId = co_await business;
        if (!self)
            co_return;
        m_branches = std::move(read);
        for (const BranchModel& branch : m_branches)
            m_branch->addItem(branch.name, branch.id);
        m_businessId = businessId;
    } catch (...) {
        if (self)
            AppToast::errorToast(this, m_tr.text(QStringLiteral("manufacture.cost_correction.load_failed")) +
                                           QStringLiteral(": ") + manufactureFailureText(std::current_exception()));
        co_return;
    }
    fetchPreview();
}

QCoro::Task<void> ProductionCostCorrectionPage::fetchPreview() {
    if (!m_businessId)
        co_return;
    const QPointer<ProductionCostCorrectionPage> self(this);
    setBusy(true, m_saving);
    try {
        QCoro::Task<CostPreview> asking = m_service.preview(*m_businessId, m_period);
        CostPreview preview = co_await asking;
        if (!self)
            co_return;
        m_preview = std::move(preview);
        m_previewCurrent = true;
        m_typed.clear();
        for (const CostCategory& category : m_preview.categories)
            m_typed.insert(category.id, QString::number(category.plannedAmount, 'f', 2));
    } catch (...) {
        if (self) {
            m_previewCurrent = false;
            AppToast::errorToast(this, m_tr.text(QStringLiteral("manufacture.cost_correction.preview_failed")) +
                                           QStringLiteral(": ") + manufactureFailureText(std::current_exception()));
        }
    }
    if (self)
        setBusy(false, m_saving);
}

QCoro::Task<void> ProductionCostCorrectionPage::pickRange() {
    const QPointer<ProductionCostCorrectionPage> self(this);
    const QDate tomorrow = QDate::currentDate().addDays(1);
    QCoro::Task<std::optional<std::pair<QDate, QDate>>> picking =
        pickDateRange(this, QDate(2020, 1, 1), tomorrow, std::pair(m_period.start.date(), m_period.end.date()));
    const std::optional<std::pair<QDate, QDate>> chosen = co_await picking;
    if (!self || !chosen)
        co_return;
    m_period.start = QDateTime(chosen->first, QTime(0, 0));
    m_period.end = QDateTime(chosen->second, QTime(23, 59, 59));
    render();
    fetchPreview();
}

QCoro::Task<void> ProductionCostCorrectionPage::save() {
    if (!m_businessId || m_loading || m_saving || !m_previewCurrent)
        co_return;
    const QPointer<ProductionCostCorrectionPage> self(this);
    const QList<CostLine> lines = costLines(m_preview, m_typed);
    const QList<CostChangeRow> rows = costChanges(m_preview, lines);
    if (rows.isEmpty()) {
        AppToast::errorToast(this, m_tr.text(QStringLiteral("manufacture.cost_correction.unchanged")));
        co_return;
    }
    QCoro::Task<bool> confirming = confirmChanges(rows);
    const bool confirmed = co_await confirming;
    if (!self || !confirmed)
        co_return;
    setBusy(m_loading, true);
    std::optional<QString> refusal;
    try {
        QCoro::Task<std::optional<QString>> sending = m_service.correct(*m_businessId, m_period, lines);
        refusal = co_await sending;
    } catch (...) {
        refusal = m_tr.text(QStringLiteral("manufacture.cost_correction.save_failed")) + QStringLiteral(": ") +
                  manufactureFailureText(std::current_exception());
    }
    if (!self)
        co_return;
    setBusy(m_loading, false);
    if (refusal) {
        AppToast::errorToast(this, *refusal);
        co_return;
    }
    AppToast::successToast(this, m_tr.text(QStringLiteral("manufacture.cost_correction.saved")));
    fetchPreview();
}

QCoro::Task<bool> ProductionCostCorrectionPage::confirmChanges(QList<CostChangeRow> rows) {
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("manufacture.cost_correction.confirm_title")), this);
    dialog->setObjectName(QStringLiteral("costChangesDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("costChanges"));
    list->setMaximumSize(560, 420);
    list->setMinimumWidth(420);
    for (const CostChangeRow& row : rows) {
        const bool rise = row.percent && *row.percent >= 0;
        auto* line = new QFrame(list);
        line->setObjectName(QStringLiteral("costChangeRow"));
        auto* layout = new QHBoxLayout(line);
        layout->addWidget(plainLabel(rise ? QStringLiteral("↑") : QStringLiteral("↓"), line));
        auto* texts = new QVBoxLayout;
        auto* name = plainLabel(row.name, line, QStringLiteral("costChangeName"));
        texts->addWidget(name);
        texts->addWidget(plainLabel(correctionMoney(row.oldUnitCost) + QStringLiteral(" → ") +
                                        correctionMoney(row.newUnitCost) + u' ' +
                                        m_tr.text(QStringLiteral("manufacture.cost_correction.per_piece")),
                                    line, QStringLiteral("costChangeUnit")));
        layout->addLayout(texts, 1);
        auto* percent = plainLabel(percentText(row.percent), line, QStringLiteral("costChangePercent"));
        layout->addWidget(percent);
        line->setProperty("rise", rise);
        auto* item = new QListWidgetItem(list);
        item->setSizeHint(line->sizeHint());
        list->setItemWidget(item, line);
    }
    dialog->content()->addWidget(list);
    QPushButton* accept = addCancelAndConfirm(
        *dialog, *dialog->content(),
        {m_tr.text(QStringLiteral("manufacture.requests.cancel")), QStringLiteral("costChangesCancel")},
        {QStringLiteral("✓ ") + m_tr.text(QStringLiteral("manufacture.cost_correction.confirm_save")),
         QStringLiteral("costChangesAccept")});
    connect(accept, &QPushButton::clicked, dialog, &QDialog::accept);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const bool accepted = co_await opening;
    co_return accepted;
}

void ProductionCostCorrectionPage::setBusy(bool loading, bool saving) {
    m_loading = loading;
    m_saving = saving;
    render();
}

void ProductionCostCorrectionPage::render() {
    m_save->setEnabled(!m_loading && !m_saving && m_previewCurrent);
    m_save->setText(m_tr.text(m_saving ? QStringLiteral("manufacture.cost_correction.saving")
                                       : QStringLiteral("manufacture.requests.save")));
    m_periodButton->setText(m_period.start.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" — ") +
                            m_period.end.toString(QStringLiteral("dd.MM.yyyy")));
    const bool empty = m_preview.categories.isEmpty() && m_preview.outputs.isEmpty();
    // Later loads keep what is shown until the new preview arrives.
    m_stack->setCurrentIndex(m_loading && empty ? 0 : 1);
    if (m_loading)
        return;
    renderCategories();
    renderOutputs();
}

void ProductionCostCorrectionPage::renderCategories() {
    retireLayoutItems(*m_categoryRows);
    QWidget* host = m_categoryRows->parentWidget();
    if (m_preview.categories.isEmpty()) {
        m_categoryRows->addWidget(
            plainLabel(m_tr.text(QStringLiteral("manufacture.cost_correction.no_costs")), host, LabelWrap::Words));
        return;
    }
    for (const CostCategory& category : m_preview.categories) {
        auto* row = new QWidget(host);
        auto* line = insetRow(row, {0, 4, 0, 4});
        line->addWidget(plainLabel(category.name, row, QStringLiteral("costCategoryName")), 1);
        auto* planned =
            plainLabel(correctionMoney(category.plannedAmount) + u' ' + m_tr.text(QStringLiteral("currency_label")),
                       row, QStringLiteral("costCategoryPlanned"));
        planned->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(planned);
        auto* actual = new QLineEdit(m_typed.value(category.id), row);
        actual->setObjectName(QStringLiteral("costActual_") + category.id);
        actual->setPlaceholderText(m_tr.text(QStringLiteral("manufacture.cost_correction.actual")));
        actual->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(actual, &QLineEdit::textEdited, this,
                [this, id = category.id](const QString& text) { m_typed.insert(id, text); });
        line->addWidget(actual);
        m_categoryRows->addWidget(row);
    }
}

void ProductionCostCorrectionPage::renderOutputs() {
    retireLayoutItems(*m_outputRows);
    QWidget* host = m_outputRows->parentWidget();
    if (m_preview.outputs.isEmpty()) {
        m_outputRows->addWidget(
            plainLabel(m_tr.text(QStringLiteral("manufacture.cost_correction.no_outputs")), host, LabelWrap::Words));
        return;
    }
    for (qsizetype i = 0; i < m_preview.outputs.size(); ++i) {
        const CostOutput& output = m_preview.outputs[i];
        auto* row = new QWidget(host);
        auto* line = insetRow(row, {0, 4, 0, 4});
        auto* place = plainLabel(QString::number(i + 1), row, QStringLiteral("costOutputPlace"));
        place->setFixedSize(28, 28);
        place->setAlignment(Qt::AlignCenter);
        line->addWidget(place);
        auto* texts = new QVBoxLayout;
        texts->addWidget(plainLabel(output.name, row, QStringLiteral("costOutputName")));
        texts->addWidget(plainLabel(m_tr.text(QStringLiteral("manufacture.requests.quantity")) + QStringLiteral(": ") +
                                        QString::number(output.quantity, 'f', 2) + QStringLiteral(" • ") +
                                        m_tr.text(QStringLiteral("manufacture.cost_correction.material_base")) +
                                        QStringLiteral(": ") + correctionMoney(output.materialBase) + u' ' +
                                        m_tr.text(QStringLiteral("currency_label")),
                                    row, QStringLiteral("costOutputFigures"), LabelWrap::Words));
        line->addLayout(texts, 1);
        m_outputRows->addWidget(row);
    }
}

}  // namespace kavsar::manufacturing
