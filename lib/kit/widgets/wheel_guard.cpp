#include "kit/widgets/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace kavsar {

namespace {

bool isPicker(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

// The wheel over an unfocused picker, handed to the nearest scroll area around it.
void scrollAround(QWidget& picker, const QWheelEvent& wheel) {
    for (QWidget* outer = picker.parentWidget(); outer; outer = outer->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(outer);
        if (!area)
            continue;
        QWidget* viewport = area->viewport();
        const QPointF global = wheel.globalPosition();
        QWheelEvent moved(viewport->mapFromGlobal(global), global, wheel.pixelDelta(), wheel.angleDelta(),
                          wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source());
        QCoreApplication::sendEvent(viewport, &moved);
        return;
    }
}

}  // namespace

void WheelGuard::install(QApplication& application) {
    if (application.findChild<WheelGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application.installEventFilter(new WheelGuard(&application));
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish:
        // Qt focuses a picker under a turning wheel before the turn arrives, which would make
        // every picker passed over "clicked"; a click or Tab still focuses it.
        if (isPicker(watched)) {
            auto* picker = static_cast<QWidget*>(watched);
            if (picker->focusPolicy() == Qt::WheelFocus)
                picker->setFocusPolicy(Qt::StrongFocus);
        }
        return false;
    case QEvent::Wheel: {
        if (!isPicker(watched))
            return false;
        auto* picker = static_cast<QWidget*>(watched);
        if (picker->hasFocus())
            return false;
        scrollAround(*picker, *static_cast<QWheelEvent*>(event));
        return true;
    }
    default:
        return false;
    }
}

}  // namespace kavsar
