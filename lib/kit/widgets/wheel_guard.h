#pragma once

#include <QObject>

class QApplication;

namespace kavsar {

// A turn of the mouse wheel over a picker (a combo box, a spin box, a date edit) that the user
// has not clicked scrolls the form around it instead of changing the value: a form scrolled
// past its pickers would otherwise change whatever passes under the pointer. Once clicked,
// the picker takes the wheel as usual. Installed once for the whole application.
class WheelGuard : public QObject {
    Q_OBJECT

public:
    // Once per application; a second call changes nothing.
    static void install(QApplication& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace kavsar
