#pragma once
// The collection book's popup template: the dialog, its header and the grid of
// region cells, built with the screens' widget kit and wired to the book's
// components (collection/).

namespace Zavik::UI {
/// Registers the "MapPieceCollectionPopup" template with the popup framework.
void RegisterCollectionTemplates();
} // namespace Zavik::UI
