#include "features/tasks/goals/task_goal_role_section.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "features/counter/widgets/code_scan_dialog.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/number_reader.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcTaskGoals, "kavsar.tasks.goals")

const char* const kGoalInputKeys[] = {"goal_section.sales_count", "goal_section.sales_amount",
                                      "goal_section.customer_count", "goal_section.delivery_count",
                                      "goal_section.visit_count"};
const char* const kGoalInputNames[] = {"goalSalesCount", "goalSalesAmount", "goalCustomerCount", "goalDeliveryCount",
                                       "goalVisitCount"};

std::optional<double> readGoalDecimal(const QString& text) {
    return toolkit::numbers::read(text.trimmed());
}

QString withArguments(QString text, const QList<std::pair<QString, QString>>& arguments) {
    for (const auto& [name, value] : arguments)
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return text;
}

// The scanner of the plan dialog: the first code read or typed searches for its product.
class PlanScanDialog : public counter::CodeScanDialog {
public:
    PlanScanDialog(std::unique_ptr<counter::CameraScanner> camera, const Tr& tr, QWidget* parent)
        : CodeScanDialog(std::move(camera), QStringLiteral("productPlan"), parent) {
        setTitle(tr.text(QStringLiteral("Shtrix kodni skanerlash")));
        typedField()->setPlaceholderText(tr.text(QStringLiteral("Shtrix kod")));
        cancelButton()->setText(tr.text(QStringLiteral("Bekor qilish")));
        useButton()->setText(tr.text(QStringLiteral("Qidirish")));
    }
};

// One card of the plan dialog: a product to find and how many of it.
struct PlanEntry {
    std::optional<ProductForTradeModel> product;
    qint64 quantity = 0;
    QList<ProductForTradeModel> results;
};

