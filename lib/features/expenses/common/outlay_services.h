#pragma once

namespace kavsar {
class ApiClient;
class ImageRepository;
class OutlayRepository;
class Tr;
class UserRepository;
namespace sozlamalar {
class NumberFormatStore;
}
}  // namespace kavsar

namespace kavsar::outlays {

// What the expense pages and dialogs are built from; every object belongs to the application
// and outlives them.
struct OutlayServices {
    ApiClient& client;
    OutlayRepository& outlays;
    UserRepository& users;
    ImageRepository& images;
    const Tr& tr;
    const sozlamalar::NumberFormatStore& formats;
};

}  // namespace kavsar::outlays
