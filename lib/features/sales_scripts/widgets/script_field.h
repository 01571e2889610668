#pragma once

// A labelled text box of the sales-script forms, one line or several, with the required
// check that runs only when the seller saves.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <initializer_list>

namespace kavsar::sales_scripts {

// A text that is absent or empty after trimming fails.
bool isBlankScriptText(const QString& text);

class ScriptField : public QWidget {
    Q_OBJECT

public:
    // `hintKey` may be empty (no hint); `lines` 1 gives a one-line box.
    ScriptField(const Tr& tr, const QString& labelKey, const QString& hintKey, int lines, bool required,
                const QString& objectName, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // A number keyboard for a one-line box; what is typed is still read leniently.
    void setNumeric();
    // Shows "Majburiy maydon" under a required box that is blank; true when it passes.
    bool validate();
    QWidget* editor() const;

private:
    const Tr& m_tr;
    bool m_required;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_area = nullptr;
    QLabel* m_error;
};

// Checks every one of `fields`, so that each shows its own error; true when all pass.
bool validateAll(std::initializer_list<ScriptField*> fields);

// The sort text read as a whole number, 0 when it is not one.
qint64 sortOrderFromText(const QString& text);

}  // namespace kavsar::sales_scripts
