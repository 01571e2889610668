// The demo shop's manufacturing: the cost types of each branch, paged as the server pages
// them. What the program writes is kept.

#include "demo_server.h"

#include "models/manufacture/cost_type_model.h"
#include "toolkit/json/json.h"

namespace kavsar::demo {

struct DemoServer::ManufactureBook {
    QList<GetLessProduct> costTypes;
    int nextId = 1;
};

namespace {

using testing::FakeResponse;
using toolkit::json::Reader;

FakeResponse manufactureOk(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse manufactureRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

// The cost type a body names; none for a body that is not one.
std::optional<GetLessProduct> costTypeOf(const testing::RecordedRequest& request) {
    try {
        const GetLessProduct costType = GetLessProduct::fromJson(request.json());
        if (costType.name.isEmpty() || costType.branchId.isEmpty())
            return std::nullopt;
        return costType;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void DemoServer::installManufactureRoutes() {
    m_manufacture = std::make_shared<ManufactureBook>();
    for (const BranchModel& place : m_shop.branches) {
        for (const char* name : {"Elektr energiyasi", "Gaz", "Qadoqlash", "Ish haqi", "Transport"})
            m_manufacture->costTypes.append(
                {QStringLiteral("cost-%1").arg(m_manufacture->nextId++), QString::fromUtf8(name), place.id});
    }
    auto ofBranch = [this](const QString& branchId) {
        QList<GetLessProduct> found;
        for (const GetLessProduct& costType : m_manufacture->costTypes) {
            if (costType.branchId == branchId)
                found.append(costType);
        }
        return found;
    };
    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("cost-type/get-by-branch-pageable/") + segment, [ofBranch](const Call& call) {
        const QList<GetLessProduct> all = ofBranch(call.path[0]);
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        CostTypeModel model;
        model.totalItem = all.size();
        model.getLessProduct = all.mid(qsizetype(page) * size, size);
        model.totalPage = (all.size() + size - 1) / size;
        model.currentPage = page;
        return manufactureOk(model.toJson());
    });
    serve("GET", QStringLiteral("cost-type/get-by-branch/") + segment, [ofBranch](const Call& call) {
        boost::json::array list;
        for (const GetLessProduct& costType : ofBranch(call.path[0]))
            list.push_back(costType.toJson());
        return manufactureOk(list);
    });
    serve("POST", QStringLiteral("cost-type"), [this](const Call& call) {
        std::optional<GetLessProduct> costType = costTypeOf(call.request);
        if (!costType || !branch(costType->branchId))
            return manufactureRefused(400, "Nom va filial kerak");
        costType->id = QStringLiteral("cost-%1").arg(m_manufacture->nextId++);
        m_manufacture->costTypes.append(*costType);
        return manufactureOk(costType->toJson());
    });
    serve("PUT", QStringLiteral("cost-type/") + segment, [this](const Call& call) {
        const std::optional<GetLessProduct> changed = costTypeOf(call.request);
        if (!changed || !branch(changed->branchId))
            return manufactureRefused(400, "Nom va filial kerak");
        for (GetLessProduct& stored : m_manufacture->costTypes) {
            if (stored.id == call.path[0]) {
                stored = stored.copyWith({.name = changed->name, .branchId = changed->branchId});
                return manufactureOk(stored.toJson());
            }
        }
        return manufactureRefused(404, "Xarajat turi topilmadi");
    });
    serve("DELETE", QStringLiteral("cost-type/") + segment, [this](const Call& call) {
        const qsizetype removed = m_manufacture->costTypes.removeIf(
            [&call](const GetLessProduct& costType) { return costType.id == call.path[0]; });
        return removed ? manufactureOk(nullptr) : manufactureRefused(404, "Xarajat turi topilmadi");
    });
}

}  // namespace kavsar::demo
