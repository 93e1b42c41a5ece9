#pragma once
// The data folder the benchmark tools read reference codes from: the one given, else DADOS/
// beside the executable or one folder up (the build tree keeps the tools in bench/).

#include "store/Referencias.h"

#include <filesystem>
#include <iostream>
#include <memory>

namespace tevora::bench {

inline std::filesystem::path pastaDeDados(const std::filesystem::path& dada) {
    if (!dada.empty()) return dada;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (const auto& p : {exe / "DADOS", exe.parent_path() / "DADOS"})
        if (std::filesystem::is_directory(p, ec)) return p;
    return {};
}

// The reference tables of the folder, or nothing (the tools then use codes they know).
inline std::unique_ptr<store::TdmTevora> carregaReferencias(const std::filesystem::path& pasta) {
    if (pasta.empty()) return nullptr;
    try {
        return std::make_unique<store::TdmTevora>(pasta);
    } catch (const std::exception& e) {
        std::cerr << "aviso: tabelas de referência de " << pasta << " não lidas: " << e.what() << "\n";
        return nullptr;
    }
}

} // namespace tevora::bench
