#include "features/reports/planning/wizard/chat_input_widget.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::reports {

namespace {

Q_LOGGING_CATEGORY(lcChatInput, "kavsar.planning.input")

bool inputTakesNumber(PlanningStep step) {
    switch (step) {
    case PlanningStep::population:
    case PlanningStep::competitorCount:
    case PlanningStep::backendData:
    case PlanningStep::expenses:
    case PlanningStep::productCount:
    case PlanningStep::staffCount:
    case PlanningStep::branchCount:
    case PlanningStep::customerCount:
    case PlanningStep::dailyProfit:
        return true;
    default:
        return false;
    }
}

}  // namespace

QString stepName(PlanningStep step) {
    static const char* const names[] = {"duration",      "lowSeason",    "salesType",       "businessType",
                                        "location",      "population",   "competitorCount", "backendData",
                                        "expenses",      "productCount", "staffCount",      "branchCount",
                                        "customerCount", "dailyProfit",  "completed"};
    return QString::fromLatin1(names[int(step)]);
}

bool ChatInputWidget::Inputs::operator==(const Inputs& other) const {
    return step == other.step && expenseCategories == other.expenseCategories &&
           categoryExpenses == other.categoryExpenses && showBackendDataButtons == other.showBackendDataButtons &&
           submission == other.submission && submissionFailure == other.submissionFailure;
}

ChatInputWidget::ChatInputWidget(QLineEdit& field, const Tr& tr, Handlers handlers, QWidget* parent)
    : QWidget(parent), m_field(field), m_fieldHome(field.parentWidget()), m_tr(tr), m_handlers(std::move(handlers)) {
    setObjectName(QStringLiteral("chatInputWidget"));
    m_layout = insetColumn(this, QMargins(12, 12, 12, 50));
}

void ChatInputWidget::setInputs(const Inputs& inputs) {
    if (m_built && inputs == m_inputs)
        return;
    const bool stepChanged = !m_built || inputs.step != m_inputs.step;
    m_inputs = inputs;
    m_built = true;
    rebuild();
    if (stepChanged && m_inputs.step == PlanningStep::completed && !m_submitStarted) {
        m_submitStarted = true;
        qCInfo(lcChatInput).noquote() << "ChatInputWidget: Calling onConfirm";
        // After the current work, as the page is in the middle of changing its step.
        QTimer::singleShot(0, this, [this] {
            if (m_handlers.submit)
                m_handlers.submit();
        });
    }
}

void ChatInputWidget::rebuild() {
    // The number field is the page's and outlives these controls.
    if (m_controls && m_field.parentWidget() == m_controls) {
        m_field.hide();
        m_field.setParent(m_fieldHome);
    }
    if (m_controls) {
        m_controls->hide();
        m_controls->deleteLater();
    }
    m_controls = new QWidget(this);
    m_controls->setObjectName(QStringLiteral("chatInputControls"));
    auto* column = flushColumn(m_controls);
    m_layout->addWidget(m_controls);
    const PlanningStep step = m_inputs.step;

    if (step == PlanningStep::completed) {
        if (m_inputs.submission == PlanSubmission::running) {
            column->addWidget(progressRing(m_controls, QStringLiteral("chatInputBusy")), 0, Qt::AlignCenter);
        } else if (m_inputs.submission == PlanSubmission::failed) {
            auto* failure = plainLabel(QString(), m_controls, QStringLiteral("chatInputFailure"), LabelWrap::Words);
            followLanguage(*failure, m_tr, [this, failure, reason = m_inputs.submissionFailure] {
                failure->setText(m_tr.text(QStringLiteral("Xatolik: ")) + m_tr.text(reason));
            });
            column->addWidget(failure);
            QPushButton* retry = roleButton(m_controls, QStringLiteral("chatInputRetry"), m_tr,
                                            QStringLiteral("sales_plan.retry"), ButtonRole::primary);
            connect(retry, &QPushButton::clicked, this, [this] {
                if (m_handlers.submit)
                    m_handlers.submit();
            });
            column->addWidget(retry);
        }
        return;
    }
    if (step == PlanningStep::backendData && m_inputs.showBackendDataButtons) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        for (const bool yes : {true, false}) {
            auto* button = new QPushButton(m_controls);
            button->setObjectName(yes ? QStringLiteral("planningStatsYes") : QStringLiteral("planningStatsNo"));
            button->setProperty("role", yes ? QStringLiteral("primary") : QStringLiteral("secondary"));
            bindText(*button, m_tr, yes ? QStringLiteral("Ha") : QStringLiteral("Yo‘q"));
            connect(button, &QPushButton::clicked, this, [this, yes] { m_handlers.backendDataChoice(yes); });
            row->addWidget(button, 1);
        }
        column->addLayout(row);
        return;
    }
    if (step == PlanningStep::expenses) {
        if (!m_inputs.categoryExpenses.isEmpty() && m_inputs.categoryExpenses.last().amount == 0) {
            addNumberField(QStringLiteral("Xarajat summasini kiriting..."));
            return;
        }
        auto* grid = new QGridLayout;
        grid->setSpacing(8);
        int shown = 0;
        for (const PlanningCategory& category : m_inputs.expenseCategories) {
            const bool chosen =
                std::any_of(m_inputs.categoryExpenses.begin(), m_inputs.categoryExpenses.end(),
                            [&category](const CategoryExpense& e) { return e.categoryId == category.id; });
            if (chosen)
                continue;
            auto* button = new QPushButton(m_controls);
            button->setObjectName(QStringLiteral("planningCategory"));
            button->setProperty("categoryId", category.id);
            button->setProperty("role", QStringLiteral("primary"));
            bindText(*button, m_tr, category.title);
            connect(button, &QPushButton::clicked, this, [this, category] { m_handlers.expenseCategory(category); });
            grid->addWidget(button, shown / 3, shown % 3);
            ++shown;
        }
        column->addLayout(grid);
        if (shown == 0) {
            qCInfo(lcChatInput).noquote() << "ChatInputWidget: no category left, answering no";
            QPointer<ChatInputWidget> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self && self->m_inputs.step == PlanningStep::expenses)
                    self->m_handlers.addMoreExpenses(false);
            });
        }
        return;
    }
    if (inputTakesNumber(step)) {
        addNumberField(QStringLiteral("Xabar yozing..."));
        return;
    }
    switch (step) {
    case PlanningStep::duration: {
        QPushButton* button = roleButton(m_controls, QStringLiteral("planningDuration"), m_tr,
                                         QStringLiteral("1-Yilga"), ButtonRole::primary);
        QFont font = button->font();
        font.setPixelSize(16);
        button->setFont(font);
        connect(button, &QPushButton::clicked, this, [this] { m_handlers.duration(QStringLiteral("1 yillik")); });
        column->addWidget(button);
        break;
    }
    case PlanningStep::lowSeason:
        addChoiceGrid({{QStringLiteral("Baxor"), QStringLiteral("local_florist")},
                       {QStringLiteral("Yoz"), QStringLiteral("wb_sunny")},
                       {QStringLiteral("Kuz"), QStringLiteral("park")},
                       {QStringLiteral("Qish"), QStringLiteral("ac_unit")}},
                      4, m_handlers.lowSeason, true);
        break;
    case PlanningStep::salesType:
        addChoiceGrid({{QStringLiteral("Ulgurji"), QStringLiteral("warehouse")},
                       {QStringLiteral("Chakana"), QStringLiteral("shopping_cart")}},
                      2, m_handlers.salesType, false);
        break;
    case PlanningStep::businessType:
        addChoiceGrid({{QStringLiteral("Do‘kon"), QStringLiteral("storefront")},
                       {QStringLiteral("Distribyutor"), QStringLiteral("local_shipping")},
                       {QStringLiteral("Zavod"), QStringLiteral("factory")}},
                      3, m_handlers.businessType, true);
        break;
    case PlanningStep::location:
        addChoiceGrid({{QStringLiteral("Shahar"), QStringLiteral("location_city")},
                       {QStringLiteral("Tuman"), QStringLiteral("apartment")},
                       {QStringLiteral("Qishloq"), QStringLiteral("park")}},
                      3, m_handlers.location, true);
        break;
    default:
        break;
    }
}

