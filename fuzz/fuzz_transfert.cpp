/*
 * Parses the input as transfer text and traps unless it gives exactly one of a page and an error,
 * each row of a page having one cell per symbol.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "transfer/LectureTransfert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto r = movanu::LitTexteTransfert(std::string_view(reinterpret_cast<const char*>(data), size));
    // Either a page or a reason, never both or neither.
    if (r.page.has_value() == !r.erreur.empty()) {
        __builtin_trap();
    }
    if (r.page) {
        for (const auto& l : r.page->lignes) {
            if (l.size() != r.page->symboles.size()) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
