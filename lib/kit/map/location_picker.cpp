#include "kit/map/location_picker.h"

#include "core/config/deployment_config.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "kit/map/map_view.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/host_resizes.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/number_reader.h"

#include <QCoroNetworkReply>
#include <QDialog>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace kavsar {

namespace {

constexpr GeoPoint kTashkent{41.2995, 69.2401};
constexpr int kPickerZoom = 13;
constexpr int kFoundZoom = 16;
constexpr int kSearchTimeoutMs = 20000;

// A coordinate of the search answer that is no number: the phrase is the program's own
// ("Noto'g'ri lat: "), the text after it is what came.
class UnreadableCoordinate : public std::runtime_error {
public:
    UnreadableCoordinate(const QString& phrase, const QString& text)
        : std::runtime_error((phrase + text).toStdString()), m_phrase(phrase), m_text(text) {}
    QString shown(const Tr& tr) const { return tr.text(m_phrase) + m_text; }

private:
    QString m_phrase;
    QString m_text;
};

// A number of the search answer, which may come as text or as a number.
double coordinateOf(const QJsonValue& value, const char* name) {
    const QString text = value.isString() ? value.toString() : QString::number(value.toDouble(), 'g', 17);
    // The one number reader: "nan" or "inf" from the search would put the map nowhere.
    const std::optional<double> number =
        value.isUndefined() || value.isNull() ? std::nullopt : toolkit::numbers::read(text);
    if (!number)
        throw UnreadableCoordinate(QStringLiteral("Noto'g'ri ") + QLatin1String(name) + QStringLiteral(": "), text);
    return *number;
}

// The search bar over the map and the veil that covers the map while a search runs.
struct SearchControls {
    QLineEdit* text = nullptr;
    QPushButton* button = nullptr;
    QWidget* veil = nullptr;
};

SearchControls addSearch(const Tr& tr, QWidget* mapArea) {
    SearchControls controls;
    auto* bar = new QWidget(mapArea);
    bar->setObjectName(QStringLiteral("placeSearchBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 4, 4);
    controls.text = new QLineEdit(bar);
    controls.text->setObjectName(QStringLiteral("placeSearchText"));
    bindPlaceholder(*controls.text, tr, QStringLiteral("Hudud yoki manzilni izlash"));
    controls.text->addAction(AppStyle::icon(QStringLiteral("search"), QColor(0x6b7280), 18),
                             QLineEdit::LeadingPosition);
    row->addWidget(controls.text, 1);
    controls.button = new QPushButton(bar);
    controls.button->setObjectName(QStringLiteral("placeSearchButton"));
    bindToolTip(*controls.button, tr, QStringLiteral("Izlash"));
    controls.button->setProperty("role", QStringLiteral("primary"));
    // Return in the text searches by itself; as the dialog's default the button would search again.
    controls.button->setAutoDefault(false);
    AppStyle::setIcon(*controls.button, QStringLiteral("search"), Qt::white, 18);
    row->addWidget(controls.button);
    controls.veil = new QWidget(mapArea);
    controls.veil->setObjectName(QStringLiteral("placeSearchVeil"));
    auto* veilLayout = new QVBoxLayout(controls.veil);
    veilLayout->addWidget(progressRing(controls.veil, QStringLiteral("placeSearchSpinner")), 0, Qt::AlignCenter);
    controls.veil->hide();
    return controls;
}

QCoro::Task<void> runSearch(const Tr& tr, QPointer<QDialog> dialog, QNetworkAccessManager* network, QUrl searchBase,
                            MapView* map, SearchControls controls) {
    const QString text = controls.text->text().trimmed();
    if (text.isEmpty())
        co_return;
    controls.veil->show();
    controls.veil->raise();
    try {
        QCoro::Task<GeoPoint> looking = searchPlace(*network, std::move(searchBase), text);
        const GeoPoint found = co_await looking;
        if (dialog) {
            map->moveTo(found, kFoundZoom);
            map->setMarker(found);
        }
    } catch (const UnreadableCoordinate& unreadable) {
        if (dialog)
            AppNotice::show(dialog, tr.text(QStringLiteral("Manzil topilmadi: ")) + unreadable.shown(tr),
                            std::chrono::seconds(4));
    } catch (const std::exception&) {
        if (dialog)
            AppNotice::show(dialog,
                            tr.text(QStringLiteral("Manzil topilmadi: ")) + shownReason(std::current_exception(), tr),
                            std::chrono::seconds(4));
    }
    if (dialog)
        controls.veil->hide();
}

}  // namespace

QCoro::Task<GeoPoint> searchPlace(QNetworkAccessManager& network, QUrl searchBase, QString text) {
    QString base = searchBase.toString();
    if (!base.endsWith(u'/'))
        base += u'/';
    QUrl address(base + QStringLiteral("search"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), text);
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("accept-language"), QStringLiteral("uz"));
    address.setQuery(query);
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, DeploymentConfig::current().addressSearchUserAgent.toUtf8());
    request.setTransferTimeout(kSearchTimeoutMs);
    QNetworkReply* reply = network.get(request);
    co_await qCoro(reply).waitForFinished();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied)
        throw std::runtime_error(reply->errorString().toStdString());
    QJsonParseError parsing;
    const QJsonDocument answer = QJsonDocument::fromJson(reply->readAll(), &parsing);
    if (parsing.error != QJsonParseError::NoError || !answer.isArray())
        throw std::runtime_error("Noto'g'ri javob");
    const QJsonArray places = answer.array();
    if (places.isEmpty())
        throw std::runtime_error("Exception: Manzil topilmadi");
    const QJsonObject first = places.first().toObject();
    co_return GeoPoint{coordinateOf(first.value(QStringLiteral("lat")), "lat"),
                       coordinateOf(first.value(QStringLiteral("lon")), "lon")};
}