void ChatInputWidget::addNumberField(const QString& hint) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_field.setParent(m_controls);
    m_field.setObjectName(QStringLiteral("planningInput"));
    QFont font = m_field.font();
    font.setPixelSize(16);
    m_field.setFont(font);
    QLineEdit* shown = &m_field;
    followLanguage(*m_controls, m_tr, [shown, hint, this] { shown->setPlaceholderText(m_tr.text(hint)); });
    m_field.show();
    row->addWidget(&m_field, 1);
    auto* send = new QToolButton(m_controls);
    send->setObjectName(QStringLiteral("planningSend"));
    send->setFixedSize(48, 48);
    AppStyle::setIcon(*send, QStringLiteral("send"), Qt::white, 22);
    bindToolTip(*send, m_tr, QStringLiteral("Yuborish"));
    connect(send, &QToolButton::clicked, this, &ChatInputWidget::sendTyped);
    row->addWidget(send);
    static_cast<QVBoxLayout*>(m_controls->layout())->addLayout(row);
    QPointer<QLineEdit> field(&m_field);
    QTimer::singleShot(0, this, [field] {
        if (field && field->isVisible() && !field->hasFocus())
            field->setFocus();
    });
}

void ChatInputWidget::addChoiceGrid(const QList<std::pair<QString, QString>>& choices, int columns,
                                    const std::function<void(QString)>& handler, bool iconAbove) {
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    int index = 0;
    for (const auto& [label, icon] : choices) {
        auto* button = new QToolButton(m_controls);
        button->setObjectName(QStringLiteral("planningChoice"));
        button->setProperty("choice", label);
        button->setProperty("role", QStringLiteral("primary"));
        button->setToolButtonStyle(iconAbove ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(iconAbove ? 72 : 48);
        AppStyle::setIcon(*button, icon, Qt::white, 28);
        bindText(*button, m_tr, QStringLiteral("sales_plan.choice.") + label);
        connect(button, &QToolButton::clicked, this, [handler, label] {
            qCInfo(lcChatInput).noquote() << "ChatInputWidget: chose" << label;
            handler(label);
        });
        grid->addWidget(button, index / columns, index % columns);
        ++index;
    }
    static_cast<QVBoxLayout*>(m_controls->layout())->addLayout(grid);
}

void ChatInputWidget::sendTyped() {
    const QString text = m_field.text().trimmed();
    if (text.isEmpty())
        return;
    qCInfo(lcChatInput).noquote() << "ChatInputWidget: sending" << text;
    m_field.clear();
    m_handlers.userInput(text);
}

}  // namespace kavsar::reports
