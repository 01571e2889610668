#pragma once

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>

namespace kavsar::sales_scripts {

// A scripts' page that counts its actions under way: busy until the last has ended, its
// failures told in its red notice, drawn again at each step.
class BusyScriptPage : public QWidget {
public:
    using QWidget::QWidget;

    bool isBusy() const { return m_busyCount > 0; }

protected:
    QCoro::Task<void> runBusy(std::function<QCoro::Task<void>()> action);
    void toast(const QString& text, bool error = false);
    // Asks before a removal (`title` and `message` translated) and runs `action` as busy work
    // once it is confirmed.
    void confirmThenRun(const Tr& tr, const QString& title, const QString& message,
                        std::function<QCoro::Task<void>()> action);
    virtual void render() = 0;

private:
    // One more action under way (+1), or one fewer (-1).
    void stepBusy(int step);

    int m_busyCount = 0;
};

}  // namespace kavsar::sales_scripts
