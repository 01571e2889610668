#include "features/customers/detail/view/customer_profile_cards.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/repolish.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "kit/map/map_view.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/material_colors.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/inset_layouts.h"
#include "toolkit/json/json.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kavsar::customers {

namespace {

Q_LOGGING_CATEGORY(lcCustomerProfile, "kavsar.customer.profile")

const QColor kProfileBlueAccent = QColor::fromRgba(0xFF448AFF);

QString coordinateText(double value) {
    return QString::fromStdString(toolkit::json::formatDecimal(value));
}

QString pointText(double latitude, double longitude) {
    return coordinateText(latitude) + u',' + coordinateText(longitude);
}

QString siteText(const QUrl& base) {
    QString text = base.toString(QUrl::FullyEncoded);
    if (!text.endsWith(u'/'))
        text += u'/';
    return text;
}

QFrame* profileCard(QWidget* parent, const QString& objectName) {
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    return card;
}

// The sheet draws a heading's rule and a meter's bar in the ink it names.
QString inkName(const QColor& ink) {
    const std::pair<const QColor&, const char*> inks[] = {
        {MaterialColors::green, "green"}, {MaterialColors::yellow, "yellow"}, {MaterialColors::orange, "orange"},
        {MaterialColors::red, "red"},     {kProfileBlueAccent, "blueAccent"}, {MaterialColors::blue, "blue"}};
    for (const auto& [colour, name] : inks) {
        if (colour == ink)
            return QString::fromLatin1(name);
    }
    return {};
}

QLabel* profileIcon(const QString& name, const QColor& color, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setPixmap(AppStyle::icon(name, color, 20).pixmap(20, 20));
    return icon;
}

// An icon, the label and, at the right end, the value in bold.
QLabel* addProfileRow(QVBoxLayout* column, QWidget* parent, const QString& icon, const QColor& color,
                      const QString& label, const QString& value, const QString& objectName) {
    auto* row = new QHBoxLayout;
    row->addWidget(profileIcon(icon, color, parent));
    row->addWidget(plainLabel(label, parent), 1);
    QLabel* shown = plainLabel(value, parent, objectName);
    shown->setProperty("profileValue", true);
    row->addWidget(shown);
    column->addLayout(row);
    return shown;
}

QWidget* profileHeading(const QString& text, const QColor& color, Qt::Alignment alignment, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = insetColumn(box, QMargins(0, 6, 0, 0));
    const QString tone = inkName(color);
    auto* divider = horizontalRule(box);
    divider->setObjectName(QStringLiteral("profileHeadingRule"));
    divider->setProperty("tone", tone);
    layout->addWidget(divider);
    QLabel* title = plainLabel(text, box, QStringLiteral("profileHeadingTitle"));
    title->setProperty("tone", tone);
    title->setAlignment(alignment);
    layout->addWidget(title);
    return box;
}

QWidget* personCard(const CustomerInfoModel& model, Tr& tr, QWidget* parent) {
    const CustomerTradeModel& customer = model.customerDto;
    QFrame* card = profileCard(parent, QStringLiteral("userPersonCard"));
    auto* column = new QVBoxLayout(card);
    const bool male = customer.sex.value_or(false);
    addProfileRow(column, card, QStringLiteral("person"), MaterialColors::blue, tr.text(QStringLiteral("full_name")),
                  customer.toliqism + u' ' + customer.familya, QStringLiteral("personFullName"));
    addProfileRow(column, card, QStringLiteral("phone"), MaterialColors::green, tr.text(QStringLiteral("phone_number")),
                  customer.phoneNumber, QStringLiteral("personPhone"));
    addProfileRow(column, card, male ? QStringLiteral("male") : QStringLiteral("female"), MaterialColors::purple,
                  tr.text(QStringLiteral("gender")),
                  tr.text(male ? QStringLiteral("gender_male") : QStringLiteral("gender_female")),
                  QStringLiteral("personGender"));
    addProfileRow(column, card, QStringLiteral("group"), MaterialColors::deepPurple, tr.text(QStringLiteral("group")),
                  customer.customerGroupName, QStringLiteral("personGroup"));
    addProfileRow(column, card, QStringLiteral("attach_money"), MaterialColors::orange,
                  tr.text(QStringLiteral("group_discount")), coordinateText(customer.customerGroupPercent) + u'%',
                  QStringLiteral("personGroupDiscount"));
    addProfileRow(column, card, QStringLiteral("calendar_today"), MaterialColors::teal,
                  tr.text(QStringLiteral("birth_date")), profileBirthdayText(QString::number(customer.birthday)),
                  QStringLiteral("personBirthday"));
    return card;
}

// A coloured line with its icon, label, percentage and a bar filled to `fraction`.
void addMeter(QVBoxLayout* column, QWidget* parent, const QString& icon, const QString& label, double fraction,
              const QColor& color, const QString& objectName) {
    QLabel* value = addProfileRow(column, parent, icon, color, label, profilePercentText(fraction), objectName);
    value->setProperty("meterColor", color);
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(objectName + QStringLiteral("Bar"));
    bar->setRange(0, 1000);
    bar->setValue(std::isfinite(fraction) ? int(std::lround(std::clamp(fraction, 0.0, 1.0) * 1000)) : 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setProperty("profileMeter", inkName(color));
    column->addWidget(bar);
}

QWidget* starRating(std::optional<qint64> score, QWidget* parent) {
    auto* stars = new QWidget(parent);
    stars->setObjectName(QStringLiteral("rfmStars"));
    auto* row = flushRow(stars, 0);
    const int filled = rfmFilledStars(score);
    stars->setProperty("filled", filled);
    for (int i = 0; i < 5; ++i)
        row->addWidget(profileIcon(i < filled ? QStringLiteral("star") : QStringLiteral("star_border"),
                                   i < filled ? MaterialColors::amber : MaterialColors::grey, stars));
    return stars;
}

QWidget* tradesCard(const CustomerInfoModel& model, const AppNumberFormatter& money, Tr& tr, QWidget* parent) {
    QFrame* card = profileCard(parent, QStringLiteral("userTradesCard"));
    auto* column = new QVBoxLayout(card);
    QFrame* cashback = profileCard(card, QStringLiteral("cashbackRow"));
    auto* cashRow = new QHBoxLayout(cashback);
    cashRow->addWidget(profileIcon(QStringLiteral("attach_money"), QColor::fromRgba(0xFF2E7D32), cashback));
    cashRow->addWidget(plainLabel(tr.text(QStringLiteral("Cashback")), cashback), 1);
    QLabel* cash =
        plainLabel(QStringLiteral("+ ") + money.format(model.carshback), cashback, QStringLiteral("cashbackValue"));
    cashRow->addWidget(cash);
    column->addWidget(cashback);
    addProfileRow(column, card, QStringLiteral("receipt"), MaterialColors::blue, tr.text(QStringLiteral("total_sales")),
                  money.format(model.totalTradeSum), QStringLiteral("tradesTotalSales"));
    addProfileRow(column, card, QStringLiteral("attach_money"), MaterialColors::green,
                  tr.text(QStringLiteral("income")), money.format(model.totalProfitSum),
                  QStringLiteral("tradesIncome"));
    addProfileRow(column, card, QStringLiteral("shopping_cart"), MaterialColors::orange,
                  tr.text(QStringLiteral("total_trades")), QString::number(model.totalTradeCount),
                  QStringLiteral("tradesCount"));
    addProfileRow(column, card, QStringLiteral("calculate"), MaterialColors::purple,
                  tr.text(QStringLiteral("average_trade_check")), money.format(model.averageTradeCheck),
                  QStringLiteral("tradesAverageCheck"));
    auto* rfm = new QHBoxLayout;
    rfm->addWidget(profileIcon(QStringLiteral("pie_chart"), MaterialColors::teal, card));
    rfm->addWidget(plainLabel(tr.text(QStringLiteral("rfm_score")), card), 1);
    rfm->addWidget(starRating(model.rfmScore, card));
    column->addLayout(rfm);
    addProfileRow(column, card, QStringLiteral("group"), MaterialColors::deepPurple, tr.text(QStringLiteral("segment")),
                  model.segment.value_or(QStringLiteral("N/A")), QStringLiteral("tradesSegment"));
    addProfileRow(column, card, QStringLiteral("calendar_today"), MaterialColors::red,
                  tr.text(QStringLiteral("last_trade_date")), profileLastTradeText(model.customerDto.payDate),
                  QStringLiteral("tradesLastDate"));
    addMeter(column, card, QStringLiteral("warning"), tr.text(QStringLiteral("churn_risk")), model.churnRisk,
             churnRiskColor(model.churnRisk), QStringLiteral("churnRisk"));
    const double loyalty = 1 - model.churnRisk;
    addMeter(column, card, QStringLiteral("favorite"), tr.text(QStringLiteral("loyalty")), loyalty,
             loyaltyColor(loyalty), QStringLiteral("loyalty"));
    return card;
}

QWidget* descriptionCard(const CustomerInfoModel& model, const AppNumberFormatter& money, Tr& tr, QWidget* parent) {
    QFrame* card = profileCard(parent, QStringLiteral("userDescriptionCard"));
    auto* row = new QHBoxLayout(card);
    row->addWidget(profileIcon(QStringLiteral("warning_amber"), MaterialColors::amber, card), 0, Qt::AlignTop);
    QString sentence = tr.text(QStringLiteral("customer_trade_info"));
    sentence.replace(QStringLiteral("{sum}"), money.format(model.totalTradeSum));
    sentence.replace(QStringLiteral("{count}"), QString::number(model.totalTradeCount));
    sentence.replace(QStringLiteral("{average}"), money.format(model.averageTradeCheck));
    row->addWidget(plainLabel(sentence, card, QStringLiteral("customerSummary"), LabelWrap::Words), 1);
    return card;
}

QPushButton* mapButton(const QString& text, const QString& icon, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    AppStyle::setIcon(*button, icon, AppColors::white, 18);
    button->setText(text);
    return button;
}

}  // namespace

QString profileBirthdayText(const QString& birthday) {
    bool whole = false;
    const qint64 milliseconds = birthday.trimmed().toLongLong(&whole);
    if (!whole || milliseconds == 0)
        return QStringLiteral("N/A");
    return QDateTime::fromMSecsSinceEpoch(milliseconds).toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

QString profileLastTradeText(const std::optional<QDateTime>& date) {
    if (!date || !date->isValid())
        return QStringLiteral("N/A");
    return date->toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString profilePercentText(double fraction) {
    return QString::number(fraction * 100, 'f', 1) + u'%';
}

QColor churnRiskColor(double risk) {
    if (risk <= 0.2)
        return MaterialColors::green;
    if (risk <= 0.5)
        return MaterialColors::yellow;
    if (risk <= 0.8)
        return MaterialColors::orange;
    return MaterialColors::red;
}

QColor loyaltyColor(double loyalty) {
    if (loyalty >= 0.8)
        return kProfileBlueAccent;
    if (loyalty >= 0.5)
        return MaterialColors::yellow;
    if (loyalty >= 0.2)
        return MaterialColors::orange;
    return MaterialColors::red;
}

int rfmFilledStars(std::optional<qint64> score) {
    if (!score)
        return 0;
    return int(std::clamp<qint64>(*score, 0, 5));
}

bool customerHasLocation(double latitude, double longitude) {
    return latitude != 0 && longitude != 0;
}

QCoro::Task<std::optional<GeoPoint>> profileDevicePosition(std::shared_ptr<PositionProvider> source) {
    using Permission = PositionProvider::Permission;
    if (!source)
        co_return std::nullopt;
    try {
        auto enabledCall = source->isServiceEnabled();
        const bool enabled = co_await enabledCall;
        if (!enabled)
            co_return std::nullopt;
        auto checkCall = source->checkPermission();
        Permission permission = co_await checkCall;
        if (permission != Permission::granted) {
            auto askCall = source->requestPermission();
            permission = co_await askCall;
            if (permission != Permission::granted)
                co_return std::nullopt;
        }
        auto positionCall = source->currentPosition();
        const std::optional<GeoPoint> position = co_await positionCall;
        co_return position;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QString googleMapsLink(const QUrl& base, std::optional<GeoPoint> device, double latitude, double longitude) {
    if (device)
        return siteText(base) + QStringLiteral("maps/dir/?api=1&origin=") +
               pointText(device->latitude, device->longitude) + QStringLiteral("&destination=") +
               pointText(latitude, longitude) + QStringLiteral("&travelmode=driving");
    return siteText(base) + QStringLiteral("maps/search/?api=1&query=") + pointText(latitude, longitude);
}

QString yandexMapsLink(const QUrl& base, std::optional<GeoPoint> device, double latitude, double longitude) {
    if (device)
        return siteText(base) + QStringLiteral("maps/?mode=routes&rtext=") +
               pointText(device->latitude, device->longitude) + u'~' + pointText(latitude, longitude) +
               QStringLiteral("&rtt=auto");
    return siteText(base) + QStringLiteral("maps/?pt=") + pointText(longitude, latitude) +
           QStringLiteral("&z=16&l=map");
}

QString telegramAppLink(const QString& handle) {
    return QStringLiteral("tg://resolve?domain=") + QString::fromUtf8(QUrl::toPercentEncoding(handle));
}

QString telegramWebLink(const QUrl& base, const QString& handle) {
    return siteText(base) + QString::fromUtf8(QUrl::toPercentEncoding(handle));
}

UserPhoneInfo::UserPhoneInfo(const CustomerInfoModel& model, CustomerServices services, ProfileSites sites,
                             QWidget* parent)
    : QWidget(parent), m_services(std::move(services)) {
    setObjectName(QStringLiteral("userPhoneInfo"));
    auto* row = flushRow(this);
    const QString telegram = model.customerDto.telegram;
    const QString phone = model.customerDto.phoneNumber;
    QPushButton* messenger = iconButton(this, QStringLiteral("profileTelegramButton"), telegram, QStringLiteral("send"),
                                        MaterialColors::blue, 30);
    QPushButton* call =
        iconButton(this, QStringLiteral("profilePhoneButton"), phone, QStringLiteral("call"), AppColors::white, 30);
    row->addWidget(messenger, 1);
    row->addWidget(call, 1);
    const QUrl web = sites.telegramWeb;
    connect(messenger, &QPushButton::clicked, this, [this, telegram, web] {
        const auto& open = m_services.openUrl;
        if (open && (open(telegramAppLink(telegram)) || open(telegramWebLink(web, telegram))))
            return;
        qCInfo(lcCustomerProfile) << "Could not launch Telegram";
    });
    connect(call, &QPushButton::clicked, this, [this, phone] {
        const auto& open = m_services.openUrl;
        if (open && open(QStringLiteral("tel:") + phone))
            return;
        qCInfo(lcCustomerProfile) << "Could not launch phone dialer";
    });
}

UserTradesInfo::UserTradesInfo(const CustomerInfoModel& model, CustomerServices services, ProfileSites sites,
                               std::shared_ptr<PositionProvider> location, QWidget* parent)
    : QWidget(parent),
      m_model(model),
      m_services(std::move(services)),
      m_sites(std::move(sites)),
      m_location(std::move(location)) {
    setObjectName(QStringLiteral("userTradesInfo"));
    Tr& tr = m_services.tr;
    auto* column = flushColumn(this);
    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(QStringLiteral("personalInfoToggle"));
    column->addWidget(m_toggle);
    m_personCard = personCard(m_model, tr, this);
    column->addWidget(m_personCard);
    column->addWidget(
        profileHeading(tr.text(QStringLiteral("customer_analytics")), MaterialColors::blue, Qt::AlignHCenter, this));
    column->addWidget(tradesCard(m_model, m_services.formats.formatter(), tr, this));
    column->addWidget(
        profileHeading(tr.text(QStringLiteral("our_analysis")), MaterialColors::orange, Qt::AlignLeft, this));
    column->addWidget(descriptionCard(m_model, m_services.formats.formatter(), tr, this));
    column->addWidget(
        profileHeading(tr.text(QStringLiteral("customer_address")), MaterialColors::blue, Qt::AlignLeft, this));

    QFrame* mapCard = profileCard(this, QStringLiteral("userMapInfo"));
    auto* mapColumn = new QVBoxLayout(mapCard);
    const CustomerTradeModel& customer = m_model.customerDto;
    if (customerHasLocation(customer.latitude, customer.longitude)) {
        const GeoPoint place{customer.latitude, customer.longitude};
        auto* map = new MapView(m_sites.mapTiles, place, 15, false, mapCard);
        map->setObjectName(QStringLiteral("customerPlaceMap"));
        map->setMarker(place);
        map->setFixedHeight(200);
        mapColumn->addWidget(map);
        auto* links = new QHBoxLayout;
        QPushButton* google = mapButton(QStringLiteral("Google"), QStringLiteral("navigation"),
                                        QStringLiteral("openGoogleMaps"), mapCard);
        QPushButton* yandex =
            mapButton(QStringLiteral("Yandex"), QStringLiteral("near_me"), QStringLiteral("openYandexMaps"), mapCard);
        connect(google, &QPushButton::clicked, this, [this] { openMap(true); });
        connect(yandex, &QPushButton::clicked, this, [this] { openMap(false); });
        links->addWidget(google, 1);
        links->addWidget(yandex, 1);
        mapColumn->addLayout(links);
    } else {
        QLabel* none = plainLabel(tr.text(QStringLiteral("address_not_set")), mapCard, QStringLiteral("addressNotSet"));
        none->setAlignment(Qt::AlignCenter);
        none->setFixedHeight(50);
        mapColumn->addWidget(none);
    }
    column->addWidget(mapCard);
    connect(m_toggle, &QPushButton::clicked, this, [this] { setDetailsShown(!m_detailsShown); });
    setDetailsShown(false);
}

void UserTradesInfo::setDetailsShown(bool shown) {
    m_detailsShown = shown;
    m_personCard->setVisible(shown);
    Tr& tr = m_services.tr;
    AppStyle::setIcon(*m_toggle, shown ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
                      shown ? AppColors::blue : AppColors::white, 18);
    m_toggle->setText(
        tr.text(shown ? QStringLiteral("toggle_personal_info_hide") : QStringLiteral("toggle_personal_info_show")));
    m_toggle->setProperty("shown", shown);
    repolish(*m_toggle);
}

QCoro::Task<void> UserTradesInfo::openMap(bool google) {
    QPointer<UserTradesInfo> self(this);
    auto asking = profileDevicePosition(m_location);
    const std::optional<GeoPoint> device = co_await asking;
    if (!self)
        co_return;
    const CustomerTradeModel& customer = m_model.customerDto;
    const QString link = google ? googleMapsLink(m_sites.googleMaps, device, customer.latitude, customer.longitude)
                                : yandexMapsLink(m_sites.yandexMaps, device, customer.latitude, customer.longitude);
    if (m_services.openUrl)
        m_services.openUrl(link);
}

}  // namespace kavsar::customers
