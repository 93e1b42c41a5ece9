/*
 * Keeps fixed-size composed bond records in a scratch file, where each record's position is its
 * row id minus the first id kept. Any gap in the ids or a failed write clears completos_ for good,
 * after which every call does nothing or returns false. prontos checks the count and flushes; le
 * then reads by offset, e.g. with first id 100, row 103 starts at byte 3 × kTamanho.
 */
#include "recording/Compostos.h"

#include "recording/Registros.h"

namespace tevora::recording {

namespace {
constexpr auto kTamanho = static_cast<size_t>(fileformat::kTamanhoRegistro);
} // namespace

RegistrosCompostos::RegistrosCompostos(const std::filesystem::path& pasta) : arquivo_(pasta) {
    fileformat::CarregaLayoutAtual(layout_);
    // If the scratch file could not be opened, the records are incomplete from the start.
    completos_ = arquivo_.aberto();
}

void RegistrosCompostos::guarda(const store::Registro& vinculo) {
    if (!completos_) return;
    if (quantos_ == 0) {
        primeiro_ = vinculo.rid();
        // The first row fixes the base id and the column map; the map is reused for every later
        // row.
        mapa_ = mapaColunas(layout_.dois, vinculo.colunas());
    } else if (vinculo.rid() != primeiro_ + quantos_) {
        completos_ = false;
        return;
    }
    std::string r = compoeAntesDeGuardar(layout_.dois, vinculo, mapa_);
    if (!arquivo_.acrescenta(r.data(), kTamanho)) {
        completos_ = false;
        return;
    }
    ++quantos_;
}

bool RegistrosCompostos::prontos(std::int64_t linhas) {
    // The count must match exactly, e.g. 500 kept against a table of 501 rows gives false.
    if (!completos_ || quantos_ != linhas) return false;
    if (!arquivo_.descarrega()) completos_ = false;
    return completos_;
}

bool RegistrosCompostos::le(std::int64_t rid, std::string& registro) const {
    std::int64_t i = rid - primeiro_;
    if (!completos_ || i < 0 || i >= quantos_) return false;
    // Reserves two bytes beyond the record, so two more characters can be appended later without a
    // reallocation.
    registro.reserve(kTamanho + 2);
    registro.resize(kTamanho);
    return arquivo_.le(static_cast<std::uint64_t>(i) * kTamanho, registro.data(), kTamanho);
}

} // namespace tevora::recording
