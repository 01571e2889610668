#pragma once

// What every HR page is made with: the shared client, the interface texts, the stored
// pictures, and the way to the pages and dialogs of other areas, which are opened by their
// registered names.

#include <QMap>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kavsar {
class ApiClient;
class ImageSource;
class SessionDrafts;
class Tr;
}  // namespace kavsar

namespace kavsar::staff {

// Arguments of a page of another area by name ("businessId", "userId", "employeeId", ...).
using PageArguments = QMap<QString, QString>;

struct HrServices {
    ApiClient& client;
    Tr& tr;
    ImageSource& images;
    // A page of another area built by its registered name (its placeholder when that area is
    // not in this build), titled `title`.
    std::function<std::unique_ptr<QWidget>(const QString& pageName, const PageArguments& arguments,
                                           const QString& title)>
        page;
    // Where the forms' typed input outlives a session the server ends; none keeps nothing.
    SessionDrafts* sessionDrafts = nullptr;
};

}  // namespace kavsar::staff
