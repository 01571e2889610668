#include "features/orders/cars/widgets/car_cover_widget.h"
#include "kit/style/data_colours.h"
#include "kit/widgets/repolish.h"

#include "core/translation/tr.h"
#include "features/orders/cars/models/car_fields.h"
#include "features/orders/common/rounded_photo.h"
#include "kit/images/image_source.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json/object.hpp>

#include <algorithm>

namespace kavsar::orders {

namespace {

Q_LOGGING_CATEGORY(lcCarCover, "kavsar.orders.cars.cover")

constexpr int kCoverHeight = 220;
constexpr int kCoverDriverSize = 56;
constexpr int kCoverFrontSize = 120;
const QColor kCoverGrey = QColor::fromRgba(0xFF9E9E9E);

QPixmap coverSquare(const QImage& image, int size) {
    const QImage filled = image.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return QPixmap::fromImage(filled.copy((filled.width() - size) / 2, (filled.height() - size) / 2, size, size));
}

// A round spot of the car's colour.
QString carSwatchSheet(const QColor& color) {
    return QStringLiteral("background: %1; border: 1px solid white; border-radius: 9px;")
        .arg(color.name(QColor::HexRgb));
}

// The front slot of a car without a photo: the cars page's placeholder.
void showNoPhoto(QLabel& front) {
    front.setAlignment(Qt::AlignCenter);
    front.setProperty("noPhoto", true);
    const int side = kCoverFrontSize / 2;
    front.setPixmap(AppStyle::icon(QStringLiteral("directions_car"), AppColors::mutedText, side).pixmap(side, side));
}

}  // namespace

CarCoverWidget::CarCoverWidget(const boost::json::object& carDetails, ImageSource& photos, const Tr& tr,
                               QWidget* parent)
    : QWidget(parent), m_photos(photos) {
    setObjectName(QStringLiteral("carCover"));
    setBackground(QPixmap(QString::fromLatin1(kCarPicture)));
    setFixedHeight(kCoverHeight);
    const QString unknown = tr.text(QStringLiteral("cars.unknown"));
    const boost::json::object& driver = carObject(carDetails, "driverDetails");

    auto* layout = new QHBoxLayout(this);
    auto* texts = new QVBoxLayout;
    auto* driverRow = new QHBoxLayout;
    auto* driverPhoto = new QLabel(this);
    driverPhoto->setObjectName(QStringLiteral("carDriverPhoto"));
    driverPhoto->setFixedSize(kCoverDriverSize, kCoverDriverSize);
    driverPhoto->setPixmap(
        roundedSquarePhoto(QImage(QString::fromLatin1(kDriverPicture)), kCoverDriverSize, kCoverDriverSize / 2.0));
    if (const QString userImage = carField(driver, "userImage").value_or(QString()); !userImage.isEmpty())
        showDriverPhoto(userImage, *driverPhoto);
    driverRow->addWidget(driverPhoto);
    auto* driverTexts = new QVBoxLayout;
    const QString name =
        carField(driver, "firstName").value_or(unknown) + u' ' + carField(driver, "lastName").value_or(QString());
    driverTexts->addWidget(plainLabel(name, this, QStringLiteral("carDriverName")));
    driverTexts->addWidget(
        plainLabel(tr.text(QStringLiteral("cars.label.driver")), this, QStringLiteral("carDriverCaption")));
    driverRow->addLayout(driverTexts);
    driverRow->addStretch(1);
    texts->addLayout(driverRow);
    texts->addStretch(1);

    auto* modelRow = new QHBoxLayout;
    modelRow->addWidget(
        plainLabel(tr.text(QStringLiteral("cars.label.model_and_color"))
                       .replace(QStringLiteral("{model}"), carField(carDetails, "model").value_or(unknown)),
                   this, QStringLiteral("carCoverModel")));
    auto* swatch = new QLabel(this);
    swatch->setObjectName(QStringLiteral("carColorSwatch"));
    const QColor color = hexToColor(carField(carDetails, "color").value_or(CarColours::unknown()));
    swatch->setProperty("color", color);
    swatch->setFixedSize(18, 18);
    swatch->setStyleSheet(carSwatchSheet(color));
    modelRow->addWidget(swatch);
    modelRow->addStretch(1);
    texts->addLayout(modelRow);
    texts->addWidget(
        plainLabel(tr.text(QStringLiteral("cars.label.number"))
                           .replace(QStringLiteral("{number}"), carField(carDetails, "carNumber").value_or(unknown)) +
                       QStringLiteral(" 🇺🇿"),
                   this, QStringLiteral("carCoverNumber")));
    layout->addLayout(texts, 1);

    auto* side = new QVBoxLayout;
    auto* menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("carCoverMenu"));
    menuButton->setToolTip(tr.text(QStringLiteral("action.edit")));
    AppStyle::setIcon(*menuButton, QStringLiteral("edit"), Qt::black, 20);
    menuButton->setFixedSize(36, 36);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuButton);
    menu->setObjectName(QStringLiteral("carCoverMenuList"));
    const std::pair<const char*, const char*> entries[] = {{"action.edit", "edit"},
                                                           {"cars.action.add_expense", "add_expense"}};
    for (const auto& [key, value] : entries) {
        QAction* action = menu->addAction(tr.text(QString::fromLatin1(key)));
        action->setObjectName(QStringLiteral("carCoverMenu_") + QString::fromLatin1(value));
        connect(action, &QAction::triggered, this, [this, value] { Q_EMIT menuChosen(QString::fromLatin1(value)); });
    }
    menuButton->setMenu(menu);
    side->addWidget(menuButton, 0, Qt::AlignRight);
    side->addStretch(1);
    auto* front = new QLabel(this);
    front->setObjectName(QStringLiteral("carCoverPhoto"));
    front->setFixedSize(kCoverFrontSize, kCoverFrontSize);
    side->addWidget(front, 0, Qt::AlignRight);
    layout->addLayout(side);

    const QString file = carField(carDetails, "fileUrl").value_or(QString());
    if (ImageSource::downloadPath(file))
        showCarPhoto(file, *front);
    else
        showNoPhoto(*front);
}

