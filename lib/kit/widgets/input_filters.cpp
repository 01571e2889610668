#include "kit/widgets/input_filters.h"

#include <QLineEdit>

namespace kavsar {

namespace {

QString truncated(const QString& text, int maxLength) {
    QString cut = text.left(maxLength);
    // Never half of a character outside the basic plane.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

}  // namespace

QString applyInputFilters(const QList<InputFilter>& filters, const QString& before, const QString& after) {
    QString text = after;
    for (const InputFilter& filter : filters) {
        if (const auto* limit = std::get_if<LengthLimitingFilter>(&filter)) {
            if (text.size() > limit->maxLength)
                text = before.size() == limit->maxLength ? before : truncated(text, limit->maxLength);
        } else if (const auto* allow = std::get_if<AllowFilter>(&filter)) {
            QString kept;
            for (auto it = allow->pattern.globalMatch(text); it.hasNext();)
                kept += it.next().captured();
            text = kept;
        }
    }
    return text;
}

InputFilterValidator::InputFilterValidator(QLineEdit* field, QList<InputFilter> filters)
    : QValidator(field), m_field(field), m_filters(std::move(filters)), m_before(field->text()) {
    // Emitted once an edit is complete, so during validation this still holds the text
    // before the edit.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
}

QValidator::State InputFilterValidator::validate(QString& input, int& position) const {
    if (m_bypass)
        return Acceptable;
    const QString filtered = applyInputFilters(m_filters, m_before, input);
    if (filtered != input) {
        position =
            qBound(0, position - static_cast<int>(input.size() - filtered.size()), static_cast<int>(filtered.size()));
        input = filtered;
    }
    return Acceptable;
}

void InputFilterValidator::setProgramText(const QString& text) {
    m_bypass = true;
    m_field->setText(text);
    m_bypass = false;
}

InputFilterValidator* installInputFilters(QLineEdit* field, QList<InputFilter> filters) {
    if (filters.isEmpty())
        return nullptr;
    auto* validator = new InputFilterValidator(field, std::move(filters));
    field->setValidator(validator);
    return validator;
}

}  // namespace kavsar
