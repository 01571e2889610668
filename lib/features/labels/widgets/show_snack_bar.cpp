#include "features/labels/widgets/show_snack_bar.h"

#include "kit/style/shown_messages.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace kavsar::labels {

namespace {

constexpr int kSnackBarMargin = 12;

// Keeps the bar across the top of its window when the window is resized.
class SnackBar : public QLabel {
public:
    SnackBar(const QString& text, bool failure, QWidget* window) : QLabel(window) {
        setObjectName(QStringLiteral("labelSnackBar"));
        setTextFormat(Qt::PlainText);
        setText(text);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setProperty("failure", failure);
        window->installEventFilter(this);
        place();
        show();
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            place();
        return QLabel::eventFilter(watched, event);
    }

private:
    void place() {
        const int width = parentWidget()->width() - 2 * kSnackBarMargin;
        setFixedWidth(qMax(width, 100));
        adjustSize();
        move(kSnackBarMargin, kSnackBarMargin);
    }
};

}  // namespace

bool isFailureNotice(const QString& message) {
    return message.contains(QStringLiteral("❌")) || message.contains(QStringLiteral("⚠️"));
}

void showSnackBar(QWidget* context, const QString& message, std::chrono::milliseconds duration) {
    if (!context)
        return;
    QWidget* window = context->window();
    for (QLabel* shown : window->findChildren<QLabel*>(QStringLiteral("labelSnackBar"), Qt::FindDirectChildrenOnly))
    {
        shown->setObjectName(QString());
        shown->hide();
        shown->deleteLater();
    }
    QPointer<SnackBar> bar = new SnackBar(message, isFailureNotice(message), window);
    ShownMessages::report(message);
    QTimer::singleShot(duration, bar, [bar] {
        if (bar)
            bar->deleteLater();
    });
}

}  // namespace kavsar::labels
