#include "shell/tabs/tab_strip_calculator.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar {

namespace {

constexpr double kExponentialFrom = 1e21;

const QString& errorText() {
    static const QString text = QStringLiteral("Xato");
    return text;
}

std::optional<double> apply(double left, QChar op, double right) {
    switch (op.unicode()) {
    case u'+':
        return left + right;
    case u'-':
        return left - right;
    case u'*':
        return left * right;
    case u'/':
        if (right == 0)
            return std::nullopt;
        return left / right;
    default:
        return std::nullopt;
    }
}

QString format(double value) {
    if (std::abs(value) >= kExponentialFrom)
        return QString::number(value, 'e', QLocale::FloatingPointShortest);
    const bool whole = std::trunc(value) == value;
    QString text = QString::number(value, 'f', whole ? 0 : 2);
    // A result that rounds to zero is shown without a sign.
    if (text.startsWith(u'-') && text.toDouble() == 0)
        text.remove(0, 1);
    return text;
}

}  // namespace

std::optional<QString> evaluateCalculatorExpression(const QString& expression) {
    // [0-9] rather than \d: other scripts' digits would match \d but not read as numbers.
    static const QRegularExpression pattern(
        QStringLiteral("^(-?[0-9]+(?:\\.[0-9]+)?)([+\\-*/])(-?[0-9]+(?:\\.[0-9]+)?)$"));
    const QRegularExpressionMatch match = pattern.match(QString(expression).remove(u' '));
    if (!match.hasMatch())
        return std::nullopt;
    bool leftOk = false;
    bool rightOk = false;
    const double left = match.captured(1).toDouble(&leftOk);
    const double right = match.captured(3).toDouble(&rightOk);
    if (!leftOk || !rightOk || !std::isfinite(left) || !std::isfinite(right))
        return errorText();
    const std::optional<double> result = apply(left, match.captured(2).front(), right);
    if (!result || !std::isfinite(*result))
        return errorText();
    return format(*result);
}

const QStringList& CalculatorPanel::keys() {
    static const QStringList keys = {
        QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("/"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("*"),
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("-"),
        QStringLiteral("0"), QStringLiteral("."), QStringLiteral("C"), QStringLiteral("+"),
    };
    return keys;
}

CalculatorPanel::CalculatorPanel(QWidget* parent) : QWidget(parent), m_field(new QLineEdit(this)) {
    setObjectName(QStringLiteral("calculatorPanel"));
    setFixedWidth(kWidth);

    m_field->setObjectName(QStringLiteral("calculatorField"));
    m_field->setAlignment(Qt::AlignRight);
    m_field->setPlaceholderText(QStringLiteral("0"));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_field->installEventFilter(this);

    auto* grid = new QGridLayout;
    for (qsizetype i = 0; i < keys().size(); ++i) {
        const QString key = keys().at(i);
        auto* button = new QPushButton(key, this);
        button->setObjectName(QStringLiteral("calculatorKey_") + key);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, key] { insert(key); });
        grid->addWidget(button, int(i / 4), int(i % 4));
    }

    auto* equals = new QPushButton(QStringLiteral("="), this);
    equals->setObjectName(QStringLiteral("calculatorEquals"));
    equals->setFocusPolicy(Qt::NoFocus);
    connect(equals, &QPushButton::clicked, this, &CalculatorPanel::calculate);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_field);
    layout->addLayout(grid);
    layout->addWidget(equals);
}

QString CalculatorPanel::expression() const {
    return m_field->text();
}

void CalculatorPanel::insert(const QString& key) {
    if (key == u"C") {
        clear();
        return;
    }
    m_field->setText(m_field->text() + key);
    m_field->end(false);
}

void CalculatorPanel::calculate() {
    const std::optional<QString> result = evaluateCalculatorExpression(m_field->text());
    if (!result)
        return;
    m_field->setText(*result);
    m_field->end(false);
}

void CalculatorPanel::clear() {
    m_field->clear();
}

bool CalculatorPanel::eventFilter(QObject* watched, QEvent* event) {
    // Tab would move the focus away; in the field it evaluates, like Enter.
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            calculate();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kavsar
