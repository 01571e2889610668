#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace kavsar {

// The text that replaces a calculator expression of one operation on two numbers
// ("12+3", "-2*-3", "7 / 2"; spaces are ignored), or nothing when the expression is not of
// that form. Whole results have no decimals, others exactly two; a result that is not a
// number (division by zero) or not finite (an overflowing number) is "Xato".
std::optional<QString> evaluateCalculatorExpression(const QString& expression);

// The pocket calculator that drops down from the tab strip: the expression field, the 16
// keys and "=". It keeps its expression while it is hidden; placing and showing it over
// the page is the tab strip's business.
class CalculatorPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 250;
    // The sixteen keys, row by row.
    static const QStringList& keys();

    explicit CalculatorPanel(QWidget* parent = nullptr);

    QString expression() const;
    QLineEdit* field() const { return m_field; }

    // "C" clears; every other key is appended at the end, wherever the caret is.
    void insert(const QString& key);
    // Replaces the expression by its result; an expression of another form stays as typed.
    void calculate();
    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_field;
};

}  // namespace kavsar
