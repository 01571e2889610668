// The demo shop's delivery regions: one region with two sub-regions around Tashkent whose
// boundaries are polygons in well-known text. What the program adds, renames or deletes is
// kept.

#include "demo_server.h"

#include "toolkit/json/json.h"

namespace kavsar::demo {

struct DemoServer::RegionBook {
    struct Part {
        QString id;
        QString name;
        QString boundary;
    };
    struct Area {
        QString id;
        QString name;
        QString branchId;
        QList<Part> parts;
    };
    QList<Area> regions;
    int nextId = 1;

    QString newId(const char* prefix) { return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(nextId++); }
    Part* part(const QString& id) {
        for (Area& region : regions) {
            for (Part& found : region.parts) {
                if (found.id == id)
                    return &found;
            }
        }
        return nullptr;
    }
};

namespace {

using testing::FakeResponse;

FakeResponse regionOk(int status, boost::json::value object) {
    return FakeResponse::json(
        status, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse regionRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

// The "name" of a body, when it has a text one.
std::optional<QString> nameOf(const testing::RecordedRequest& request) {
    try {
        const boost::json::value body = request.json();
        const boost::json::value* name = body.is_object() ? body.as_object().if_contains("name") : nullptr;
        if (name && name->is_string())
            return toolkit::json::toQString(name->as_string());
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

void DemoServer::installRegionRoutes() {
    m_regions = std::make_shared<RegionBook>();
    RegionBook& book = *m_regions;
    book.regions = {
        {book.newId("region"),
         QStringLiteral("Toshkent shahri"),
         QStringLiteral("branch-1"),
         {{book.newId("sub"), QStringLiteral("Chilonzor"),
           QStringLiteral("POLYGON ((69.17 41.26, 69.23 41.26, 69.23 41.30, 69.17 41.30, 69.17 41.26))")},
          {book.newId("sub"), QStringLiteral("Yunusobod"),
           QStringLiteral("POLYGON ((69.26 41.34, 69.32 41.34, 69.32 41.39, 69.26 41.39, 69.26 41.34))")}}}};

    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("regions/dto/with-subregions/") + segment, [this](const Call&) {
        boost::json::array list;
        for (const RegionBook::Area& region : m_regions->regions) {
            boost::json::array parts;
            for (const RegionBook::Part& part : region.parts)
                parts.push_back(boost::json::object{{"id", toolkit::json::toJsonString(part.id)},
                                                    {"name", toolkit::json::toJsonString(part.name)},
                                                    {"boundary", toolkit::json::toJsonString(part.boundary)}});
            list.push_back(boost::json::object{{"id", toolkit::json::toJsonString(region.id)},
                                               {"name", toolkit::json::toJsonString(region.name)},
                                               {"branchId", toolkit::json::toJsonString(region.branchId)},
                                               {"subRegions", std::move(parts)}});
        }
        return FakeResponse::json(200, boost::json::value(std::move(list)));
    });
    serve("POST", QStringLiteral("regions/regions"), [this](const Call& call) {
        const std::optional<QString> name = nameOf(call.request);
        if (!name)
            return regionRefused(400, "Nomi kerak");
        m_regions->regions.append({m_regions->newId("region"), *name, QString(), {}});
        return regionOk(201, toolkit::json::toJsonString(m_regions->regions.last().id));
    });
    serve("PUT", QStringLiteral("regions/regions/") + segment, [this](const Call& call) {
        const std::optional<QString> name = nameOf(call.request);
        for (RegionBook::Area& region : m_regions->regions) {
            if (region.id == call.path[0] && name) {
                region.name = *name;
                return regionOk(200, nullptr);
            }
        }
        return regionRefused(name ? 404 : 400, "Hudud topilmadi");
    });
    serve("DELETE", QStringLiteral("regions/") + segment, [this](const Call& call) {
        const qsizetype removed =
            m_regions->regions.removeIf([&call](const RegionBook::Area& region) { return region.id == call.path[0]; });
        return removed ? regionOk(200, nullptr) : regionRefused(404, "Hudud topilmadi");
    });
    serve("POST", QStringLiteral("sub-regions/region/") + segment, [this](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
        }
        const boost::json::object* object = body.if_object();
        const boost::json::value* boundary = object ? object->if_contains("boundary") : nullptr;
        const std::optional<QString> name = nameOf(call.request);
        if (!name || !boundary || !boundary->is_string())
            return regionRefused(400, "Nomi va chegarasi kerak");
        for (RegionBook::Area& region : m_regions->regions) {
            if (region.id == call.path[0]) {
                region.parts.append({m_regions->newId("sub"), *name, toolkit::json::toQString(boundary->as_string())});
                return regionOk(201, toolkit::json::toJsonString(region.parts.last().id));
            }
        }
        return regionRefused(404, "Hudud topilmadi");
    });
    serve("GET", QStringLiteral("sub-regions/") + segment, [this](const Call& call) {
        const RegionBook::Part* part = m_regions->part(call.path[0]);
        if (!part)
            return regionRefused(404, "Kichik hudud topilmadi");
        return regionOk(200, boost::json::object{{"id", toolkit::json::toJsonString(part->id)},
                                                 {"name", toolkit::json::toJsonString(part->name)},
                                                 {"boundary", toolkit::json::toJsonString(part->boundary)}});
    });
    serve("PUT", QStringLiteral("sub-regions/") + segment, [this](const Call& call) {
        RegionBook::Part* part = m_regions->part(call.path[0]);
        const std::optional<QString> name = nameOf(call.request);
        if (!part || !name)
            return regionRefused(part ? 400 : 404, "Kichik hudud topilmadi");
        part->name = *name;
        return regionOk(200, nullptr);
    });
    serve("DELETE", QStringLiteral("sub-regions/") + segment, [this](const Call& call) {
        for (RegionBook::Area& region : m_regions->regions) {
            if (region.parts.removeIf([&call](const RegionBook::Part& part) { return part.id == call.path[0]; }))
                return regionOk(200, nullptr);
        }
        return regionRefused(404, "Kichik hudud topilmadi");
    });
}

QList<std::pair<QString, QString>> DemoServer::subRegionBoundaries() const {
    QList<std::pair<QString, QString>> boundaries;
    for (const RegionBook::Area& region : m_regions->regions) {
        for (const RegionBook::Part& part : region.parts)
            boundaries.append({part.name, part.boundary});
    }
    return boundaries;
}

}  // namespace kavsar::demo
