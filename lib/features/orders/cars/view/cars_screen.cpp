#include "features/orders/cars/view/cars_screen.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/orders/cars/service/car_requests.h"
#include "features/orders/cars/view/add_car_dialog.h"
#include "features/orders/cars/view/car_details_screen.h"
#include "features/orders/common/rounded_photo.h"
#include "kit/images/image_source.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flat_icon_button.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure_in_place.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/scrolled_list.h"
#include "kit/widgets/stacked_layer.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/worded_back_button.h"
#include "toolkit/json/json.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::orders {

namespace {

Q_LOGGING_CATEGORY(lcCarsScreen, "kavsar.orders.cars.page")

constexpr std::chrono::seconds kCarsNoticeTime{5};
constexpr int kPhotoSize = 80;

std::optional<QString> textAt(const boost::json::object& row, std::string_view key) {
    const boost::json::value* value = row.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    return value->is_string() ? toolkit::json::toQString(value->as_string()) : toolkit::json::anyAsText(*value);
}

}  // namespace

struct CarsScreen::Rows {
    QList<boost::json::object> rows;
};

CarsScreen::CarsScreen(ApiClient& client, Tr& tr, const NumberFormatStore& formats, QUrl tilesBase, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_formats(formats),
      m_tilesBase(std::move(tilesBase)),
      m_rows(std::make_unique<Rows>()),
      m_photos(std::make_unique<ImageSource>(
          [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })) {
    setObjectName(QStringLiteral("carsScreen"));
    auto* outer = flushColumn(this);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);
    m_listPage = new QWidget(m_pages);
    m_pages->addWidget(m_listPage);
    auto* layout = new QVBoxLayout(m_listPage);
    auto* header = new QHBoxLayout;
    header->addStretch(1);
    auto* add = new QPushButton(m_listPage);
    add->setObjectName(QStringLiteral("carsAddButton"));
    AppStyle::setIcon(*add, QStringLiteral("add"), Qt::white, 20);
    add->setProperty("role", QStringLiteral("primary"));
    bindText(*add, tr, QStringLiteral("cars.add_car"));
    connect(add, &QPushButton::clicked, this, [this] { openCarDialog(nullptr); });
    header->addWidget(add);
    layout->addLayout(header);
    m_list = new QVBoxLayout;
    m_list->setAlignment(Qt::AlignTop);
    m_scroll = scrolledList(m_listPage, *m_list);
    layout->addWidget(m_scroll, 1);
    followLanguage(*this, tr, [this] { render(); });
    fetchCars();
}

CarsScreen::~CarsScreen() = default;

qsizetype CarsScreen::rowCount() const {
    return m_rows->rows.size();
}

QCoro::Task<void> CarsScreen::fetchCars() {
    QPointer<CarsScreen> self(this);
    std::optional<QList<boost::json::object>> rows;
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<QList<boost::json::object>>> loading = orders::readCars(m_client);
        rows = co_await loading;
    } catch (const std::exception& error) {
        qCWarning(lcCarsScreen).noquote() << "cars not loaded:" << error.what();
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A list that did not load leaves the one shown; with none read yet, the failure stands in
    // its place, not an empty list.
    if (failure && !m_loaded)
        showFailure(failure);
    if (!rows)
        co_return;
    m_loaded = true;
    showFailure(nullptr);
    m_rows->rows = std::move(*rows);
    render();
}

void CarsScreen::showFailure(std::exception_ptr failure) {
    m_failure = showLoadFailureInPlace(*m_scroll, m_failure, m_tr, std::move(failure), [this] { fetchCars(); });
}

void CarsScreen::render() {
    retireLayoutItems(*m_list);
    for (const boost::json::object& row : std::as_const(m_rows->rows))
        m_list->addWidget(card(row, m_list->parentWidget()));
}

QWidget* CarsScreen::card(const boost::json::object& row, QWidget* parent) {
    const QString id = textAt(row, "id").value_or(QString());
    QFrame* card = panelFrame(parent, QStringLiteral("carRow"));
    card->setProperty("carId", id);
    auto* layout = new QHBoxLayout(card);
    auto* photo = new QLabel(card);
    photo->setObjectName(QStringLiteral("carPhoto"));
    photo->setAlignment(Qt::AlignCenter);
    AppStyle::setIcon(*photo, QStringLiteral("directions_car"), AppColors::mutedText, 48);
    // After the icon, which sizes its label to itself: the photo takes the whole square.
    photo->setFixedSize(kPhotoSize, kPhotoSize);
    // An id that names no attachment (empty, "..") is no photo, and nothing is asked for it.
    if (const QString file = textAt(row, "file").value_or(QString()); ImageSource::downloadPath(file))
        showPhoto(*photo, file);
    layout->addWidget(photo);

    auto* texts = new QVBoxLayout;
    QLabel* model =
        plainLabel(textAt(row, "model").value_or(QStringLiteral("Noma’lum model")), card, QStringLiteral("carModel"));
    texts->addWidget(model);
    texts->addWidget(
        plainLabel(m_tr.text(QStringLiteral("cars.plate_number")) + u' ' + textAt(row, "carNumber").value_or(QString()),
                   card, QStringLiteral("carPlate")));
    const QString first = textAt(row, "driverFirstName").value_or(QString());
    const QString last = textAt(row, "driverLastName").value_or(QString());
    QString driver;
    if (!first.isEmpty() && !last.isEmpty())
        driver = m_tr.text(QStringLiteral("cars.driver_fullname")) + u' ' + first + u' ' + last;
    else if (const std::optional<QString> driverId = textAt(row, "driverId"))
        driver = m_tr.text(QStringLiteral("cars.driver_id")) + u' ' + *driverId;
    else
        driver = m_tr.text(QStringLiteral("cars.no_driver"));
    QLabel* driverLine = plainLabel(driver, card, QStringLiteral("carDriver"));
    texts->addWidget(driverLine);
    layout->addLayout(texts, 1);

    auto* buttons = new QVBoxLayout;
    QPushButton* edit =
        flatIconButton(card, QStringLiteral("carEdit"), m_tr.text(QStringLiteral("cars.dialog.edit_title")),
                       QStringLiteral("edit"), AppColors::blue, 20);
    connect(edit, &QPushButton::clicked, this, [this, row] { openCarDialog(&row); });
    buttons->addWidget(edit);
    QPushButton* remove =
        flatIconButton(card, QStringLiteral("carDelete"), m_tr.text(QStringLiteral("cars.confirm_delete.title")),
                       QStringLiteral("delete"), AppColors::red, 20);
    connect(remove, &QPushButton::clicked, this, [this, id] { removeCar(id); });
    buttons->addWidget(remove);
    QPushButton* view = flatIconButton(card, QStringLiteral("carView"), m_tr.text(QStringLiteral("cars.action.view")),
                                       QStringLiteral("visibility"), AppColors::blue, 20);
    connect(view, &QPushButton::clicked, this, [this, id] { openCarDetails(id); });
    buttons->addWidget(view);
    layout->addLayout(buttons);
    return card;
}

