#pragma once
// The set of visible tool bars ToolBar1..ToolBar6 as the digits of their numbers.
#include <array>
#include <string>
#include <string_view>

namespace orvenka {

using PanelVisibility = std::array<bool, 6>; // index 0 is ToolBar1

// Ascending digits, nothing between them: "123456" when all are visible, "" when none is.
std::string formatVisiblePanels(const PanelVisibility &visible);

// A tool bar is visible exactly when its digit occurs anywhere in the text.
PanelVisibility parseVisiblePanels(std::string_view text);

} // namespace orvenka
