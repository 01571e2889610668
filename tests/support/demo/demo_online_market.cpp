// The demo shop's stall on the online market: no web settings at first (the server answers
// 404 until the owner saves them), the front-page slides, the shop logo (uploaded or drawn "by
// AI"), the products on sale there and the shop's own market categories with AI pictures.

#include "demo_multipart.h"
#include "demo_server.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::json::toQString;

FakeResponse marketRefused(int status, const char* message) {
    return FakeResponse::json(status, boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

FakeResponse marketLogoAnswer(const QString& id) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true},
                                       {"object", boost::json::object{{"marketLogoId", toJsonString(id)}}}}));
}

std::optional<boost::json::value> marketBody(const testing::RecordedRequest& request) {
    try {
        return toolkit::json::parse(request.body);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString marketText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toQString(value->get_string()) : toolkit::json::anyAsText(*value);
}

// A square picture with the text's first letter, as the AI's pictures stand in here.
QByteArray marketPicture(const QString& text, QColor color, QSize size = QSize(256, 256)) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(16, 16, -16, -16), 32, 32);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(size.height() / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, text.left(1).toUpper());
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

struct DemoServer::OnlineMarketBook {
    std::optional<boost::json::object> settings;
    boost::json::array sliders;
    boost::json::array categories;
    int nextId = 1;

    QString newId(const char* prefix) { return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(nextId++); }

    boost::json::object* category(const QString& id) {
        for (boost::json::value& entry : categories) {
            if (marketText(entry.get_object(), "id") == id)
                return &entry.get_object();
        }
        return nullptr;
    }
};

