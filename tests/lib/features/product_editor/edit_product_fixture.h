#pragma once

// What the product form's tests share: the catalogue fixture with an image repository, and
// the reference lists of a small business on the fake server.

#include "core/records/branch/branch_model.h"
#include "core/repositories/image_repository.h"
#include "features/product_editor/bloc/edit_product_bloc.h"
#include "lib/features/catalogue/catalogue_fixture.h"

#include <memory>

namespace kavsar::testing {

// The form's references are read and its product shown.
inline bool loaded(const product_editor::EditProductState& state) {
    return state.status == product_editor::EditProductStatus::success;
}

inline boost::json::object namedRecord(const char* id, const char* name) {
    return {{"id", id}, {"name", name}};
}

inline boost::json::object variantTypeRecord(const char* id, const char* name,
                                             std::initializer_list<std::pair<const char*, const char*>> values) {
    boost::json::array list;
    for (const auto& [valueId, valueName] : values)
        list.push_back(namedRecord(valueId, valueName));
    return {{"productTypeId", id}, {"name", name}, {"businessId", "biz-1"}, {"values", list}};
}

class EditProductFixture : public CatalogueFixture {
public:
    bool start(bool online = true) {
        if (!CatalogueFixture::start(online))
            return false;
        m_images = std::make_unique<ImageRepository>(storage(), settings(online));
        return true;
    }
    void stop() {
        m_images.reset();
        CatalogueFixture::stop();
    }
    ImageRepository& images() { return *m_images; }

    // Two branches, two categories, a brand, two units, two variant types and a rate.
    void serveReferenceLists(double rate = 12650.0) {
        BranchModel first;
        first.id = QStringLiteral("br-1");
        first.name = QStringLiteral("Chilonzor");
        BranchModel second;
        second.id = QStringLiteral("br-2");
        second.name = QStringLiteral("Yunusobod");
        runTask(storage().setBranches({first, second}));
        server().on("GET", QStringLiteral("/api/currency/biz-1"), okAnswer(boost::json::object{{"course", rate}}));
        server().on("GET", QStringLiteral("/api/brand/by-businessId/biz-1"),
                    okAnswer(boost::json::array{namedRecord("b-1", "Lazzat"), namedRecord("b-2", "Oila")}));
        server().on("GET", QStringLiteral("/api/category/get-parent_category_by_business_id/biz-1"),
                    okAnswer(boost::json::array{namedRecord("c-1", "Ichimlik"), namedRecord("c-2", "Non")}));
        server().on("GET", QStringLiteral("/api/measurement/get-by-business/biz-1"),
                    okAnswer(boost::json::array{namedRecord("u-1", "dona"), namedRecord("u-2", "kg")}));
        server().on("GET", QStringLiteral("/api/productType"),
                    okAnswer(boost::json::array{
                        variantTypeRecord("t-1", "Hajm", {{"v-s", "S"}, {"v-m", "M"}, {"v-l", "L"}}),
                        variantTypeRecord("t-2", "Rang", {{"v-red", "red"}, {"v-blue", "blue"}})}));
        server().route("GET", Match::Prefix, QStringLiteral("/api/category/get-child-category-by-parentId/"),
                       okAnswer(boost::json::array{}));
    }

    // Uploads answer "img-1", "img-2", ... in the order they arrive.
    void servePhotoUploads() {
        auto uploaded = std::make_shared<int>(0);
        server().on("POST", QStringLiteral("/api/attachment/upload"), [uploaded](const RecordedRequest&) {
            ++*uploaded;
            const QByteArray body = "{\"object\":{\"id\":\"img-" + QByteArray::number(*uploaded) + "\"}}";
            return FakeResponse::json(200, body);
        });
    }

private:
    std::unique_ptr<ImageRepository> m_images;
};

}  // namespace kavsar::testing
