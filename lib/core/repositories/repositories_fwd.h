#pragma once

// The repositories that containers and services take by reference, declared once so their
// headers need not each repeat the names they hold.

namespace kavsar {
class CustomerRepository;
class DeliveryRepository;
class ImageRepository;
class ManufactureRepository;
class OutlayRepository;
class ProductRepository;
class PurchaseRepository;
class SupplierRepository;
class TradeRepository;
class UnitRepository;
class UserRepository;
class WebCategoryRepository;
}  // namespace kavsar
