#pragma once

// What the HR pages' tests share: a client over the fake server, the interface texts, the
// pictures, and other areas' pages as labels naming them.

#include "support/http/client_fixture.h"

#include "features/staff/widgets/hr_services.h"
#include "kit/images/image_source.h"

#include <QLabel>

#include <memory>

namespace kavsar::testing {

class StaffFixture : public ShellFixture {
public:
    StaffFixture()
        : images(std::make_unique<ImageSource>(
              [this](QString path, ImageProgress) { return client->downloadFile(std::move(path)); })) {}

    staff::HrServices services() {
        return {*client, *tr, *images,
                [this](const QString& pageName, const staff::PageArguments& arguments, const QString&) {
                    openedPages.append({pageName, arguments});
                    auto label = std::make_unique<QLabel>(pageName);
                    label->setObjectName(QStringLiteral("otherPage"));
                    return label;
                }};
    }

    std::unique_ptr<ImageSource> images;
    QList<std::pair<QString, staff::PageArguments>> openedPages;
};

}  // namespace kavsar::testing
