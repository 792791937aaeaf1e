#pragma once
// What the HTML export writes: the settings' letters and colours, and the cells of the shown table
// coloured by the settings' background rule, as the grid colours them.
#include "catalogue/table_view.hpp"
#include "export/html_page.hpp"
#include "settings/settings_table.hpp"

namespace orvenka {

ExportSnapshot exportSnapshot(const SettingsSnapshot &settings, const TableView &view);

} // namespace orvenka
