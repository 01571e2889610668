// The demo shop's customer care on the online market: sixty-four product reviews (more than
// one page of fifty), some answered and some with a product picture; shoppers' identity
// checks for buying in instalments, with their document photos; and the push campaigns with a
// short history. Answers, decisions and new campaigns are kept for as long as the demo runs.

#include "demo_server.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QImage>
#include <QFontMetrics>
#include <QPainter>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

FakeResponse careRefused(int status, const char* message) {
    return FakeResponse::json(status, boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

std::optional<boost::json::object> careBody(const testing::RecordedRequest& request) {
    try {
        boost::json::value body = toolkit::json::parse(request.body);
        if (body.is_object())
            return body.get_object();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

QString careField(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toolkit::json::toQString(value->get_string()) : toolkit::json::anyAsText(*value);
}

// A picture standing in for a product photo or a scanned document.
QByteArray carePicture(const QString& text, QColor color, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color.lighter(170));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(10, 10, -10, -10), 18, 18);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    const QRect room = image.rect().adjusted(12, 12, -12, -12);
    // The largest letters at which the wrapped name still fits inside the tile.
    for (int pixels = size.height() / 4; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        const QRect needed = QFontMetrics(font).boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
    }
    painter.setFont(font);
    painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool careMatches(const boost::json::object& review, const QString& search) {
    return search.isEmpty() || careField(review, "productName").contains(search, Qt::CaseInsensitive) ||
           careField(review, "authorName").contains(search, Qt::CaseInsensitive);
}

bool careAnswered(const boost::json::object& review) {
    return !careField(review, "businessReply").trimmed().isEmpty();
}

}  // namespace

struct DemoServer::MarketCareBook {
    boost::json::array reviews;
    boost::json::array verifications;
    boost::json::array campaigns;  // newest first
    int nextId = 1;
};

void DemoServer::installMarketCareRoutes() {
    m_marketCare = std::make_shared<MarketCareBook>();
    MarketCareBook& book = *m_marketCare;
    const QString segment = QStringLiteral("([^/]+)");
    const QList<ProductForTradeModel> shelf = m_shop.products.value(m_shop.branches.first().id);

    // Pictures for the first few products; the others have none.
    QHash<QString, QString> photos;
    const QList<QColor> tones{QColor(0x1E, 0x88, 0xE5), QColor(0x43, 0xA0, 0x47), QColor(0xF5, 0x7C, 0x00),
                              QColor(0x8E, 0x24, 0xAA)};
    for (qsizetype i = 0; i < std::min<qsizetype>(shelf.size(), 4); ++i) {
        const QString id = QStringLiteral("care-photo-%1").arg(i + 1);
        m_attachments.insert(id, carePicture(shelf[i].name, tones[i % tones.size()], QSize(160, 160)));
        photos.insert(shelf[i].productId, id);
    }
    const QStringList authors{QStringLiteral("Dilnoza R."), QStringLiteral("Jasur T."), QStringLiteral("Malika S."),
                              QStringLiteral("Bekzod A."),  QStringLiteral("Nigora X."), QStringLiteral("Sardor M."),
                              QStringLiteral("Zarina O."),  QStringLiteral("Otabek Q.")};
    const QStringList comments{
        QStringLiteral("Tez yetkazib berishdi, mahsulot yangi edi. Rahmat!"),
        QStringLiteral("Narxi boshqa do‘konlardan arzonroq, sifati yaxshi."),
        QStringLiteral("Qadoq biroz ezilgan keldi, lekin mahsulot butun."),
        QStringLiteral("Har hafta shu yerdan buyurtma qilaman."),
        QStringLiteral("Kuryer juda xushmuomala ekan."),
        QStringLiteral("Yetkazish kechikdi, oldindan ogohlantirishsa yaxshi bo‘lardi."),
        QStringLiteral("Ta’mi zo‘r, bolalarga juda yoqdi."),
        QStringLiteral("Rasmdagidek keldi, tavsiya qilaman."),
    };
    const QStringList replies{QStringLiteral("Rahmat! Yana kutib qolamiz."),
                              QStringLiteral("Fikringiz uchun rahmat, qadoqlashni yaxshilaymiz.")};
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < 64 && !shelf.isEmpty(); ++i) {
        const ProductForTradeModel& product = shelf[(i * 3) % shelf.size()];
        const int rating = (i % 7 == 5) ? 3 : (i % 3 == 0) ? 4 : 5;
        boost::json::object review{
            {"id", toJsonString(QStringLiteral("review-%1").arg(i + 1))},
            {"productId", toJsonString(product.productId)},
            {"productName", toJsonString(product.name)},
            {"authorName", toJsonString(authors[i % authors.size()])},
            {"rating", rating},
            {"comment", toJsonString(comments[(i * 5) % comments.size()])},
            {"createdAt", now.addSecs(-3600LL * (6 + i * 19)).toMSecsSinceEpoch()},
        };
        if (photos.contains(product.productId))
            review["photoId"] = toJsonString(photos.value(product.productId));
        if (i % 3 == 1)
            review["businessReply"] = toJsonString(replies[i % replies.size()]);
        book.reviews.push_back(std::move(review));
    }

    // The picture's address names the port the server listens on, known only once it does.
    const auto shownReview = [this](const boost::json::value& entry) {
        boost::json::object review = entry.get_object();
        if (const QString photo = careField(review, "photoId"); !photo.isEmpty()) {
            review["productPhotoUrl"] =
                toJsonString(apiBase().toString() + QStringLiteral("attachment/download/") + photo);
        }
        review.erase("photoId");
        return boost::json::value(std::move(review));
    };
    serve("GET", QStringLiteral("market-reviews/business/") + segment, [this, &book, shownReview](const Call& call) {
        if (call.path.value(0) != m_shop.businessId)
            return careRefused(404, "Biznes topilmadi");
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        const int size = std::clamp(call.request.queryValue(QStringLiteral("size")).toInt(), 1, 100);
        const QString search = call.request.queryValue(QStringLiteral("search")).trimmed();
        boost::json::array matching;
        double ratings = 0;
        qint64 unanswered = 0;
        for (const boost::json::value& entry : book.reviews) {
            if (!careMatches(entry.get_object(), search))
                continue;
            matching.push_back(entry);
            ratings += static_cast<double>(entry.get_object().at("rating").as_int64());
            unanswered += careAnswered(entry.get_object()) ? 0 : 1;
        }
        const qint64 total = static_cast<qint64>(matching.size());
        const qint64 pages = (total + size - 1) / size;
        boost::json::array shown;
        for (qint64 i = qint64(page) * size; i < std::min<qint64>(total, qint64(page + 1) * size); ++i)
            shown.push_back(shownReview(matching[static_cast<std::size_t>(i)]));
        const double average = total > 0 ? std::round(ratings / static_cast<double>(total) * 100) / 100 : 0.0;
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"reviews", std::move(shown)},
                                                                              {"page", page},
                                                                              {"totalItems", total},
                                                                              {"totalPages", pages},
                                                                              {"hasNext", page + 1 < pages},
                                                                              {"averageRating", average},
                                                                              {"unansweredCount", unanswered}}));
    });
    serve("PUT", QStringLiteral("market-reviews/") + segment + QStringLiteral("/reply"), [&book, shownReview](const Call& call) {
        const std::optional<boost::json::object> body = careBody(call.request);
        const QString reply = body ? careField(*body, "reply").trimmed() : QString();
        if (reply.isEmpty())
            return careRefused(400, "Javob matni bo‘sh");
        for (boost::json::value& entry : book.reviews) {
            if (careField(entry.get_object(), "id") == call.path[0]) {
                entry.get_object()["businessReply"] = toJsonString(reply);
                return FakeResponse::json(200, shownReview(entry));
            }
        }
        return careRefused(404, "Komment topilmadi");
    });

    // The shoppers' identity checks, newest first, their document photos stored as attachments.
    const auto document = [this, &book](const QString& label, QColor color) {
        const QString id = QStringLiteral("care-document-%1").arg(book.nextId++);
        m_attachments.insert(id, carePicture(label, color, QSize(320, 200)));
        return toJsonString(id);
    };
    const auto verification = [&](const char* id, const char* status, const char* name, const char* phone,
                                  const char* second, const char* username, int daysAgo, bool documents) {
        boost::json::object item{{"id", id},
                                 {"status", status},
                                 {"customerName", name},
                                 {"primaryPhone", phone},
                                 {"secondaryPhone", second},
                                 {"username", username},
                                 {"submittedAt", now.addDays(-daysAgo).toMSecsSinceEpoch()}};
        if (documents) {
            item["cardNumber"] = "8600 12** **** 4821";
            item["passportFrontAttachmentId"] = document(QStringLiteral("Pasport oldi"), QColor(0x33, 0x7A, 0xFF));
            item["passportBackAttachmentId"] = document(QStringLiteral("Pasport orqasi"), QColor(0x33, 0x7A, 0xFF));
            item["cardAttachmentId"] = document(QStringLiteral("Plastik"), QColor(0x04, 0x78, 0x57));
        }
        book.verifications.push_back(std::move(item));
    };
    verification("verification-1", "PENDING", "Aziza Karimova", "+998 90 111 22 33", "+998 93 444 55 66", "aziza_k", 0, true);
    verification("verification-2", "PENDING", "Sherzod Ergashev", "+998 97 700 10 20", "", "", 1, true);
    verification("verification-3", "PENDING", "Madina Yusupova", "+998 99 321 45 67", "+998 90 765 43 21", "madina", 2,
                 false);
    verification("verification-4", "APPROVED", "Rustam Aliyev", "+998 91 222 33 44", "+998 94 555 66 77", "rustam", 5,
                 true);
    verification("verification-5", "REJECTED", "Kamola Nazarova", "+998 95 808 90 10", "", "kamola", 7, true);
    book.verifications.back().get_object()["rejectionReason"] = "Pasport rasmi aniq ko‘rinmayapti";

    serve("GET", QStringLiteral("market/credit-verifications/admin"), [this, &book](const Call& call) {
        if (call.request.queryValue(QStringLiteral("businessId")) != m_shop.businessId)
            return careRefused(403, "Biznes topilmadi");
        const QString status = call.request.queryValue(QStringLiteral("status"));
        const QString query = call.request.queryValue(QStringLiteral("query")).trimmed();
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        const int size = std::clamp(call.request.queryValue(QStringLiteral("size")).toInt(), 1, 100);
        boost::json::array matching;
        for (const boost::json::value& entry : book.verifications) {
            const boost::json::object& item = entry.get_object();
            if (!status.isEmpty() && careField(item, "status") != status)
                continue;
            if (!query.isEmpty() && !careField(item, "customerName").contains(query, Qt::CaseInsensitive) &&
                !careField(item, "primaryPhone").remove(u' ').contains(QString(query).remove(u' ')))
                continue;
            matching.push_back(entry);
        }
        const qint64 total = static_cast<qint64>(matching.size());
        const qint64 pages = (total + size - 1) / size;
        boost::json::array items;
        for (qint64 i = qint64(page) * size; i < std::min<qint64>(total, qint64(page + 1) * size); ++i)
            items.push_back(matching[static_cast<std::size_t>(i)]);
        return FakeResponse::json(200, boost::json::value(boost::json::object{
                                           {"items", std::move(items)}, {"page", page}, {"totalPages", pages}}));
    });
    serve("POST", QStringLiteral("market/credit-verifications/") + segment + QStringLiteral("/review"),
          [this, &book](const Call& call) {
              const std::optional<boost::json::object> body = careBody(call.request);
              const QString decision = body ? careField(*body, "status") : QString();
              if (!body || careField(*body, "businessId") != m_shop.businessId ||
                  (decision != u"APPROVED" && decision != u"REJECTED"))
                  return careRefused(400, "Qaror noto‘g‘ri");
              for (boost::json::value& entry : book.verifications) {
                  boost::json::object& item = entry.get_object();
                  if (careField(item, "id") != call.path[0])
                      continue;
                  if (careField(item, "status") != u"PENDING")
                      return careRefused(409, "So‘rov allaqachon ko‘rib chiqilgan");
                  item["status"] = toJsonString(decision);
                  if (body->contains("rejectionReason"))
                      item["rejectionReason"] = body->at("rejectionReason");
                  return FakeResponse::json(200, entry);
              }
              return careRefused(404, "So‘rov topilmadi");
          });

    // The push campaigns: two sent and a weekly plan.
    book.campaigns.push_back(boost::json::object{{"id", "campaign-3"},
                                                 {"title", "Juma kuningiz muborak!"},
                                                 {"message", "Har juma barcha sharbatlarga 10% chegirma."},
                                                 {"scheduleType", "WEEKLY"},
                                                 {"deliveredCount", 412},
                                                 {"categoryName", "Ichimliklar"}});
    if (!shelf.isEmpty()) {
        book.campaigns.push_back(boost::json::object{{"id", "campaign-2"},
                                                     {"title", "Yangi mahsulot keldi"},
                                                     {"message", "Do‘konimizda yangi mahsulot: birinchi buyurtmaga bepul yetkazish."},
                                                     {"scheduleType", "IMMEDIATE"},
                                                     {"deliveredCount", 186},
                                                     {"productId", toJsonString(shelf.first().productId)},
                                                     {"productName", toJsonString(shelf.first().name)}});
    }
    book.campaigns.push_back(boost::json::object{{"id", "campaign-1"},
                                                 {"title", "Navro‘z bayrami bilan!"},
                                                 {"message", "Bayram munosabati bilan butun hafta chegirmalar."},
                                                 {"scheduleType", "IMMEDIATE"},
                                                 {"deliveredCount", 173}});

    serve("GET", QStringLiteral("market/campaigns/") + segment, [this, &book](const Call& call) {
        if (call.path[0] != m_shop.businessId)
            return careRefused(404, "Biznes topilmadi");
        return FakeResponse::json(200, boost::json::value(book.campaigns));
    });
    serve("POST", QStringLiteral("market/campaigns/") + segment, [this, &book, shelf](const Call& call) {
        const std::optional<boost::json::object> body = careBody(call.request);
        if (call.path[0] != m_shop.businessId || !body)
            return careRefused(400, "So‘rov noto‘g‘ri");
        const QString title = careField(*body, "title").trimmed();
        const QString message = careField(*body, "message").trimmed();
        const QString schedule = careField(*body, "scheduleType");
        if (title.isEmpty() || message.isEmpty())
            return careRefused(400, "Sarlavha va matn kerak");
        if (schedule != u"IMMEDIATE" && schedule != u"WEEKLY")
            return careRefused(400, "Yuborish turi noto‘g‘ri");
        if (schedule == u"WEEKLY" && (careField(*body, "dayOfWeek").isEmpty() || careField(*body, "sendTime").isEmpty()))
            return careRefused(400, "Haftalik reja uchun kun va vaqt kerak");
        boost::json::object campaign{{"id", toJsonString(QStringLiteral("campaign-%1").arg(100 + book.nextId++))},
                                     {"title", toJsonString(title)},
                                     {"message", toJsonString(message)},
                                     {"scheduleType", toJsonString(schedule)},
                                     {"deliveredCount", schedule == u"WEEKLY" ? 0 : 186}};
        if (const QString productId = careField(*body, "productId"); !productId.isEmpty()) {
            campaign["productId"] = toJsonString(productId);
            for (const ProductForTradeModel& product : shelf) {
                if (product.productId == productId)
                    campaign["productName"] = toJsonString(product.name);
            }
        }
        // The demo market's own categories, as demo_online_market.cpp starts them.
        static const QHash<QString, QString> categories{{QStringLiteral("wc-1"), QStringLiteral("Ichimliklar")},
                                                        {QStringLiteral("wc-2"), QStringLiteral("Shirinliklar")}};
        if (const QString categoryId = careField(*body, "categoryId"); categories.contains(categoryId))
            campaign["categoryName"] = toJsonString(categories.value(categoryId));
        if (body->contains("imageId"))
            campaign["imageId"] = body->at("imageId");
        book.campaigns.insert(book.campaigns.begin(), campaign);
        return FakeResponse::json(200, boost::json::value(campaign));
    });
}

}  // namespace kavsar::demo
