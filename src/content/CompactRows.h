#pragma once
// The compact rows text, the one-line form of a board: ";" between rows, "," between the
// entries of a row, top layer first ("0,1,2;3,,4" is [0,1,2],[3,4]).

#include <string>
#include <string_view>

#include "content/BoardRows.h"
#include "content/Expected.h"

namespace Vesmora {

// Every ";"-piece is a row, even an empty one (so "" is one empty row and a trailing ";" adds
// an empty last row); empty items between commas are skipped; every other item is a decimal
// 32-bit integer with an optional sign and surrounding white space. A bad item fails the whole
// parse with a message naming the item, its row and position (both from 0) and its byte offset.
Expected<BoardRows> ParseCompactRows(std::string_view text);

// The compact text of present rows ("" for absent rows, which then read back as one empty row).
std::string FormatCompactRows(const BoardRows& rows);

}  // namespace Vesmora
