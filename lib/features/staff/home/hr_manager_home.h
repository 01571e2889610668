#pragma once

// The HR manager's start page: the attendance check-in card and a grid of tiles, each opening
// one HR page over the home.

#include "features/staff/widgets/hr_services.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QStackedWidget;

namespace kavsar {
class MenuGrid;
struct MenuCategory;
}  // namespace kavsar

namespace kavsar::staff {

class PageStack;

class HrManagerHome : public QWidget {
    Q_OBJECT

public:
    explicit HrManagerHome(HrServices services, QWidget* parent = nullptr);

    // The tiles in grid order: their title key (or literal title) and icon.
    struct Tile {
        QString title;
        QString icon;
    };
    static const QList<Tile>& tiles();

    bool loading() const { return m_loading; }
    const std::optional<QString>& businessId() const { return m_businessId; }
    PageStack* stack() const { return m_stack; }
    MenuGrid* grid() const { return m_grid; }

    // Opens the page of the tile showing `title`; a title that matches no tile opens nothing.
    void openModule(const QString& title);

private:
    QCoro::Task<void> initializeData();
    void fillGrid();
    void open(const QString& key);

    HrServices m_services;
    std::optional<QString> m_businessId;
    QString m_userId;
    bool m_loading = true;
    QStackedWidget* m_body;
    PageStack* m_stack;
    MenuGrid* m_grid;
};

}  // namespace kavsar::staff
