#include "features/expenses/car_outlay/fetch_cars_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/outlay_repository.h"
#include "core/repositories/repository_failures.h"
#include "core/translation/tr.h"
#include "features/expenses/common/outlay_errors.h"
#include "features/expenses/common/outlay_table.h"
#include "features/expenses/edit_car/edit_car_dialog.h"
#include "features/expenses/edit_car_outlay/edit_car_outlay_dialog.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/style/app_style.h"
#include "kit/style/color_extensions.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/async_paged_table.h"
#include "kit/widgets/colour_pill.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/table_page_rows.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/when_saved.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::expenses {

namespace {

constexpr int kCarRowHeight = 60;

enum CarColumn { kCarTr, kPicture, kDriver, kModel, kColour, kNumber, kPrice, kProfit, kCarActions };

// A filled circle of 30 × 30 in one colour.
QWidget* colourCircle(const QColor& colour) {
    auto* circle = new ColourPill(colour, nullptr);
    circle->setObjectName(QStringLiteral("carColourCircle"));
    circle->setAccessibleName(ColorExtension::hex(colour) + QStringLiteral(" / %1").arg(colour.alpha()));
    circle->setFixedSize(30, 30);
    return circle;
}

QWidget* centred(QWidget* inner, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = flushRow(box);
    inner->setParent(box);
    layout->addWidget(inner, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return box;
}

}  // namespace

std::optional<QColor> carCircleColor(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    bool read = false;
    const qulonglong value = (QStringLiteral("FF") + digits).toULongLong(&read, 16);
    // Up to 16 hexadecimal digits fit; longer text, or any other character, is no colour.
    if (!read || digits.size() > 14)
        return std::nullopt;
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFull));
}

FetchCarsPage::FetchCarsPage(OutlayServices services, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_images(std::make_unique<ImageSource>(
          [client = &services.client](QString path, ImageProgress) { return client->downloadFile(std::move(path)); })) {
    setObjectName(QStringLiteral("fetchCarsPage"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(services.tr.text(QStringLiteral("cars_page.title")), this);
    scaleFont(*title, 1.4, true);
    header->addWidget(title);
    header->addStretch(1);
    auto* add = new QPushButton(services.tr.text(QStringLiteral("cars_page.add")), this);
    add->setObjectName(QStringLiteral("carsAdd"));
    connect(add, &QPushButton::clicked, this, [this] { addCar(); });
    header->addWidget(add);
    layout->addLayout(header);

    AsyncPagedTable::Options options;
    options.tr = &services.tr;
    options.columns = {{QString(), 40},  {QString(), 60},  {QString(), 0},   {QString(), 0}, {QString(), 60},
                       {QString(), 120}, {QString(), 120}, {QString(), 120}, {QString(), 90}};
    options.rowHeight = kCarRowHeight;
    OutlayRepository* outlays = &services.outlays;
    const QPointer<FetchCarsPage> self(this);
    auto loader = [outlays, self](int start, int count) -> QCoro::Task<TablePage> {
        QCoro::Task<QList<CarModel>> load = outlays->fetchCars();
        QList<CarModel> all;
        try {
            all = co_await load;
        } catch (const NetworkExceptions&) {
            throw;
        } catch (const NoInternetConnection&) {
            throw;
        } catch (...) {
            throw FetchCarsFailure(std::current_exception());
        }
        co_return tablePageOf(int(all.size()), all.mid(start, count), self, &FetchCarsPage::cell);
    };
    m_table = retryingPagedTable(std::move(options), loader, this);
    layout->addWidget(m_table, 1);
    const Tr& tr = services.tr;
    followLanguage(*m_table, tr, [this, &tr] {
        QStringList titles;
        for (const char* key : {"expense.items.column_number", "expense.cars.photo", "expense.cars.driver",
                                "expense.cars.model", "expense.cars.colour", "expense.cars.number", "expense.cars.cost",
                                "expense.cars.profit", "expense.items.column_actions"})
            titles.append(tr.text(QLatin1String(key)));
        m_table->setColumnTitles(titles);
    });
}

FetchCarsPage::~FetchCarsPage() = default;

QWidget* FetchCarsPage::cell(const CarModel& car, int row, int column, QWidget* parent) {
    switch (column) {
    case kCarTr:
        return plainLabel(QString::number(row + 1), parent);
    case kPicture:
        return centred(new CachedImage(*m_images, car.file, 100, 50, 50), parent);
    case kDriver:
        return plainLabel(car.driver, parent);
    case kModel:
        return plainLabel(car.model, parent);
    case kColour:
        // A colour that cannot be read shows as no colour; the rest of the list still shows.
        return centred(colourCircle(carCircleColor(car.color).value_or(Qt::transparent)), parent);
    case kNumber:
        return plainLabel(car.number, parent);
    case kPrice:
        return plainLabel(QString::fromStdString(toolkit::json::formatDecimal(car.price)), parent);
    case kProfit:
        return plainLabel(QString::fromStdString(toolkit::json::formatDecimal(car.amount)), parent);
    default:
        break;
    }
    auto* actions = new QWidget(parent);
    auto* layout = flushRow(actions);
    auto* income = new QPushButton(actions);
    income->setObjectName(QStringLiteral("carIncome_") + car.id);
    income->setIcon(AppStyle::icon(QStringLiteral("add"), QColor(0x2E, 0x7D, 0x32), 20));
    bindToolTip(*income, m_services.tr, QStringLiteral("Kirim"));
    connect(income, &QPushButton::clicked, this, [this, id = car.id] { book(id, CarOutlayType::income); });
    auto* expense = new QPushButton(actions);
    expense->setObjectName(QStringLiteral("carExpense_") + car.id);
    expense->setIcon(AppStyle::icon(QStringLiteral("remove"), QColor(0xE5, 0x39, 0x35), 20));
    bindToolTip(*expense, m_services.tr, QStringLiteral("Chiqim"));
    connect(expense, &QPushButton::clicked, this, [this, id = car.id] { book(id, CarOutlayType::expensive); });
    layout->addWidget(income);
    layout->addWidget(expense);
    return actions;
}

QCoro::Task<void> FetchCarsPage::book(QString carId, CarOutlayType type) {
    return whenSaved(this, showEditCarOutlayDialog(this, m_services, carId, type), [this] { m_table->refresh(); });
}

QCoro::Task<void> FetchCarsPage::addCar() {
    return whenSaved(this, showEditCarDialog(this, m_services), [this] { m_table->refresh(); });
}

}  // namespace kavsar::expenses
