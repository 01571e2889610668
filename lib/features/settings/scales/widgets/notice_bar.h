#pragma once

#include <QLabel>

#include <chrono>

class QTimer;

namespace kavsar::settings {

// The settings pages' notice: one line across the page, red for a failure and green for a
// success, that hides itself after a few seconds. Texts are shown as plain text.
class NoticeBar : public QLabel {
    Q_OBJECT

public:
    explicit NoticeBar(QWidget* parent = nullptr);

    void showError(const QString& text, std::chrono::milliseconds duration);
    void showSuccess(const QString& text, std::chrono::milliseconds duration);
    bool isError() const { return m_error; }

private:
    void present(const QString& text, bool error, std::chrono::milliseconds duration);

    QTimer* m_timer;
    bool m_error = false;
};

}  // namespace kavsar::settings
