// The demo shop's AI-built website: none at first (the server answers 404 until the owner
// creates one); each prompt is one turn of the generator: a prompt too short to act on is
// answered with a question, the first real one builds a small shop site from the shop's own
// products (markup, style and a cart script, and the site description of its sections),
// later ones change it (colours, a video, a new section). Images uploaded to the site are
// kept and served; publishing serves the site at the demo's own address. After the first
// build the site has a contact form; collections are kept as created.

#include "demo_multipart.h"
#include "demo_server.h"
#include "support/http/fake_chat_completion.h"
#include "toolkit/json/json.h"

#include <QLocale>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

FakeResponse websiteRefused(int status, const char* message) {
    return FakeResponse::json(status, boost::json::value(boost::json::object{{"message", message}}));
}

boost::json::object websiteBody(const testing::RecordedRequest& request) {
    try {
        const boost::json::value body = request.json();
        if (const boost::json::object* object = body.if_object())
            return *object;
    } catch (const std::exception&) {
    }
    return {};
}

QString websiteText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toolkit::json::toQString(value->get_string()) : toolkit::json::anyAsText(*value);
}

QString escaped(QString text) {
    return text.toHtmlEscaped();
}

QString som(double amount, const QString& language) {
    QString digits = QString::number(qRound64(amount));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return digits + testing::inLanguage(language, " so‘m", " сум", " UZS");
}

}  // namespace

struct DemoServer::WebsiteBook {
    std::optional<boost::json::object> site;
    std::optional<boost::json::object> artifact;
    boost::json::array assets;
    boost::json::array forms;
    boost::json::array collections;
    QString primary = QStringLiteral("#0F766E");
    QString secondary = QStringLiteral("#14B8A6");
    QStringList extras;  // markup the later turns added
    QStringList heroImages;
    // The language of the prompt that built the site; its texts are written in it.
    QString language = QStringLiteral("uz");
    int nextAsset = 1;
};