QColor CarCoverWidget::hexToColor(const QString& text) {
    QString digits = text;
    digits.remove(u'#');
    // toUInt alone would take a sign, blanks or "0x" as well.
    const auto hexadecimal = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    if (digits.size() != 6 || !std::all_of(digits.cbegin(), digits.cend(), hexadecimal))
        return kCoverGrey;
    return QColor::fromRgba(0xFF000000u | digits.toUInt(nullptr, 16));
}

void CarCoverWidget::showCarPhoto(const QString& attachmentId, QLabel& front) {
    const auto apply = [this, &front](const QImage& image) {
        setBackground(QPixmap::fromImage(image));
        front.setProperty("noPhoto", false);
        repolish(front);
        front.setPixmap(coverSquare(image, kCoverFrontSize));
    };
    if (const std::optional<QImage> image = m_photos.cached(attachmentId)) {
        apply(*image);
        return;
    }
    showNoPhoto(front);
    connect(&m_photos, &ImageSource::loaded, &front, [apply, attachmentId](const QString& id, const QImage& image) {
        if (id == attachmentId)
            apply(image);
    });
    connect(&m_photos, &ImageSource::failed, &front, [attachmentId](const QString& id) {
        if (id == attachmentId)
            qCWarning(lcCarCover).noquote() << "car photo not loaded:" << id;
    });
    m_photos.request(attachmentId);
}

void CarCoverWidget::showDriverPhoto(const QString& attachmentId, QLabel& photo) {
    if (const std::optional<QImage> image = m_photos.cached(attachmentId)) {
        photo.setPixmap(roundedSquarePhoto(*image, kCoverDriverSize, kCoverDriverSize / 2.0));
        return;
    }
    connect(&m_photos, &ImageSource::loaded, &photo, [&photo, attachmentId](const QString& id, const QImage& image) {
        if (id == attachmentId)
            photo.setPixmap(roundedSquarePhoto(image, kCoverDriverSize, kCoverDriverSize / 2.0));
    });
    m_photos.request(attachmentId);
}

void CarCoverWidget::setBackground(const QPixmap& picture) {
    m_background = picture;
    m_backgroundShade =
        picture.isNull()
            ? kCoverGrey
            : picture.toImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    update();
}

void CarCoverWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Cropped to fill a band as wide as a desktop window, a photo is blown up to a blur of its
    // middle; as high as the band it stays sharp, and its own colour fills the sides.
    QPixmap filled = m_background.scaledToHeight(height(), Qt::SmoothTransformation);
    if (filled.width() >= width())
        filled = m_background.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    else
        painter.fillRect(rect(), m_backgroundShade);
    painter.drawPixmap(QPointF((width() - filled.width()) / 2.0, (height() - filled.height()) / 2.0), filled);
    // A shade under the texts keeps them readable on a light photo.
    painter.fillRect(rect(), QColor(0, 0, 0, 90));
}

}  // namespace kavsar::orders
