#include "shell/profile/widgets/flush_notice.h"

#include "kit/style/shown_messages.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace kavsar {

namespace {

constexpr int kNoticeMargin = 12;
const char kObjectName[] = "flushNotice";

// Keeps the bar across the top of its window when the window is resized.
class NoticeBar : public QLabel {
public:
    NoticeBar(const QString& message, bool error, QWidget* window) : QLabel(message, window) {
        setObjectName(QLatin1String(kObjectName));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setProperty("error", error);
        window->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            place();
        return QLabel::eventFilter(watched, event);
    }

private:
    void place() {
        const int width = parentWidget()->width() - 2 * kNoticeMargin;
        setFixedWidth(qMax(width, 0));
        adjustSize();
        move(kNoticeMargin, kNoticeMargin);
        raise();
    }
};

}  // namespace

void FlushNotice::show(QWidget* context, const QString& message, bool error) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return;
    for (QLabel* older : window->findChildren<QLabel*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly))
        delete older;
    auto* bar = new NoticeBar(message, error, window);
    bar->show();
    ShownMessages::report(message);
    QTimer::singleShot(kDisplayTime, bar, &QObject::deleteLater);
}

}  // namespace kavsar
