// The demo shop's label scales and receipt headers: one scale at the counter of the first
// branch (the fake scale on 127.0.0.1), the products the program wrote to each scale, the
// branches' receipt headers and the attachments (logos) uploaded for them.

#include "demo_server.h"

#include "core/records/image/image_model.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QRegularExpression>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using testing::Match;
using testing::RecordedRequest;
using toolkit::json::Reader;

FakeResponse scaleOk(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse scaleRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

std::optional<boost::json::object> scaleBodyOf(const RecordedRequest& request) {
    try {
        boost::json::value body = request.json();
        if (body.is_object())
            return body.get_object();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The file name and content of the multipart field "file".
std::optional<std::pair<QString, QByteArray>> uploadedFile(const RecordedRequest& request) {
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return std::nullopt;
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray& body = request.body;
    static const QRegularExpression name(QStringLiteral("name=\"file\"; filename=\"([^\"]*)\""));
    const QRegularExpressionMatch match = name.match(QString::fromUtf8(body.left(4096)));
    const qsizetype start = body.indexOf("\r\n\r\n");
    const qsizetype end = body.indexOf("\r\n--" + boundary, start);
    if (!match.hasMatch() || start < 0 || end < 0)
        return std::nullopt;
    return std::pair{match.captured(1), body.mid(start + 4, end - start - 4)};
}

}  // namespace

boost::json::object DemoServer::scaleJson(const settings::ScaleModel& scale) const {
    settings::ScaleModel shown = scale;
    shown.productCount = 0;
    for (const settings::ScaleProductRecord& record : m_scaleProducts)
        shown.productCount += record.scaleId == scale.id.value_or(QString()) ? 1 : 0;
    if (const BranchModel* where = branch(scale.branchId))
        shown.branchName = where->name;
    return shown.toJson();
}

void DemoServer::installScaleRoutes() {
    settings::ScaleModel counter;
    counter.id = QStringLiteral("scale-1");
    counter.name = QStringLiteral("Kassadagi tarozi");
    counter.ipAddress = m_fakeScale.address();
    counter.port = m_fakeScale.port();
    counter.prefix = m_shop.scalePrefix;
    counter.branchId = m_shop.branches.first().id;
    counter.businessId = m_shop.businessId;
    m_scales << counter;

    const QString segment = QStringLiteral("([^/]+)");
    const auto readScale = [this](const boost::json::object& body, settings::ScaleModel& scale) {
        const Reader in(body);
        scale.name = in.text("name");
        scale.ipAddress = in.text("ipAddress");
        scale.port = static_cast<int>(in.integer("port", 1111));
        scale.prefix = in.text("prefix", QStringLiteral("29"));
        scale.branchId = in.text("branchId");
        scale.businessId = in.text("businessId");
        return !scale.name.isEmpty() && !scale.ipAddress.isEmpty() && branch(scale.branchId);
    };
    serve("GET", QStringLiteral("scales"), [this](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        boost::json::array list;
        for (const settings::ScaleModel& scale : m_scales) {
            if (branchId.isEmpty() || scale.branchId == branchId)
                list.push_back(scaleJson(scale));
        }
        return scaleOk(list);
    });
    serve("POST", QStringLiteral("scales"), [this, readScale](const Call& call) {
        const std::optional<boost::json::object> body = scaleBodyOf(call.request);
        settings::ScaleModel scale;
        if (!body || !readScale(*body, scale))
            return scaleRefused(400, "Tarozi ma'lumotlari to'liq emas");
        scale.id = QStringLiteral("scale-%1").arg(++m_nextId);
        m_scales << scale;
        return scaleOk(scaleJson(scale));
    });
    serve("PUT", QStringLiteral("scales/") + segment, [this, readScale](const Call& call) {
        const std::optional<boost::json::object> body = scaleBodyOf(call.request);
        for (settings::ScaleModel& scale : m_scales) {
            if (scale.id != call.path[0])
                continue;
            settings::ScaleModel changed = scale;
            if (!body || !readScale(*body, changed))
                return scaleRefused(400, "Tarozi ma'lumotlari to'liq emas");
            scale = changed;
            return scaleOk(scaleJson(scale));
        }
        return scaleRefused(404, "Tarozi topilmadi");
    });
    serve("DELETE", QStringLiteral("scales/") + segment, [this](const Call& call) {
        const qsizetype removed =
            m_scales.removeIf([&](const settings::ScaleModel& scale) { return scale.id == call.path[0]; });
        m_scaleProducts.removeIf(
            [&](const settings::ScaleProductRecord& record) { return record.scaleId == call.path[0]; });
        return removed ? scaleOk(nullptr) : scaleRefused(404, "Tarozi topilmadi");
    });

    // A record as the server shows it: the product's current name and price in the scale's
    // branch, and whether that price differs from the one last sent.
    const auto shownRecord = [this](settings::ScaleProductRecord record) {
        for (const settings::ScaleModel& scale : m_scales) {
            if (scale.id == record.scaleId)
                record = record.withScale(scale);
        }
        for (const settings::ScaleModel& scale : m_scales) {
            if (scale.id != record.scaleId)
                continue;
            for (const ProductForTradeModel& product : m_shop.products.value(scale.branchId)) {
                if (product.productId == record.productId) {
                    record.productName = product.name;
                    record.barcode = product.barcode;
                    record.currentPrice = product.salePrice;
                }
            }
        }
        record.priceChanged = record.currentPrice != record.sentPrice;
        boost::json::object json = record.toJson();
        json.erase("lastSentAt");
        if (record.lastSentAt)
            json["lastSentAt"] = boost::json::string(record.lastSentAt->toString(Qt::ISODate).toStdString());
        return json;
    };
    serve("GET", QStringLiteral("scales/") + segment + QStringLiteral("/products"), [this, shownRecord](const Call& call) {
        boost::json::array list;
        for (const settings::ScaleProductRecord& record : m_scaleProducts) {
            if (record.scaleId == call.path[0])
                list.push_back(shownRecord(record));
        }
        return scaleOk(list);
    });
    serve("GET", QStringLiteral("scales/products/by-product/") + segment, [this, shownRecord](const Call& call) {
        boost::json::array list;
        for (const settings::ScaleProductRecord& record : m_scaleProducts) {
            if (record.productId == call.path[0])
                list.push_back(shownRecord(record));
        }
        return scaleOk(list);
    });
    const auto saveRecord = [this, shownRecord](const Call& call, std::optional<QString> recordId) {
        const std::optional<boost::json::object> body = scaleBodyOf(call.request);
        const auto scale = std::find_if(m_scales.begin(), m_scales.end(),
                                        [&](const settings::ScaleModel& s) { return s.id == call.path[0]; });
        if (!body || scale == m_scales.end())
            return scaleRefused(404, "Tarozi topilmadi");
        const Reader in(*body);
        settings::ScaleProductRecord record;
        if (recordId) {
            const auto found = std::find_if(m_scaleProducts.begin(), m_scaleProducts.end(),
                                            [&](const settings::ScaleProductRecord& r) { return r.id == *recordId; });
            if (found == m_scaleProducts.end())
                return scaleRefused(404, "Yozuv topilmadi");
            record = *found;
        } else {
            record.id = QStringLiteral("scale-product-%1").arg(++m_nextId);
            record.scaleId = *scale->id;
        }
        record.productId = in.text("productId");
        record.productTypePriceId = in.optional<QString>("productTypePriceId");
        record.plu = static_cast<int>(in.integer("plu"));
        record.itemCode = static_cast<int>(in.integer("itemCode"));
        record.sentPrice = in.decimal("sentPrice");
        record.lastSentAt = QDateTime::currentDateTimeUtc();
        // One record per PLU slot: a slot written anew replaces what the server had there.
        m_scaleProducts.removeIf([&](const settings::ScaleProductRecord& r) {
            return r.scaleId == record.scaleId && r.plu == record.plu && r.id != record.id;
        });
        bool replaced = false;
        for (settings::ScaleProductRecord& kept : m_scaleProducts) {
            if (kept.id == record.id) {
                kept = record;
                replaced = true;
            }
        }
        if (!replaced)
            m_scaleProducts << record;
        return scaleOk(shownRecord(record));
    };
    serve("POST", QStringLiteral("scales/") + segment + QStringLiteral("/products"),
          [saveRecord](const Call& call) { return saveRecord(call, std::nullopt); });
    serve("PUT", QStringLiteral("scales/") + segment + QStringLiteral("/products/") + segment,
          [saveRecord](const Call& call) { return saveRecord(call, call.path[1]); });

    serve("GET", QStringLiteral("invoice/") + segment, [this](const Call& call) {
        if (!branch(call.path[0]))
            return scaleRefused(404, "Filial topilmadi");
        const auto found = m_receiptHeaders.constFind(call.path[0]);
        return scaleOk(found == m_receiptHeaders.constEnd() ? boost::json::value(nullptr) : boost::json::value(*found));
    });
    serve("PUT", QStringLiteral("invoice/") + segment, [this](const Call& call) {
        std::optional<boost::json::object> body = scaleBodyOf(call.request);
        if (!body || !branch(call.path[0]))
            return scaleRefused(400, "Chek ma'lumotlari noto'g'ri");
        if (!body->contains("id"))
            (*body)["id"] = boost::json::string(QStringLiteral("invoice-%1").arg(++m_nextId).toStdString());
        m_receiptHeaders.insert(call.path[0], *body);
        return scaleOk(*body);
    });
    serve("POST", QStringLiteral("attachment/upload"), [this](const Call& call) {
        const std::optional<std::pair<QString, QByteArray>> file = uploadedFile(call.request);
        if (!file || file->second.isEmpty())
            return scaleRefused(400, "Fayl topilmadi");
        ImageModel stored;
        stored.id = QStringLiteral("attachment-%1").arg(++m_nextId);
        stored.createdAt = stored.updateAt = QDateTime::currentMSecsSinceEpoch();
        stored.fileOriginalName = file->first;
        stored.size = file->second.size();
        stored.contentType = QStringLiteral("image/*");
        m_attachments.insert(stored.id, file->second);
        return scaleOk(stored.toJson());
    });
    // Pictures are fetched without the token.
    m_http.route("GET", Match::Regex, QStringLiteral("^/api/attachment/download/([^/]+)$"),
                 [this](const RecordedRequest& request) {
                     const QString id = request.path.section(u'/', -1);
                     const auto found = m_attachments.constFind(id);
                     if (found == m_attachments.constEnd())
                         return scaleRefused(404, "Fayl topilmadi");
                     return FakeResponse::text(200, *found, "application/octet-stream");
                 });
}

}  // namespace kavsar::demo
