#include "features/sales_scripts/widgets/script_card.h"

#include "core/translation/tr.h"
#include "features/sales_scripts/widgets/sales_script_labels.h"
#include "kit/widgets/count_words.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::sales_scripts {

namespace {

// At most `lines` lines of the label's width, the rest cut with an ellipsis.
void limitLines(QLabel* label, int lines) {
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines + 2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace

ScriptCard::ScriptCard(const Tr& tr, SalesScriptDto script, QWidget* parent)
    : QFrame(parent), m_script(std::move(script)) {
    setObjectName(QStringLiteral("salesScriptCard"));
    setFixedHeight(230);
    if (m_script.id)
        setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* sign = iconGlyph(this, QStringLiteral("account_tree"), QColor::fromRgba(0xFF2563EB), 26);
    QLabel* name = scriptLabel(m_script.name, QStringLiteral("salesScriptCardName"), this);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 1);
    name->setFont(bold);
    limitLines(name, 2);
    auto* menuButton = iconToolButton(this, QStringLiteral("salesScriptCardMenu"), QStringLiteral("more_vert"),
                                      QColor::fromRgba(0xFF6B7280), 20, tr, QStringLiteral("sales_scripts.actions"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuButton);
    QAction* edit = menu->addAction(tr.text(QStringLiteral("Tahrirlash")));
    edit->setObjectName(QStringLiteral("salesScriptCardEdit"));
    QAction* remove = menu->addAction(tr.text(QStringLiteral("O‘chirish")));
    remove->setObjectName(QStringLiteral("salesScriptCardDelete"));
    connect(edit, &QAction::triggered, this, [this] { Q_EMIT editRequested(m_script); });
    connect(remove, &QAction::triggered, this, [this] { Q_EMIT deleteRequested(m_script); });
    menuButton->setMenu(menu);
    top->addWidget(sign, 0, Qt::AlignTop);
    top->addWidget(name, 1);
    top->addWidget(menuButton, 0, Qt::AlignTop);
    column->addLayout(top);

    const QString prompt = m_script.productPrompt.isEmpty() ? tr.text(QStringLiteral("Mahsulot prompti kiritilmagan"))
                                                            : m_script.productPrompt;
    QLabel* promptLabel = scriptLabel(prompt, QStringLiteral("salesScriptCardPrompt"), this);
    limitLines(promptLabel, 3);
    column->addWidget(promptLabel);
    column->addStretch();
    auto* bottom = new QHBoxLayout;
    if (m_script.active) {
        bottom->addWidget(scriptChip(tr.text(QStringLiteral("sales_scripts.active")), "active",
                                     QStringLiteral("salesScriptCardState"), this));
    } else {
        bottom->addWidget(scriptChip(tr.text(QStringLiteral("sales_scripts.inactive")), "inactive",
                                     QStringLiteral("salesScriptCardState"), this));
    }
    bottom->addWidget(scriptChip(countWords(tr, m_script.steps.size(), QStringLiteral("sales_scripts.steps_count")),
                                 "steps", QStringLiteral("salesScriptCardSteps"), this));
    bottom->addStretch();
    column->addLayout(bottom);
}

void ScriptCard::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_script.id && rect().contains(event->position().toPoint()))
        Q_EMIT opened(m_script);
}

}  // namespace kavsar::sales_scripts
