#include "features/orders/cars/view/car_details_screen.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/repositories/repository_failures.h"
#include "core/translation/tr.h"
#include "features/orders/cars/models/car_fields.h"
#include "features/orders/cars/service/car_requests.h"
#include "features/orders/cars/service/route_markers.h"
#include "features/orders/cars/view/add_car_dialog.h"
#include "features/orders/cars/view/add_expense_dialog.h"
#include "features/orders/cars/widgets/car_cover_widget.h"
#include "features/orders/cars/widgets/car_map_widget.h"
#include "features/orders/cars/widgets/car_stats_grid_widget.h"
#include "features/orders/cars/widgets/invoice_list_widget.h"
#include "kit/images/image_source.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/object_lists.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <boost/json/object.hpp>

namespace kavsar::orders {

namespace {

Q_LOGGING_CATEGORY(lcCarDetails, "kavsar.orders.cars.details")

QLabel* detailsSection(const Tr& tr, const char* key, QWidget* parent) {
    QLabel* title = plainLabel(tr.text(QString::fromLatin1(key)), parent,
                               QStringLiteral("carSection_") + QString::fromLatin1(key).section(u'.', -1));
    title->setProperty("carSection", true);
    return title;
}

QFrame* detailsDivider(QWidget* parent) {
    auto* line = horizontalRule(parent);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

struct CarDetailsScreen::Details {
    boost::json::value object;
};

CarDetailsScreen::CarDetailsScreen(ApiClient& client, QString carId, Tr& tr, const NumberFormatStore& formats,
                                   QUrl tilesBase, QWidget* parent, Clock clock)
    : QWidget(parent),
      m_client(client),
      m_carId(std::move(carId)),
      m_tr(tr),
      m_formats(formats),
      m_tilesBase(std::move(tilesBase)),
      m_clock(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }),
      m_selectedDay(m_clock().date()),
      m_photos(std::make_unique<ImageSource>(
          [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })),
      m_markerPictures(std::make_unique<RouteMarkerPictures>()),
      m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("carDetailsScreen"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    followLanguage(*this, tr, [this] { render(); });
    fetchCarDetails();
}

CarDetailsScreen::~CarDetailsScreen() = default;

QCoro::Task<void> CarDetailsScreen::fetchCarDetails() {
    auto loading = newestAnswer(this, m_loads, orders::fetchCarDetails(m_client, m_carId, m_selectedDay));
    std::optional<LoadAnswer<std::optional<boost::json::value>>> answer = co_await loading;
    // A later request (another day, a save) has the say; an answer not accepted changes nothing.
    if (!answer)
        co_return;
    if (answer->failed()) {
        qCWarning(lcCarDetails).noquote() << "car details not loaded:" << technicalText(answer->failure()).c_str();
        co_return;
    }
    std::optional<boost::json::value>& object = answer->value();
    if (!object)
        co_return;
    m_details = std::make_unique<Details>(Details{std::move(*object)});
    m_loading = false;
    render();
}

QCoro::Task<void> CarDetailsScreen::selectDate() {
    QPointer<CarDetailsScreen> self(this);
    QCoro::Task<std::optional<QDate>> picking =
        pickDay(this, firstSelectableDay(), m_clock().date(), m_selectedDay,
                {QStringLiteral("carDayPicker"), QStringLiteral("carDayCalendar"), QStringLiteral("carDayOk")});
    const std::optional<QDate> picked = co_await picking;
    if (!self || !picked || *picked == m_selectedDay)
        co_return;
    m_selectedDay = *picked;
    m_loading = true;
    render();
    fetchCarDetails();
}

void CarDetailsScreen::render() {
    QWidget* next = nullptr;
    const boost::json::object* answer = m_details ? m_details->object.if_object() : nullptr;
    if (m_loading) {
        next = progressRing(this, QStringLiteral("carDetailsBusy"));
    } else if (!answer) {
        QLabel* none =
            plainLabel(m_tr.text(QStringLiteral("Ma'lumot topilmadi!")), this, QStringLiteral("carDetailsEmpty"));
        none->setAlignment(Qt::AlignCenter);
        next = none;
    } else {
        next = body(*answer);
    }
    retireWidget(m_shown);
    m_shown = next;
    m_layout->addWidget(next);
}

QWidget* CarDetailsScreen::body(const boost::json::object& answer) {
    QScrollArea* scroll = framelessScroll(this, QStringLiteral("carDetailsBody"));
    auto* page = new QWidget(scroll);
    auto* column = new QVBoxLayout(page);
    const boost::json::object& car = carObject(answer, "carDetails");

    auto* cover = new CarCoverWidget(car, *m_photos, m_tr, page);
    connect(cover, &CarCoverWidget::menuChosen, this, &CarDetailsScreen::openMenuChoice);
    column->addWidget(cover);
    column->addWidget(detailsSection(m_tr, "cars.section.statistics", page));
    column->addWidget(new CarStatsGridWidget(car, answer, m_tr, page));
    column->addWidget(detailsDivider(page));

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(detailsSection(m_tr, "cars.section.select_date", page));
    dateRow->addStretch(1);
    auto* date = new QPushButton(page);
    date->setObjectName(QStringLiteral("carDetailsDate"));
    date->setFlat(true);
    date->setLayoutDirection(Qt::RightToLeft);
    // The icon first: setting it clears the text.
    AppStyle::setIcon(*date, QStringLiteral("calendar_month"), AppColors::blue, 20);
    date->setText(m_selectedDay.toString(QStringLiteral("yyyy-MM-dd")));
    connect(date, &QPushButton::clicked, this, [this] { selectDate(); });
    dateRow->addWidget(date);
    column->addLayout(dateRow);

    column->addWidget(detailsDivider(page));
    column->addWidget(detailsSection(m_tr, "cars.section.expenses", page));
    column->addWidget(new InvoiceListWidget(toolkit::json::objectsUnder(answer, "invoices"), m_selectedDay, m_tr, page));
    column->addWidget(detailsDivider(page));
    column->addWidget(detailsSection(m_tr, "cars.section.today_trips", page));
    std::optional<QString> picture;
    if (const std::optional<QString> path = ImageSource::downloadPath(carField(car, "fileUrl").value_or(QString())))
        picture = m_client.http().baseUrl().toString(QUrl::FullyEncoded) + *path;
    column->addWidget(
        new CarMapWidget(toolkit::json::objectsUnder(answer, "carKmList"), std::move(picture), *m_markerPictures, m_tilesBase, page));
    column->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

void CarDetailsScreen::openMenuChoice(const QString& value) {
    const boost::json::object* answer = m_details ? m_details->object.if_object() : nullptr;
    QPointer<CarDetailsScreen> self(this);
    // The details stay on screen until the new answer replaces them.
    const auto reload = [self] {
        if (self)
            self->fetchCarDetails();
    };
    if (value == u"edit") {
        const boost::json::value* car = answer ? answer->if_contains("carDetails") : nullptr;
        if (!car || !car->is_object()) {
            qCWarning(lcCarDetails) << "❌ Xatolik: Mashina tafsilotlari mavjud emas!";
            return;
        }
        const boost::json::object& details = car->as_object();
        boost::json::object record;
        for (const char* key : {"id", "model", "carNumber", "driverId", "color"}) {
            const boost::json::value* field = details.if_contains(key);
            record[key] = field ? *field : boost::json::value(nullptr);
        }
        const boost::json::value* file = details.if_contains("fileUrl");
        record["file"] = file ? *file : boost::json::value(nullptr);
        auto* dialog = new AddCarDialog(m_client, m_tr, reload, &record, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    } else if (value == u"add_expense") {
        auto* dialog = new AddExpenseDialog(m_client, m_tr, m_formats, m_carId, reload, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    }
}

}  // namespace kavsar::orders
