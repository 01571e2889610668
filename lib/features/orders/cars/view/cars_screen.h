#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <exception>
#include <memory>

namespace kavsar {
class ImageSource;
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::orders {

// The business's delivery cars, each a card with its photo, model, plate and driver, edited,
// deleted and opened from its card; a button adds a car. Every load replaces the list whole.
// A car opened shows its details over the list, with the way back to it.
class CarsScreen : public QWidget {
    Q_OBJECT

public:
    CarsScreen(ApiClient& client, Tr& tr, const NumberFormatStore& formats, QUrl tilesBase, QWidget* parent = nullptr);
    ~CarsScreen() override;

    qsizetype rowCount() const;
    QCoro::Task<void> fetchCars();

private:
    struct Rows;

    void render();
    void showFailure(std::exception_ptr failure);
    QWidget* card(const boost::json::object& row, QWidget* parent);
    void openCarDialog(const boost::json::object* row);
    void openCarDetails(const QString& id);
    void closeCarDetails();
    QCoro::Task<void> removeCar(QString id);
    void showPhoto(QLabel& label, const QString& attachmentId);

    ApiClient& m_client;
    Tr& m_tr;
    const NumberFormatStore& m_formats;
    QUrl m_tilesBase;
    std::unique_ptr<Rows> m_rows;
    // Each photo is downloaded once, however often the cards are drawn again.
    std::unique_ptr<ImageSource> m_photos;
    QVBoxLayout* m_list;
    QStackedWidget* m_pages;
    QWidget* m_listPage;
    QWidget* m_detailsPage = nullptr;
    QWidget* m_scroll = nullptr;
    // The first read's failure, shown in place of the list while no list was read.
    QWidget* m_failure = nullptr;
    bool m_loaded = false;
};

}  // namespace kavsar::orders
