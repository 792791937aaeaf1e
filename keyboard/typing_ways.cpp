#include "keyboard/typing_ways.hpp"

#include <cstdlib>

namespace orvenka::keyboard {

std::string composeLocale()
{
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char *value = std::getenv(name); value && *value)
            return value;
    return "C";
}

TypingWays::TypingWays(std::string locale, const CodePages &pages) : locale_(std::move(locale)), pages_(&pages) {}

xkb_keymap *TypingWays::keymap(const LayoutName &name)
{
    auto found = keymaps_.find(name);
    if (found == keymaps_.end())
        found = keymaps_.emplace(name, Keymap::compile(name.layout, name.variant)).first;
    return found->second ? found->second->get() : nullptr;
}

const std::string &TypingWays::composeFile()
{
    composeTable();
    return composeFile_;
}

const ComposeTable *TypingWays::composeTable()
{
    if (!composeLoaded_) {
        composeLoaded_ = true;
        composeFile_ = composeFilePath(locale_);
        if (!composeFile_.empty())
            compose_ = ComposeTable::load(composeFile_, locale_);
        if (!compose_)
            composeFile_.clear();
    }
    return compose_ ? &*compose_ : nullptr;
}

TypingAnswer TypingWays::answer(char32_t character, xkb_keymap *keymap, xkb_layout_index_t layout)
{
    const ComposeTable *table = composeTable();
    TypingAnswer answer;
    if (keymap)
        answer.keyWay = findKeyWay(keymap, character, table ? table->get() : nullptr, layout);
    if (table)
        answer.composeSequences = table->sequencesFor(character);
    answer.altCodes = windowsAltCodes(character, *pages_);
    return answer;
}

} // namespace orvenka::keyboard
