#include "features/leads/page/lid_snack_bar.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace kavsar::leads {

namespace {

constexpr int kLidSnackMargin = 16;
constexpr int kLidSnackMs = 4000;

// Follows its host's size so that it stays along the bottom edge.
class LidSnackBar : public QLabel {
public:
    LidSnackBar(const QString& text, bool isError, QWidget* host) : QLabel(host) {
        setObjectName(QStringLiteral("lidSnackBar"));
        setProperty("kind", isError ? "error" : "success");
        setTextFormat(Qt::PlainText);
        setText(text);
        setWordWrap(true);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        host->installEventFilter(this);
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
        setFixedWidth(qMax(parentWidget()->width() - 2 * kLidSnackMargin, 120));
        adjustSize();
        move(kLidSnackMargin, parentWidget()->height() - height() - kLidSnackMargin);
    }
};

}  // namespace

void showLidSnackBar(QWidget* host, const QString& message, bool isError) {
    if (!host)
        return;
    for (QLabel* shown : host->findChildren<QLabel*>(QStringLiteral("lidSnackBar"), Qt::FindDirectChildrenOnly)) {
        shown->setObjectName(QString());
        shown->hide();
        shown->deleteLater();
    }
    QPointer<LidSnackBar> bar = new LidSnackBar(message, isError, host);
    QTimer::singleShot(kLidSnackMs, bar, [bar] {
        if (bar)
            bar->deleteLater();
    });
}

}  // namespace kavsar::leads
