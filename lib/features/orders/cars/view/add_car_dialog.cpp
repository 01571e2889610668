#include "features/orders/cars/view/add_car_dialog.h"

#include "core/translation/tr.h"
#include "features/orders/cars/service/car_requests.h"
#include "kit/color_picker/color_picker_dialog.h"
#include "kit/images/picked_picture_bytes.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/color_extensions.h"
#include "kit/style/data_colours.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/notice_bar.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::orders {

namespace {

Q_LOGGING_CATEGORY(lcCarDialog, "kavsar.orders.cars.dialog")

const QColor kUnreadGrey = QColor::fromRgba(0xFF808080);
const QColor kNewCarGrey = QColor::fromRgba(0xFF9E9E9E);

QString textOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toolkit::json::toQString(value->as_string()) : toolkit::json::anyAsText(*value);
}

// The six hexadecimal digits after the colour text's first character, opaque.
QColor swatchOf(const QString& text) {
    const QString digits = text.mid(1, 6);
    bool read = false;
    const uint rgb = digits.toUInt(&read, 16);
    if (!read || digits.size() != 6)
        return kUnreadGrey;
    return QColor::fromRgba(0xFF000000u | rgb);
}

QLineEdit* labelledField(const QString& label, const QString& objectName, QVBoxLayout* column, QWidget* parent) {
    column->addWidget(plainLabel(label, parent));
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    column->addWidget(field);
    return field;
}

}  // namespace

AddCarDialog::AddCarDialog(ApiClient& client, Tr& tr, std::function<void()> onSaved, const boost::json::object* car,
                           QWidget* parent)
    : AppDialog(QString(), parent), m_client(client), m_tr(tr), m_onSaved(std::move(onSaved)) {
    setObjectName(QStringLiteral("addCarDialog"));
    setModal(true);
    if (car) {
        m_carId = textOf(*car, "id");
        m_driverId = textOf(*car, "driverId");
        const boost::json::value* color = car->if_contains("color");
        m_colorText = color && color->is_string() ? textOf(*car, "color") : CarColours::newCar();
        m_swatch = swatchOf(m_colorText);
    } else {
        m_colorText = CarColours::newCar();
        m_swatch = kNewCarGrey;
    }
    setTitle(tr.text(m_carId.isEmpty() ? QStringLiteral("cars.dialog.add_title")
                                       : QStringLiteral("cars.dialog.edit_title")));
    QVBoxLayout* column = content();
    m_model =
        labelledField(tr.text(QStringLiteral("cars.dialog.model")), QStringLiteral("carModelField"), column, this);
    m_number = labelledField(tr.text(QStringLiteral("cars.dialog.car_number")), QStringLiteral("carNumberField"),
                             column, this);
    if (car) {
        m_model->setText(textOf(*car, "model"));
        m_number->setText(textOf(*car, "carNumber"));
    }
    column->addWidget(plainLabel(tr.text(QStringLiteral("cars.dialog.driver")), this));
    m_driver = new QComboBox(this);
    m_driver->setObjectName(QStringLiteral("carDriverCombo"));
    column->addWidget(m_driver);
    connect(m_driver, &QComboBox::activated, this,
            [this](int index) { m_driverId = m_driver->itemData(index).toString(); });

    m_colorBox = new QToolButton(this);
    m_colorBox->setObjectName(QStringLiteral("carColorButton"));
    m_colorBox->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_colorBox->setText(tr.text(QStringLiteral("cars.dialog.color_picker")));
    m_colorBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_colorBox);
    connect(m_colorBox, &QToolButton::clicked, this, [this] { pickColor(); });
    showSwatch();

    // A change of an existing car carries no photo, so only a new car is offered one.
    m_photoButton = new QToolButton(this);
    m_photoButton->setObjectName(QStringLiteral("carPhotoButton"));
    m_photoButton->setFixedSize(120, 120);
    m_photoButton->setIconSize(QSize(112, 112));
    m_photoButton->setToolTip(tr.text(QStringLiteral("cars.dialog.photo")));
    AppStyle::setIcon(*m_photoButton, QStringLiteral("add_a_photo"), AppColors::mutedText, 48);
    m_photoButton->setVisible(m_carId.isEmpty());
    column->addWidget(m_photoButton, 0, Qt::AlignHCenter);
    connect(m_photoButton, &QToolButton::clicked, this, [this] { pickPhoto(); });

    QPushButton* save = addCancelAndConfirm(
        *this, *column, {tr.text(QStringLiteral("common.cancel")), QStringLiteral("carCancel")},
        {tr.text(m_carId.isEmpty() ? QStringLiteral("common.add") : QStringLiteral("common.update")),
         QStringLiteral("carSave")});
    connect(save, &QPushButton::clicked, this, [this] { submitCar(); });
    fetchDrivers();
}