void CarsScreen::showPhoto(QLabel& label, const QString& attachmentId) {
    if (const std::optional<QImage> image = m_photos->cached(attachmentId)) {
        label.setPixmap(roundedSquarePhoto(*image, kPhotoSize, 10));
        return;
    }
    // The label is the connections' context: a card drawn anew while the photo is on its way
    // takes them with it.
    connect(m_photos.get(), &ImageSource::loaded, &label,
            [&label, attachmentId](const QString& id, const QImage& image) {
                if (id == attachmentId)
                    label.setPixmap(roundedSquarePhoto(image, kPhotoSize, 10));
            });
    connect(m_photos.get(), &ImageSource::failed, &label, [&label, attachmentId](const QString& id) {
        if (id != attachmentId)
            return;
        qCWarning(lcCarsScreen).noquote() << "car photo not loaded:" << id;
        AppStyle::setIcon(label, QStringLiteral("image_not_supported"), AppColors::mutedText, 48);
        label.setFixedSize(kPhotoSize, kPhotoSize);
    });
    m_photos->request(attachmentId);
}

void CarsScreen::openCarDetails(const QString& id) {
    closeCarDetails();
    m_detailsPage = new QWidget(m_pages);
    auto* layout = flushColumn(m_detailsPage);
    QPushButton* back = wordedBackButton(m_detailsPage, QStringLiteral("carDetailsBack"), m_tr);
    connect(back, &QPushButton::clicked, this, &CarsScreen::closeCarDetails);
    layout->addWidget(back, 0, Qt::AlignLeft);
    layout->addWidget(new CarDetailsScreen(m_client, id, m_tr, m_formats, m_tilesBase, m_detailsPage), 1);
    showLayer(*m_pages, *m_detailsPage);
}

void CarsScreen::closeCarDetails() {
    closeLayer(*m_pages, m_detailsPage, *m_listPage);
}

void CarsScreen::openCarDialog(const boost::json::object* row) {
    QPointer<CarsScreen> self(this);
    auto* dialog = new AddCarDialog(
        m_client, m_tr,
        [self] {
            if (self)
                self->fetchCars();
        },
        row, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

QCoro::Task<void> CarsScreen::removeCar(QString id) {
    QPointer<CarsScreen> self(this);
    AppDialog* dialog = AppDialog::confirm(
        this,
        {m_tr.text(QStringLiteral("cars.confirm_delete.title")),
         m_tr.text(QStringLiteral("cars.confirm_delete.message")), m_tr.text(QStringLiteral("cars.delete.yes")),
         m_tr.text(QStringLiteral("cars.delete.no")), true},
        {});
    DialogResult closed{dialog};
    const int answer = co_await closed;
    if (!self || answer != QDialog::Accepted)
        co_return;
    CarDeletion outcome = CarDeletion::Failed;
    try {
        QCoro::Task<CarDeletion> deleting = deleteCar(m_client, id);
        outcome = co_await deleting;
    } catch (const std::exception& error) {
        qCWarning(lcCarsScreen).noquote() << "car not deleted:" << error.what();
    }
    if (!self)
        co_return;
    switch (outcome) {
    case CarDeletion::Deleted: {
        QCoro::Task<void> reloading = fetchCars();
        co_await reloading;
        if (self)
            NoticeBar::show(this, {}, m_tr.text(QStringLiteral("cars.delete.success")), NoticeBar::kGreen,
                            NoticeBar::Edge::Top, kCarsNoticeTime);
        break;
    }
    case CarDeletion::Refused:
        NoticeBar::show(this, {}, m_tr.text(QStringLiteral("Mashina o‘chirilmadi: Xatolik")), NoticeBar::kRed,
                        NoticeBar::Edge::Top, kCarsNoticeTime);
        break;
    case CarDeletion::Failed:
        NoticeBar::show(this, {}, m_tr.text(QStringLiteral("cars.delete.error_in_use")), NoticeBar::kRed,
                        NoticeBar::Edge::Top, kCarsNoticeTime);
        break;
    }
}

}  // namespace kavsar::orders
