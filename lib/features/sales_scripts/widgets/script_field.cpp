#include "features/sales_scripts/widgets/script_field.h"

#include "core/translation/tr.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kavsar::sales_scripts {

bool isBlankScriptText(const QString& text) {
    return text.trimmed().isEmpty();
}

qint64 sortOrderFromText(const QString& text) {
    bool whole = false;
    const qint64 value = text.trimmed().toLongLong(&whole, 10);
    return whole ? value : 0;
}

ScriptField::ScriptField(const Tr& tr, const QString& labelKey, const QString& hintKey, int lines, bool required,
                         const QString& objectName, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_required(required), m_error(new QLabel(this)) {
    auto* column = flushColumn(this, 4);
    QLabel* label = translatedLabel(tr, labelKey, this, QStringLiteral("salesScriptFieldLabel"));
    column->addWidget(label);
    if (lines <= 1) {
        m_line = new QLineEdit(this);
        m_line->setObjectName(objectName);
        if (!hintKey.isEmpty())
            bindPlaceholder(*m_line, tr, hintKey);
        column->addWidget(m_line);
    } else {
        m_area = new QPlainTextEdit(this);
        m_area->setObjectName(objectName);
        m_area->setTabChangesFocus(true);
        const int lineHeight = QFontMetrics(m_area->font()).lineSpacing();
        m_area->setFixedHeight(lineHeight * lines + 18);
        if (!hintKey.isEmpty())
            followLanguage(*m_area, tr, [area = m_area, &tr, hintKey] { area->setPlaceholderText(tr.text(hintKey)); });
        column->addWidget(m_area);
    }
    m_error->setObjectName(objectName + QStringLiteral("Error"));
    m_error->setProperty("role", QStringLiteral("error"));
    m_error->setTextFormat(Qt::PlainText);
    setTextColour(*m_error, QColor::fromRgba(0xFFD32F2F));
    m_error->hide();
    bindText(*m_error, tr, QStringLiteral("Majburiy maydon"));
    column->addWidget(m_error);
}

QString ScriptField::text() const {
    return m_line ? m_line->text() : m_area->toPlainText();
}

void ScriptField::setText(const QString& text) {
    if (m_line) {
        m_line->setText(text);
    } else {
        m_area->setPlainText(text);
    }
}

void ScriptField::setNumeric() {
    if (!m_line)
        return;
    m_line->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

bool ScriptField::validate() {
    const bool passes = !m_required || !isBlankScriptText(text());
    m_error->setVisible(!passes);
    return passes;
}

bool validateAll(std::initializer_list<ScriptField*> fields) {
    bool passes = true;
    for (ScriptField* field : fields)
        passes = field->validate() && passes;
    return passes;
}

QWidget* ScriptField::editor() const {
    return m_line ? static_cast<QWidget*>(m_line) : static_cast<QWidget*>(m_area);
}

}  // namespace kavsar::sales_scripts
