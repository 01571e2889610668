#pragma once

// What the demo shop's manufacturing holds (demo_manufacture.cpp keeps it), shared with the
// production report (demo_reports_production.cpp), which reads its runs.

#include "demo_server.h"

#include "core/records/manufacturing/content_upload_model.h"
#include "core/records/manufacturing/cost_type_model.h"
#include "core/records/manufacturing/production_upload.h"

#include <boost/json.hpp>

namespace kavsar::demo {

struct DemoServer::ManufactureBook {
    QList<GetLessProduct> costTypes;
    int nextId = 1;
    struct Recipe {
        QString id;
        qint64 createdAt = 0;
        ContentUploadModel body;
    };
    QList<Recipe> recipes;
    struct Run {
        QString id;
        qint64 createdAt = 0;
        ProductionUploadModel body;
    };
    // Newest first, as the server lists them.
    QList<Run> runs;
    // The production requests' statuses and who may do what in each, saved whole.
    boost::json::object workflow{{"statuses", boost::json::array{}}, {"transitions", boost::json::array{}}};
    // The production requests as the server lists them, each with its "statusId" and "branchId".
    QList<boost::json::object> requests;
};

}  // namespace kavsar::demo
