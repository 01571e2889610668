#include "kit/widgets/text_fields.h"
#include "kit/widgets/repolish.h"

#include "kit/style/plain_label.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/widgets/field_frame.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/select_on_focus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>

namespace kavsar {

namespace {

Qt::InputMethodHints hintsFor(KeyboardType type) {
    switch (type) {
    case KeyboardType::number:
        return Qt::ImhFormattedNumbersOnly;
    case KeyboardType::phone:
        return Qt::ImhDialableCharactersOnly;
    case KeyboardType::emailAddress:
        return Qt::ImhEmailCharactersOnly;
    case KeyboardType::url:
        return Qt::ImhUrlCharactersOnly;
    case KeyboardType::text:
    case KeyboardType::multiline:
        break;
    }
    return Qt::ImhNone;
}

}  // namespace

// --- CustomQuantityInput --------------------------------------------------------------------

CustomQuantityInput::CustomQuantityInput(const Tr& tr, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_onChanged(std::move(onChanged)) {
    auto* layout = flushColumn(this);
    layout->setSpacing(4);
    m_label = plainLabel(QString(), this, QStringLiteral("customQuantityLabel"));
    layout->addWidget(m_label);

    auto* box = new FieldFrame(QStringLiteral("outlined"), this);
    box->setObjectName(QStringLiteral("customQuantityBox"));
    box->setFixedHeight(48);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    row->addWidget(iconGlyph(box, QStringLiteral("precision_manufacturing"), AppColors::blue, 22));
    m_field = new QLineEdit(box);
    m_field->setObjectName(QStringLiteral("customQuantityField"));
    m_field->setFrame(false);
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    // [0-9], not \d: other scripts' digits would pass \d and fail every later reading.
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
    selectWholeTextOnFocus(*m_field);
    row->addWidget(m_field, 1);
    m_unit = plainLabel(QString(), box, QStringLiteral("customQuantityUnit"));
    row->addWidget(m_unit);
    layout->addWidget(box);

    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_onChanged)
            m_onChanged(text);
    });
    connect(&tr, &Tr::languageChanged, this, &CustomQuantityInput::retranslate);
    retranslate();
}

void CustomQuantityInput::retranslate() {
    m_label->setText(m_tr.text(QStringLiteral("custom_quantity_input_total.total_production_quantity")));
    m_field->setPlaceholderText(m_tr.text(QStringLiteral("custom_quantity_input_total.quantity")));
    m_unit->setText(m_tr.text(QStringLiteral("custom_quantity_input_total.unit")));
}

// --- PhoneTextFieldWrapper ------------------------------------------------------------------

PhoneTextFieldWrapper::PhoneTextFieldWrapper(const QString& label, QList<InputFilter> inputFilters,
                                             std::function<void(const QString&)> onChanged, QWidget* prefix,
                                             QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    auto* box = new FieldFrame(QStringLiteral("pill"), this);
    box->setObjectName(QStringLiteral("phoneFieldBox"));
    box->setShadow(QColor(158, 158, 158, 77), 6, 2);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 4, 16, 4);
    if (prefix)
        row->addWidget(prefix);
    m_field = new QLineEdit(box);
    m_field->setObjectName(QStringLiteral("phoneField"));
    m_field->setFrame(false);
    m_field->setPlaceholderText(label);
    m_field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    installInputFilters(m_field, std::move(inputFilters));
    row->addWidget(m_field, 1);
    layout->addWidget(box);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_onChanged)
            m_onChanged(text);
    });
}

// --- MaterialTextFieldWrapper ---------------------------------------------------------------

MaterialTextFieldWrapper::MaterialTextFieldWrapper(const QString& label, const QString& prefixIcon, QWidget* parent)
    : QWidget(parent), m_label(label) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(4);
    m_frame = new FieldFrame(QStringLiteral("pill"), this);
    m_frame->setObjectName(QStringLiteral("materialFieldBox"));
    m_frame->setShadow(QColor(158, 158, 158, 51), 5, 3);
    auto* row = new QHBoxLayout(m_frame);
    row->setContentsMargins(16, 4, 16, 4);
    row->addWidget(iconGlyph(m_frame, prefixIcon, palette().color(QPalette::PlaceholderText), 22));
    m_field = new QLineEdit(m_frame);
    m_field->setObjectName(QStringLiteral("materialField"));
    m_field->setFrame(false);
    m_field->setPlaceholderText(label);
    row->addWidget(m_field, 1);
    layout->addWidget(m_frame);
    m_error = plainLabel(QString(), this, QStringLiteral("materialFieldError"));
    m_error->hide();
    layout->addWidget(m_error);
}

std::optional<QString> MaterialTextFieldWrapper::validate() {
    std::optional<QString> error;
    if (m_field->text().isEmpty())
        error = QStringLiteral("Please enter ") + m_label;
    m_frame->setError(error.has_value());
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    return error;
}

