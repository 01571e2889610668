#include "features/orders/dialogs/workflow_dialog_ui.h"
#include "kit/widgets/repolish.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kavsar::orders {

WorkflowDialogHeader::WorkflowDialogHeader(const QString& icon, const QString& title, const QString& subtitle,
                                           const WorkflowAccent& accent, QWidget* parent)
    : QWidget(parent) {
    auto* row = flushRow(this, 12);
    auto* tile = new QLabel(this);
    tile->setFixedSize(46, 46);
    tile->setAlignment(Qt::AlignCenter);
    tile->setObjectName(QStringLiteral("workflowDialogIcon"));
    tile->setProperty("tint", QString::fromLatin1(accent.tint));
    AppStyle::setIcon(*tile, icon, accent.colour, 24);
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = plainLabel(title, this, LabelWrap::Words);
    m_title->setObjectName(QStringLiteral("workflowDialogTitle"));
    m_subtitle = plainLabel(subtitle, this, LabelWrap::Words);
    m_subtitle->setObjectName(QStringLiteral("workflowDialogSubtitle"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
}

WorkflowDialogPanel::WorkflowDialogPanel(QWidget* content, const QString& tone, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("workflowDialogPanel"));
    setProperty("tone", tone);
    auto* column = paddedColumn(this, 14);
    column->addWidget(content);
}

WorkflowDialogButtons::WorkflowDialogButtons(std::function<void()> onCancel, std::function<void()> onConfirm,
                                             const QString& cancelLabel, const QString& confirmLabel,
                                             const QString& confirmIcon, QWidget* parent)
    : QWidget(parent) {
    auto* row = flushRow(this, 10);
    m_cancel = new QPushButton(cancelLabel, this);
    m_cancel->setObjectName(QStringLiteral("workflowDialogCancel"));
    m_cancel->setIcon(AppStyle::icon(QStringLiteral("close"), AppColors::mutedText, 18));
    m_cancel->setFixedHeight(48);
    m_confirm = new QPushButton(confirmLabel, this);
    m_confirm->setObjectName(QStringLiteral("workflowDialogConfirm"));
    m_confirm->setIcon(AppStyle::icon(confirmIcon, Qt::white, 18));
    m_confirm->setFixedHeight(48);
    m_confirm->setDefault(true);
    row->addWidget(m_cancel, 1);
    row->addWidget(m_confirm, 1);
    connect(m_cancel, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] { onCancel(); });
    connect(m_confirm, &QPushButton::clicked, this, [onConfirm = std::move(onConfirm)] { onConfirm(); });
}

WorkflowField::WorkflowField(QWidget* editor, const QString& label, const QString& prefixIcon, QWidget* parent)
    : QWidget(parent), m_editor(editor) {
    auto* column = flushColumn(this, 4);
    m_label = plainLabel(label, this, QStringLiteral("workflowFieldLabel"), LabelWrap::Words);
    column->addWidget(m_label);
    m_box = new QFrame(this);
    m_box->setObjectName(QStringLiteral("workflowFieldBox"));
    auto* row = insetRow(m_box, 15, 8, 8);
    if (!prefixIcon.isEmpty()) {
        auto* icon = new QLabel(m_box);
        AppStyle::setIcon(*icon, prefixIcon, AppColors::mutedText, 20);
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    editor->setParent(m_box);
    row->addWidget(editor, 1);
    column->addWidget(m_box);
    m_error = plainLabel({}, this, LabelWrap::Words);
    m_error->setObjectName(editor->objectName() + QStringLiteral("Error"));
    m_error->setProperty("workflowFieldError", true);
    m_error->hide();
    column->addWidget(m_error);
    editor->installEventFilter(this);
    restyle();
}

QLabel* WorkflowField::suffix() {
    if (!m_suffix) {
        m_suffix = plainLabel({}, m_box, QStringLiteral("workflowFieldSuffix"), LabelWrap::Words);
        m_suffix->setWordWrap(false);
        static_cast<QHBoxLayout*>(m_box->layout())->addWidget(m_suffix);
    }
    return m_suffix;
}

void WorkflowField::setError(const QString& error) {
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    restyle();
}

QString WorkflowField::error() const {
    return m_error->isHidden() ? QString() : m_error->text();
}

bool WorkflowField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_focused = event->type() == QEvent::FocusIn;
        restyle();
    }
    return QWidget::eventFilter(watched, event);
}

void WorkflowField::restyle() {
    m_box->setProperty("failed", !error().isEmpty());
    m_box->setProperty("focused", m_focused);
    repolish(*m_box);
}

}  // namespace kavsar::orders
