#pragma once
// What the application object needs before the first window: title, icon and font substitutes.

namespace orvenka {

void setUpApplication();

} // namespace orvenka
