// The demo shop's settings: the business switches on the business record, the dollar rate,
// the branches with their trade settings, the edit days, the business categories and the
// supplier bot token, kept for as long as the demo runs.

#include "demo_multipart.h"
#include "demo_server.h"

#include "toolkit/json/json.h"

#include <cmath>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using testing::RecordedRequest;

FakeResponse settingsOk(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse settingsRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

std::optional<boost::json::object> settingsBodyOf(const RecordedRequest& request) {
    try {
        boost::json::value body = request.json();
        if (body.is_object())
            return body.get_object();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

bool checkedOf(const RecordedRequest& request) {
    return request.queryValue(QStringLiteral("checked")) == u"true";
}

std::optional<double> settingsNumber(const QByteArray& text) {
    bool read = false;
    const double value = text.toDouble(&read);
    return read ? std::optional<double>(value) : std::nullopt;
}

boost::json::object tradeSettingsFrom(const boost::json::object& fields) {
    boost::json::object setting;
    for (const char* key : {"activeDiscount", "maxDiscountPercent", "showOrder", "showHold", "showMixedPayment",
                            "showFastPayment", "showCloseCashbox"}) {
        if (const boost::json::value* value = fields.if_contains(key))
            setting[key] = *value;
    }
    return setting;
}

}  // namespace

boost::json::object DemoServer::settingsBusiness() const {
    boost::json::object record = business().toJson();
    record["saleMinus"] = m_switches.saleMinus;
    record["hideSell"] = m_switches.hideSell;
    record["cheapSellingPrice"] = m_switches.cheapSellingPrice;
    record["returnProductByConfirmation"] = m_switches.returnProductByConfirmation;
    return record;
}

void DemoServer::installSettingsRoutes() {
    const QString segment = QStringLiteral("([^/]+)");
    // Later routes are tried first: these take the business record's place with the switches.
    serve("GET", QStringLiteral("business/") + segment, [this](const Call&) { return settingsOk(settingsBusiness()); });
    serve("GET", QStringLiteral("business/myAllBusiness"),
          [this](const Call&) { return settingsOk(boost::json::array{settingsBusiness()}); });
    serve("PUT", QStringLiteral("business/changeHideSell/") + segment, [this](const Call& call) {
        m_switches.hideSell = checkedOf(call.request);
        return settingsOk(settingsBusiness());
    });
    serve("PUT", QStringLiteral("business/cheapSellingPrice/") + segment, [this](const Call& call) {
        m_switches.cheapSellingPrice = checkedOf(call.request);
        return settingsOk(settingsBusiness());
    });
    serve("PUT", QStringLiteral("business/return-confirmation/") + segment, [this](const Call& call) {
        m_switches.returnProductByConfirmation = checkedOf(call.request);
        return settingsOk(settingsBusiness());
    });
    serve("PUT", QStringLiteral("business/sale-minus/") + segment, [this](const Call& call) {
        const std::optional<boost::json::object> body = settingsBodyOf(call.request);
        const boost::json::value* value = body ? body->if_contains("saleMinus") : nullptr;
        if (!value || !value->is_bool())
            return settingsRefused(400, "saleMinus kerak");
        m_switches.saleMinus = value->get_bool();
        return settingsOk(settingsBusiness());
    });
    serve("GET", QStringLiteral("business/") + segment + QStringLiteral("/edit-days"),
          [this](const Call&) { return FakeResponse::json(200, boost::json::value(m_switches.editDays)); });
    serve("PUT", QStringLiteral("business/") + segment + QStringLiteral("/edit-days"), [this](const Call& call) {
        try {
            const boost::json::value body = call.request.json();
            if (!body.is_int64())
                return settingsRefused(400, "Kunlar soni butun son bo'lishi kerak");
            m_switches.editDays = body.get_int64();
            return settingsOk(boost::json::value(m_switches.editDays));
        } catch (const std::exception&) {
            return settingsRefused(400, "Kunlar soni butun son bo'lishi kerak");
        }
    });
    serve("PUT", QStringLiteral("currency/") + segment, [this](const Call& call) {
        const std::optional<boost::json::object> body = settingsBodyOf(call.request);
        const boost::json::value* course = body ? body->if_contains("course") : nullptr;
        if (!course || !course->is_number() || course->to_number<double>() <= 0)
            return settingsRefused(400, "Kurs noto'g'ri");
        m_shop.dollarRate = course->to_number<double>();
        // Each price is kept in its own currency; the other follows the new rate, as the
        // server derives it: a som price's dollars unrounded, a dollar price's so'm to the tiyin.
        const double rate = m_shop.dollarRate;
        const auto derive = [rate](double& som, double& dollars, bool inDollars) {
            if (inDollars)
                som = std::round(dollars * rate * 100.0) / 100.0;
            else
                dollars = som / rate;
        };
        for (QList<ProductForTradeModel>& shelf : m_shop.products) {
            for (ProductForTradeModel& product : shelf) {
                derive(product.salePrice, product.salePriceDollar, product.saleDollar);
                derive(product.buyPrice, product.buyPriceDollar, product.buyDollar);
                derive(product.grossPrice, product.grossPriceDollar, product.saleDollar);
            }
        }
        return settingsOk(boost::json::object{{"course", m_shop.dollarRate}});
    });
    serve("GET", QStringLiteral("supplier-bot-config/") + segment, [this](const Call&) {
        if (m_switches.supplierBotToken.isEmpty())
            return settingsOk(nullptr);
        return settingsOk(toolkit::json::toValue(m_switches.supplierBotToken));
    });
    serve("POST", QStringLiteral("supplier-bot-config/") + segment, [this](const Call& call) {
        m_switches.supplierBotToken = call.request.queryValue(QStringLiteral("botToken"));
        return settingsOk(nullptr);
    });

    // The business categories answer with the bare list, also before sign-in: the sign-up
    // offers them.
    m_http.on("GET", QStringLiteral("/api/business-category"), [this](const RecordedRequest&) {
        boost::json::array list;
        for (const boost::json::object& category : m_businessCategories)
            list.push_back(category);
        return FakeResponse::json(200, boost::json::value(std::move(list)));
    });
    const auto categoryFrom = [](const boost::json::object& body, const QString& id) {
        boost::json::object category{{"id", toolkit::json::toValue(id)}};
        for (const char* key : {"name", "description"}) {
            if (const boost::json::value* value = body.if_contains(key))
                category[key] = *value;
        }
        if (const boost::json::value* banner = body.if_contains("bannerImageId"); banner && !banner->is_null())
            category["bannerImage"] = *banner;
        if (const boost::json::value* thumbnail = body.if_contains("thumbnailImageId");
            thumbnail && !thumbnail->is_null())
            category["thumbnailImage"] = *thumbnail;
        return category;
    };
    serve("POST", QStringLiteral("business-category"), [this, categoryFrom](const Call& call) {
        const std::optional<boost::json::object> body = settingsBodyOf(call.request);
        if (!body)
            return settingsRefused(400, "Kategoriya noto'g'ri");
        m_businessCategories.append(categoryFrom(*body, QStringLiteral("category-%1").arg(++m_nextId)));
        return settingsOk(m_businessCategories.last());
    });
    serve("PUT", QStringLiteral("business-category/") + segment, [this, categoryFrom](const Call& call) {
        const std::optional<boost::json::object> body = settingsBodyOf(call.request);
        for (boost::json::object& category : m_businessCategories) {
            if (body && toolkit::json::anyAsText(category.at("id")) == call.path[0]) {
                category = categoryFrom(*body, call.path[0]);
                return settingsOk(category);
            }
        }
        return settingsRefused(404, "Kategoriya topilmadi");
    });
    serve("DELETE", QStringLiteral("business-category/") + segment, [this](const Call& call) {
        for (qsizetype i = 0; i < m_businessCategories.size(); ++i) {
            if (toolkit::json::anyAsText(m_businessCategories[i].at("id")) == call.path[0]) {
                m_businessCategories.removeAt(i);
                return settingsOk(nullptr);
            }
        }
        return settingsRefused(404, "Kategoriya topilmadi");
    });
    // The sign-up's own four, with their descriptions.
    m_businessCategories = {
        boost::json::object{{"id", "cat-food"}, {"name", "Oziq-ovqat do'koni"}, {"description", "Oziq-ovqat savdosi"}},
        boost::json::object{{"id", "cat-clothes"}, {"name", "Kiyim-kechak"}, {"description", "Kiyim va poyabzal"}},
        boost::json::object{
            {"id", "cat-building"}, {"name", "Qurilish mollari"}, {"description", "Qurilish va ta'mir"}},
        boost::json::object{{"id", "cat-pharmacy"}, {"name", "Dorixona"}, {"description", "Dori-darmon"}},
    };
    installBranchSettingsRoutes();
}

void DemoServer::installBranchSettingsRoutes() {
    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("branch/get-all-by-business-id/") + segment, [this](const Call& call) {
        if (call.path[0] != m_shop.businessId)
            return settingsRefused(404, "Biznes topilmadi");
        boost::json::array list;
        for (const BranchModel& place : m_shop.branches) {
            boost::json::object trade = place.tradeSetting ? place.tradeSetting->toJson() : boost::json::object{};
            for (const auto& [key, value] : m_branchTradeSettings.value(place.id))
                trade[key] = value;
            // Flat, with the trade settings inside: the expense dialogs read the same answer.
            boost::json::object entry = place.toJson();
            entry["tradeSetting"] = std::move(trade);
            list.push_back(std::move(entry));
        }
        return settingsOk(std::move(list));
    });
    serve("POST", QStringLiteral("branch"), [this](const Call& call) {
        const std::optional<boost::json::object> body = settingsBodyOf(call.request);
        const boost::json::value* name = body ? body->if_contains("name") : nullptr;
        if (!name || !name->is_string() || name->as_string().empty())
            return settingsRefused(400, "Filial nomi kerak");
        BranchModel place;
        place.id = QStringLiteral("branch-%1").arg(++m_nextId);
        place.name = toolkit::json::anyAsText(*name);
        place.latitude = body->contains("latitude") ? body->at("latitude").to_number<double>() : 0;
        place.longitude = body->contains("longitude") ? body->at("longitude").to_number<double>() : 0;
        place.tradeSetting = TradeSettingModel{};
        m_branchTradeSettings.insert(place.id, tradeSettingsFrom(*body));
        m_shop.branches.append(place);
        return settingsOk(place.toJson());
    });
    serve("PUT", QStringLiteral("branch/") + segment, [this](const Call& call) {
        for (BranchModel& place : m_shop.branches) {
            if (place.id != call.path[0])
                continue;
            boost::json::object fields;
            for (const UploadedPart& part : uploadedParts(call.request)) {
                if (!part.fileName.isEmpty())
                    continue;
                const std::string key = part.name.toStdString();
                if (part.data == "true" || part.data == "false")
                    fields[key] = part.data == "true";
                else if (const std::optional<double> number = settingsNumber(part.data);
                         number && key != "secondPhoneNumber" && key != "name")
                    fields[key] = *number;
                else
                    fields[key] = toolkit::json::toValue(QString::fromUtf8(part.data));
            }
            if (const boost::json::value* name = fields.if_contains("name"); name && name->is_string())
                place.name = toolkit::json::anyAsText(*name);
            if (const boost::json::value* latitude = fields.if_contains("latitude"); latitude && latitude->is_number())
                place.latitude = latitude->to_number<double>();
            if (const boost::json::value* longitude = fields.if_contains("longitude");
                longitude && longitude->is_number())
                place.longitude = longitude->to_number<double>();
            m_branchTradeSettings.insert(place.id, tradeSettingsFrom(fields));
            return settingsOk(place.toJson());
        }
        return settingsRefused(404, "Filial topilmadi");
    });
    serve("DELETE", QStringLiteral("branch/") + segment, [this](const Call& call) {
        // The demo keeps at least one branch: the counter and the reports stand on it.
        if (m_shop.branches.size() <= 1)
            return settingsRefused(400, "Oxirgi filialni o'chirib bo'lmaydi");
        for (qsizetype i = 0; i < m_shop.branches.size(); ++i) {
            if (m_shop.branches[i].id == call.path[0]) {
                m_shop.branches.removeAt(i);
                m_branchTradeSettings.remove(call.path[0]);
                return settingsOk(nullptr);
            }
        }
        return settingsRefused(404, "Filial topilmadi");
    });
}

}  // namespace kavsar::demo
