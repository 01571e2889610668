#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace kavsar {

// A failed load: a red box, 100 high, with the message in white (cut with an ellipsis when it
// does not fit, so the button always stays in the box) above a "Retry" button that runs
// the retry action.
class ErrorAndRetry : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBoxHeight = 100;

    ErrorAndRetry(const QString& message, std::function<void()> retry, QWidget* parent = nullptr);

    QString message() const { return m_message; }

private:
    QString m_message;
    std::function<void()> m_retry;
};

}  // namespace kavsar
