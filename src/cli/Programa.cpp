#include "cli/Programa.h"

namespace tevora::cli {

std::filesystem::path pastaDoPrograma() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

} // namespace tevora::cli
