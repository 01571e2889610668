#pragma once

// The search of a branch's products that the stock-taking and write-off screens run from their
// search box, and what they are told of it.

#include <boost/json/object.hpp>

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::stock {

struct ProductSearchSteps {
    // A failure or "nothing found", in the screen's words (Uzbek source texts).
    std::function<void(const QString&)> say;
    // The one product found.
    std::function<void(const QList<boost::json::object>&)> one;
    // The products to choose among.
    std::function<void(const QList<boost::json::object>&)> many;
};

// Searches the products of `branchId` for `text` with the stored token; while `screen` lives
// it is told "❌ Token topilmadi!", "⚠️ Qidirishda xatolik yuz berdi" or "❌ Mahsulot topilmadi",
// else handed what was found. An answer that is no usable one tells nothing.
QCoro::Task<void> searchForScreen(QPointer<QObject> screen, ApiClient& client, QString branchId, QString text,
                                  ProductSearchSteps steps);

}  // namespace kavsar::stock
