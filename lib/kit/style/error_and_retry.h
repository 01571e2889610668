#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <functional>

namespace kavsar {

// A failed load: a red box, 100 high, with the message in white (cut with an ellipsis when it
// does not fit, so the button always stays in the box) above a button ("Retry" unless another
// label is given) that runs the retry action.
class ErrorAndRetry : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBoxHeight = 100;

    ErrorAndRetry(const QString& message, std::function<void()> retry, QWidget* parent = nullptr,
                  const QString& label = QStringLiteral("Retry"));

    QString message() const { return m_message; }
    // New words for the same failure (the interface's language changed).
    void setTexts(const QString& message, const QString& label);

private:
    QString m_message;
    QWidget* m_text = nullptr;
    QPushButton* m_button = nullptr;
    std::function<void()> m_retry;
};

}  // namespace kavsar
