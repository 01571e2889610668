#include "kit/style/app_toast.h"

#include "kit/style/plain_label.h"
#include "kit/style/shown_messages.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/host_resizes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcToast, "kavsar.toast")

constexpr int kMargin = 16;
constexpr int kToastWidth = 320;

enum class Corner { topRight, bottomCentre };

// A column of cards pinned to one place of a window; it follows the window's size and is
// only as large as its cards, so the rest of the page stays usable.
class OverlayColumn : public QWidget {
public:
    OverlayColumn(QWidget* window, Corner corner, const QString& name) : QWidget(window), m_corner(corner) {
        setObjectName(name);
        setAttribute(Qt::WA_StyledBackground, false);
        auto* layout = flushColumn(this);
        layout->setSpacing(8);
        runOnEachResize(*window, *this, [this] { place(); });
    }

    static OverlayColumn* of(QWidget* window, Corner corner, const QString& name) {
        auto* column = window->findChild<OverlayColumn*>(name, Qt::FindDirectChildrenOnly);
        return column ? column : new OverlayColumn(window, corner, name);
    }

    void add(QWidget* card) {
        layout()->addWidget(card);
        card->show();
        connect(card, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { place(); }); });
        place();
    }

    void place() {
        if (layout()->count() == 0) {
            hide();
            return;
        }
        layout()->activate();
        adjustSize();
        const QWidget* window = parentWidget();
        const QSize size = sizeHint().boundedTo(window->size());
        const int x = m_corner == Corner::topRight ? window->width() - size.width() - kMargin
                                                   : (window->width() - size.width()) / 2;
        const int y = m_corner == Corner::topRight ? kMargin : window->height() - size.height() - kMargin;
        setGeometry(QRect(QPoint(qMax(0, x), qMax(0, y)), size));
        show();
        raise();
    }

private:
    Corner m_corner;
};

QWidget* windowOf(QWidget* context) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        qCWarning(lcToast) << "❌ Toast without a window; not shown";
    return window;
}

// The title is asked of the application's translators, so it reads in the interface language
// and follows a change while the card is up; with none installed it stays "Error" / "Success".
class ToastCard : public QFrame {
public:
    ToastCard(const char* title, const QString& message, QWidget* parent) : QFrame(parent), m_title(title) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 10, 14, 10);
        layout->setSpacing(2);
        m_titleLabel = plainLabel(titleText(), this, QStringLiteral("appToastTitle"), LabelWrap::Words);
        layout->addWidget(m_titleLabel);
        layout->addWidget(plainLabel(message, this, QStringLiteral("appToastMessage"), LabelWrap::Words));
    }

protected:
    void changeEvent(QEvent* event) override {
        QFrame::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            m_titleLabel->setText(titleText());
    }

private:
    QString titleText() const { return QCoreApplication::translate("AppToast", m_title); }

    const char* m_title;
    QLabel* m_titleLabel = nullptr;
};

void showToast(QWidget* context, const QString& kind, const char* title, const QString& message) {
    QWidget* window = windowOf(context);
    if (!window)
        return;
    auto* column = OverlayColumn::of(window, Corner::topRight, QStringLiteral("appToastStack"));
    auto* card = new ToastCard(title, message, column);
    card->setObjectName(QStringLiteral("appToast"));
    card->setProperty("kind", kind);
    card->setFixedWidth(kToastWidth);
    card->setFocusPolicy(Qt::NoFocus);
    column->add(card);
    ShownMessages::report(QCoreApplication::translate("AppToast", title));
    ShownMessages::report(message);
    QTimer::singleShot(AppToast::kDisplayTime, card, &QObject::deleteLater);
}

}  // namespace

void AppToast::errorToast(QWidget* context, const QString& message) {
    showToast(context, QStringLiteral("error"), "Error", message);
}

void AppToast::successToast(QWidget* context, const QString& message) {
    showToast(context, QStringLiteral("success"), "Success", message);
}

void AppNotice::show(QWidget* context, const QString& text, std::chrono::milliseconds duration) {
    QWidget* window = windowOf(context);
    if (!window)
        return;
    auto* column = OverlayColumn::of(window, Corner::bottomCentre, QStringLiteral("appNoticeBar"));
    for (QLabel* shown : column->findChildren<QLabel*>(QStringLiteral("appNotice"), Qt::FindDirectChildrenOnly))
        delete shown;
    QLabel* notice = plainLabel(text, column, QStringLiteral("appNotice"), LabelWrap::Words);
    notice->setWordWrap(false);
    column->add(notice);
    ShownMessages::report(text);
    QTimer::singleShot(duration, notice, &QObject::deleteLater);
}

}  // namespace kavsar