void DemoServer::installWebsiteRoutes() {
    m_website = std::make_shared<WebsiteBook>();
    WebsiteBook& book = *m_website;
    const QString segment = QStringLiteral("([^/]+)");
    const auto own = [&book](const Call& call) { return book.site && call.path.value(0) == websiteText(*book.site, "id"); };

    // The shop's first products with their prices, as the generator would read them.
    const auto catalogue = [this] {
        QList<std::pair<QString, double>> items;
        const QList<ProductForTradeModel> products = m_shop.products.value(m_shop.branches.value(0).id);
        for (const ProductForTradeModel& product : products) {
            if (items.size() == 6)
                break;
            items.append({product.name, product.salePrice});
        }
        return items;
    };
    const auto rebuild = [&book, catalogue] {
        const QString name = websiteText(*book.site, "name");
        const auto say = [&book](const char* uz, const char* ru, const char* en) {
            return testing::inLanguage(book.language, uz, ru, en);
        };
        const QString subtitle = say("Sifatli mahsulotlar, tez yetkazib berish.",
                                     "Качественные товары, быстрая доставка.", "Quality products, fast delivery.");
        const QString catalogueTitle = say("Katalog", "Каталог", "Catalogue");
        const QString productsTitle = say("Mahsulotlar", "Товары", "Products");
        const QString contactTitle = say("Aloqa", "Контакты", "Contact");
        const QString cartTitle = say("Savat: ", "Корзина: ", "Cart: ");
        QString cards;
        for (const auto& [title, price] : catalogue())
            cards += QStringLiteral(
                         "<article class=\"card\"><h3>%1</h3><p class=\"price\">%2</p>"
                         "<button data-name=\"%1\">%3</button></article>")
                         .arg(escaped(title), som(price, book.language), say("Savatga", "В корзину", "Add to cart"));
        QString hero = QStringLiteral(
                           "<section class=\"hero\"><h1>%1</h1><p>%2"
                           "</p><a class=\"cta\" href=\"#catalog\">%3</a></section>")
                           .arg(escaped(name), subtitle, catalogueTitle);
        for (const QString& image : std::as_const(book.heroImages))
            hero += QStringLiteral("<img class=\"banner\" alt=\"\" src=\"%1\">").arg(escaped(image));
        const QString html = QStringLiteral(
                                 "<header><strong>%1</strong><nav><a href=\"#catalog\">%5</a><a href=\"#contact\">%6"
                                 "</a></nav><span id=\"cart\">%7</span></header>%2<section id=\"catalog\"><h2>%8"
                                 "</h2><div class=\"grid\">%3</div></section>%4<section id=\"contact\"><h2>%6</h2>"
                                 "<form><input name=\"phone\" placeholder=\"%9\"><button>%10</button></form>"
                                 "</section>")
                                 .arg(escaped(name), hero, cards, book.extras.join(QString()), catalogueTitle,
                                      contactTitle, cartTitle + u'0', productsTitle, say("Telefon", "Телефон", "Phone"))
                                 .arg(say("Yuborish", "Отправить", "Send"));
        const QString css =
            QStringLiteral("body{margin:0;font-family:sans-serif;color:#172033}header{display:flex;gap:24px;"
                           "align-items:center;padding:16px 28px;background:#fff}nav{flex:1;display:flex;gap:16px}"
                           ".hero{padding:64px 28px;color:#fff;background:linear-gradient(90deg,%2,%1)}"
                           ".cta,button{background:%1;color:#fff;border:0;border-radius:18px;padding:8px 18px}"
                           ".grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(180px,1fr));gap:16px;"
                           "padding:0 28px}.card{background:#F0F3F8;border-radius:12px;padding:16px}"
                           ".price{font-weight:bold}.banner{max-width:100%%}section{padding:24px 0}")
                .arg(book.primary, book.secondary);
        const QString js =
            QStringLiteral(
                "document.title=%1;var count=0;document.querySelectorAll('.card button').forEach(function(b){"
                "b.addEventListener('click',function(){count++;document.getElementById('cart').textContent="
                "%2+count;});});")
                .arg(QString::fromStdString(toolkit::json::toText(toJsonString(name))),
                     QString::fromStdString(toolkit::json::toText(toJsonString(cartTitle))));
        book.artifact = boost::json::object{
            {"htmlCode", toJsonString(html)}, {"cssCode", toJsonString(css)}, {"jsCode", toJsonString(js)}};
        boost::json::array sections{
            boost::json::object{
                {"type", "HERO"},
                {"config", boost::json::object{{"title", toJsonString(name)}, {"subtitle", toJsonString(subtitle)}}}},
            boost::json::object{{"type", "PRODUCT_CATALOG"},
                                {"config", boost::json::object{{"title", toJsonString(productsTitle)}}}},
            boost::json::object{{"type", "CONTACT"},
                                {"config", boost::json::object{{"title", toJsonString(contactTitle)}}}}};
        const boost::json::object config{
            {"theme", boost::json::object{{"primaryColor", toJsonString(book.primary)},
                                          {"secondaryColor", toJsonString(book.secondary)}}},
            {"pages", boost::json::array{boost::json::object{{"path", "/"}, {"sections", sections}}}}};
        (*book.site)["configJson"] = toJsonString(QString::fromStdString(toolkit::json::toText(config)));
    };

    serve("GET", QStringLiteral("websites/mine/") + segment, [this, &book](const Call& call) {
        if (call.path[0] != m_shop.businessId || !book.site)
            return websiteRefused(404, "Website topilmadi");
        return FakeResponse::json(200, boost::json::value(*book.site));
    });
    serve("POST", QStringLiteral("websites/") + segment, [this, &book](const Call& call) {
        if (call.path[0] != m_shop.businessId)
            return websiteRefused(403, "Boshqa biznes");
        if (book.site)
            return websiteRefused(409, "Biznesning sayti allaqachon bor");
        const QString name = websiteText(websiteBody(call.request), "name").trimmed();
        if (name.isEmpty())
            return websiteRefused(400, "Sayt nomi kerak");
        book.site = boost::json::object{{"id", "site-1"},         {"name", toJsonString(name)}, {"status", "DRAFT"},
                                        {"publicUrl", nullptr},   {"revision", 0},             {"configJson", nullptr},
                                        {"aiStatus", nullptr},    {"aiMessage", nullptr},      {"aiTotalTokens", 0}};
        return FakeResponse::json(201, boost::json::value(*book.site));
    });
    serve("GET", QStringLiteral("websites/") + segment + QStringLiteral("/assets"), [&book, own](const Call& call) {
        if (!own(call))
            return websiteRefused(404, "Website topilmadi");
        return FakeResponse::json(200, boost::json::value(book.assets));
    });
    serve("POST", QStringLiteral("websites/") + segment + QStringLiteral("/assets"), [this, &book, own](const Call& call) {
        if (!own(call))
            return websiteRefused(404, "Website topilmadi");
        const QList<UploadedPart> parts = uploadedParts(call.request);
        if (parts.size() != 1 || parts[0].name != "file")
            return websiteRefused(400, "Fayl kerak");
        if (parts[0].data.size() > 512 * 1024)
            return websiteRefused(413, "Rasm juda katta");
        const QString id = QStringLiteral("site-asset-%1").arg(book.nextAsset++);
        m_attachments.insert(id, parts[0].data);
        const boost::json::object asset{
            {"id", toJsonString(id)},
            {"publicUrl", toJsonString(apiBase().toString() + QStringLiteral("attachment/download/") + id)},
            {"fileName", toJsonString(QString::fromUtf8(parts[0].fileName))}};
        book.assets.push_back(asset);
        return FakeResponse::json(200, boost::json::value(asset));
    });
    serve("GET", QStringLiteral("websites/") + segment + QStringLiteral("/ai-artifact"), [&book, own](const Call& call) {
        if (!own(call) || !book.artifact)
            return websiteRefused(404, "Artifact topilmadi");
        return FakeResponse::json(200, boost::json::value(*book.artifact));
    });
    serve("POST", QStringLiteral("websites/") + segment + QStringLiteral("/ai/generate"),
          [&book, own, rebuild](const Call& call) {
              if (!own(call))
                  return websiteRefused(404, "Website topilmadi");
              const boost::json::object body = websiteBody(call.request);
              const QString prompt = websiteText(body, "prompt").trimmed();
              const qint64 revision = toolkit::json::readInteger(body.contains("revision") ? body.at("revision") : 0, "revision");
              boost::json::object& site = *book.site;
              if (revision != toolkit::json::readInteger(site.at("revision"), "revision"))
                  return websiteRefused(409, "Sayt boshqa oynada o‘zgargan, sahifani yangilang");
              // Answered in the language the prompt is written in.
              const QString language = testing::fakeLanguageOf(prompt);
              const auto say = [&language](const char* uz, const char* ru, const char* en) {
                  return testing::inLanguage(language, uz, ru, en);
              };
              if (prompt.size() < 12) {
                  site["aiStatus"] = "CLARIFY";
                  site["aiMessage"] =
                      toJsonString(say("Saytda nimalar bo‘lsin: mahsulotlar katalogi, aloqa formasi yoki xizmatlar?",
                                       "Что должно быть на сайте: каталог товаров, форма обратной связи или услуги?",
                                       "What should the site have: a product catalogue, a contact form or services?"));
                  site["aiTotalTokens"] = 180;
                  return FakeResponse::json(200, boost::json::value(site));
              }
              if (const boost::json::array* media = body.contains("mediaUrls") ? body.at("mediaUrls").if_array() : nullptr) {
                  for (const boost::json::value& url : *media) {
                      if (url.is_string())
                          book.heroImages.append(toolkit::json::toQString(url.get_string()));
                  }
              }
              const bool first = !book.artifact;
              QString message;
              const auto mentions = [&prompt](std::initializer_list<const char*> words) {
                  for (const char* word : words) {
                      if (prompt.contains(QString::fromUtf8(word), Qt::CaseInsensitive))
                          return true;
                  }
                  return false;
              };
              if (first) {
                  book.language = language;
                  message =
                      say("Do‘koningiz uchun sayt tayyor: bosh banner, mahsulotlar katalogi savatcha bilan va "
                          "aloqa formasi.",
                          "Сайт для вашего магазина готов: главный баннер, каталог товаров с корзиной и форма "
                          "обратной связи.",
                          "The site for your shop is ready: a hero banner, a product catalogue with a cart and a "
                          "contact form.");
                  book.forms = boost::json::array{boost::json::object{
                      {"formKey", "contact"},
                      {"label", toJsonString(say("Aloqa formasi", "Форма обратной связи", "Contact form"))},
                      {"destinationType", "CRM_LEAD"}}};
              } else if (mentions({"ko‘k", "rang", "син", "цвет", "blue", "colour", "color"})) {
                  book.primary = QStringLiteral("#1D4ED8");
                  book.secondary = QStringLiteral("#60A5FA");
                  message = say("Ranglar ko‘k va oqqa o‘zgartirildi.", "Цвета изменены на синий и белый.",
                                "The colours are now blue and white.");
              } else if (mentions({"video", "видео"})) {
                  book.extras.append(QStringLiteral("<section class=\"video\"><h2>%1</h2><p>%2</p></section>")
                                         .arg(say("Video", "Видео", "Video"),
                                              say("Video joyi", "Место для видео", "The video goes here")));
                  message = say("Video bo‘limi qo‘shildi.", "Раздел с видео добавлен.", "A video section is added.");
              } else {
                  book.extras.append(QStringLiteral("<section><h2>%1</h2><p>%2</p></section>")
                                         .arg(say("Yangilik", "Новое", "News"), escaped(prompt)));
                  message = say("So‘rovingiz bo‘yicha yangi bo‘lim qo‘shildi.",
                                "По вашему запросу добавлен новый раздел.", "A new section is added as you asked.");
              }
              rebuild();
              site["revision"] = revision + 1;
              site["aiStatus"] = first ? "BUILD" : "PATCH";
              site["aiMessage"] = toJsonString(message);
              site["aiTotalTokens"] = first ? 1840 : 420;
              return FakeResponse::json(200, boost::json::value(site));
          });
    serve("POST", QStringLiteral("websites/") + segment + QStringLiteral("/publish"), [this, &book, own](const Call& call) {
        if (!own(call))
            return websiteRefused(404, "Website topilmadi");
        if (!book.artifact)
            return websiteRefused(400, "Avval saytni yarating: AI hali kod yozmagan");
        const QString path = QStringLiteral("/sites/") + websiteText(*book.site, "id") + u'/';
        (*book.site)["status"] = "PUBLISHED";
        (*book.site)["publicUrl"] = toJsonString(m_http.url(path).toString());
        // The published site, at the demo's own address, as a shopper's browser gets it.
        const boost::json::object& code = *book.artifact;
        const QString page = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><style>%1</style></head>"
                                            "<body>%2<script>%3</script></body></html>")
                                 .arg(websiteText(code, "cssCode"), websiteText(code, "htmlCode"), websiteText(code, "jsCode"));
        m_http.on("GET", path, FakeResponse::text(200, page.toUtf8(), "text/html; charset=utf-8"));
        return FakeResponse::json(200, boost::json::value(*book.site));
    });
    serve("GET", QStringLiteral("websites/") + segment + QStringLiteral("/forms"), [&book, own](const Call& call) {
        if (!own(call))
            return websiteRefused(404, "Website topilmadi");
        return FakeResponse::json(200, boost::json::value(book.forms));
    });
    serve("GET", QStringLiteral("websites/") + segment + QStringLiteral("/collections"), [&book, own](const Call& call) {
        if (!own(call))
            return websiteRefused(404, "Website topilmadi");
        return FakeResponse::json(200, boost::json::value(book.collections));
    });
    serve("POST", QStringLiteral("websites/") + segment + QStringLiteral("/collections"), [&book, own](const Call& call) {
        if (!own(call))
            return websiteRefused(404, "Website topilmadi");
        const boost::json::object body = websiteBody(call.request);
        const QString key = websiteText(body, "key");
        const QString schema = websiteText(body, "schemaJson");
        if (key.isEmpty() || websiteText(body, "label").isEmpty())
            return websiteRefused(400, "Key va nom kerak");
        try {
            toolkit::json::parse(schema.toStdString());
        } catch (const std::exception&) {
            return websiteRefused(400, "schemaJson JSON emas");
        }
        for (const boost::json::value& existing : book.collections) {
            if (websiteText(existing.as_object(), "collectionKey") == key)
                return websiteRefused(409, "Bu key band");
        }
        book.collections.push_back(boost::json::object{{"collectionKey", toJsonString(key)},
                                                       {"label", body.at("label")},
                                                       {"schemaJson", toJsonString(schema)}});
        return FakeResponse::empty(201);
    });
}

}  // namespace kavsar::demo
