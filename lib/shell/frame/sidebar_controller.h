#pragma once

#include <QObject>

namespace kavsar {

// Whether the side-bar is open. One instance lives for the whole run (owned by the
// application root); every window frame listens to it, so the state outlives the frames.
class SidebarController : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool isOpen() const { return m_open; }
    // Each of these notifies, also when the state stays the same.
    void open();
    void close();
    void toggle();

Q_SIGNALS:
    void changed(bool isOpen);

private:
    void set(bool open);

    bool m_open = false;
};

}  // namespace kavsar