QCoro::Task<std::optional<GeoPoint>> selectLocation(const Tr& tr, QWidget* context, QUrl tilesBase,
                                                    std::optional<GeoPoint> center, QUrl searchBase) {
    auto* dialog = new AppDialog(QString(), context ? context->window() : nullptr);
    followLanguage(*dialog, tr, [dialog, &tr] { dialog->setTitle(tr.text(QStringLiteral("Lokatsiyani tanlang"))); });
    dialog->setObjectName(QStringLiteral("selectLocationDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->resize(560, 560);
    QVBoxLayout* layout = dialog->content();
    auto* mapArea = new QWidget(dialog);
    mapArea->setMinimumHeight(searchBase.isEmpty() ? 400 : 500);
    auto* map = new MapView(std::move(tilesBase), center.value_or(kTashkent), kPickerZoom, true, mapArea);
    SearchControls search;
    if (!searchBase.isEmpty()) {
        search = addSearch(tr, mapArea);
        auto* network = new QNetworkAccessManager(dialog);
        QPointer<QDialog> guard(dialog);
        const auto start = [&tr, guard, network, searchBase, map, search] {
            runSearch(tr, guard, network, searchBase, map, search);
        };
        QObject::connect(search.text, &QLineEdit::returnPressed, dialog, start);
        QObject::connect(search.button, &QPushButton::clicked, dialog, start);
    }
    // The bar stays 10 units from the map's top, left and right edges and the veil over all.
    QWidget* bar = search.text ? search.text->parentWidget() : nullptr;
    QWidget* veil = search.veil;
    runOnEachResize(*mapArea, *mapArea, [mapArea, map, bar, veil] {
        map->setGeometry(mapArea->rect());
        if (bar)
            bar->setGeometry(10, 10, mapArea->width() - 20, bar->sizeHint().height());
        if (veil)
            veil->setGeometry(mapArea->rect());
    });
    layout->addWidget(mapArea, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("selectLocationCancel"));
    bindText(*cancel, tr, QStringLiteral("Bekor qilish"));
    auto* choose = new QPushButton(dialog);
    bindText(*choose, tr, QStringLiteral("Tanlash"));
    choose->setObjectName(QStringLiteral("selectLocationChoose"));
    choose->setProperty("role", QStringLiteral("primary"));
    // Neither answers Return: typed into the search, it would close the dialog mid-search.
    cancel->setAutoDefault(false);
    choose->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(choose);
    layout->addLayout(buttons);

    // Read when "Tanlash" is pressed, while the map still exists.
    auto chosen = std::make_shared<std::optional<GeoPoint>>();
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(choose, &QPushButton::clicked, dialog, [dialog, map, chosen] {
        *chosen = map->marker().value_or(map->center());
        dialog->accept();
    });
    dialog->show();
    DialogResult closed{dialog};
    const int result = co_await closed;
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return std::move(*chosen);
}

}  // namespace kavsar
