#include "product_fixture.h"

#include <cstdio>
#include <random>

namespace bench {

std::string productArrayJson(std::size_t targetBytes) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> price(1000, 900000);
    std::uniform_int_distribution<int> amount(0, 5000);
    static const char* const names[] = {"Non \\\"Oq\\\" 500 g", "Sut 1 l",    "Shakar",         "Guruch lazer",
                                        "Choy ko'k 100 g",      "Go'sht mol", "Yog' paxta 5 l", "Olma"};
    static const char* const units[] = {"dona", "kg", "litr", "qop"};

    std::string out = "[";
    char buffer[1024];
    for (int i = 0; out.size() < targetBytes; ++i) {
        const int buy = price(random);
        const int sale = buy + buy / 5;
        const int n = std::snprintf(
            buffer, sizeof buffer,
            "%s{\"productId\":\"6f1c%08x-2b7d-4e0a-9c55-%012d\",\"productTypePriceId\":\"p%d\","
            "\"type\":\"%s\",\"name\":\"%s %d\",\"barcode\":\"%013lld\",\"buyPrice\":%d.0,"
            "\"salePrice\":%d.0,\"buyPriceDollar\":%.2f,\"buyDollar\":false,\"salePriceDollar\":%.2f,"
            "\"saleDollar\":false,\"grossPrice\":%d.5,\"grossPriceDollar\":%.3f,\"amount\":%d,"
            "\"profitPercent\":20.0,\"measurementName\":\"%s\",\"minQuantity\":%d,"
            "\"photoId\":%s,\"categoryId\":\"c%d\"}",
            i == 0 ? "" : ",", static_cast<unsigned>(i), i, i, i % 7 == 0 ? "VARIANT" : "SINGLE", names[i % 8], i,
            4780000000000LL + i, buy, sale, buy / 12650.0, sale / 12650.0, sale - 1, sale / 12650.0, amount(random),
            units[i % 4], i % 10, i % 3 == 0 ? "null" : "\"a1b2c3\"", i % 40);
        out.append(buffer, static_cast<std::size_t>(n));
    }
    out += "]";
    return out;
}

}  // namespace bench
