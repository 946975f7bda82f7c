/*
 * Holds one product as plain values compared member by member. An absent text and an empty one are
 * different values in that comparison.
 */
#pragma once
// A shop product. No table fills it yet.

#include <optional>
#include <string>

namespace Vesmora {

struct ShopData {
  int Id = 0;
  std::optional<std::string> ProductId;  // store product id
  std::optional<std::string> Prop;
  std::optional<std::string> PropCount;
  int CoinCount = 0;

  ShopData() = default;
  // The texts are taken by value and moved, so a caller passing temporaries pays for no string
  // copy.
  ShopData(int id, std::optional<std::string> productId, std::optional<std::string> prop,
           std::optional<std::string> propCount, int coinCount)
      : Id(id),
        ProductId(std::move(productId)),
        Prop(std::move(prop)),
        PropCount(std::move(propCount)),
        CoinCount(coinCount) {}

  friend bool operator==(const ShopData&, const ShopData&) = default;
};

}  // namespace Vesmora
