#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QValidator>

#include <variant>

namespace kavsar {

// Limits the text to `maxLength` characters while typing.
struct LengthLimitingFilter {
    int maxLength = 0;
};

// Keeps only the parts of typed text that match `pattern` ("[0-9]" keeps digits).
struct AllowFilter {
    QRegularExpression pattern;
};

// Rules applied to what people type, in order; text set by the program is left as it is.
using InputFilter = std::variant<LengthLimitingFilter, AllowFilter>;

// The text after an edit from `before` to `after` under `filters`. A length limit cuts the
// new text to the limit, except that a field already at its limit keeps its text.
QString applyInputFilters(const QList<InputFilter>& filters, const QString& before, const QString& after);

// Applies the filters to the edits of one line field. Qt runs a validator on text set by the
// program too; text set while `setProgramText` is in effect is left as it is.
class InputFilterValidator : public QValidator {
    Q_OBJECT

public:
    InputFilterValidator(QLineEdit* field, QList<InputFilter> filters);

    State validate(QString& input, int& position) const override;
    // Sets the field's text past the filters (a stored value, a value the user reset to).
    void setProgramText(const QString& text);

private:
    QLineEdit* m_field;
    QList<InputFilter> m_filters;
    QString m_before;
    bool m_bypass = false;
};

// Applies `filters` to every edit typed into `field`; none when there are no filters.
InputFilterValidator* installInputFilters(QLineEdit* field, QList<InputFilter> filters);

}  // namespace kavsar