// --- IosTextField ---------------------------------------------------------------------------

IosTextField::IosTextField(const QString& label, const QString& hint, int minLines, int maxLines,
                           std::optional<KeyboardType> keyboardType, QList<InputFilter> inputFilters, bool showCounter,
                           QWidget* parent)
    : QWidget(parent),
      m_filters(std::move(inputFilters)),
      m_limit(_extractLimit(m_filters)),
      m_keyboardType(keyboardType.value_or(maxLines == 1 ? KeyboardType::text : KeyboardType::multiline)) {
    auto* layout = flushColumn(this);
    layout->setSpacing(6);
    auto* card = new FieldFrame(QStringLiteral("soft"), this);
    card->setObjectName(QStringLiteral("iosFieldCard"));
    card->setShadow(QColor(0, 0, 0, 20), 16, 8);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(12, 8, 12, 8);
    cardLayout->setSpacing(2);
    auto* title = plainLabel(QString(), card, QStringLiteral("iosFieldLabel"));
    title->setText(label);
    cardLayout->addWidget(title);

    if (maxLines == 1) {
        m_line = new QLineEdit(card);
        m_line->setObjectName(QStringLiteral("iosField"));
        m_line->setFrame(false);
        m_line->setPlaceholderText(hint);
        m_line->setInputMethodHints(hintsFor(m_keyboardType));
        m_lineFilters = installInputFilters(m_line, m_filters);
        if (m_keyboardType == KeyboardType::number)
            selectWholeTextOnFocus(*m_line);
        cardLayout->addWidget(m_line);
        connect(m_line, &QLineEdit::textChanged, this, [this](const QString& text) {
            updateCounter();
            Q_EMIT textChanged(text);
        });
    } else {
        m_area = new QPlainTextEdit(card);
        m_area->setObjectName(QStringLiteral("iosField"));
        m_area->setFrameShape(QFrame::NoFrame);
        m_area->setPlaceholderText(hint);
        m_area->setInputMethodHints(hintsFor(m_keyboardType));
        const int lineHeight = m_area->fontMetrics().lineSpacing();
        const int chrome = 2 * static_cast<int>(m_area->document()->documentMargin()) + 4;
        m_area->setMinimumHeight(qMax(1, minLines) * lineHeight + chrome);
        m_area->setMaximumHeight(qMax(minLines, maxLines) * lineHeight + chrome);
        cardLayout->addWidget(m_area);
        connect(m_area, &QPlainTextEdit::textChanged, this, &IosTextField::areaEdited);
    }
    layout->addWidget(card);

    if (showCounter && m_limit) {
        m_counter = plainLabel(QString(), this, QStringLiteral("iosTextFieldCounter"));
        layout->addWidget(m_counter, 0, Qt::AlignTrailing);
        updateCounter();
    }
}

std::optional<int> IosTextField::_extractLimit(const QList<InputFilter>& inputFilters) {
    for (const InputFilter& filter : inputFilters) {
        if (const auto* limit = std::get_if<LengthLimitingFilter>(&filter))
            return limit->maxLength;
    }
    return std::nullopt;
}

QString IosTextField::text() const {
    return m_line ? m_line->text() : m_area->toPlainText();
}

void IosTextField::setText(const QString& text) {
    if (m_line) {
        if (m_lineFilters)
            m_lineFilters->setProgramText(text);
        else
            m_line->setText(text);
        return;
    }
    m_settingText = true;
    m_area->setPlainText(text);
    m_settingText = false;
    m_areaText = text;
    updateCounter();
    Q_EMIT textChanged(text);
}

void IosTextField::areaEdited() {
    if (m_settingText)
        return;
    const QString typed = m_area->toPlainText();
    const QString filtered = applyInputFilters(m_filters, m_areaText, typed);
    if (filtered != typed) {
        const int cursor = m_area->textCursor().position() - static_cast<int>(typed.size() - filtered.size());
        m_settingText = true;
        m_area->setPlainText(filtered);
        m_settingText = false;
        QTextCursor moved = m_area->textCursor();
        moved.setPosition(qBound(0, cursor, static_cast<int>(filtered.size())));
        m_area->setTextCursor(moved);
    }
    if (filtered == m_areaText)
        return;
    m_areaText = filtered;
    updateCounter();
    Q_EMIT textChanged(filtered);
}

void IosTextField::updateCounter() {
    if (!m_counter)
        return;
    const auto length = text().size();
    m_counter->setText(QStringLiteral("%1 / %2").arg(length).arg(*m_limit));
    const bool exceeded = length > *m_limit;
    if (m_counter->property("exceeded").toBool() != exceeded) {
        m_counter->setProperty("exceeded", exceeded);
        repolish(*m_counter);
    }
}

}  // namespace kavsar