AddCarDialog::~AddCarDialog() = default;

void AddCarDialog::showSwatch() {
    QPixmap dot(24, 24);
    dot.fill(m_swatch);
    m_colorBox->setIcon(QIcon(dot));
}

void AddCarDialog::applyColor(const QColor& color) {
    m_swatch = QColor(color.red(), color.green(), color.blue());
    m_colorText = ColorExtension::hex(color).toUpper();
    showSwatch();
}

QCoro::Task<void> AddCarDialog::pickColor() {
    QPointer<AddCarDialog> self(this);
    QCoro::Task<std::optional<QColor>> picking = showColorPickerDialog(this);
    const std::optional<QColor> color = co_await picking;
    if (self && color)
        applyColor(*color);
}

QCoro::Task<void> AddCarDialog::pickPhoto() {
    QPointer<AddCarDialog> self(this);
    QCoro::Task<std::optional<PickedPicture>> picking = pickPictureBytes(this);
    const std::optional<PickedPicture> picked = co_await picking;
    if (!self || !picked)
        co_return;
    m_photo = picked->bytes;
    QPixmap preview;
    if (preview.loadFromData(*m_photo))
        m_photoButton->setIcon(
            QIcon(preview.scaled(112, 112, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
}

QCoro::Task<void> AddCarDialog::fetchDrivers() {
    QPointer<AddCarDialog> self(this);
    QList<boost::json::object> users;
    try {
        QCoro::Task<QList<boost::json::object>> loading = orders::fetchDrivers(m_client);
        users = co_await loading;
    } catch (const std::exception& error) {
        qCWarning(lcCarDialog).noquote() << "drivers not loaded:" << error.what();
    }
    if (!self)
        co_return;
    m_driver->clear();
    for (const boost::json::object& user : users) {
        const boost::json::value* first = user.if_contains("firstName");
        const QString name = !first || first->is_null() ? QStringLiteral("Ismi yo'q") : textOf(user, "firstName");
        m_driver->addItem(name + u' ' + textOf(user, "lastName"), textOf(user, "id"));
    }
    m_driver->setCurrentIndex(m_driverId.isEmpty() ? -1 : m_driver->findData(m_driverId));
}

QCoro::Task<void> AddCarDialog::submitCar() {
    if (m_driverId.isEmpty()) {
        qCWarning(lcCarDialog) << "Xatolik: Haydovchi tanlanmagan!";
        co_return;
    }
    QPointer<AddCarDialog> self(this);
    const bool added = m_carId.isEmpty();
    CarForm form{m_carId, m_driverId, m_model->text(), m_colorText, m_number->text(), added ? m_photo : std::nullopt};
    bool saved = false;
    try {
        QCoro::Task<bool> sending = orders::submitCar(m_client, std::move(form));
        saved = co_await sending;
    } catch (const std::exception& error) {
        qCWarning(lcCarDialog).noquote() << "car not saved:" << error.what();
    }
    if (!self || !saved)
        co_return;
    if (m_onSaved)
        m_onSaved();
    QWidget* beneath = parentWidget();
    accept();
    NoticeBar::show(beneath, {},
                    m_tr.text(added ? QStringLiteral("cars.message.added") : QStringLiteral("cars.message.updated")),
                    NoticeBar::kGreen, NoticeBar::Edge::Top, std::chrono::seconds(3));
}

}  // namespace kavsar::orders
