#pragma once
// A file's bytes, whole: what the tests compare after a run.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tevora::teste {

inline std::string ConteudoDe(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace tevora::teste
