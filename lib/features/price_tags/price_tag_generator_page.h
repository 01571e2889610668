#pragma once

// The price tag page of "/narx": a branch's products searched, one tag preview each, and a
// tag printed as a raster picture on the price tags' network printer.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/price_tags/price_tag_settings.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar {
class AppNumberFormatter;
class NumberFormatStore;
class PersistentStorage;
struct PrinterSettings;
}  // namespace kavsar

namespace kavsar::labels {
class BranchChoice;
}

namespace kavsar::price_tags {

// The transport record of a price tag job: the network printer of the settings, and
// neutral values in what the transport does not read.
PrinterSettings priceTagTransportSettings(const PriceTagSettings& settings, double paperWidthMm);

// The whole job of one tag: drawn, rastered and sent; failures (drawing, delivery) reach
// the caller.
QCoro::Task<void> printPriceTag(boost::json::object product, PriceTagSettings settings, AppNumberFormatter amounts);

class PriceTagGeneratorPage : public QWidget {
    Q_OBJECT
public:
    // The tags' prices follow the number format `formats` holds as it changes.
    PriceTagGeneratorPage(ApiClient& client, const PersistentStorage& storage, const Tr& tr,
                          const NumberFormatStore& formats, QWidget* parent = nullptr);

    const PriceTagSettings& settings() const { return m_settings; }
    const QList<boost::json::object>& results() const { return m_results; }

private:
    QCoro::Task<void> initialLoad();
    QCoro::Task<void> searchProducts(QString text);
    QCoro::Task<void> openSettings();
    QCoro::Task<void> handlePrint(boost::json::object product);
    // Forgets the results and any search still on its way.
    void dropResults();
    void render();
    void setLoading(bool loading);

    ApiClient& m_client;
    const PersistentStorage& m_storage;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    PriceTagSettings m_settings;
    QList<boost::json::object> m_results;
    // Only the answer of the latest search (or branch) is applied.
    LatestLoad m_searches;
    labels::BranchChoice* m_branchChoice;
    QLineEdit* m_search;
    QProgressBar* m_progress;
    QLabel* m_empty;
    QWidget* m_listArea;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listColumn;
};

}  // namespace kavsar::price_tags
