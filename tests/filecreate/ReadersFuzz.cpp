// Notes files and label files are picked by the user: whatever their bytes,
// the readers end, and what they give back keeps its shape.
#include "filecreate/LocationLabelFile.h"
#include "filecreate/NotesFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto notes = filecreate::ParseNotesText(text)) {
        if (notes->size() > filecreate::kNoteCount)
            std::abort();
        for (const auto& n : *notes)
            if (n.empty() || n[0] < 'A' || n[0] > 'P' || n.find('\n') != std::string::npos)
                std::abort();
    }
    for (const auto& label : filecreate::ParseLocationLabels(text))
        if (label.find('"') != std::string::npos || label.find('\n') != std::string::npos)
            std::abort();
    return 0;
}
