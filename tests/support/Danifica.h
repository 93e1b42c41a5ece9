#pragma once
// A file damaged as a bad sector or a stray write leaves it: noise over part of its bytes.

#include <filesystem>
#include <fstream>
#include <random>

namespace tevora::teste {

// 4 KB of noise written over the middle of the file.
inline void DanificaOMeio(const std::filesystem::path& arquivo) {
    std::fstream f(arquivo, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(arquivo) / 2));
    std::mt19937 ruido(4096);
    for (int i = 0; i < 4096; ++i) f.put(static_cast<char>(ruido() & 0xFF));
}

} // namespace tevora::teste