// The plan dialog: one card per entry; closes accepted with the entries to keep.
class ProductPlanSelector : public AppDialog {
public:
    ProductPlanSelector(ApiClient& client, const Tr& tr, std::optional<QString> branchId,
                        counter::CameraScannerFactory cameras, QWidget* parent)
        : AppDialog(tr.text(QStringLiteral("product_plan.title")), parent),
          m_client(client),
          m_tr(tr),
          m_branchId(std::move(branchId)),
          m_cameras(std::move(cameras)) {
        setObjectName(QStringLiteral("productPlanSelector"));
        setMinimumWidth(400);
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setMinimumHeight(320);
        auto* list = new QWidget(scroll);
        m_cards = new QVBoxLayout(list);
        m_cards->addStretch();
        scroll->setWidget(list);
        content()->addWidget(scroll);
        auto* add = new QPushButton(this);
        add->setObjectName(QStringLiteral("productPlanAdd"));
        AppStyle::setIcon(*add, QStringLiteral("add"), Qt::black, 18);
        bindText(*add, tr, QStringLiteral("product_plan.add_plan"));
        content()->addWidget(add);
        auto* actions = new QHBoxLayout;
        QPushButton* cancel =
            translatedButton(tr, QStringLiteral("product_plan.cancel"), this, QStringLiteral("productPlanCancel"));
        QPushButton* save = roleButton(this, QStringLiteral("productPlanSave"), tr, QStringLiteral("product_plan.save"),
                                       ButtonRole::primary);
        actions->addStretch();
        actions->addWidget(cancel);
        actions->addWidget(save);
        content()->addLayout(actions);
        connect(add, &QPushButton::clicked, this, [this] { addProductPlan(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(save, &QPushButton::clicked, this, &QDialog::accept);
    }

    QList<ProductPlan> plans() const {
        QList<ProductPlan> kept;
        for (const PlanEntry& entry : m_entries) {
            if (entry.product && entry.quantity > 0)
                kept.append(ProductPlan{*entry.product, entry.quantity, entry.product->type});
        }
        return kept;
    }

private:
    struct Card {
        QWidget* frame;
        QWidget* results;
        QVBoxLayout* resultRows;
        QLabel* selected;
        QLabel* type;
    };

    void addProductPlan() {
        const int index = static_cast<int>(m_entries.size());
        m_entries.append(PlanEntry{});
        QFrame* frame = panelFrame(this, QStringLiteral("productPlanCard"));
        auto* column = new QVBoxLayout(frame);
        auto* searchRow = new QHBoxLayout;
        auto* search =
            lineField(frame, QStringLiteral("productPlanSearch"), m_tr, QStringLiteral("product_plan.search_label"));
        auto* scan = iconToolButton(frame, QStringLiteral("productPlanScan"), QStringLiteral("qr_code_scanner"),
                                    Qt::black, 20, m_tr, QStringLiteral("product_plan.scan"));
        searchRow->addWidget(search, 1);
        searchRow->addWidget(scan);
        column->addLayout(searchRow);
        auto* results = new QWidget(frame);
        auto* resultRows = flushColumn(results);
        results->hide();
        column->addWidget(results);
        QLabel* selected = plainLabel(QString(), frame, QStringLiteral("productPlanSelected"));
        selected->hide();
        QLabel* type = plainLabel(QString(), frame, QStringLiteral("productPlanType"));
        type->hide();
        column->addWidget(selected);
        column->addWidget(type);
        auto* amount =
            lineField(frame, QStringLiteral("productPlanAmount"), m_tr, QStringLiteral("product_plan.amount_label"));
        column->addWidget(amount);
        m_cards->insertWidget(m_cards->count() - 1, frame);
        m_cardWidgets.append(Card{frame, results, resultRows, selected, type});
        connect(search, &QLineEdit::textChanged, this,
                [this, index](const QString& text) { searchProduct(index, text); });
        connect(scan, &QToolButton::clicked, this, [this, index] { scanBarcode(index); });
        connect(amount, &QLineEdit::textChanged, this,
                [this, index](const QString& text) { m_entries[index].quantity = readWholeNumber(text).value_or(0); });
    }

    QCoro::Task<void> searchProduct(int index, QString text) {
        if (!m_branchId || text.size() < 2)
            co_return;
        const QPointer<ProductPlanSelector> self(this);
        try {
            QCoro::Task<QList<ProductForTradeModel>> searching = searchProductByBarcode(m_client, *m_branchId, text);
            QList<ProductForTradeModel> found = co_await searching;
            if (!self)
                co_return;
            m_entries[index].results = std::move(found);
            renderResults(index);
        } catch (const std::exception& error) {
            qCWarning(lcTaskGoals).noquote() << "product search failed:" << error.what();
        }
    }

    QCoro::Task<void> scanBarcode(int index) {
        std::unique_ptr<counter::CameraScanner> camera = m_cameras ? m_cameras() : counter::makeDefaultCameraScanner();
        QPointer<PlanScanDialog> dialog = new PlanScanDialog(std::move(camera), m_tr, this);
        const QPointer<ProductPlanSelector> self(this);
        DialogResult closed{dialog.data()};
        dialog->open();
        co_await closed;
        const QString code = dialog ? dialog->code() : QString();
        if (dialog)
            dialog->deleteLater();
        if (!self || code.isEmpty())
            co_return;
        co_await searchProduct(index, code);
    }

    void renderResults(int index) {
        const Card& card = m_cardWidgets[index];
        retireLayoutItems(*card.resultRows);
        for (const ProductForTradeModel& product : std::as_const(m_entries[index].results)) {
            const QString name = product.name.isEmpty() ? QStringLiteral("Nomaʼlum") : product.name;
            auto* row = new QPushButton(name + QLatin1Char('\n') + product.barcode, card.results);
            row->setObjectName(QStringLiteral("productPlanResult"));
            row->setFlat(true);
            connect(row, &QPushButton::clicked, this,
                    [this, index, product] { updateSelectedProduct(index, product); });
            card.resultRows->addWidget(row);
        }
        card.results->setVisible(!m_entries[index].results.isEmpty());
    }

    void updateSelectedProduct(int index, const ProductForTradeModel& product) {
        PlanEntry& entry = m_entries[index];
        entry.product = product;
        entry.quantity = 1;
        entry.results.clear();
        const Card& card = m_cardWidgets[index];
        card.selected->setText(withArguments(m_tr.text(QStringLiteral("product_plan.selected")),
                                             {{QStringLiteral("name"), product.name}}));
        card.type->setText(
            withArguments(m_tr.text(QStringLiteral("product_plan.type")), {{QStringLiteral("type"), product.type}}));
        card.selected->show();
        card.type->show();
        // Deferred: the chosen row's own click is still being delivered.
        QMetaObject::invokeMethod(
            this, [this, index] { renderResults(index); }, Qt::QueuedConnection);
    }

    ApiClient& m_client;
    const Tr& m_tr;
    std::optional<QString> m_branchId;
    counter::CameraScannerFactory m_cameras;
    QVBoxLayout* m_cards;
    QList<PlanEntry> m_entries;
    QList<Card> m_cardWidgets;
};

}  // namespace

std::optional<qint64> readWholeNumber(const QString& text) {
    const std::optional<double> number = toolkit::numbers::read(text.trimmed(), {u'.', QChar(), false});
    if (!number || *number != std::floor(*number) || text.contains(QLatin1Char('.')) || std::abs(*number) > 1e15)
        return std::nullopt;
    return static_cast<qint64>(*number);
}

TaskGoalRoleSection::TaskGoalRoleSection(ApiClient& client, const Tr& tr, counter::CameraScannerFactory cameras,
                                         QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_cameras(std::move(cameras)) {
    setObjectName(QStringLiteral("taskGoalRoleSection"));
    auto* column = insetColumn(this, 0, 8);
    auto* title = translatedLabel(tr, QStringLiteral("goal_section.title"), this, QStringLiteral("goalSectionTitle"));
    column->addWidget(title);
    auto* roleRow = new QHBoxLayout;
    const char* const roleKeys[] = {"goal_section.trader", "goal_section.agent", "goal_section.delivery"};
    const char* const roleNames[] = {"goalRoleTrader", "goalRoleAgent", "goalRoleDelivery"};
    for (int i = 0; i < 3; ++i) {
        QPushButton* button =
            translatedButton(tr, QString::fromLatin1(roleKeys[i]), this, QString::fromLatin1(roleNames[i]));
        roleRow->addWidget(button);
        m_roles[i] = button;
        connect(button, &QPushButton::clicked, this, [this, i] { toggleExclusive(static_cast<Role>(i)); });
    }
    auto* clear = iconToolButton(this, QStringLiteral("goalClear"), QStringLiteral("close"), QColor(0xF4, 0x43, 0x36),
                                 20, tr, QStringLiteral("goal_section.clear"));
    roleRow->addWidget(clear);
    roleRow->addStretch();
    column->addLayout(roleRow);
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(this);
        bindText(*label, tr, QString::fromLatin1(kGoalInputKeys[i]));
        auto* input = new QLineEdit(this);
        input->setObjectName(QString::fromLatin1(kGoalInputNames[i]));
        column->addWidget(label);
        column->addWidget(input);
        m_labels[i] = label;
        m_inputs[i] = input;
        connect(input, &QLineEdit::textChanged, this, [this] { updateGoal(); });
    }
    m_addPlan = new QPushButton(this);
    m_addPlan->setObjectName(QStringLiteral("goalAddProductPlan"));
    AppStyle::setIcon(*m_addPlan, QStringLiteral("add"), Qt::black, 18);
    bindText(*m_addPlan, tr, QStringLiteral("goal_section.add_product_plan"));
    column->addWidget(m_addPlan);
    m_summary = new QPushButton(this);
    m_summary->setObjectName(QStringLiteral("goalProductsSummary"));
    m_summary->setFlat(true);
    AppStyle::setIcon(*m_summary, QStringLiteral("list"), QColor(0x21, 0x96, 0xF3), 18);
    column->addWidget(m_summary);
    connect(clear, &QToolButton::clicked, this, [this] { clearAll(); });
    connect(m_addPlan, &QPushButton::clicked, this, [this] { openProductPlanDialog(); });
    connect(m_summary, &QPushButton::clicked, this, [this] { openSummary(); });
    followLanguage(*this, tr, [this] { render(); });
}

void TaskGoalRoleSection::toggleExclusive(Role role) {
    const bool was = role == Role::trader ? m_goal.isTrader : role == Role::agent ? m_goal.isAgent : m_goal.isDelivery;
    m_goal.isTrader = role == Role::trader && !was;
    m_goal.isAgent = role == Role::agent && !was;
    m_goal.isDelivery = role == Role::delivery && !was;
    updateGoal();
}

void TaskGoalRoleSection::clearAll() {
    m_goal.isTrader = m_goal.isAgent = m_goal.isDelivery = false;
    m_goal.productPlans.clear();
    for (QLineEdit* input : m_inputs) {
        const QSignalBlocker quiet(input);
        input->clear();
    }
    updateGoal();
}

void TaskGoalRoleSection::clearPlans() {
    if (m_goal.productPlans.isEmpty())
        return;
    m_goal.productPlans.clear();
    updateGoal();
}

void TaskGoalRoleSection::updateGoal() {
    m_goal.salesCount = readWholeNumber(m_inputs[0]->text());
    m_goal.salesAmount = readGoalDecimal(m_inputs[1]->text());
    m_goal.customerCount = readWholeNumber(m_inputs[2]->text());
    m_goal.deliveryCount = readWholeNumber(m_inputs[3]->text());
    m_goal.visitCount = readWholeNumber(m_inputs[4]->text());
    render();
    Q_EMIT goalChanged(m_goal);
}

void TaskGoalRoleSection::render() {
    const bool flags[] = {m_goal.isTrader, m_goal.isAgent, m_goal.isDelivery};
    for (int i = 0; i < 3; ++i) {
        m_roles[i]->setProperty("chosen", flags[i]);
        repolish(*m_roles[i]);
    }
    // Which inputs each role shows: sales count, amount, customers (trader and agent), deliveries
    // (delivery), visits (agent).
    const bool shown[] = {m_goal.isTrader || m_goal.isAgent, m_goal.isTrader || m_goal.isAgent,
                          m_goal.isTrader || m_goal.isAgent, m_goal.isDelivery, m_goal.isAgent};
    for (int i = 0; i < 5; ++i) {
        m_inputs[i]->setVisible(shown[i]);
        m_labels[i]->setVisible(shown[i]);
    }
    const bool plans = m_goal.isTrader || m_goal.isAgent;
    m_addPlan->setVisible(plans);
    qint64 quantity = 0;
    for (const ProductPlan& plan : std::as_const(m_goal.productPlans))
        quantity += plan.plan;
    m_summary->setText(withArguments(m_tr.text(QStringLiteral("goal_section.products_summary")),
                                     {{QStringLiteral("count"), QString::number(m_goal.productPlans.size())},
                                      {QStringLiteral("qty"), QString::number(quantity)}}));
    m_summary->setVisible(plans && !m_goal.productPlans.isEmpty());
}

QCoro::Task<void> TaskGoalRoleSection::openProductPlanDialog() {
    QPointer<ProductPlanSelector> dialog = new ProductPlanSelector(m_client, m_tr, m_branchId, m_cameras, window());
    const QPointer<TaskGoalRoleSection> self(this);
    DialogResult closed{dialog.data()};
    dialog->open();
    const int result = co_await closed;
    if (!dialog)
        co_return;
    const QList<ProductPlan> chosen = dialog->plans();
    dialog->deleteLater();
    if (!self || result != QDialog::Accepted)
        co_return;
    m_goal.productPlans = chosen;
    updateGoal();
}

void TaskGoalRoleSection::openSummary() {
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("product_plan.summary_title")), window());
    dialog->setObjectName(QStringLiteral("productPlanSummary"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* rows = new QWidget(dialog);
    auto* rowColumn = flushColumn(rows);
    dialog->content()->addWidget(rows);
    const QPointer<TaskGoalRoleSection> self(this);
    // The rows are drawn anew after every removal, so each row points at its own plan.
    auto draw = std::make_shared<std::function<void()>>();
    *draw = [self, rows, rowColumn, draw] {
        retireLayoutItems(*rowColumn);
        if (!self)
            return;
        for (int i = 0; i < self->m_goal.productPlans.size(); ++i) {
            const ProductPlan& plan = self->m_goal.productPlans[i];
            auto* row = new QWidget(rows);
            auto* line = new QHBoxLayout(row);
            auto* texts = new QVBoxLayout;
            QLabel* name = plainLabel(
                plan.product.name.isEmpty() ? self->m_tr.text(QStringLiteral("Noma’lum")) : plan.product.name, row);
            texts->addWidget(name);
            auto* amountRow = new QHBoxLayout;
            amountRow->addWidget(new QLabel(self->m_tr.text(QStringLiteral("Soni: ")), row));
            auto* amount = new QLineEdit(QString::number(plan.plan), row);
            amount->setObjectName(QStringLiteral("productPlanSummaryAmount"));
            amount->setMaximumWidth(80);
            amountRow->addWidget(amount);
            amountRow->addStretch();
            texts->addLayout(amountRow);
            line->addLayout(texts, 1);
            auto* remove = iconToolButton(row, QStringLiteral("productPlanSummaryRemove"), QStringLiteral("close"),
                                          QColor(0xF4, 0x43, 0x36), 18, self->m_tr, QStringLiteral("O‘chirish"));
            line->addWidget(remove);
            rowColumn->addWidget(row);
            QObject::connect(amount, &QLineEdit::returnPressed, row, [self, i, amount] {
                const std::optional<qint64> value = readWholeNumber(amount->text());
                if (!self || !value || i >= self->m_goal.productPlans.size())
                    return;
                self->m_goal.productPlans[i].plan = *value;
                self->updateGoal();
            });
            QObject::connect(remove, &QToolButton::clicked, row, [self, i, draw] {
                if (!self || i >= self->m_goal.productPlans.size())
                    return;
                self->m_goal.productPlans.removeAt(i);
                self->updateGoal();
                QMetaObject::invokeMethod(
                    self,
                    [draw] {
                        if (*draw)
                            (*draw)();
                    },
                    Qt::QueuedConnection);
            });
        }
    };
    (*draw)();
    auto* close = new QPushButton(m_tr.text(QStringLiteral("Yopish")), dialog);
    close->setObjectName(QStringLiteral("productPlanSummaryClose"));
    dialog->content()->addWidget(close);
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    // The drawing closure holds itself; the dialog's end breaks the cycle.
    connect(dialog, &QObject::destroyed, this, [draw] { *draw = {}; });
    dialog->open();
}

}  // namespace kavsar::tasks
