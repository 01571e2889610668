#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace kavsar {

// A field that holds several choices: a button that opens a dialog listing every choice as a
// chip under a search box (which filters them by label), and the chosen ones as chips under
// the button; tapping one of those removes it. Named `name` ("<name>Button", the dialog
// "<name>Dialog" with "<name>Search", "<name>Chip" per choice and "<name>Confirm").
class MultiSelectField : public QWidget {
    Q_OBJECT

public:
    struct Choice {
        QString value;
        QString label;
        bool operator==(const Choice&) const = default;
    };

    MultiSelectField(const QString& name, QWidget* parent = nullptr);

    void setTexts(const QString& buttonText, const QString& dialogTitle, const QString& confirmText);
    // Redraws the chips; values without a choice are kept but not shown.
    void show(const QList<Choice>& choices, const QStringList& selected);
    QStringList selected() const { return m_selected; }
    // Opens the dialog (what the button does).
    void openDialog();

Q_SIGNALS:
    // The whole new selection, in the order of the choices (a removed chip keeps the rest's order).
    void selectionChanged(const QStringList& values);

private:
    void renderChips();

    QString m_name;
    QString m_dialogTitle;
    QString m_confirmText;
    QPushButton* m_button;
    QWidget* m_chipRow;
    QHBoxLayout* m_chips;
    QList<Choice> m_choices;
    QStringList m_selected;
};

}  // namespace kavsar
