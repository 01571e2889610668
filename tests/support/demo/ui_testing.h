#pragma once

// What the tests that drive the program's pages share: finding the widgets the program shows,
// and pressing on them the way a hand would.

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QString>
#include <QWidget>

namespace kavsar::testing {

// The first shown window of type T.
template <typename T>
T* shownTopLevel() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(top); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// The first shown widget of type T (named `name`, unless that is empty), a window or inside
// one: dialogs and sheets may be windows of their own or children of the main window.
template <typename T>
T* findShown(const QString& name = QString()) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto* self = qobject_cast<T*>(top); self && (name.isEmpty() || top->objectName() == name))
            return self;
        for (T* found : top->findChildren<T*>(name)) {
            if (found->isVisible())
                return found;
        }
    }
    return nullptr;
}

// The first shown widget named `name` under `parent`: widgets made anew leave their
// predecessors hidden until these are deleted.
inline QWidget* shownChild(QWidget* parent, const QString& name) {
    for (QWidget* child : parent->findChildren<QWidget*>(name)) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

// Entry `index` of `box` chosen as a hand chooses it: the pages listen to activated, which
// setCurrentIndex alone does not send.
inline void activateIndex(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// A mouse event at a point of the screen, given straight to `widget`: QTest's mouseMove holds no
// button down, so a drag is sent as a press, moves and a release of these.
inline void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
                      Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(widget->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace kavsar::testing
