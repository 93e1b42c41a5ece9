#include "recording/Unidades.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <sys/statvfs.h>

namespace tevora::recording {

namespace fs = std::filesystem;

Unidades::Unidades(fs::path pastaTransmite, std::vector<fs::path> removiveis)
    : transmite_(std::move(pastaTransmite)), removiveis_(std::move(removiveis)) {
    if (removiveis_.size() > 2) removiveis_.resize(2);
}

std::vector<fs::path> Unidades::removiveisMontados() {
    std::vector<fs::path> r;
    std::ifstream montagens("/proc/mounts");
    std::string linha;
    while (std::getline(montagens, linha)) {
        std::istringstream in(linha);
        std::string dispositivo, ponto;
        in >> dispositivo >> ponto;
        if (ponto.rfind("/media/", 0) == 0 || ponto.rfind("/run/media/", 0) == 0) r.emplace_back(ponto);
    }
    return r;
}

std::vector<std::string> Unidades::lista() const {
    std::vector<std::string> r;
    for (size_t i = 0; i < removiveis_.size(); ++i) r.push_back(std::string(1, static_cast<char>('A' + i)));
    r.push_back("C");
    return r;
}

std::string Unidades::legenda(const std::string& letra) { return "Drive " + letra + ":"; }

bool Unidades::disquete(const std::string& letra) { return letra == "A" || letra == "B"; }

fs::path Unidades::pasta(const std::string& letraDada) const {
    if (letraDada.size() != 1 || !std::isalpha(static_cast<unsigned char>(letraDada[0]))) return {};
    std::string letra(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letraDada[0]))));
    if (letra == "A" && !removiveis_.empty()) return removiveis_[0];
    if (letra == "B" && removiveis_.size() > 1) return removiveis_[1];
    if (disquete(letra)) return {};
    return transmite_;
}

bool Unidades::pronta(const std::string& letra) const {
    fs::path p = pasta(letra);
    if (p.empty()) return false;
    // The hard disk is always there; its folder is the program's own, and a program folder that
    // keeps its data beside the program may never have had one.
    if (p == transmite_) {
        std::error_code ec;
        fs::create_directories(p, ec);
    }
    struct statvfs s {};
    return ::statvfs(p.c_str(), &s) == 0;
}

std::uint64_t Unidades::capacidade(const std::string& letra) const {
    fs::path p = pasta(letra);
    struct statvfs s {};
    if (p.empty() || ::statvfs(p.c_str(), &s) != 0) return 0;
    return static_cast<std::uint64_t>(s.f_blocks) * s.f_frsize;
}

bool Unidades::esperaUnidade(Interacao& ui, const std::string& letra) const {
    while (!pronta(letra)) {
        Botao b = ui.mostra(TipoDialogo::Informacao, "Disquete com problema ou não há disquete no drive " + letra + ":",
                            {Botao::Ok, Botao::Cancelar});
        if (b != Botao::Ok && Interromper(ui)) return false;
    }
    return true;
}

bool Unidades::pedeDisquete(Interacao& ui, const std::string& letra, int numero) const {
    do {
        Botao b = ui.mostra(TipoDialogo::Informacao,
                            "Insira o disquete # " + std::to_string(numero) + "\nno drive " + letra + ":",
                            {Botao::Ok, Botao::Cancelar});
        if (b != Botao::Ok && Interromper(ui)) return false;
    } while (!pronta(letra));
    return true;
}

bool Unidades::algumArquivo(const std::string& letra) const {
    std::error_code ec;
    fs::path p = pasta(letra);
    if (p.empty()) return false;
    for (fs::directory_iterator it(p, ec), fim; !ec && it != fim; it.increment(ec)) {
        if (disquete(letra)) return true;
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".dec") return true;
    }
    return false;
}

bool Unidades::duasOuMaisEntradas(const std::string& letra) const {
    std::error_code ec;
    int n = 0;
    fs::path p = pasta(letra);
    if (p.empty()) return false;
    for (fs::directory_iterator it(p, ec), fim; !ec && it != fim && n < 2; it.increment(ec)) ++n;
    return n >= 2;
}

bool Unidades::arquivoPresente(const std::string& letra, const std::string& nome) const {
    fs::path p = pasta(letra);
    std::error_code ec;
    return !p.empty() && fs::exists(p / nome, ec);
}

std::string NumeroRecibo(const fs::path& arquivoDec) {
    fs::path rec = arquivoDec;
    rec.replace_extension(".rec");
    std::ifstream in(rec);
    std::string linha;
    if (!in || !std::getline(in, linha)) return " ";
    return CreaDaLinha(linha);
}

std::string CreaDaLinha(std::string_view linha) {
    if (linha.empty()) return {};
    std::string nove(linha.substr(0, 9));
    switch (linha[0]) {
    case '5': return "590" + nove;
    case '3': return "390" + nove;
    case '9': return "990" + nove;
    default: return {};
    }
}

} // namespace tevora::recording