void DemoServer::installOnlineMarketRoutes() {
    m_onlineMarket = std::make_shared<OnlineMarketBook>();
    OnlineMarketBook& book = *m_onlineMarket;
    const QString segment = QStringLiteral("([^/]+)");
    const auto keep = [this](const QString& id, QByteArray bytes) {
        m_attachments.insert(id, std::move(bytes));
        return id;
    };
    const auto ownBusiness = [this](const Call& call) { return call.path.value(0) == m_shop.businessId; };

    // The shop's own categories to begin with: drinks with two sub-categories, and sweets.
    const QString drinksBanner = keep(book.newId("market-picture"), marketPicture(QStringLiteral("Ichimliklar"), QColor(0x1E, 0x88, 0xE5), QSize(640, 256)));
    const QString drinksThumb = keep(book.newId("market-picture"), marketPicture(QStringLiteral("Ichimliklar"), QColor(0x1E, 0x88, 0xE5)));
    book.categories.push_back(boost::json::object{
        {"id", "wc-1"},
        {"name", "Ichimliklar"},
        {"description", "Sharbatlar, suv va gazli ichimliklar"},
        {"bannerImage", toJsonString(drinksBanner)},
        {"thumbnailImage", toJsonString(drinksThumb)},
        {"featured", true},
        {"subCategories", boost::json::array{
                              boost::json::object{{"id", "wsc-1"}, {"name", "Sharbatlar"}, {"description", "Olma, uzum, apelsin"},
                                                  {"thumbnailImage", toJsonString(drinksThumb)}},
                              boost::json::object{{"id", "wsc-2"}, {"name", "Suv"}, {"description", nullptr}},
                          }},
    });
    book.categories.push_back(
        boost::json::object{{"id", "wc-2"}, {"name", "Shirinliklar"}, {"featured", false}, {"subCategories", boost::json::array()}});

    serve("GET", QStringLiteral("web-settings/") + segment, [&book, ownBusiness](const Call& call) {
        if (!ownBusiness(call) || !book.settings)
            return marketRefused(404, "Web sozlamalar topilmadi");
        return FakeResponse::json(200, boost::json::value(*book.settings));
    });
    serve("PUT", QStringLiteral("web-settings/") + segment, [&book, ownBusiness](const Call& call) {
        const std::optional<boost::json::value> body = marketBody(call.request);
        if (!ownBusiness(call) || !body || !body->is_object())
            return marketRefused(400, "Sozlamalar noto‘g‘ri");
        boost::json::object stored = body->get_object();
        stored["businessId"] = toJsonString(call.path[0]);
        if (book.settings && book.settings->contains("marketLogoId"))
            stored["marketLogoId"] = book.settings->at("marketLogoId");
        book.settings = stored;
        return FakeResponse::json(200, boost::json::value(stored));
    });
    const auto setLogo = [&book](const QString& businessId, const QString& id) {
        if (!book.settings)
            book.settings = boost::json::object{{"businessId", toJsonString(businessId)}};
        (*book.settings)["marketLogoId"] = toJsonString(id);
    };
    serve("POST", QStringLiteral("web-settings/") + segment + QStringLiteral("/market-logo"),
          [&book, keep, setLogo, ownBusiness](const Call& call) {
              const QList<UploadedPart> parts = uploadedParts(call.request);
              const UploadedPart* file = partNamed(parts, "file");
              if (!ownBusiness(call) || !file || file->data.isEmpty())
                  return marketRefused(400, "Fayl topilmadi");
              const QString id = keep(book.newId("market-logo"), file->data);
              setLogo(call.path[0], id);
              return marketLogoAnswer(id);
          });
    serve("POST", QStringLiteral("web-settings/") + segment + QStringLiteral("/market-logo/ai"),
          [&book, keep, setLogo, ownBusiness](const Call& call) {
              const std::optional<boost::json::value> body = marketBody(call.request);
              const QString prompt = body && body->is_object() ? marketText(body->get_object(), "prompt") : QString();
              if (!ownBusiness(call) || prompt.trimmed().isEmpty())
                  return marketRefused(400, "Tavsif kerak");
              const QString id = keep(book.newId("market-logo"), marketPicture(prompt, QColor(0xF5, 0x7C, 0x00)));
              setLogo(call.path[0], id);
              return marketLogoAnswer(id);
          });
    serve("DELETE", QStringLiteral("web-settings/") + segment + QStringLiteral("/market-logo"),
          [&book, ownBusiness](const Call& call) {
              if (!ownBusiness(call))
                  return marketRefused(404, "Biznes topilmadi");
              if (book.settings)
                  book.settings->erase("marketLogoId");
              return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}}));
          });

    serve("GET", QStringLiteral("web-sliders/") + segment, [&book, ownBusiness](const Call& call) {
        if (!ownBusiness(call))
            return marketRefused(404, "Biznes topilmadi");
        return FakeResponse::json(200, boost::json::value(book.sliders));
    });
    serve("PUT", QStringLiteral("web-sliders/") + segment, [this, &book, ownBusiness](const Call& call) {
        const std::optional<boost::json::value> body = marketBody(call.request);
        if (!ownBusiness(call) || !body || !body->is_array() || body->get_array().size() > 3)
            return marketRefused(400, "Sliderlar noto‘g‘ri");
        boost::json::array stored;
        for (const boost::json::value& entry : body->get_array()) {
            if (!entry.is_object())
                continue;
            boost::json::object slide = entry.get_object();
            const QString productId = marketText(slide, "productId");
            QString productName;
            for (const ProductForTradeModel& product : m_shop.products.value(m_shop.branches.first().id)) {
                if (product.productId == productId)
                    productName = product.name;
            }
            slide["imageUrl"] = toJsonString(apiBase().toString() + QStringLiteral("attachment/download/") +
                                             marketText(slide, "imageId"));
            slide["productName"] = toJsonString(productName);
            stored.push_back(std::move(slide));
        }
        book.sliders = stored;
        return FakeResponse::json(200, boost::json::value(stored));
    });
    serve("GET", QStringLiteral("public/order-products-by-business"), [this](const Call& call) {
        if (call.request.queryValue(QStringLiteral("businessId")) != m_shop.businessId)
            return FakeResponse::json(200, QByteArray(R"({"products":[]})"));
        boost::json::array products;
        const QList<ProductForTradeModel> shelf = m_shop.products.value(m_shop.branches.first().id);
        for (qsizetype i = 0; i < std::min<qsizetype>(shelf.size(), 12); ++i) {
            products.push_back(boost::json::object{{"id", toJsonString(shelf[i].productId)},
                                                   {"name", toJsonString(shelf[i].name)},
                                                   {"type", "PRODUCT"}});
        }
        products.push_back(boost::json::object{{"id", "service-1"}, {"name", "Yetkazib berish xizmati"}, {"type", "SERVICE"}});
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"products", std::move(products)}}));
    });

    serve("GET", QStringLiteral("web-category/by-business/") + segment, [&book, ownBusiness](const Call& call) {
        if (!ownBusiness(call))
            return marketRefused(404, "Biznes topilmadi");
        return FakeResponse::json(200, boost::json::value(book.categories));
    });
    const auto fields = [](boost::json::object& into, const boost::json::object& body, bool category) {
        for (const char* key : {"name", "description", "bannerImage", "thumbnailImage"})
            into[key] = body.contains(key) ? body.at(key) : boost::json::value(nullptr);
        if (category)
            into["featured"] = body.contains("featured") ? body.at("featured") : boost::json::value(false);
    };
    serve("POST", QStringLiteral("web-category"), [&book, fields](const Call& call) {
        const std::optional<boost::json::value> body = marketBody(call.request);
        if (!body || !body->is_object() || marketText(body->get_object(), "name").trimmed().isEmpty())
            return marketRefused(400, "Nom kerak");
        boost::json::object category{{"id", toJsonString(book.newId("web-category"))}};
        fields(category, body->get_object(), true);
        category["subCategories"] = boost::json::array();
        book.categories.push_back(std::move(category));
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}}));
    });
    serve("PUT", QStringLiteral("web-category/") + segment, [&book, fields](const Call& call) {
        const std::optional<boost::json::value> body = marketBody(call.request);
        boost::json::object* category = book.category(call.path[0]);
        if (!category || !body || !body->is_object())
            return marketRefused(404, "Kategoriya topilmadi");
        fields(*category, body->get_object(), true);
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}}));
    });
    serve("DELETE", QStringLiteral("web-category/") + segment, [&book](const Call& call) {
        for (std::size_t i = 0; i < book.categories.size(); ++i) {
            if (marketText(book.categories[i].get_object(), "id") == call.path[0]) {
                book.categories.erase(book.categories.begin() + static_cast<std::ptrdiff_t>(i));
                return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}}));
            }
        }
        return marketRefused(404, "Kategoriya topilmadi");
    });
    serve("POST", QStringLiteral("web-category/sub-categories"), [&book, fields](const Call& call) {
        const std::optional<boost::json::value> body = marketBody(call.request);
        boost::json::object* category =
            body && body->is_object() ? book.category(marketText(body->get_object(), "webCategoryId")) : nullptr;
        if (!category)
            return marketRefused(404, "Kategoriya topilmadi");
        boost::json::object sub{{"id", toJsonString(book.newId("web-sub"))}};
        fields(sub, body->get_object(), false);
        (*category)["subCategories"].as_array().push_back(std::move(sub));
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}}));
    });
    const auto findSub = [&book](const QString& id) -> std::pair<boost::json::array*, std::size_t> {
        for (boost::json::value& entry : book.categories) {
            boost::json::array& subs = entry.get_object()["subCategories"].as_array();
            for (std::size_t i = 0; i < subs.size(); ++i) {
                if (marketText(subs[i].get_object(), "id") == id)
                    return {&subs, i};
            }
        }
        return {nullptr, 0};
    };
    serve("PUT", QStringLiteral("web-category/sub-categories/") + segment, [findSub, fields](const Call& call) {
        const std::optional<boost::json::value> body = marketBody(call.request);
        const auto [subs, index] = findSub(call.path[0]);
        if (!subs || !body || !body->is_object())
            return marketRefused(404, "Subkategoriya topilmadi");
        fields((*subs)[index].get_object(), body->get_object(), false);
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}}));
    });
    serve("DELETE", QStringLiteral("web-category/sub-categories/") + segment, [findSub](const Call& call) {
        const auto [subs, index] = findSub(call.path[0]);
        if (!subs)
            return marketRefused(404, "Subkategoriya topilmadi");
        subs->erase(subs->begin() + static_cast<std::ptrdiff_t>(index));
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}}));
    });
    serve("POST", QStringLiteral("web-category/generate-images"), [&book, keep](const Call& call) {
        const std::optional<boost::json::value> body = marketBody(call.request);
        const QString name = body && body->is_object() ? marketText(body->get_object(), "name") : QString();
        if (name.trimmed().isEmpty())
            return marketRefused(400, "Nom kerak");
        const QString banner = keep(book.newId("market-picture"), marketPicture(name, QColor(0x33, 0x7A, 0xFF), QSize(640, 256)));
        const QString thumbnail = keep(book.newId("market-picture"), marketPicture(name, QColor(0x33, 0x7A, 0xFF)));
        return FakeResponse::json(200, boost::json::value(boost::json::object{
                                           {"success", true},
                                           {"object", boost::json::object{{"bannerImage", toJsonString(banner)},
                                                                          {"thumbnailImage", toJsonString(thumbnail)}}}}));
    });
}

void DemoServer::presetOnlineMarketSettings(const QByteArray& json) {
    m_onlineMarket->settings = toolkit::json::parse(json).as_object();
}

}  // namespace kavsar::demo
