#pragma once
// The shop's popup templates: the shop dialog with its rows of two article
// cells, and the toaster, built with the screens' widget kit and wired to the
// shop's components (shop/), its confirmation going to the dialogs' yes/no
// popup.

namespace Zavik::UI {
/// Registers the "ShopPopup" (with its "ShopItemRow" rows) and "Toaster" templates.
void RegisterShopTemplates();
} // namespace Zavik::UI
