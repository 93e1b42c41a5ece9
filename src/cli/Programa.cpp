#include "cli/Programa.h"

#include <ctime>
#include <iostream>

namespace tevora::cli {

std::filesystem::path pastaDoPrograma() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

int UsoErrado(const std::string& comando, const std::string& motivo, const std::string& uso) {
    std::cerr << "tevora-cli " << comando << ": " << motivo << "\nuso: tevora-cli " << uso << "\n";
    return 2;
}

std::string Agora(const char* formato) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char s[32];
    std::strftime(s, sizeof s, formato, &tm);
    return s;
}

} // namespace tevora::cli
