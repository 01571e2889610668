#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <boost/json/fwd.hpp>

namespace kavsar {
class ImageSource;
}  // namespace kavsar

namespace kavsar::orders {

// The band at the top of the car details page: the car's photo behind the driver's round
// photo and name, the model with a swatch of the car's colour, the plate, and the pencil
// whose menu asks for an edit or a new expense.
class CarCoverWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kCarPicture = ":/cars/carimg.jpg";
    static constexpr const char* kDriverPicture = ":/cars/user_icon.png";

    // `carDetails` is read while building; the photos come from `photos`, which outlives the band.
    CarCoverWidget(const boost::json::object& carDetails, ImageSource& photos, const Tr& tr, QWidget* parent = nullptr);

    // The car's colour: every "#" dropped, six hexadecimal digits made opaque; grey for
    // anything else.
    static QColor hexToColor(const QString& text);

Q_SIGNALS:
    // "edit" or "add_expense".
    void menuChosen(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showCarPhoto(const QString& attachmentId, QLabel& front);
    void setBackground(const QPixmap& picture);
    void showDriverPhoto(const QString& attachmentId, QLabel& photo);

    ImageSource& m_photos;
    QPixmap m_background;
    QColor m_backgroundShade;  // the picture's own mean colour, beside a picture narrower than the band
};

}  // namespace kavsar::orders
