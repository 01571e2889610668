#include "kit/widgets/app_dialog.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar {

namespace {

constexpr const char* kPlacedProperty = "kavsarDialogPlaced";
constexpr int kMinimumDialogWidth = 320;

QString headingSheet(const QColor& color) {
    return QStringLiteral("#appDialogHeading { background: %1; }").arg(color.name());
}

}  // namespace

AppDialog::AppDialog(const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("appDialog"));
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(12);
    column->setSizeConstraint(QLayout::SetMinimumSize);

    m_heading = new QWidget(this);
    m_heading->setObjectName(QStringLiteral("appDialogHeading"));
    auto* titleRow = flushRow(m_heading);
    m_titleRow = titleRow;
    m_title = plainLabel(title, this, QStringLiteral("appDialogTitle"), LabelWrap::Words);
    titleRow->addWidget(m_title, 1);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("appDialogClose"));
    m_close->setToolTip(closeToolTip());
    AppStyle::setIcon(*m_close, QStringLiteral("close"), AppColors::mutedText, 18);
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    titleRow->addWidget(m_close, 0, Qt::AlignTop);
    column->addWidget(m_heading);

    m_content = new QVBoxLayout;
    m_content->setSpacing(10);
    column->addLayout(m_content, 1);
}

void AppDialog::setTitle(const QString& title) {
    setWindowTitle(title);
    m_title->setText(title);
}

QString AppDialog::title() const {
    return m_title->text();
}

QString AppDialog::closeToolTip() {
    return QCoreApplication::translate("AppDialog", "Yopish");
}

void AppDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_close->setToolTip(closeToolTip());
}

void AppDialog::setClosable(bool closable) {
    m_closable = closable;
    m_close->setVisible(closable);
}

void AppDialog::reject() {
    if (m_closable)
        QDialog::reject();
}

void AppDialog::setHeadingColor(const QColor& color) {
    // The bar reaches the dialog's edges; the content keeps the frame's usual margins.
    layout()->setContentsMargins(0, 0, 0, 0);
    m_titleRow->setContentsMargins(20, 12, 16, 12);
    m_content->setContentsMargins(20, 0, 20, 20);
    m_heading->setAttribute(Qt::WA_StyledBackground);
    // The title's white on the bar is the sheet's; the bar's colour is the caller's.
    m_heading->setProperty("coloured", true);
    m_heading->setStyleSheet(headingSheet(color));
    AppStyle::setIcon(*m_close, QStringLiteral("close"), AppColors::white, 18);
}

void AppDialog::setTitleIcon(const QString& iconName, const QColor& color) {
    if (!m_titleIcon) {
        m_titleIcon = new QLabel(this);
        m_titleIcon->setObjectName(QStringLiteral("appDialogTitleIcon"));
        m_titleRow->insertWidget(0, m_titleIcon, 0, Qt::AlignVCenter);
    }
    AppStyle::setIcon(*m_titleIcon, iconName, color, 24);
}

AppDialog* AppDialog::confirm(QWidget* context, const Confirmation& confirmation, std::function<void()> onConfirm) {
    auto* dialog = new AppDialog(confirmation.title, context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("confirmDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QLabel* message =
        plainLabel(confirmation.message, dialog, QStringLiteral("confirmDialogMessage"), LabelWrap::Words);
    message->setMinimumWidth(320);
    dialog->content()->addWidget(message);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(confirmation.cancelText, dialog);
    cancel->setObjectName(QStringLiteral("confirmDialogCancel"));
    auto* accept = new QPushButton(confirmation.confirmText, dialog);
    accept->setObjectName(QStringLiteral("confirmDialogAccept"));
    accept->setProperty("role", confirmation.destructive ? QStringLiteral("danger") : QStringLiteral("primary"));
    // The safe choice takes Enter, so a stray key press does not confirm.
    cancel->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(accept);
    dialog->content()->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(accept, &QPushButton::clicked, dialog, &QDialog::accept);
    connect(dialog, &QDialog::accepted, dialog, [onConfirm = std::move(onConfirm)] {
        if (onConfirm)
            onConfirm();
    });
    dialog->open();
    return dialog;
}

AppDialog* AppDialog::confirmSignOut(QWidget* context, const std::function<QString(const QString& key)>& translate,
                                     std::function<void()> signOut) {
    const QString exit = translate(QStringLiteral("exit"));
    const Confirmation question{exit, translate(QStringLiteral("sign_out.question")), exit,
                                translate(QStringLiteral("cancel")), true};
    return confirm(context, question, std::move(signOut));
}

AppDialog* AppDialog::confirmSignOut(QWidget* context, const Tr& tr, std::function<void()> signOut) {
    return confirmSignOut(context, [&tr](const QString& key) { return tr.text(key); }, std::move(signOut));
}

void DialogFrame::install(QApplication& application) {
    if (application.findChild<DialogFrame*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* frame = new DialogFrame(&application);
    application.installEventFilter(frame);
}

void DialogFrame::place(QWidget& window) {
    window.ensurePolished();
    if (QLayout* layout = window.layout())
        layout->activate();
    QWidget* anchor = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    QScreen* screen = anchor ? anchor->screen() : window.screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    QSize size = window.size().expandedTo(window.sizeHint()).expandedTo(window.minimumSize());
    // A dialog is never a sliver: the desktop control set's dialogs are at least 320 wide.
    size.setWidth(std::max(size.width(), kMinimumDialogWidth));
    size = size.boundedTo(available.size()).boundedTo(window.maximumSize());
    if (size != window.size())
        window.resize(size);
    const QRect around = anchor && anchor->isVisible() ? anchor->frameGeometry() : available;
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(around.center());
    // Kept on the screen when the window it belongs to hangs over an edge.
    frame.moveLeft(
        std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - size.width())));
    frame.moveTop(
        std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - size.height())));
    window.move(frame.topLeft());
}

void DialogFrame::growToContent(QWidget& window) {
    QLayout* layout = window.layout();
    if (!layout)
        return;
    const int wanted =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(window.width()) : layout->totalSizeHint().height();
    QScreen* screen = window.screen();
    const int room = screen ? screen->availableGeometry().height() : wanted;
    const int height = std::min(std::min(wanted, room), window.maximumHeight());
    if (height > window.height())
        window.resize(window.width(), height);
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show) {
        if (widget->isWindow() && widget->windowType() == Qt::Dialog && !widget->property(kPlacedProperty).toBool()) {
            widget->setProperty(kPlacedProperty, true);
            place(*widget);
        }
    } else if (event->type() == QEvent::LayoutRequest && widget->isWindow() && widget->windowType() == Qt::Dialog &&
               widget->isVisible()) {
        // Text shown later (an error under a field) needs room: grow once the layout has run.
        QTimer::singleShot(0, widget, [widget] { growToContent(*widget); });
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // A QDialog rejects on Escape itself; another window of the dialog type closes.
        QWidget* window = widget->window();
        if (window->windowType() == Qt::Dialog && !qobject_cast<QDialog*>(window)) {
            window->close();
            return true;
        }
    }
    return false;
}

}  // namespace kavsar
