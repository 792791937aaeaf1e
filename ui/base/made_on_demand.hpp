#pragma once
// A window part made when first asked for, so that a start that never uses it does not pay for it, and
// kept from then on with what it holds.
#include <utility>

namespace orvenka {

// `part` made from `arguments` when it is still null; the part itself.
template <typename Part, typename... Arguments>
Part *madeOnDemand(Part *&part, Arguments &&...arguments)
{
    if (!part)
        part = new Part(std::forward<Arguments>(arguments)...);
    return part;
}

} // namespace orvenka
