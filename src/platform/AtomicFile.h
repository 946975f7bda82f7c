#pragma once
// Writing a small file whole, so that a kill at any point leaves the old file or the new one,
// never a part: the text goes to PATH.tmp beside it, which then takes the file's name in one
// rename. A kill during the write leaves at most that temporary file, which the next write
// starts over.

#include <string>
#include <string_view>

namespace Vesmora {

// Replaces the file at `path` with `contents`. False when it cannot (a missing folder, a full
// disk, a folder where the file should be), with the reason in `error`: the file at `path` is
// then as it was, and no temporary file is left behind.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error);

}  // namespace Vesmora
