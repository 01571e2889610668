#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QFrame>
#include <QString>
#include <QWidget>

#include <functional>

namespace kavsar::orders {

// The blue of the order dialogs' confirm buttons and accents.
inline const QColor kWorkflowBlue = QColor::fromRgba(0xFF2563EB);

// An accent of a dialog's heading: the colour its icon is drawn in, and the name ("blue",
// "green") the sheet tints the icon's tile by.
struct WorkflowAccent {
    QColor colour;
    const char* tint;
};

// A 46 × 46 tile tinted with the accent holding the icon, beside the title over the subtitle.
class WorkflowDialogHeader : public QWidget {
    Q_OBJECT

public:
    WorkflowDialogHeader(const QString& icon, const QString& title, const QString& subtitle,
                         const WorkflowAccent& accent, QWidget* parent = nullptr);

    QLabel* title() const { return m_title; }
    QLabel* subtitle() const { return m_subtitle; }

private:
    QLabel* m_title;
    QLabel* m_subtitle;
};

// A full-width rounded box with an inner margin of 14 around `content`, in the look the sheet
// gives `tone`: "plain" (the page's grey), "short" (red, stock that is short) or "empty"
// (orange, nothing left to deliver).
class WorkflowDialogPanel : public QFrame {
    Q_OBJECT

public:
    WorkflowDialogPanel(QWidget* content, const QString& tone, QWidget* parent = nullptr);
};

// Cancel (outlined grey, close icon) and confirm (filled blue, `confirmIcon`), equal widths,
// 10 apart, 48 high. Named "workflowDialogCancel" and "workflowDialogConfirm".
class WorkflowDialogButtons : public QWidget {
    Q_OBJECT

public:
    WorkflowDialogButtons(std::function<void()> onCancel, std::function<void()> onConfirm, const QString& cancelLabel,
                          const QString& confirmLabel, const QString& confirmIcon, QWidget* parent = nullptr);

    QPushButton* cancel() const { return m_cancel; }
    QPushButton* confirm() const { return m_confirm; }

private:
    QPushButton* m_cancel;
    QPushButton* m_confirm;
};

// The decoration of every field of the order dialogs around `editor` (a line or text edit, a
// drop-down): the label above, a grey prefix icon, an optional suffix, a white box outlined
// light grey, blue and thicker while the editor has the focus, red while an error is shown;
// the error text (named "<editor's name>Error") stands under the box.
class WorkflowField : public QWidget {
    Q_OBJECT

public:
    WorkflowField(QWidget* editor, const QString& label, const QString& prefixIcon, QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    // The text after the editor ("so‘m"), made on first use.
    QLabel* suffix();
    // An empty text hides the error.
    void setError(const QString& error);
    QString error() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();

    QWidget* m_editor;
    QFrame* m_box;
    QLabel* m_label;
    QLabel* m_suffix = nullptr;
    QLabel* m_error;
    bool m_focused = false;
};

}  // namespace kavsar::orders
