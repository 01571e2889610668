#pragma once

// A page opened from the warehouse keeper's screens on a window of its own, with the
// workspace's look: a blue title bar with a way back and a close cross, and a side menu
// with the warehouse's operations, the interface language and signing out.

#include <QWidget>

#include <functional>
#include <memory>

class QResizeEvent;

namespace kavsar {
class Tr;
}

namespace kavsar::purchases {

class WarehouseEditFrame : public QWidget {
    Q_OBJECT

public:
    struct Services {
        Tr& tr;
        std::function<void()> signOut;
    };

    static constexpr int kSideMenuWidth = 280;

    WarehouseEditFrame(Services services, std::unique_ptr<QWidget> page, const QString& title,
                       QWidget* parent = nullptr);

    QWidget* page() const { return m_page; }
    bool sideMenuOpen() const;
    void setSideMenuOpen(bool open);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildSideMenu();
    QWidget* sideMenuEntry(QWidget* menu, const QString& key, const QString& icon);

    Services m_services;
    QWidget* m_page;
    QWidget* m_sideMenu = nullptr;
};

// Frames `page` and shows it as a window over `opener`, deleted when closed (and with the
// opener). The frame is returned so the caller may size or watch it.
WarehouseEditFrame* showInWarehouseFrame(WarehouseEditFrame::Services services, QWidget* opener,
                                         std::unique_ptr<QWidget> page, const QString& title);

}  // namespace kavsar::purchases
